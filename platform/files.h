#pragma once
// Files: path helpers, whole-file reading and atomic writing, the C
// runtime's low-level file access with Windows sharing modes, file
// attributes and a named single-instance guard.
//
// Sharing is emulated with flock, taken on every open path of this layer:
// DenyReadWrite holds an exclusive lock, every other open a shared one, so a
// file held with sharing denied can be neither opened, read, replaced nor
// truncated through us. A lock that another opener holds is reported as
// such ("他のプログラムが使用中です"), not as a missing permission.
//
// A path holding a NUL byte names no file: every call here refuses it as
// missing (ENOENT), where the system would stop at the NUL and reach another
// file. The handles of crt:: and the files written or replaced here follow a
// symbolic link only when it belongs to us or to the owner of the folder
// that holds it (the kernel's protected_symlinks rule, whatever the kernel
// is set to): another user's link is refused like a file we may not open.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr char PathDelim = '/';

// Paths in the programs are CP932 text, like every other text; the file
// system names files in UTF-8. Every call of the system that takes a path
// converts it with SystemPath, and every path that comes from the system
// (the program's own, a file dialog's choice) with PathFromSystem. ASCII
// paths are the same bytes in both.
//
// A name from the system that CP932 cannot hold (see Cp932FromUtf8Exact),
// or that is no UTF-8, comes back with the byte kNotCp932 in place of each
// such character: it shows as "?" and names no file, so that it is refused
// as a file that cannot be opened, with that reason, and never taken for
// another file.
inline constexpr char kNotCp932 = '\xFF';
// Our errno for a path that holds a byte sequence which is no CP932
// character (beyond the system's numbers).
inline constexpr int kPathNotCp932 = 0x10000;
// The file system's bytes for the path: 0, or why it names no file
// (kPathNotCp932; ENOENT when it holds a NUL byte).
int SystemPath(const std::string& path, std::string& system);
std::string PathFromSystem(const std::string& system);

// The extension (with its dot) of the last path component replaced, or
// appended when it has none.
std::string ChangeFileExt(const std::string& path, const std::string& ext);
// The folder with its trailing separator ("" for a bare name).
std::string ExtractFilePath(const std::string& path);
// The folder without its trailing separator; the root stays "/".
std::string ExtractFileDir(const std::string& path);
std::string ExtractFileName(const std::string& path);
// A file (not a folder) of that name exists.
bool FileExists(const std::string& path);
// The path holds a NUL byte, and so names no file.
bool HoldsNul(const std::string& path);

// The largest file read whole (dictionaries, pictures, word lists, settings):
// far beyond any real one of them, and still little enough to hold in memory.
// The concatenator makes no combined dictionary larger.
inline constexpr size_t kWholeFileLimit = size_t{256} << 20;
inline constexpr char kWholeFileLimitText[] = "256 MiB";

// The whole file. Throws EFOpenError when it cannot be opened (missing,
// a folder, held with sharing denied), EInOutError when reading fails or the
// file is larger than kWholeFileLimit. A file that another opener holds
// locked is waited for up to lockWaitMs (on the program's clock) before it
// counts as one that cannot be opened.
std::vector<uint8_t> ReadWholeFile(const std::string& path, uint32_t lockWaitMs = 0);

// Writes the bytes to a new file beside the target and renames it over the
// target only when all went well, so the old file survives any failure. The
// new file has no name while it is written where the file system offers
// that (O_TMPFILE), so a save killed part-way leaves nothing behind; else it
// is ".NAME.vrn-tmp", one per target, and a stale one left by a killed save
// is taken over. In a folder we may not write, an existing file we may
// write is written over in place instead: room taken first, written whole,
// synced and checked; a failure then is reported like any other. The target
// keeps its permission bits. A read-only target, a folder and a file held
// by another opener are refused. Throws EFOpenError / EInOutError.
void WriteFileAtomically(const std::string& path, const uint8_t* data, size_t n);

namespace crt {
enum OpenAccess { ReadOnly, ReadWrite };
enum ShareMode { DenyNone, DenyWrite, DenyReadWrite };

// Opens an existing file in binary mode: a handle above 0, or -1 (sharing
// violation, missing file, not a regular file, ReadWrite on a read-only
// file). errno tells why (EACCES for sharing and read-only).
int sopen(const std::string& path, OpenAccess access, ShareMode share);
// Creates the file, or empties an existing one, opened for reading and
// writing with sharing allowed. Fails without touching the file when
// another opener holds it or it is read-only.
int creat(const std::string& path);
// Creates a file that does not exist yet, with normal attributes, opened
// for reading and writing with sharing allowed. Never opens or empties a
// file of that name: -1 with errno EEXIST then. A link that may be
// followed leads to the name to make.
int creatnew(const std::string& path);
// Whole transfers (short only at end of file); -1 on error.
int read(int h, void* buf, unsigned n);
int write(int h, const void* buf, unsigned n);
long lseek(int h, long offset, int whence);
// Makes what was written through the handle reach the disk; 0, or -1.
int commit(int h);
int close(int h);

// What the path names now, against the file open as h: that file, nothing
// at all, or something else (another file, a folder, a link we would not
// follow). Another program may remove or replace an open file's name.
enum PathNow { TheOpenFile, NoFile, SomethingElse };
PathNow WhatPathNames(int h, const std::string& path);
}  // namespace crt

// The system's text for an error number (errno), in English.
std::string SysErrorMessage(int err);

constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
// A file whose owner-write bit is clear counts as read-only (we may run as
// root, for whom the permission bits stop nothing).
uint32_t GetFileAttributesA(const std::string& path);
// The owner-write bit of an existing file is clear.
bool IsReadOnlyFile(const std::string& path);

// Named mutex in the shape of the Windows calls, for single-instance
// guards: a lock file per name and user in a folder only the user can write:
// $XDG_RUNTIME_DIR when it is ours with mode 0700, else $TMPDIR/vrn-UID
// (TMPDIR defaults to /tmp), made with mode 0700. When another live process
// holds the name, CreateMutexA still returns a handle and GetLastError()
// answers ERROR_ALREADY_EXISTS. When neither folder is private (someone else
// made vrn-UID, or may write it), there is no handle, a warning on stderr and
// ERROR_ACCESS_DENIED. The lock goes with the last handle, or with the
// process.
using HANDLE = void*;
constexpr uint32_t ERROR_SUCCESS = 0;
constexpr uint32_t ERROR_ALREADY_EXISTS = 183;
constexpr uint32_t ERROR_INVALID_HANDLE = 6;
constexpr uint32_t ERROR_NOT_OWNER = 288;
HANDLE CreateMutexA(void* attributes, bool initialOwner, const char* name);
uint32_t GetLastError();
bool ReleaseMutex(HANDLE h);
bool CloseHandle(HANDLE h);
