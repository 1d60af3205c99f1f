#pragma once

#include <iosfwd>
#include <string>

#include "platform/core/Graphics.h"

namespace grl {

// The player's picture folder, or an empty string with the reason in `problem` when the
// environment names none.
std::string PlayerFolder(std::string& problem);
// Where PlayerFolder looks, for the help text.
extern const char* const kPlayerFolderHelp;

// The picture in a file, read as the game reads it; a file that does not open says why, in
// the system's words after the game's own message.
platform::TBitmap LoadPicture(const std::string& file);

// One line for each of the ten pictures of a folder; false when any is not ok.
bool ListFolder(const std::string& folder, std::ostream& out);

// Renames each picture left under its ".bmp" name back to ".grl" when no ".grl" of that
// number exists, and says what it did; where both names are present, says what the player must
// decide. Works under the lock the games take for their reads. False when a rename failed or
// both names are present.
bool RepairFolder(const std::string& folder, std::ostream& out, std::ostream& err);

}  // namespace grl
