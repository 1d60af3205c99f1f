#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/core/FileLockPosix.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FolderLock.h"

namespace platform {

int LockWithin(int fd, std::chrono::milliseconds patience) {
    constexpr std::chrono::milliseconds kRetry{5};
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return errno;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return EWOULDBLOCK;
        }
        std::this_thread::sleep_for(kRetry);
    }
    return 0;
}

// The picture folder's own lock is the launcher's, held shared by every game for its whole run;
// this one is taken on the folder above it, so no file of ours lies among the player's pictures.
// A launcher takes the folder's lock before it starts the tool or the game, and neither ever
// waits for it while holding this one, so the two cannot wait for each other.
TFolderLock::TFolderLock(const std::string& folder) {
    const int descriptor =
        ::open(InFolder(folder, "..").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    handle_ = descriptor;
    held_ = LockWithin(descriptor, kFolderLockPatience) == 0;
}

TFolderLock::~TFolderLock() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));  // which ends the lock
    }
}

}  // namespace platform
