#pragma once
// What the application asks of the test seams (platform/testing.h). Only
// the layer includes this.
#include <memory>
#include <string>

#include "platform/application.h"

namespace vseams {
// The display of a program that has none: dialogs answer from the seams,
// loops return at once.
std::unique_ptr<IBackend> MakeHeadlessBackend();
bool IsHeadless(const IBackend& backend);
// A box that was shown; kept only while a test records them.
void NoteMessageBox(const AnsiString& text, const AnsiString& caption, const AnsiString& title, unsigned flags, int answer);
// The program path a test set, or "" for the real one.
const std::string& ExeNameOverride();
// A test asked saves to take the named temp file even where the file
// system offers unnamed ones.
bool NamedTempFilesOnly();
}  // namespace vseams
