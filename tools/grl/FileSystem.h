#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grl {

// The file calls of pavimo-grl that differ between systems. File names are handed to POSIX
// systems as the bytes given; on Windows they are UTF-8.

// The whole file, or false with the system's words in `message`.
bool ReadWholeFile(const std::string& file, std::vector<std::uint8_t>& bytes, std::string& message);

// Something has this name: a file, a folder or a link, even one that leads nowhere.
bool NameTaken(const std::string& path);

// Renames a file unless the new name is taken. Returns an empty string on success,
// otherwise the system's words.
std::string RenameWithoutReplacing(const std::string& from, const std::string& to);

// Why `folder` is no folder to work in, or an empty string.
std::string FolderProblem(const std::string& folder);

// `name` inside `folder`, joined the system's way.
std::string InFolder(const std::string& folder, const std::string& name);

// The player's picture folder, or an empty string when the environment names none.
std::string PlayerFolder();
// Where PlayerFolder looks, for the help text and for the error when it finds none.
extern const char* const kPlayerFolderHelp;
extern const char* const kNoPlayerFolder;

}  // namespace grl
