#include "platform/core/RegistryStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/core/FileRead.h"

namespace platform::store {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string Parent(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

bool CreateFolders(const std::string& path) {
    if (IsFolder(path)) {
        return true;
    }
    if (path.size() <= 1 || !CreateFolders(Parent(path))) {
        return false;
    }
    return mkdir(path.c_str(), kFolderMode) == 0 || (errno == EEXIST && IsFolder(path));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A save killed between making its temporary file and the rename leaves that file behind. Ours
// are the hive's name and six characters of mkstemp's, owned by this user; one older than any
// save can take is no other game's save in progress.
void RemoveStaleTemporaries(const std::string& path) {
    constexpr std::time_t kStaleAfter = 60 * 60;  // s
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".";
    DIR* listing = opendir(Parent(path).c_str());
    if (listing == nullptr) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        const std::string_view suffix = name.substr(std::min(prefix.size(), name.size()));
        if (!name.starts_with(prefix) || suffix.size() != 6 ||
            !std::all_of(suffix.begin(), suffix.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
            continue;
        }
        struct stat info {};
        if (fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
            now - info.st_mtime > kStaleAfter) {
            unlinkat(dirfd(listing), entry->d_name, 0);
        }
    }
    closedir(listing);
}

// The rename itself is made durable by flushing the folder that holds the name.
void FlushFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

std::string HivePath() {
    std::string state;
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); IsAbsolute(xdg)) {
        state = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!IsAbsolute(home)) {
            const passwd* user = getpwuid(getuid());
            home = user != nullptr ? user->pw_dir : nullptr;
        }
        if (!IsAbsolute(home)) {
            return {};
        }
        state = std::string(home) + "/.local/state";
    }
    while (state.size() > 1 && state.back() == '/') {
        state.pop_back();
    }
    return state + "/pavimo/HKEY_CURRENT_USER.reg";
}

std::optional<RegFile> LoadHive(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    TInputFile file(path);
    if (!file.IsOpen()) {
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
    std::string folder = Parent(path);
    while (!Exists(folder)) {
        folder = Parent(folder);
    }
    if (!IsFolder(folder) || access(folder.c_str(), W_OK | X_OK) != 0) {
        return false;
    }
    return !Exists(path) || access(path.c_str(), W_OK) == 0;
}

bool ReplaceHive(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        return false;
    }
    const std::string folder = Parent(path);
    if (!CreateFolders(folder)) {
        return false;
    }
    RemoveStaleTemporaries(path);
    std::string temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool written = fchmod(fd, kFileMode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    FlushFolder(folder);
    return true;
}

}  // namespace platform::store
