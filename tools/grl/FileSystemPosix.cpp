/*
 * POSIX versions of the system-dependent file calls. Each failure comes back as SystemMessage of
 * errno, and the player's folder comes from XDG_DATA_HOME, or else HOME.
 */
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "tools/grl/FileSystem.h"
#include "tools/grl/NewFile.h"

namespace grl {

namespace {

// Only an absolute value counts, so an unset, empty or relative variable is passed over.
bool Absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

}  // namespace

const char* const kPlayerFolderHelp = "${XDG_DATA_HOME:-~/.local/share}/pavimo/Graph";
const char* const kNoPlayerFolder = "neither XDG_DATA_HOME nor HOME is set";

bool ReadWholeFile(const std::string& file, std::vector<std::uint8_t>& bytes,
                   std::string& message) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        message = SystemMessage(errno);
        return false;
    }
    bytes.clear();
    char chunk[65536];
    // A short final read sets failbit, but gcount still holds its bytes, so the loop keeps them
    // and ends once a read yields nothing. A 70000-byte file comes in as 65536 bytes, then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    // End of file and fail are expected once the loop ends; only bad() is an error.
    if (in.bad()) {
        message = SystemMessage(errno);
        return false;
    }
    return true;
}

bool NameTaken(const std::string& path) {
    struct stat status {};
    // lstat does not follow links, so a link that leads nowhere still counts as taken.
    return ::lstat(path.c_str(), &status) == 0;
}

std::string RenameWithoutReplacing(const std::string& from, const std::string& to) {
    // RENAME_NOREPLACE makes the rename itself fail with EEXIST on an existing name, with no gap
    // between a check and the rename.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        return SystemMessage(errno);
    }
    return {};
}

std::string FolderProblem(const std::string& folder) {
    struct stat status {};
    // stat follows links, so a link to a folder passes.
    if (::stat(folder.c_str(), &status) != 0) {
        return SystemMessage(errno);
    }
    return S_ISDIR(status.st_mode) ? std::string() : SystemMessage(ENOTDIR);
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

// Empty when neither variable is absolute, the case kNoPlayerFolder describes.
std::string PlayerFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (Absolute(data)) {
        return std::string(data) + "/pavimo/Graph";
    }
    const char* home = std::getenv("HOME");
    if (Absolute(home)) {
        return std::string(home) + "/.local/share/pavimo/Graph";
    }
    return {};
}

}  // namespace grl
