/*
 * Keeps one copy running: WinMain creates the named mutex, owned at once, runs the application
 * only when no other copy holds it, then releases and closes it.
 */
#include "tools/concatenator/single_instance.h"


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

int WinMain(const std::function<int()>& runApplication) {
    HANDLE mutex = nullptr;
    if (!AcquireSingleInstance(mutex)) return 0;
    int exitCode = runApplication();
    ReleaseSingleInstance(mutex);
    return exitCode;
}

}  // namespace vrndiccat
