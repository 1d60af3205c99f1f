#include "pictures/Progress.h"

#include <memory>

#include "pictures/PictureNames.h"
#include "platform/core/Registry.h"

namespace pictures {

std::int32_t ReadProgress() {
    if (const std::optional<std::int32_t> stored = ReadStoredProgress()) {
        return *stored;
    }
    CreateProgress().get();
    return 0;
}

std::optional<std::int32_t> ReadStoredProgress() {
    platform::TRegistry registry;
    if (!registry.OpenKey(kProgressKey, false)) {
        return std::nullopt;
    }
    const std::int32_t pictureNo = registry.ReadInteger(kProgressValue);
    registry.CloseKey();
    // The game stores nothing else; any other number would send the cycle through files
    // that do not exist, and no solved board could ever mend it.
    return pictureNo >= 0 && pictureNo <= kPictureCount ? pictureNo : 0;
}

std::future<void> CreateProgress() {
    auto registry = std::make_shared<platform::TRegistry>();
    // Whether the key could be created shows in the write: with no key open it fails, here.
    if (!registry->OpenKey(kProgressKey, true)) {
        registry->WriteInteger(kProgressValue, 0);
    }
    const auto write = [registry] {
        registry->WriteInteger(kProgressValue, 0);
        registry->CloseKey();
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The page has no threads, and its store waits for no disk.
    write();
    std::promise<void> written;
    written.set_value();
    return written.get_future();
#else
    return std::async(std::launch::async, write);
#endif
}

void SaveProgress(std::int32_t pictureNo) {
    platform::TRegistry registry;
    // Only a key that is really gone loses the save in silence. One that is there but will not
    // open for writing fails the write, which has no key open, and the player hears of it.
    if (registry.OpenKey(kProgressKey, false) || registry.KeyMayExist(kProgressKey)) {
        registry.WriteInteger(kProgressValue, pictureNo);
    }
    registry.CloseKey();
}

}  // namespace pictures
