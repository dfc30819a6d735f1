#pragma once
// The program's own version block, in place of the version resource of a
// Windows program file: the program registers it at start and reads it back
// through the shape of the Windows version calls.
//
// Block layout (ours, little-endian): "VRNV", u32 block size, u16 language,
// u16 code page, then the file version text and a zero byte.
#include <cstdint>
#include <string>

void RegisterVersionResource(const std::string& exePath, uint16_t language, uint16_t codePage,
                             const std::string& fileVersion);

// The size of the block registered for that path, 0 when there is none.
uint32_t GetFileVersionInfoSizeA(const std::string& path, uint32_t* handle);
// Copies the block into data; false when there is none or len is too small.
bool GetFileVersionInfoA(const std::string& path, uint32_t handle, uint32_t len, void* data);
// Answers "\VarFileInfo\Translation" (one entry: u16 language, u16 code page)
// and "\StringFileInfo\<language><code page>\FileVersion" (four lower-case
// hex digits each; a zero-terminated text, len counting the zero). Any
// other sub-block, or a block that is not ours, gives false.
bool VerQueryValueA(const void* block, const char* subBlock, void** buffer, unsigned* len);
