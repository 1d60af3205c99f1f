#include "pictures/Progress.h"

#include "platform/core/Registry.h"

namespace pictures {

std::int32_t ReadProgress() {
    platform::TRegistry registry;
    if (registry.OpenKey(kProgressKey, false)) {
        const std::int32_t pictureNo = registry.ReadInteger(kProgressValue);
        registry.CloseKey();
        return pictureNo;
    }
    // Whether the key could be created shows in the write: with no key open it fails.
    registry.OpenKey(kProgressKey, true);
    registry.WriteInteger(kProgressValue, 0);
    registry.CloseKey();
    return 0;
}

void SaveProgress(std::int32_t pictureNo) {
    platform::TRegistry registry;
    if (registry.OpenKey(kProgressKey, false)) {
        registry.WriteInteger(kProgressValue, pictureNo);
    }
    registry.CloseKey();
}

}  // namespace pictures
