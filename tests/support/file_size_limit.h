#pragma once
// A limit on the size of the files this process writes, for the length of a
// test: a write beyond it fails part way (EFBIG), as on a full disk.
#include <sys/resource.h>

#include <cstddef>

namespace vtest {
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(size_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};
}  // namespace vtest
