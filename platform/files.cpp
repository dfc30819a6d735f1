#include "platform/files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/exceptions.h"
#include "platform/text.h"

namespace {
// A lock that another opener holds; the reasons of the system's error
// numbers have no word for it.
constexpr int kHeldByAnother = EWOULDBLOCK;

// The system's reasons in English, never localised (messages are CP932);
// ours in Japanese.
std::string Reason(int err) {
    if (err == kHeldByAnother) return J("他のプログラムが使用中です");
    if (err == kPathNotCp932) return J("名前にShift_JISで表せない文字があります");
    const char* d = strerrordesc_np(err);
    return d ? d : "error " + std::to_string(err);
}
std::string CannotOpen(const std::string& path, int err) {
    return J("ファイル ") + path + J(" を開けません") + " (" + Reason(err) + ")";
}
std::string CannotRead(const std::string& path, int err) {
    return J("ファイル ") + path + J(" を読み込めません") + " (" + Reason(err) + ")";
}
std::string TooLargeToRead(const std::string& path) {
    return J("ファイル ") + path + J(" を読み込めません") + " (" + kWholeFileLimitText + J(" を超えています") + ")";
}
std::string CannotWrite(const std::string& path, int err) {
    return J("ファイル ") + path + J(" に書き込めません") + " (" + Reason(err) + ")";
}

// A descriptor closed with its owner; errno survives the close.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(o.Release()) {}
    Fd& operator=(Fd&& o) noexcept {
        Reset(o.Release());
        return *this;
    }
    ~Fd() { Reset(); }
    int Get() const { return fd_; }
    int Release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void Reset(int fd = -1) {
        if (fd_ >= 0) {
            int err = errno;
            ::close(fd_);
            errno = err;
        }
        fd_ = fd;
    }

private:
    int fd_;
};

// Handles are never 0: the programs take 0 for "no file".
int AboveZero(int fd) {
    if (fd != 0) return fd;
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, 1);
    int err = errno;
    ::close(fd);
    errno = err;
    return moved;
}

// errno kHeldByAnother when another opener holds the lock.
bool TryLock(int fd, bool exclusive) {
    while (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) errno = kHeldByAnother;
        return false;
    }
    return true;
}

// Opens name in dir without blocking on FIFOs and the like, then insists on
// a regular file. Returns -1 with errno set.
int OpenRegularAt(int dir, const char* name, int flags, mode_t mode = 0) {
    int fd = ::openat(dir, name, flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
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
int OpenRegular(const std::string& path, int flags) {
    std::string system;
    if (int err = SystemPath(path, system)) {
        errno = err;
        return -1;
    }
    return OpenRegularAt(AT_FDCWD, system.c_str(), flags);
}

// ------------------------------------------------- following links by the rule

// The kernel's protected_symlinks rule: a link is followed when it is ours
// or its folder's owner's. Another user's link in a folder that others may
// write would send our writes into any file of ours.
bool MayFollow(int dir, const struct stat& link) {
    struct stat d {};
    return link.st_uid == geteuid() || (fstat(dir, &d) == 0 && d.st_uid == link.st_uid);
}

void AppendNames(const std::string& path, std::deque<std::string>& names, bool atFront) {
    std::deque<std::string> parts;
    size_t i = 0;
    while (i < path.size()) {
        size_t j = path.find(PathDelim, i);
        if (j == std::string::npos) j = path.size();
        if (j > i) parts.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    if (!path.empty() && path.back() == PathDelim) parts.push_back(".");  // must be a folder
    if (atFront)
        names.insert(names.begin(), parts.begin(), parts.end());
    else
        names.insert(names.end(), parts.begin(), parts.end());
}

// The folder that holds what path names, open (O_PATH), and the name in it
// (in the file system's bytes), which is no link. Every link on the way is
// read and followed by the rule, one name at a time, so no link is followed
// unchecked. The name need not exist. Returns 0 or an errno.
int Resolve(const std::string& cp932Path, Fd& dir, std::string& name) {
    if (cp932Path.empty()) return ENOENT;
    std::string path;
    if (int err = SystemPath(cp932Path, path)) return err;
    std::deque<std::string> rest;
    AppendNames(path, rest, false);
    Fd at(::open(path[0] == PathDelim ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (at.Get() < 0) return errno;
    if (rest.empty()) rest.push_back(".");  // "/"
    for (int links = 0;;) {
        const std::string next = rest.front();
        rest.pop_front();
        Fd f(::openat(at.Get(), next.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (f.Get() < 0) {
            if (errno != ENOENT || !rest.empty()) return errno;
            name = next;  // a name still to be made
            break;
        }
        struct stat st {};
        if (fstat(f.Get(), &st) != 0) return errno;
        if (S_ISLNK(st.st_mode)) {
            if (++links > 40) return ELOOP;
            if (!MayFollow(at.Get(), st)) return EACCES;
            char target[PATH_MAX];
            ssize_t n = readlinkat(f.Get(), "", target, sizeof target);
            if (n <= 0 || static_cast<size_t>(n) >= sizeof target) return n == 0 ? ENOENT : ENAMETOOLONG;
            const std::string to(target, static_cast<size_t>(n));
            AppendNames(to, rest, true);
            if (rest.empty()) rest.push_back(".");
            if (to[0] == PathDelim) {
                at.Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (at.Get() < 0) return errno;
            }
            continue;
        }
        if (rest.empty()) {
            name = next;
            break;
        }
        if (!S_ISDIR(st.st_mode)) return ENOTDIR;
        at = std::move(f);
    }
    dir = std::move(at);
    return 0;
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

bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

namespace {
bool IsAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
// What the system says of the path; false with errno set.
bool StatPath(const std::string& path, struct stat& st) {
    std::string system;
    if (int err = SystemPath(path, system)) {
        errno = err;
        return false;
    }
    return !system.empty() && stat(system.c_str(), &st) == 0;
}
}  // namespace

int SystemPath(const std::string& path, std::string& system) {
    if (HoldsNul(path)) return ENOENT;
    if (IsAscii(path)) {
        system = path;
        return 0;
    }
    return TryUtf8FromCp932(path, system) ? 0 : kPathNotCp932;
}

std::string PathFromSystem(const std::string& system) {
    return IsAscii(system) ? system : Cp932FromUtf8Exact(system, kNotCp932);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return StatPath(path, st) && !S_ISDIR(st.st_mode);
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

// Takes the lock, waiting up to waitMs for another opener to let it go.
bool LockWaiting(int fd, bool exclusive, uint32_t waitMs) {
    constexpr uint32_t kPollMs = 10;
    for (uint32_t waited = 0;; waited += kPollMs) {
        if (TryLock(fd, exclusive)) return true;
        if (errno != kHeldByAnother || waited >= waitMs) return false;
        vclock::Sleep(kPollMs);
    }
}
}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& path, uint32_t lockWaitMs) {
    int fd = OpenRegular(path, O_RDONLY);
    if (fd < 0 || !LockWaiting(fd, false, lockWaitMs)) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        throw EFOpenError(CannotOpen(path, err));
    }
    auto fail = [&] {
        int err = errno;
        ::close(fd);
        throw EInOutError(CannotRead(path, err));
    };
    auto tooLarge = [&] {
        ::close(fd);
        throw EInOutError(TooLargeToRead(path));
    };
    std::vector<uint8_t> bytes;
    struct stat st {};
    size_t expected = fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    if (expected > kWholeFileLimit) tooLarge();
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
        if (bytes.size() + static_cast<size_t>(r) > kWholeFileLimit) tooLarge();
        bytes.insert(bytes.end(), buf, buf + r);
    }
    ::close(fd);
    return bytes;
}

namespace {
// Opens what path names, following links by the rule. The open itself
// takes O_NOFOLLOW: a link put in place after the walk is walked again,
// never followed unchecked. Returns -1 with errno set.
int OpenByRule(const std::string& path, int flags, mode_t mode = 0) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        Fd dir;
        std::string name;
        if (int err = Resolve(path, dir, name)) {
            errno = err;
            return -1;
        }
        int fd = OpenRegularAt(dir.Get(), name.c_str(), flags | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != ELOOP) return fd;
    }
    errno = ELOOP;
    return -1;
}

// The one temp name of a target: hidden beside it, so a save that was
// killed leaves nothing the next save of that target does not take over.
std::string TempNameFor(const std::string& name) { return "." + name.substr(0, 200) + ".vrn-tmp"; }

// Opens the target's named temp file, emptied and locked: a locked one
// belongs to a save that is still running. Whatever else holds the name (a
// link, a FIFO, another user's file) is removed first, never written
// through. Returns -1 with errno set.
int OpenNamedTemp(int dir, const std::string& temp) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::openat(dir, temp.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
        struct stat st {};
        bool ours = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
                    st.st_nlink == 1;
        if (fd >= 0 && !ours) ::close(fd);
        if (!ours) {
            if (fd < 0 && errno != ELOOP && errno != EISDIR && errno != ENXIO) return -1;
            if (attempt == 0 && unlinkat(dir, temp.c_str(), 0) == 0) continue;
            errno = EACCES;
            return -1;
        }
        if (!TryLock(fd, true)) {
            ::close(fd);
            errno = kHeldByAnother;
            return -1;
        }
        // Still the file of that name (not one its last holder removed)?
        struct stat now {};
        if (fstatat(dir, temp.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_ino != st.st_ino ||
            now.st_dev != st.st_dev) {
            ::close(fd);
            continue;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (ftruncate(fd, 0) != 0) {
            int err = errno;
            unlinkat(dir, temp.c_str(), 0);
            ::close(fd);
            errno = err;
            return -1;
        }
        return fd;
    }
    errno = kHeldByAnother;
    return -1;
}

// A new file without a name in the folder, locked (once it has the temp
// name it is the temp of a running save); -1 where the file system has none.
int OpenUnnamedTemp(int dir) {
    int fd = ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) flock(fd, LOCK_EX);
    return fd;
}

// Frees the temp name for a finished unnamed file: what a save that died
// left there, or anything else (a link, a FIFO), goes without being opened
// for writing. The temp of a running save stays: kHeldByAnother.
int ClearTempName(int dir, const std::string& temp) {
    struct stat st {};
    if (fstatat(dir, temp.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : errno;
    Fd held;  // locked until the name is gone
    if (S_ISREG(st.st_mode)) {
        held = Fd(::openat(dir, temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (held.Get() >= 0 && !TryLock(held.Get(), true)) return errno;
    }
    if (unlinkat(dir, temp.c_str(), 0) != 0 && errno != ENOENT) return EACCES;
    return 0;
}

// Gives the finished unnamed file the temp name: through /proc, or where
// that is missing by the descriptor itself (which takes privilege).
// Returns 0 or an errno.
int LinkUnnamedTemp(int fd, int dir, const std::string& temp) {
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    auto link = [&] {
        if (linkat(AT_FDCWD, proc, dir, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
        if (errno != ENOENT) return errno;
        return linkat(fd, "", dir, temp.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
    };
    int err = link();
    if (err != EEXIST) return err;
    if ((err = ClearTempName(dir, temp)) != 0) return err;
    return link();
}

struct NewFileResult {
    int err = 0;          // 0: the target is the new file
    bool opened = false;  // a new file was had at all
    bool linked = true;   // false: the unnamed file could not be given a name
};

// Writes the new file, unnamed or under the temp name, and renames it over
// the target. Whatever goes wrong leaves the target as it was.
NewFileResult SaveAsNewFile(int dir, const std::string& name, mode_t mode, const uint8_t* data, size_t n,
                            bool unnamed) {
    NewFileResult r;
    const std::string temp = TempNameFor(name);
    Fd fd(unnamed ? OpenUnnamedTemp(dir) : OpenNamedTemp(dir, temp));
    if (fd.Get() < 0) {
        r.err = errno;
        return r;
    }
    r.opened = true;
    bool named = !unnamed;
    auto fail = [&](int err) {
        if (named) unlinkat(dir, temp.c_str(), 0);
        r.err = err;
        return r;
    };
    if (fchmod(fd.Get(), mode) != 0 || !WriteAll(fd.Get(), data, n) || fsync(fd.Get()) != 0) return fail(errno);
    if (unnamed) {
        if ((r.err = LinkUnnamedTemp(fd.Get(), dir, temp)) != 0) {
            r.linked = false;
            return r;
        }
        named = true;
    }
    // The temp stays locked until it has its new name: no other save may
    // take it over in between.
    if (renameat(dir, temp.c_str(), dir, name.c_str()) != 0) return fail(errno);
    return r;
}

// Writes over an existing file whose folder we may not write. Room is taken
// first, so a full disk or a size limit leaves the old content as it was; a
// failure after that is reported, never hidden. Returns 0 or an errno.
int WriteInPlace(int dir, const std::string& name, const uint8_t* data, size_t n) {
    int fd = ::openat(dir, name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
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

void WriteFileAtomically(const std::string& path, const uint8_t* data, size_t n) {
    // Where to write: a link (followed by the rule) leads to the file it
    // names, which is written as an in-place write would; the link stays.
    Fd dir;
    std::string name;
    Fd guard;  // holds the old file locked until it is replaced
    mode_t mode = NewFileMode();
    for (int attempt = 0;; ++attempt) {
        if (int err = Resolve(path, dir, name)) throw EFOpenError(CannotOpen(path, err));
        struct stat st {};
        if (fstatat(dir.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) break;
            throw EFOpenError(CannotOpen(path, errno));
        }
        if (S_ISLNK(st.st_mode) && attempt < 8) continue;  // put there since the walk
        if (!S_ISREG(st.st_mode)) throw EFOpenError(CannotOpen(path, S_ISDIR(st.st_mode) ? EISDIR : EACCES));
        if (!(st.st_mode & S_IWUSR)) throw EFOpenError(CannotOpen(path, EACCES));
        mode = st.st_mode & 07777;
        guard = Fd(OpenRegularAt(dir.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW));
        if (guard.Get() < 0 || !TryLock(guard.Get(), true)) throw EFOpenError(CannotOpen(path, errno));
        break;
    }

    const int d = dir.Get();
    NewFileResult r;
    r.err = EACCES;
    if (faccessat(d, ".", W_OK | X_OK, AT_EACCESS) == 0 || errno != EACCES) {
        r = SaveAsNewFile(d, name, mode, data, n, true);
        // No unnamed files here: the named temp, which the next save takes over.
        if ((!r.opened || !r.linked) && r.err != kHeldByAnother) r = SaveAsNewFile(d, name, mode, data, n, false);
    }
    if (!r.opened || !r.linked) {
        // A folder we may not write, over a file we may: write the file itself.
        if (guard.Get() >= 0 && (r.err == EACCES || r.err == EPERM)) {
            if (int err = WriteInPlace(d, name, data, n)) throw EInOutError(CannotWrite(path, err));
            return;
        }
        throw EFOpenError(CannotOpen(path, r.err));
    }
    if (r.err) throw EInOutError(CannotWrite(path, r.err));
    guard.Reset();
    // Make the rename itself durable; a failure here loses nothing already written.
    Fd sync(::openat(d, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (sync.Get() >= 0) fsync(sync.Get());
}

namespace crt {
namespace {
// The runtime's code for a sharing violation.
int SharingAsAccess(int err) { return err == kHeldByAnother ? EACCES : err; }
}  // namespace

int sopen(const std::string& path, OpenAccess access, ShareMode share) {
    int fd = OpenByRule(path, access == ReadWrite ? O_RDWR : O_RDONLY);
    if (fd < 0) return -1;
    struct stat st {};
    if (access == ReadWrite && (fstat(fd, &st) != 0 || !(st.st_mode & S_IWUSR))) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    if (!TryLock(fd, share == DenyReadWrite)) {
        int err = SharingAsAccess(errno);
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

int creat(const std::string& path) {
    int fd = OpenByRule(path, O_RDWR);
    if (fd < 0 && errno == ENOENT) {
        fd = OpenByRule(path, O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd < 0 && errno == EEXIST) fd = OpenByRule(path, O_RDWR);
    }
    if (fd < 0) return -1;
    struct stat st {};
    int err = 0;
    if (fstat(fd, &st) != 0 || !(st.st_mode & S_IWUSR))
        err = EACCES;
    else if (!TryLock(fd, true))  // never empty a file someone else holds
        err = SharingAsAccess(errno);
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
    int fd = OpenByRule(path, O_RDWR | O_CREAT | O_EXCL, 0666);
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

PathNow WhatPathNames(int h, const std::string& path) {
    struct stat open {};
    if (fstat(h, &open) != 0) return SomethingElse;
    Fd dir;
    std::string name;
    if (int err = Resolve(path, dir, name)) return err == ENOENT ? NoFile : SomethingElse;
    struct stat now {};
    if (fstatat(dir.Get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? NoFile : SomethingElse;
    return now.st_dev == open.st_dev && now.st_ino == open.st_ino ? TheOpenFile : SomethingElse;
}
}  // namespace crt

std::string SysErrorMessage(int err) { return Reason(err); }

uint32_t GetFileAttributesA(const std::string& path) {
    struct stat st {};
    if (!StatPath(path, st)) return INVALID_FILE_ATTRIBUTES;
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
