#pragma once

#include <string>

namespace fonttest {

// Whether the system has a font of this family itself, not a substitute that stands in for it.
bool SystemHasFamily(const std::string& family);

}  // namespace fonttest
