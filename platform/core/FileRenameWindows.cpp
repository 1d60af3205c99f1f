#include <windows.h>

#include "platform/core/Errors.h"
#include "platform/core/FileRename.h"
#include "platform/core/WideText.h"

namespace platform {

// MoveFileA without MOVEFILE_REPLACE_EXISTING fails with 183 on an existing
// target, and its codes are already the ones the error report speaks of.
void RenameFile(const std::string& from, const std::string& to) {
    if (!MoveFileA(from.c_str(), to.c_str())) {
        throw EInOutError(static_cast<int>(GetLastError()));
    }
}

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (!MoveFileExW(WideText(from).c_str(), WideText(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
        return static_cast<int>(GetLastError());
    }
    return 0;
}

}  // namespace platform
