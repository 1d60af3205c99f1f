#pragma once

#include <string>

namespace platform {

// What a failed rename found at its source, to tell a missing file from a
// missing folder as Windows does.
struct RenameSource {
    bool folderExists = true;
    bool fileExists = true;
};

// The Windows system error code for a system error of a rename; a system
// error with no Windows counterpart keeps its own number.
int WindowsErrorForRename(int systemError, RenameSource source);

// The rename for file systems that refuse to be told not to replace: a hard
// link under the new name, then the old name removed. Returns 0 or the
// system error.
int RenameByLink(const std::string& from, const std::string& to);

// The kernel's rename that refuses an existing target (renameat2 with
// RENAME_NOREPLACE): -1 with errno set on failure. Tests put a stand-in here
// to play a file system that refuses the flag.
using RenameNoReplaceCall = int (*)(const char* from, const char* to);
extern RenameNoReplaceCall RenameNoReplace;

}  // namespace platform
