/*
 * Keeps the hive file on a POSIX disk. HivePath finds the file from XDG_STATE_HOME, or HOME, or
 * the password entry's home folder. LoadHive reads it whole, up to kMaxHiveBytes. CanWriteHive
 * checks the rights on the nearest folder that exists and on the file. ReplaceHive first creates
 * the missing folders as 0700 and then hands the bytes to ReplaceFile. Every call works from the
 * path it is given and keeps no state between calls.
 */
#include "platform/core/RegistryStore.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/core/FileRead.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NewFile.h"
#include "platform/core/UserFolders.h"

namespace platform::store {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// "/a/b" gives "/a"; both "/a" (slash at 0) and a name with no slash at all give "/".
std::string Parent(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The parent is created before the child by recursing upward first. The recursion stops at "/" or
// an empty path, which fail when they are not folders. A folder that someone else made in the
// meantime (EEXIST) counts as made, as long as it is a folder.
bool CreateFolders(const std::string& path) {
    if (IsFolder(path)) {
        return true;
    }
    if (path.size() <= 1 || !CreateFolders(Parent(path))) {
        return false;
    }
    return mkdir(path.c_str(), kFolderMode) == 0 || (errno == EEXIST && IsFolder(path));
}

}  // namespace

// When UserFolder gives no path, the password database's home folder is used, and only when it is
// absolute.
std::string HivePath() {
    std::string state = UserFolder("XDG_STATE_HOME", ".local/state").Path;
    if (state.empty()) {
        const passwd* user = getpwuid(getuid());
        if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/') {
            return {};
        }
        state = std::string(user->pw_dir) + "/.local/state";
    }
    return state + "/pavimo/HKEY_CURRENT_USER.reg";
}

std::optional<RegFile> LoadHive(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    const TSteadyFile steady(path);
    if (steady.Error() != 0) {
        return std::nullopt;
    }
    TInputFile file(path);
    if (!file.IsOpen()) {
        // A missing file reads as an empty hive. Any other failure to open makes the hive
        // unreadable.
        if (file.Missing()) {
            return RegFile();
        }
        return std::nullopt;
    }
    // One byte past the limit tells a file that is too large, whatever its size said.
    std::string bytes(
        static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kMaxHiveBytes)) + 1, '\0');
    const auto got = file.Read(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    if (!got || *got > kMaxHiveBytes) {
        return std::nullopt;
    }
    bytes.resize(*got);
    // Nothing in it could be lost by writing it anew.
    if (bytes.empty()) {
        return RegFile();
    }
    return RegFile::Parse(bytes);
}

bool CanWriteHive(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    // An empty name from FinalName leaves nowhere to write.
    const std::string target = FinalName(path);
    if (target.empty()) {
        return false;
    }
    // Only the store's own folders are made on the way; a link's target folder must be there.
    std::string folder = Parent(target);
    // Only a plain path, not a link, climbs past missing folders, because only those are created
    // by ReplaceHive. For example, with ~/.local/state missing, the check moves up to ~/.local and
    // then to ~.
    while (target == path && !NameTaken(folder)) {
        folder = Parent(folder);
    }
    if (!IsFolder(folder) || access(folder.c_str(), W_OK | X_OK) != 0) {
        return false;
    }
    // A file that does not exist yet needs only the folder's write and search rights.
    return !NameTaken(target) || access(target.c_str(), W_OK) == 0;
}

bool ReplaceHive(const std::string& path, std::string_view bytes) {
    return !path.empty() && CreateFolders(Parent(path)) && ReplaceFile(path, bytes, kFileMode) == 0;
}

}  // namespace platform::store
