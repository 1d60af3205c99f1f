/*
 * POSIX side of the new-file helpers. WriteNewFile creates a hidden temporary beside the target
 * with mkostemp, gives it the mode a plain create would, then writes and syncs it. It then moves
 * the temporary to the target with a rename that refuses an existing name, falling back to a hard
 * link. RefuseTarget checks the target with lstat, so a link is seen rather than followed.
 */
#include "tools/grl/NewFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace grl {

namespace {

// No slash gives ".", and a slash only at the start gives "/", so "/a" yields "/" and "d/a" yields
// "d".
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

// write may take fewer bytes than asked, so this loops over the rest. A call cut short by a signal
// is retried; otherwise it returns 0 or the errno.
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

// Moves the finished file to its name unless something took that name meanwhile.
int PlaceWithoutReplacing(const std::string& temporary, const std::string& target) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // EINVAL or ENOSYS means RENAME_NOREPLACE is unsupported here; any other error, EEXIST
    // included, is final.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // File systems without that kind of rename: a hard link cannot replace a file either.
    if (::link(temporary.c_str(), target.c_str()) != 0) {
        return errno;
    }
    ::unlink(temporary.c_str());
    return 0;
}

}  // namespace

std::string SystemMessage(int code) {
    return std::strerror(code);
}

std::string RefuseTarget(const std::string& target, const std::string& input) {
    struct stat out {};
    if (::lstat(target.c_str(), &out) != 0) {
        return errno == ENOENT ? std::string() : SystemMessage(errno);
    }
    struct stat in {};
    // Same device and inode means the same file under another name, such as a hard link. The input
    // is stat-ed through links.
    if (::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
        return "is the input file, not overwritten";
    }
    if (S_ISLNK(out.st_mode)) {
        return "is a symbolic link, not written through";
    }
    return "already exists, not overwritten";
}

std::string WriteNewFile(const std::string& target, std::string_view bytes) {
    // For "out/pic.png" the template is "out/.pic.png.XXXXXX", and mkostemp replaces the X's.
    std::string name = FolderOf(target) + "/." + BaseOf(target) + ".XXXXXX";
    // mkostemp rewrites the template in place, so it needs a writable, NUL-terminated copy.
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) {
        return SystemMessage(errno);
    }
    const std::string temporary(buffer.data());
    // umask can only be read by setting it, so it is set to 0 and restored at once. fchmod then
    // gives the mode a plain create would, such as 0644 under umask 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    int error = ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    if (error == 0) {
        error = WriteAll(fd, bytes);
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    // close runs on every path, so the descriptor is never leaked; its error counts only if
    // nothing failed before it.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0) {
        error = PlaceWithoutReplacing(temporary, target);
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        // EEXIST from the rename or link means the name was taken after RefuseTarget checked it.
        return error == EEXIST ? "already exists, not overwritten" : SystemMessage(error);
    }
    return {};
}

}  // namespace grl
