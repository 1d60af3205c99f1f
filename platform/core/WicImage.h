#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Graphics.h"

namespace platform {

// Decodes an image in any format the system's imaging component reads (JPEG, PNG, ...).
// Windows only. Throws EInvalidGraphic when the bytes are no image it knows.
TBitmap DecodeImage(std::span<const std::uint8_t> bytes);

}  // namespace platform
