#pragma once

#include "tools/assetgen/Bmp.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

// A one-picture icon file: the indexed picture (4 or 8 bits) and its transparency mask, where
// a true entry marks a see-through pixel.
Bytes EncodeIco(const IndexedImage& image, int bitsPerPixel, const std::vector<bool>& transparent);

}  // namespace assetgen
