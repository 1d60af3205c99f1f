#include "tools/grl/PictureFolder.h"

#include <ostream>

#include "pictures/PictureNames.h"
#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"
#include "platform/core/FileRename.h"
#include "platform/core/FileSystem.h"
#ifndef _WIN32
#include "platform/core/UserFolders.h"
#endif

namespace grl {

namespace {

using platform::InFolder;
using platform::NameTaken;

std::string Name(int number, const char* extension) {
    return std::to_string(number) + extension;
}

}  // namespace

#ifdef _WIN32
// The game reads Graph\N.grl from the folder it is started in.
const char* const kPlayerFolderHelp = "Graph in the current folder, where the game reads them";

std::string PlayerFolder(std::string& problem) {
    problem.clear();
    return "Graph";
}
#else
const char* const kPlayerFolderHelp = "${XDG_DATA_HOME:-~/.local/share}/pavimo/Graph";

std::string PlayerFolder(std::string& problem) {
    const platform::TUserFolder data = platform::UserFolder("XDG_DATA_HOME", ".local/share");
    problem = data.Problem;
    return data.Path.empty() ? std::string() : data.Path + "/pavimo/Graph";
}
#endif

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
        if (const int error = platform::RenameWithoutReplacing(reading, stored); error != 0) {
            err << "pavimo-grl: " << reading << ": " << platform::SystemMessage(error) << "\n";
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
