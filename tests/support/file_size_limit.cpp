#include "tests/support/file_size_limit.h"

#include <csignal>

namespace vtest {
ScopedFileSizeLimit::ScopedFileSizeLimit(size_t bytes) {
    // The write fails instead of the signal ending the process.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
}
ScopedFileSizeLimit::~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}
}  // namespace vtest
