#pragma once
// The font configuration, read on a thread of its own while Qt starts: the
// first measured text would otherwise wait for it.

namespace fontconfig {

// Starts reading the configuration and the list of installed fonts.
void StartLoading();
// Waits until that is done (at once when it was never started).
void AwaitLoaded();

}  // namespace fontconfig
