/*
 * Encodes a TBitmap as a complete uncompressed 24-bit BMP, with a 14-byte file header and 40-byte
 * information header, and writes such bytes to a file. Every field goes through one little-endian
 * helper, and rows are written bottom-up with padding.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Graphics.h"

namespace testing_support {

// A bitmap as the bytes of a plain 24-bit BMP file, rows bottom-up.
inline std::vector<std::uint8_t> Bmp24(const platform::TBitmap& bitmap) {
    const auto width = static_cast<std::uint32_t>(bitmap.Width());
    const auto height = static_cast<std::uint32_t>(bitmap.Height());
    // Rounds each row up to four bytes: width 5 gives 15, then 16.
    const std::uint32_t stride = (width * 3 + 3) & ~3u;
    // 54 is both headers together, 14 + 40.
    const std::uint32_t size = 54 + stride * height;
    std::vector<std::uint8_t> bytes;
    // Appends the low count bytes of value, least significant first.
    auto put = [&bytes](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    bytes.push_back('B');
    bytes.push_back('M');
    put(size, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(stride * height, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            put(bitmap.Pixel(x, y) & 0xffffffu, 3);
        }
        // Width 5 pads 16 − 15 = 1 zero byte.
        put(0, static_cast<int>(stride - width * 3));
    }
    return bytes;
}

inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
