#pragma once

#include <iosfwd>
#include <string>

namespace grl {

// The player's picture folder, or an empty string with the reason in `problem` when the
// environment names none.
std::string PlayerFolder(std::string& problem);
// Where PlayerFolder looks, for the help text.
extern const char* const kPlayerFolderHelp;

// One line for each of the ten pictures of a folder; false when any is not ok.
bool ListFolder(const std::string& folder, std::ostream& out);

// Renames each picture left under its ".bmp" name back to ".grl" when no ".grl" of that
// number exists, and says what it did. False when a rename failed.
bool RepairFolder(const std::string& folder, std::ostream& out, std::ostream& err);

}  // namespace grl
