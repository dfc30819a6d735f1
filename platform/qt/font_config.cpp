#include "platform/qt/font_config.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace fontconfig {
namespace {
std::thread& Loader() {
    static std::thread t;
    return t;
}
}  // namespace

// FcInit may run beside Qt's own use of fontconfig: it makes the one
// configuration once, whoever comes first.
void StartLoading() {
    if (!Loader().joinable()) Loader() = std::thread([] { FcInit(); });
}

void AwaitLoaded() {
    if (Loader().joinable()) Loader().join();
}

}  // namespace fontconfig
