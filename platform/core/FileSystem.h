#pragma once

#include <string>

namespace platform {

// File calls that differ between systems, for the game and the picture tool. File
// names are handed to POSIX systems as the bytes given; on Windows they are UTF-8.

// The system's text for one of its error codes (errno, or GetLastError on Windows).
std::string SystemMessage(int code);

// Something has this name: a file, a folder or a link, even one that leads nowhere.
bool NameTaken(const std::string& path);

// Why `folder` is no folder to work in, or an empty string.
std::string FolderProblem(const std::string& folder);

// `name` inside `folder`, joined the system's way.
std::string InFolder(const std::string& folder, const std::string& name);

}  // namespace platform
