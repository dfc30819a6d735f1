#pragma once
// One running copy of the concatenator at a time, through the named mutex.
#include <functional>

#include "platform/files.h"

namespace vrndiccat {

inline constexpr char kMutexName[] = "vrndiccat";

// Creates the mutex, owning it at once. False when another copy holds the
// name; its handle is closed then. True otherwise, also when no handle could
// be made at all (mutex is then null and the copy runs without the guard).
bool AcquireSingleInstance(HANDLE& mutex);
// Releases and closes what AcquireSingleInstance gave.
void ReleaseSingleInstance(HANDLE mutex);

// The program run: the guard, then runApplication (window and message loop),
// then the release. Another running copy ends it at once with 0, without
// calling runApplication; otherwise the result is runApplication's.
int WinMain(const std::function<int()>& runApplication);

}  // namespace vrndiccat
