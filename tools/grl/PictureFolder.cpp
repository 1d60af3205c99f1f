#include "tools/grl/PictureFolder.h"

#include <ostream>

#include "pictures/PictureNames.h"
#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"
#include "tools/grl/FileSystem.h"

namespace grl {

namespace {

std::string Name(int number, const char* extension) {
    return std::to_string(number) + extension;
}

}  // namespace

bool ListFolder(const std::string& folder, std::ostream& out) {
    bool allOk = true;
    for (int number = 1; number <= pictures::kPictureCount; ++number) {
        const std::string stored = Name(number, ".grl");
        const std::string reading = Name(number, ".bmp");
        out << stored << ": ";
        if (NameTaken(InFolder(folder, stored))) {
            try {
                const platform::TBitmap bitmap = platform::LoadBitmapFile(InFolder(folder, stored));
                out << "ok " << bitmap.Width() << "x" << bitmap.Height() << "\n";
                continue;
            } catch (const platform::Exception& error) {
                out << "unreadable: " << error.Message() << "\n";
            }
        } else if (NameTaken(InFolder(folder, reading))) {
            out << "left under " << reading << " (pavimo-grl repair renames it back)\n";
        } else {
            out << "missing\n";
        }
        allOk = false;
    }
    return allOk;
}

bool RepairFolder(const std::string& folder, std::ostream& out, std::ostream& err) {
    bool allDone = true;
    bool anything = false;
    for (int number = 1; number <= pictures::kPictureCount; ++number) {
        const std::string stored = InFolder(folder, Name(number, ".grl"));
        const std::string reading = InFolder(folder, Name(number, ".bmp"));
        if (!NameTaken(reading) || NameTaken(stored)) {
            continue;
        }
        anything = true;
        const std::string failed = RenameWithoutReplacing(reading, stored);
        if (!failed.empty()) {
            err << "pavimo-grl: " << reading << ": " << failed << "\n";
            allDone = false;
            continue;
        }
        out << "renamed " << reading << " to " << stored << "\n";
    }
    if (!anything) {
        out << "nothing to repair in " << folder << "\n";
    }
    return allDone;
}

}  // namespace grl
