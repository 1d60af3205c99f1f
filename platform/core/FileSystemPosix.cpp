/*
 * Answers the shared file calls on POSIX: error texts come from strerror, and a file name is
 * joined to its folder with one slash, whatever the folder already ends with.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/core/FileSystem.h"

namespace platform {

std::string SystemMessage(int code) {
    return std::strerror(code);
}

bool NameTaken(const std::string& path) {
    // lstat rather than stat, so a dangling link still counts as taken.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::string FolderProblem(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return SystemMessage(errno);
    }
    return S_ISDIR(status.st_mode) ? std::string() : SystemMessage(ENOTDIR);
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

}  // namespace platform
