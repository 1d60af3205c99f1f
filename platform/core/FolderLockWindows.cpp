#include <windows.h>

#include <cstdio>

#include "platform/core/FolderLock.h"
#include "platform/core/WideText.h"

namespace platform {

// A mutex of the system's, named after the folder's identity (its volume and file index), so
// that every name of one folder finds the same lock and no file of ours lies among the player's
// pictures. The system hands a mutex whose holder died to the next waiter.
TFolderLock::TFolderLock(const std::string& folder) {
    const HANDLE opened = CreateFileW(WideText(folder).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return;
    }
    BY_HANDLE_FILE_INFORMATION identity{};
    const bool known = GetFileInformationByHandle(opened, &identity) != 0;
    CloseHandle(opened);
    if (!known) {
        return;
    }
    char name[64];
    std::snprintf(name, sizeof name, "Local\\pavimo-pictures-%08lx-%08lx%08lx",
                  identity.dwVolumeSerialNumber, identity.nFileIndexHigh, identity.nFileIndexLow);
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, WideText(name).c_str());
    if (mutex == nullptr) {
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(mutex);
    const DWORD waited =
        WaitForSingleObject(mutex, static_cast<DWORD>(kFolderLockPatience.count()));
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

TFolderLock::~TFolderLock() {
    if (handle_ == -1) {
        return;
    }
    const auto mutex = reinterpret_cast<HANDLE>(handle_);
    if (held_) {
        ReleaseMutex(mutex);
    }
    CloseHandle(mutex);
}

}  // namespace platform
