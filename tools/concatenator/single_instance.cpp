#include "tools/concatenator/single_instance.h"

#include <exception>

#include "platform/vcl.h"

namespace vrndiccat {

bool AcquireSingleInstance(HANDLE& mutex) {
    mutex = CreateMutexA(nullptr, true, kMutexName);
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        mutex = nullptr;
        return false;
    }
    return true;
}

void ReleaseSingleInstance(HANDLE mutex) {
    if (!mutex) return;
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

int WinMain(const std::function<void()>& runApplication) {
    HANDLE mutex = nullptr;
    if (!AcquireSingleInstance(mutex)) return 0;
    try {
        runApplication();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (const std::exception& e) {
        Application->ShowException(Exception(e.what()));
    }
    ReleaseSingleInstance(mutex);
    return 0;
}

}  // namespace vrndiccat
