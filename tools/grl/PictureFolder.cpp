/*
 * Checks and repairs the folder of numbered pictures, 1 up to pictures::kPictureCount, that the
 * game reads. ListFolder only reports each number's state. RepairFolder holds the folder lock
 * while it renames a leftover N.bmp back to N.grl where no N.grl exists. Both build file names
 * with Name and print the BothPresent message for the case that blocks the game. LoadPicture adds
 * the input file's own problem text to the reader's open error. PlayerFolder gives the default
 * folder: Graph in the current folder on Windows, otherwise under the XDG data folder.
 */
#include "tools/grl/PictureFolder.h"

#include <ostream>

#include "pictures/PictureNames.h"
#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"
#include "platform/core/FileRead.h"
#include "platform/core/FileRename.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FolderLock.h"
#ifndef _WIN32
#include "platform/core/UserFolders.h"
#endif

namespace grl {

namespace {

using platform::InFolder;
using platform::NameTaken;

// For example, Name(7, ".bmp") gives "7.bmp".
std::string Name(int number, const char* extension) {
    return std::to_string(number) + extension;
}

// The game opens N.grl by renaming it to N.bmp, which fails while that name is taken.
std::string BothPresent(const std::string& stored, const std::string& reading, int number) {
    return stored + " and " + reading + " both present: the game cannot read picture " +
           std::to_string(number);
}

}  // namespace

platform::TBitmap LoadPicture(const std::string& file) {
    try {
        return platform::LoadBitmapFile(file);
    } catch (const platform::EFOpenError& error) {
        const std::string problem = platform::TInputFile(file).Problem();
        // An empty problem adds nothing, so the original exception is rethrown unchanged.
        if (problem.empty()) {
            throw;
        }
        throw platform::Exception(error.Message() + ": " + problem);
    }
}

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
    // The problem text is copied even when a path is found; an empty Path gives an empty result,
    // never a bare "/pavimo/Graph".
    problem = data.Problem;
    return data.Path.empty() ? std::string() : data.Path + "/pavimo/Graph";
}
#endif

bool ListFolder(const std::string& folder, std::ostream& out) {
    bool allOk = true;
    for (int number = 1; number <= pictures::kPictureCount; ++number) {
        const std::string stored = Name(number, ".grl");
        const std::string reading = Name(number, ".bmp");
        const bool hasStored = NameTaken(InFolder(folder, stored));
        const bool hasReading = NameTaken(InFolder(folder, reading));
        // With both names taken, no load is tried: the BothPresent line replaces the "stored: "
        // prefix, and the folder counts as not ok.
        if (hasStored && hasReading) {
            out << BothPresent(stored, reading, number) << "\n";
            allOk = false;
            continue;
        }
        out << stored << ": ";
        if (hasStored) {
            try {
                const platform::TBitmap bitmap = LoadPicture(InFolder(folder, stored));
                out << "ok " << bitmap.Width() << "x" << bitmap.Height() << "\n";
                // Only a readable stored file skips the allOk = false below; every other branch
                // falls through to it.
                continue;
            } catch (const platform::Exception& error) {
                out << "unreadable: " << error.Message() << "\n";
            }
        } else if (hasReading) {
            out << "left under " << reading << " (pavimo-grl repair renames it back)\n";
        } else {
            out << "missing\n";
        }
        allOk = false;
    }
    return allOk;
}

bool RepairFolder(const std::string& folder, std::ostream& out, std::ostream& err) {
    // A game between the two renames of a read holds the lock: its picture under the ".bmp"
    // name is no leftover.
    const platform::TFolderLock lock(folder);
    bool allDone = true;
    bool anything = false;
    for (int number = 1; number <= pictures::kPictureCount; ++number) {
        const std::string stored = InFolder(folder, Name(number, ".grl"));
        const std::string reading = InFolder(folder, Name(number, ".bmp"));
        // A number without a .bmp name is skipped and does not set anything. A folder holding only
        // .grl files therefore prints the nothing-to-repair line and returns true.
        if (!NameTaken(reading)) {
            continue;
        }
        anything = true;
        if (NameTaken(stored)) {
            // Which of the two is the picture only the player can tell.
            out << BothPresent(stored, reading, number) << ". Keep the one you want as " << stored
                << " and move the other away (pavimo-grl check shows both).\n";
            allDone = false;
            continue;
        }
        // A nonzero result is a system error code, which is turned into text on err before the
        // loop goes on to the next number.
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
