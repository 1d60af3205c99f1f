#pragma once

#include <string>

namespace platform {

// Renames a file in place and never replaces an existing one. A failure
// throws EInOutError with the Windows system error code it stands for:
// 2 for a missing file, 3 for a missing folder, 183 for an existing target.
void RenameFile(const std::string& from, const std::string& to);

// The same rename, for callers that speak the system's own words: 0, or the
// system's error code (errno, or GetLastError on Windows), EEXIST or
// ERROR_ALREADY_EXISTS when the new name is taken. On Windows the names are UTF-8.
int RenameWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace platform
