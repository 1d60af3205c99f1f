#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/core/FileRename.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NewFile.h"

namespace platform {

namespace {

// Longer than any write of ours takes, so that a younger temporary file may be one in progress.
constexpr std::time_t kStaleAfter = 60 * 60;  // s
// The kernel's own limit on a chain of links.
constexpr int kMaxLinks = 40;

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

}  // namespace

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
    const std::string target = FinalName(path);
    if (target.empty()) {
        return ELOOP;
    }
    std::string temporary;
    if (const int error = WriteTemporary(target, bytes, static_cast<mode_t>(mode), temporary)) {
        return error;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return error;
    }
    FlushFolder(FolderOf(target));
    return 0;
}

}  // namespace platform
