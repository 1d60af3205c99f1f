#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/Raster.h"

namespace assetgen {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    std::vector<std::uint8_t> indices;   // rows top to bottom

    std::uint8_t Index(int x, int y) const {
        return indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
    }
    Image ToImage() const;
};

// At most maxColors colours standing for the given pixels: the colours themselves when they
// fit, else a median cut refined by a few rounds of k-means.
std::vector<std::uint32_t> ChoosePalette(const std::vector<std::uint32_t>& pixels, int maxColors);

// Index of the nearest palette colour among entries [first, last).
std::uint8_t Nearest(const std::vector<std::uint32_t>& palette, std::uint32_t color,
                     std::size_t first = 0, std::size_t last = SIZE_MAX);

// Each pixel takes the nearest colour of the palette; the palette is then padded with black
// to paletteSize entries.
IndexedImage ToIndexed(const Image& image, std::vector<std::uint32_t> palette, int paletteSize);

// Palette of at most maxColors chosen from the image itself.
IndexedImage Quantize(const Image& image, int maxColors, int paletteSize);

}  // namespace assetgen
