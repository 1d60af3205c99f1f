#pragma once

#include <string>

namespace platform {

// Renames a file in place and never replaces an existing one. A failure
// throws EInOutError with the Windows system error code it stands for:
// 2 for a missing file, 3 for a missing folder, 183 for an existing target.
void RenameFile(const std::string& from, const std::string& to);

}  // namespace platform
