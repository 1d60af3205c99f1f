#pragma once

#include <string>

#include "platform/core/Graphics.h"

namespace platform {

// A picture built into the program, as a bitmap.
TBitmap ResourceBitmap(const std::string& path);

}  // namespace platform
