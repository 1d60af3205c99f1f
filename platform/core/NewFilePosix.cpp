#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

#include "platform/core/FileLockPosix.h"
#include "platform/core/FileRename.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NewFile.h"

namespace platform {

namespace {

// Longer than any write of ours takes, so that a younger temporary file may be one in progress.
constexpr std::time_t kStaleAfter = 60 * 60;  // s
// The kernel's own limit on a chain of links.
constexpr int kMaxLinks = 40;
// A replace holds its file for a few milliseconds; one held longer belongs to a stopped process,
// which must not stop this one too.
constexpr std::chrono::milliseconds kHoldWait{2000};
// Of the temporary files' shape, so that the clean-up knows it for one of ours.
constexpr const char* kJournalMark = "saving";

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int ReadAll(int fd, std::string& bytes) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool HasAttributes(const std::string& path) {
    return ::llistxattr(path.c_str(), nullptr, 0) > 0;
}

void Step(std::string_view name) {
    if (ReplaceFileStep != nullptr) {
        ReplaceFileStep(name);
    }
}

// The complete bytes in a new temporary file beside `target`, flushed to disk. Returns 0 with
// its name in `temporary`, or the system's error code with nothing left behind.
int WriteTemporary(const std::string& target, std::string_view bytes, mode_t mode,
                   std::string& temporary) {
    const std::string folder = FolderOf(target);
    RemoveStaleTemporaries(folder);
    temporary = folder + "/." + BaseOf(target) + ".pavimo-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (error == 0) {
        error = WriteAll(fd, bytes);
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    }
    return error;
}

// The rename itself is made durable by flushing the folder that holds the name.
void FlushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The complete new text of a replace that rewrites its file in place, kept beside it until the
// rewrite is done, so that a kill half way leaves a text to finish it from.
std::string JournalOf(const std::string& target) {
    return FolderOf(target) + "/." + BaseOf(target) + ".pavimo-" + kJournalMark;
}

// Writes `bytes` over the held file under its name, in the same file, so that its links, owner,
// mode, ACLs and extended attributes stay as they are.
int Rewrite(const std::string& target, const struct stat& held, std::string_view bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct stat info {};
    int error = ::fstat(fd, &info) != 0 ? errno : SameFile(info, held) ? 0 : ESTALE;
    if (error == 0) {
        error = WriteAll(fd, bytes);
    }
    if (error == 0) {
        Step("written");
        if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) {
            error = errno;
        }
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// Finishes the rewrite that a killed replace left half done, from its journal. A journal that is
// no regular file of this user is none of ours and is left alone.
int FinishRewrite(const std::string& target, const struct stat& held) {
    const std::string journal = JournalOf(target);
    const int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT || errno == ELOOP ? 0 : errno;
    }
    struct stat info {};
    std::string bytes;
    int error = ::fstat(fd, &info) != 0 ? errno : 0;
    const bool ours = error == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
    if (ours) {
        error = ReadAll(fd, bytes);
    }
    ::close(fd);
    if (error != 0 || !ours) {
        return error;
    }
    if (const int failed = Rewrite(target, held, bytes)) {
        return failed;
    }
    ::unlink(journal.c_str());
    FlushFolder(FolderOf(target));
    return 0;
}

int Hold(int fd) {
    const int error = LockWithin(fd, kHoldWait);
    // A file system that cannot lock (NFS without its lock service): unheld.
    return error == ENOLCK ? 0 : error;
}

}  // namespace

void (*ReplaceFileStep)(std::string_view step) = nullptr;

TSteadyFile::TSteadyFile(const std::string& path) {
    target_ = FinalName(path);
    if (target_.empty()) {
        error_ = ELOOP;
        return;
    }
    // The file may be replaced while this waits: then it is the new one that must be held.
    for (int attempt = 0; attempt < 3; ++attempt) {
        fd_ = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) {
            error_ = errno == ENOENT ? 0 : errno;
            return;
        }
        if (::fstat(fd_, &held_) != 0) {
            error_ = errno;
            Release();
            return;
        }
        if (!S_ISREG(held_.st_mode)) {
            Release();  // a pipe, a device: nothing a replace rewrites
            return;
        }
        if ((error_ = Hold(fd_)) != 0) {
            Release();
            return;
        }
        struct stat now {};
        if (::stat(target_.c_str(), &now) == 0 && SameFile(now, held_)) {
            held_ = now;  // its links as they are now, with no replace under way
            if ((error_ = FinishRewrite(target_, held_)) != 0) {
                Release();
            }
            return;
        }
        Release();
    }
    error_ = EAGAIN;
}

TSteadyFile::~TSteadyFile() {
    Release();
}

void TSteadyFile::Release() {
    if (fd_ >= 0) {
        ::close(fd_);  // which lets go of the lock
        fd_ = -1;
    }
}

void RemoveStaleTemporaries(const std::string& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryName(entry->d_name)) {
            continue;
        }
        struct stat info {};
        if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            now - info.st_mtime > kStaleAfter) {
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
        }
    }
    ::closedir(listing);
}

std::string RefuseTarget(const std::string& target, const std::string& input) {
    struct stat out {};
    if (::lstat(target.c_str(), &out) != 0) {
        return errno == ENOENT ? std::string() : SystemMessage(errno);
    }
    struct stat in {};
    if (::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
        return "is the input file, not overwritten";
    }
    if (S_ISLNK(out.st_mode)) {
        return "is a symbolic link, not written through";
    }
    return "already exists, not overwritten";
}

std::string WriteNewFile(const std::string& target, std::string_view bytes) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::string temporary;
    int error = WriteTemporary(target, bytes, 0666 & ~mask, temporary);
    if (error == 0) {
        error = RenameWithoutReplacing(temporary, target);
        if (error != 0) {
            ::unlink(temporary.c_str());
        }
    }
    if (error != 0) {
        return error == EEXIST ? "already exists, not overwritten" : SystemMessage(error);
    }
    FlushFolder(FolderOf(target));
    return {};
}

std::string FinalName(const std::string& path) {
    std::string name = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return name;
        }
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            return {};  // changed while it was read
        }
        target.resize(static_cast<std::size_t>(length));
        name = target.starts_with('/') ? target : FolderOf(name) + "/" + target;
    }
    return {};
}

int ReplaceFile(const std::string& path, std::string_view bytes, unsigned mode) {
    const TSteadyFile file(path);
    if (file.Error() != 0) {
        return file.Error();
    }
    const std::string& target = file.Target();
    std::string temporary;
    if (const int error = WriteTemporary(target, bytes, static_cast<mode_t>(mode), temporary)) {
        return error;
    }
    Step("temporary");
    // A file just like the one the rename leaves in its place loses nothing by the rename, which
    // never shows a half-written text; any other is rewritten in place.
    struct stat fresh {};
    const bool renamed =
        !file.Exists() ||
        (file.Held().st_nlink == 1 && ::lstat(temporary.c_str(), &fresh) == 0 &&
         fresh.st_mode == file.Held().st_mode && fresh.st_uid == file.Held().st_uid &&
         fresh.st_gid == file.Held().st_gid && !HasAttributes(target) && !HasAttributes(temporary));
    const std::string journal = JournalOf(target);
    int error = renamed ? (::rename(temporary.c_str(), target.c_str()) != 0 ? errno : 0)
                        : RenameWithoutReplacing(temporary, journal);
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    FlushFolder(FolderOf(target));
    if (renamed) {
        return 0;
    }
    Step("journal");
    // Left behind on a failure, the journal's complete text is what the next reader finishes.
    if ((error = Rewrite(target, file.Held(), bytes)) != 0) {
        return error;
    }
    Step("rewritten");
    ::unlink(journal.c_str());
    FlushFolder(FolderOf(target));
    return 0;
}

}  // namespace platform
