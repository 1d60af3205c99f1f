#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Graphics.h"

namespace grl {

// What pavimo-grl asks of the system's image library, for the formats the game's own reader
// does not know: Qt on Linux, the Windows Imaging Component on Windows.

// The width and height an image's header gives, read before any pixel is decoded; 0 x 0 where
// the library cannot tell them without decoding.
platform::TImageSize HeaderSize(std::span<const std::uint8_t> bytes);

// Decodes a PNG, JPEG, GIF, ... image, turned upright where it says how the camera was held.
// An image whose shorter side is longer than `reduceTo`
// comes at a reduced size where the format allows, its shorter side not below `reduceTo`;
// one that needs more than `maxBytes` to decode is refused. Pixels keep their alpha. Throws
// platform::Exception with the decoder's words.
platform::TBitmap DecodeImage(std::span<const std::uint8_t> bytes, int reduceTo,
                              std::uint64_t maxBytes);

// The image smoothly scaled to the given size.
platform::TBitmap ScaleSmoothly(const platform::TBitmap& image, int width, int height);

// A PNG file of the picture's colours. Throws platform::Exception when the encoder fails.
std::vector<std::uint8_t> EncodePng(const platform::TBitmap& picture);

}  // namespace grl
