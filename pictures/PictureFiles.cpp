#include "pictures/PictureFiles.h"

#include "pictures/PictureNames.h"
#include "platform/core/BmpReader.h"
#include "platform/core/FileRename.h"

namespace pictures {

void OpenPicture(std::int32_t& pictureNo, const std::function<void(platform::TBitmap&&)>& install) {
    pictureNo = NextPictureNo(pictureNo);
    const std::string storedName = StoredName(pictureNo);
    const std::string readingName = ReadingName(pictureNo);
    platform::RenameFile(storedName, readingName);
    try {
        install(platform::LoadBitmapFile(readingName));
    } catch (...) {
        // A picture left under its reading name would drop out of the game
        // for good. The read's error is the one worth telling.
        try {
            platform::RenameFile(readingName, storedName);
        } catch (...) {
        }
        throw;
    }
    platform::RenameFile(readingName, storedName);
}

}  // namespace pictures
