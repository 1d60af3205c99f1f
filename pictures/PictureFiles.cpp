#include "pictures/PictureFiles.h"

#include "pictures/PictureNames.h"
#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"
#include "platform/core/FileRename.h"
#include "platform/core/FolderLock.h"

namespace pictures {

namespace {

// The system code for a name that leads round in links (ERROR_CANT_RESOLVE_FILENAME).
constexpr int kCannotResolve = 1921;

// A picture file that is a link leading nowhere a file can be opened: one system renames the
// link itself and fails to open it for the read, the other refuses the rename already. The
// player is told the same on both, the read's words.
void RenameForReading(const std::string& storedName, const std::string& readingName) {
    try {
        platform::RenameFile(storedName, readingName);
    } catch (const platform::EInOutError& error) {
        if (error.ErrorCode() == kCannotResolve) {
            throw platform::EFOpenError(readingName);
        }
        throw;
    }
}

}  // namespace

void OpenPicture(std::int32_t& pictureNo, const std::function<void(platform::TBitmap&&)>& install) {
    pictureNo = NextPictureNo(pictureNo);
    const std::string storedName = StoredName(pictureNo);
    const std::string readingName = ReadingName(pictureNo);
    // Another game, or the picture tool's repair, may hold this picture under its other name.
    const platform::TFolderLock lock(kPictureFolder);
    RenameForReading(storedName, readingName);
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
