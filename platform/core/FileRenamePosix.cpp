#include "platform/core/FileRenamePosix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/core/Errors.h"
#include "platform/core/FileRename.h"

namespace platform {

namespace {

RenameSource InspectSource(const std::string& from) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::path(from).parent_path();
    RenameSource source;
    source.folderExists = folder.empty() || fs::is_directory(folder, error);
    source.fileExists = fs::exists(fs::symlink_status(from, error));
    return source;
}

}  // namespace

int WindowsErrorForRename(int systemError, RenameSource source) {
    switch (systemError) {
        case ENOENT:
            // The file itself is missing only when its folder is there;
            // otherwise a folder of one of the two names is.
            return source.folderExists && !source.fileExists ? 2 : 3;
        case ENOTDIR:
            return 3;  // ERROR_PATH_NOT_FOUND
        case EMFILE:
        case ENFILE:
            return 4;  // ERROR_TOO_MANY_OPEN_FILES
        case EACCES:
        case EPERM:
        case EROFS:
            return 5;  // ERROR_ACCESS_DENIED
        case ENOMEM:
            return 8;  // ERROR_NOT_ENOUGH_MEMORY
        case EXDEV:
            return 17;  // ERROR_NOT_SAME_DEVICE
        case EBUSY:
        case ETXTBSY:
            return 32;  // ERROR_SHARING_VIOLATION
        case EINVAL:
            return 87;  // ERROR_INVALID_PARAMETER
        case ENOSPC:
            return 112;  // ERROR_DISK_FULL
        case EEXIST:
        case ENOTEMPTY:
            return 183;  // ERROR_ALREADY_EXISTS
        case ENAMETOOLONG:
            return 206;  // ERROR_FILENAME_EXCED_RANGE
        case EIO:
            return 1117;  // ERROR_IO_DEVICE, not the 5 that EIO's own number would claim
        case EDQUOT:
            return 1295;  // ERROR_DISK_QUOTA_EXCEEDED
        case ELOOP:
            return 1921;  // ERROR_CANT_RESOLVE_FILENAME
        default:
            return systemError;
    }
}

int RenameByLink(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());  // leave the file under its old name only
        return error;
    }
    return 0;
}

namespace {

int KernelRenameNoReplace(const char* from, const char* to) {
#ifdef __EMSCRIPTEN__
    // The page's in-memory file system has no renameat2; nothing else runs between the test and
    // the rename on the page's one thread.
    struct stat target {};
    if (::lstat(to, &target) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
#else
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#endif
}

}  // namespace

RenameNoReplaceCall RenameNoReplace = KernelRenameNoReplace;

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (RenameNoReplace(from.c_str(), to.c_str()) == 0) {
        return 0;
    }
    const int error = errno;
    // The flag is refused by the kernel or by this file system: a link
    // refuses an existing target just as well.
    return error == EINVAL || error == ENOSYS ? RenameByLink(from, to) : error;
}

void RenameFile(const std::string& from, const std::string& to) {
    if (const int error = RenameWithoutReplacing(from, to); error != 0) {
        throw EInOutError(WindowsErrorForRename(error, InspectSource(from)));
    }
}

}  // namespace platform
