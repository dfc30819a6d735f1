#include "platform/files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/exceptions.h"
#include "platform/text.h"

namespace {
// English, never localised: messages are CP932 and must stay plain ASCII here.
std::string Reason(int err) {
    const char* d = strerrordesc_np(err);
    return d ? d : "error " + std::to_string(err);
}
std::string CannotOpen(const std::string& path, int err) {
    return J("ファイル ") + path + J(" を開けません") + " (" + Reason(err) + ")";
}
std::string CannotRead(const std::string& path, int err) {
    return J("ファイル ") + path + J(" を読み込めません") + " (" + Reason(err) + ")";
}
std::string CannotWrite(const std::string& path, int err) {
    return J("ファイル ") + path + J(" に書き込めません") + " (" + Reason(err) + ")";
}

// Handles are never 0: the programs take 0 for "no file".
int AboveZero(int fd) {
    if (fd != 0) return fd;
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, 1);
    int err = errno;
    ::close(fd);
    errno = err;
    return moved;
}

bool TryLock(int fd, bool exclusive) {
    while (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) errno = EACCES;
        return false;
    }
    return true;
}

// Opens without blocking on FIFOs and the like, then insists on a regular
// file. Returns -1 with errno set.
int OpenRegular(const std::string& path, int flags, mode_t mode = 0) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        ::close(fd);
        errno = err;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return AboveZero(fd);
}

bool WriteAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

size_t LastDelim(const std::string& path) { return path.rfind(PathDelim); }

mode_t NewFileMode() {
    static mode_t mode = [] {
        mode_t mask = umask(0);
        umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}
}  // namespace

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    size_t slash = LastDelim(path);
    size_t dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path.substr(0, dot) + ext;
    return path + ext;
}

std::string ExtractFilePath(const std::string& path) {
    size_t slash = LastDelim(path);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileDir(const std::string& path) {
    size_t slash = LastDelim(path);
    if (slash == std::string::npos) return {};
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string ExtractFileName(const std::string& path) {
    size_t slash = LastDelim(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

namespace {
// Fresh memory gets its pages one by one at the first touch, and on some
// machines that costs more than reading the file: a large buffer asks for
// huge pages (a hint; nothing changes where they are not to be had).
void PreferHugePages(uint8_t* p, size_t n) {
    if (n < (size_t{4} << 20)) return;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(p) + n) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    int fd = OpenRegular(path, O_RDONLY);
    if (fd < 0 || !TryLock(fd, false)) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        throw EFOpenError(CannotOpen(path, err));
    }
    auto fail = [&] {
        int err = errno;
        ::close(fd);
        throw EInOutError(CannotRead(path, err));
    };
    std::vector<uint8_t> bytes;
    struct stat st {};
    size_t expected = fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    if (expected > 0) {
        // Straight into a buffer of the size the file has.
        bytes.reserve(expected);
        PreferHugePages(bytes.data(), expected);
        bytes.resize(expected);
        size_t got = 0;
        while (got < expected) {
            ssize_t r = ::read(fd, bytes.data() + got, expected - got);
            if (r == 0) break;
            if (r < 0) {
                if (errno == EINTR) continue;
                fail();
            }
            got += static_cast<size_t>(r);
        }
        if (got < expected) {  // shorter than it said
            bytes.resize(got);
            ::close(fd);
            return bytes;
        }
    }
    // What lies beyond (a file that grew while it was read, or one whose
    // size the system does not tell) comes in pieces.
    uint8_t buf[65536];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r == 0) break;
        if (r < 0) {
            if (errno == EINTR) continue;
            fail();
        }
        bytes.insert(bytes.end(), buf, buf + r);
    }
    ::close(fd);
    return bytes;
}

namespace {
// The one temp file of a target: hidden beside it, so a save that was killed
// leaves nothing the next save of that target does not take over.
std::string TempNameFor(const std::string& path) {
    return ExtractFilePath(path) + "." + ExtractFileName(path).substr(0, 200) + ".vrn-tmp";
}

// Opens the target's temp file, emptied and locked: a locked one belongs to a
// save that is still running. Whatever else holds the name (a link, a FIFO,
// another user's file) is removed first, never written through. Returns -1
// with errno set.
int OpenTemp(const std::string& temp) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
        struct stat st {};
        bool ours = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
                    st.st_nlink == 1;
        if (fd >= 0 && !ours) ::close(fd);
        if (!ours) {
            if (fd < 0 && errno != ELOOP && errno != EISDIR && errno != ENXIO) return -1;
            if (attempt == 0 && unlink(temp.c_str()) == 0) continue;
            errno = EACCES;
            return -1;
        }
        if (!TryLock(fd, true)) {
            ::close(fd);
            errno = EBUSY;
            return -1;
        }
        // Still the file of that name (not one its last holder removed)?
        struct stat now {};
        if (stat(temp.c_str(), &now) != 0 || now.st_ino != st.st_ino || now.st_dev != st.st_dev) {
            ::close(fd);
            continue;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (ftruncate(fd, 0) != 0) {
            int err = errno;
            unlink(temp.c_str());
            ::close(fd);
            errno = err;
            return -1;
        }
        return fd;
    }
    errno = EBUSY;
    return -1;
}

// Writes over an existing file whose folder we may not write. Room is taken
// first, so a full disk or a size limit leaves the old content as it was; a
// failure after that is reported, never hidden. Returns 0 or an errno.
int WriteInPlace(const std::string& path, const uint8_t* data, size_t n) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    int err = 0;
    struct stat st {};
    if (n > 0 && fallocate(fd, 0, 0, static_cast<off_t>(n)) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        err = errno;
    else if (!WriteAll(fd, data, n) || ftruncate(fd, static_cast<off_t>(n)) != 0 || fsync(fd) != 0 ||
             fstat(fd, &st) != 0)
        err = errno;
    else if (static_cast<size_t>(st.st_size) != n)
        err = EIO;
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}
}  // namespace

void WriteFileAtomically(const std::string& pathIn, const uint8_t* data, size_t n) {
    // Write through a symbolic link to the file it names, as an in-place
    // write would, instead of replacing the link.
    std::string path = pathIn;
    struct stat lst {};
    if (lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        if (char* real = realpath(path.c_str(), nullptr)) {
            path = real;
            free(real);
        }
    }

    mode_t mode = NewFileMode();
    int guard = -1;  // holds the old file locked until it is replaced
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) throw EFOpenError(CannotOpen(pathIn, S_ISDIR(st.st_mode) ? EISDIR : EACCES));
        if (!(st.st_mode & S_IWUSR)) throw EFOpenError(CannotOpen(pathIn, EACCES));
        mode = st.st_mode & 07777;
        guard = OpenRegular(path, O_RDONLY);
        if (guard < 0 || !TryLock(guard, true)) {
            int err = errno;
            if (guard >= 0) ::close(guard);
            throw EFOpenError(CannotOpen(pathIn, err));
        }
    }
    auto release = [&] {
        if (guard >= 0) ::close(guard);
        guard = -1;
    };

    std::string dir = ExtractFilePath(path);
    std::string temp = TempNameFor(path);
    int fd = -1;
    if (faccessat(AT_FDCWD, dir.empty() ? "." : dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0 || errno != EACCES)
        fd = OpenTemp(temp);
    else
        errno = EACCES;
    if (fd < 0) {
        int err = errno;
        // A folder we may not write, over a file we may: write the file itself.
        if (guard >= 0 && (err == EACCES || err == EPERM)) {
            err = WriteInPlace(path, data, n);
            release();
            if (err != 0) throw EInOutError(CannotWrite(pathIn, err));
            return;
        }
        release();
        throw EFOpenError(CannotOpen(pathIn, err));
    }
    auto fail = [&](int err) {
        unlink(temp.c_str());
        ::close(fd);
        release();
        throw EInOutError(CannotWrite(pathIn, err));
    };
    if (fchmod(fd, mode) != 0) fail(errno);
    if (!WriteAll(fd, data, n)) fail(errno);
    if (fsync(fd) != 0) fail(errno);
    // The temp stays locked until it has its new name: no other save may
    // take it over in between.
    if (rename(temp.c_str(), path.c_str()) != 0) fail(errno);
    ::close(fd);
    release();
    // Make the rename itself durable; a failure here loses nothing already written.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        ::close(dfd);
    }
}

namespace crt {
int sopen(const std::string& path, OpenAccess access, ShareMode share) {
    int fd = OpenRegular(path, access == ReadWrite ? O_RDWR : O_RDONLY);
    if (fd < 0) return -1;
    struct stat st {};
    if (access == ReadWrite && (fstat(fd, &st) != 0 || !(st.st_mode & S_IWUSR))) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    if (!TryLock(fd, share == DenyReadWrite)) {
        int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

int creat(const std::string& path) {
    int fd = OpenRegular(path, O_RDWR);
    if (fd < 0 && errno == ENOENT) {
        fd = OpenRegular(path, O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd < 0 && errno == EEXIST) fd = OpenRegular(path, O_RDWR);
    }
    if (fd < 0) return -1;
    struct stat st {};
    int err = 0;
    if (fstat(fd, &st) != 0 || !(st.st_mode & S_IWUSR))
        err = EACCES;
    else if (!TryLock(fd, true))  // never empty a file someone else holds
        err = errno;
    else if (ftruncate(fd, 0) != 0)
        err = errno;
    if (err != 0) {
        ::close(fd);
        errno = err;
        return -1;
    }
    flock(fd, LOCK_SH);  // from here on others may share it
    return fd;
}

int creatnew(const std::string& path) {
    int fd = OpenRegular(path, O_RDWR | O_CREAT | O_EXCL, 0666);
    if (fd < 0) return -1;
    flock(fd, LOCK_SH);
    return fd;
}

int read(int h, void* buf, unsigned n) {
    auto* p = static_cast<uint8_t*>(buf);
    size_t want = n > INT_MAX ? INT_MAX : n, got = 0;
    while (got < want) {
        ssize_t r = ::read(h, p + got, want - got);
        if (r == 0) break;
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        got += static_cast<size_t>(r);
    }
    return static_cast<int>(got);
}

int write(int h, const void* buf, unsigned n) {
    size_t want = n > INT_MAX ? INT_MAX : n;
    if (!WriteAll(h, static_cast<const uint8_t*>(buf), want)) return -1;
    return static_cast<int>(want);
}

long lseek(int h, long offset, int whence) { return static_cast<long>(::lseek(h, offset, whence)); }

int commit(int h) { return ::fsync(h) == 0 ? 0 : -1; }

int close(int h) { return ::close(h); }
}  // namespace crt

std::string SysErrorMessage(int err) { return Reason(err); }

uint32_t GetFileAttributesA(const std::string& path) {
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return INVALID_FILE_ATTRIBUTES;
    uint32_t a = (st.st_mode & S_IWUSR) ? 0 : FILE_ATTRIBUTE_READONLY;
    if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
    return a ? a : FILE_ATTRIBUTE_NORMAL;
}

bool IsReadOnlyFile(const std::string& path) {
    uint32_t a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY);
}

// ---------------------------------------------------------------- named mutex
namespace {
struct MutexHandle {
    int fd = -1;  // the lock file; -1 for an unnamed mutex
    bool owned = false;
};
uint32_t lastError = ERROR_SUCCESS;
std::set<MutexHandle*>& LiveHandles() {
    static std::set<MutexHandle*> s;
    return s;
}
MutexHandle* Live(HANDLE h) {
    auto* m = static_cast<MutexHandle*>(h);
    return LiveHandles().count(m) ? m : nullptr;
}

// The name becomes part of a file name: letters, digits, '.' and '-' stay,
// every other byte becomes "_XX", so no name can reach another folder and no
// two names share a file.
std::string LockFileName(const std::string& name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "vrnmutex-" + std::to_string(getuid()) + "-";
    for (unsigned char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-') {
            out += static_cast<char>(c);
        } else {
            out += '_';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + ".lock";
}

// Anyone who may write the folder of the lock files can hold a name or swap
// its file: the folder must be ours and closed to the others' writes.
bool OnlyOursToWrite(int dirFd, mode_t forbidden) {
    struct stat st {};
    return fstat(dirFd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && !(st.st_mode & forbidden);
}
// The folder of the lock files, open; else -1 and the folder refused.
int OpenLockFolder(std::string& refused) {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        int fd = ::open(runtime, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && OnlyOursToWrite(fd, 077)) return fd;  // the mode must be 0700
        if (fd >= 0) ::close(fd);
    }
    // Else a folder of our own in the temp folder, made private by us; one
    // that someone else made or can write is refused.
    const char* tmp = getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/vrn-" + std::to_string(geteuid());
    mkdir(dir.c_str(), 0700);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && OnlyOursToWrite(fd, 022)) return fd;
    if (fd >= 0) ::close(fd);
    refused = dir;
    return -1;
}
}  // namespace

HANDLE CreateMutexA(void*, bool initialOwner, const char* name) {
    auto m = std::make_unique<MutexHandle>();
    if (name && *name) {
        std::string file = LockFileName(name);
        if (file.size() > 250) {
            lastError = 206;  // ERROR_FILENAME_EXCED_RANGE
            return nullptr;
        }
        std::string refused;
        int dirFd = OpenLockFolder(refused);
        if (dirFd < 0) {
            // Without a folder of our own there is no sound guard: the
            // program runs unguarded, and says so.
            std::fprintf(stderr, "warning: no single-instance guard: %s is not a folder that only this user can write\n",
                         refused.c_str());
            lastError = 5;  // ERROR_ACCESS_DENIED
            return nullptr;
        }
        int fd = openat(dirFd, file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        ::close(dirFd);
        if (fd < 0) {
            lastError = 5;  // ERROR_ACCESS_DENIED
            return nullptr;
        }
        m->fd = fd;
        if (!TryLock(fd, true)) {
            LiveHandles().insert(m.get());
            lastError = ERROR_ALREADY_EXISTS;
            return m.release();
        }
    }
    m->owned = initialOwner;
    LiveHandles().insert(m.get());
    lastError = ERROR_SUCCESS;
    return m.release();
}

uint32_t GetLastError() { return lastError; }

bool ReleaseMutex(HANDLE h) {
    MutexHandle* m = Live(h);
    if (!m) {
        lastError = ERROR_INVALID_HANDLE;
        return false;
    }
    if (!m->owned) {
        lastError = ERROR_NOT_OWNER;
        return false;
    }
    m->owned = false;  // the name stays taken until the handle is closed
    return true;
}

bool CloseHandle(HANDLE h) {
    MutexHandle* m = Live(h);
    if (!m) {
        lastError = ERROR_INVALID_HANDLE;
        return false;
    }
    LiveHandles().erase(m);
    if (m->fd >= 0) ::close(m->fd);
    delete m;
    return true;
}
