#include "tools/grl/PictureFolder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>

#include "pictures/PictureNames.h"
#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"
#include "tools/grl/NewFile.h"

namespace grl {

namespace {

std::string Name(int number, const char* extension) {
    return std::to_string(number) + extension;
}

// A dangling link still takes the name, so it counts as there.
bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

bool Absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

}  // namespace

std::string PlayerFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (Absolute(data)) {
        return std::string(data) + "/pavimo/Graph";
    }
    const char* home = std::getenv("HOME");
    if (Absolute(home)) {
        return std::string(home) + "/.local/share/pavimo/Graph";
    }
    return {};
}

bool ListFolder(const std::string& folder, std::ostream& out) {
    bool allOk = true;
    for (int number = 1; number <= pictures::kPictureCount; ++number) {
        const std::string stored = Name(number, ".grl");
        const std::string reading = Name(number, ".bmp");
        out << stored << ": ";
        if (Exists(folder + "/" + stored)) {
            try {
                const platform::TBitmap bitmap = platform::LoadBitmapFile(folder + "/" + stored);
                out << "ok " << bitmap.Width() << "x" << bitmap.Height() << "\n";
                continue;
            } catch (const platform::Exception& error) {
                out << "unreadable: " << error.Message() << "\n";
            }
        } else if (Exists(folder + "/" + reading)) {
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
        const std::string stored = folder + "/" + Name(number, ".grl");
        const std::string reading = folder + "/" + Name(number, ".bmp");
        if (!Exists(reading) || Exists(stored)) {
            continue;
        }
        anything = true;
        if (::renameat2(AT_FDCWD, reading.c_str(), AT_FDCWD, stored.c_str(), RENAME_NOREPLACE) !=
            0) {
            err << "pavimo-grl: " << reading << ": " << SystemMessage(errno) << "\n";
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
