#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

// How long a game or the picture tool waits for another one to finish with a picture folder.
// Renaming and reading a picture takes milliseconds; a holder that takes longer is stuck, and
// the waiter then goes on as though nobody held the folder.
constexpr std::chrono::milliseconds kFolderLockPatience{2000};

// Held by every game and picture tool while it renames pictures of `folder`, so that none of
// them finds a picture under the name another one gave it only for the time of a read. The
// lock is waited for up to kFolderLockPatience; a folder that cannot be locked, or a holder
// that keeps it longer, lets the work go on unlocked.
class TFolderLock {
public:
    explicit TFolderLock(const std::string& folder);
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    bool Held() const { return held_; }

private:
    std::intptr_t handle_ = -1;
    bool held_ = false;
};

}  // namespace platform
