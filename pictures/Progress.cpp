#include "pictures/Progress.h"

#include "pictures/PictureNames.h"
#include "platform/core/Registry.h"

namespace pictures {

std::int32_t ReadProgress() {
    platform::TRegistry registry;
    if (registry.OpenKey(kProgressKey, false)) {
        const std::int32_t pictureNo = registry.ReadInteger(kProgressValue);
        registry.CloseKey();
        // The game stores nothing else; any other number would send the cycle through files
        // that do not exist, and no solved board could ever mend it.
        return pictureNo >= 0 && pictureNo <= kPictureCount ? pictureNo : 0;
    }
    // Whether the key could be created shows in the write: with no key open it fails.
    registry.OpenKey(kProgressKey, true);
    registry.WriteInteger(kProgressValue, 0);
    registry.CloseKey();
    return 0;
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
