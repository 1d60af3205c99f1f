/*
 * Assembles BMP files byte by byte from a BmpSpec whose defaults describe a one-pixel 24-bit image
 * with a 40-byte header, so a test changes only the field it exercises. Build writes the 14-byte
 * file header, the chosen header, an optional mask table and palette, then the pixel bytes
 * verbatim. Rows, Words16 and Words32 make those pixel bytes, and Picture24 and Solid24 make whole
 * pictures from a TBitmap. Every multi-byte field is little-endian.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Graphics.h"

// Builds the bytes of bitmap files for the reader's tests, one field at a
// time, so that each case states only what it is about.
namespace bmptest {

using Bytes = std::vector<std::uint8_t>;

// The four layouts Build writes: 12, 40, 108 and 124 bytes.
enum class Header { kCore, kInfo, kV4, kV5 };

enum Compression : std::uint32_t {
    kPlain = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

struct BmpSpec {
    Header header = Header::kInfo;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = kPlain;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB
    std::vector<std::uint32_t> masks;    // after an information header, or inside a V4/V5 one
    Bytes pixels;                        // as stored in the file
    // When set, these replace the offset and size Build would compute, for files whose fields
    // disagree with their content.
    std::optional<std::uint32_t> pixelOffset;
    std::optional<std::uint32_t> imageSize;
};

// Low byte first; bits above 16 are dropped.
inline void Put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xffffu);
    Put16(out, value >> 16);
}

inline Bytes Build(const BmpSpec& spec) {
    Bytes header;
    // The core header keeps only the low 16 bits of width and height.
    if (spec.header == Header::kCore) {
        Put32(header, 12);
        Put16(header, static_cast<std::uint32_t>(spec.width));
        Put16(header, static_cast<std::uint32_t>(spec.height));
        Put16(header, spec.planes);
        Put16(header, spec.bitCount);
    } else {
        const std::uint32_t size = spec.header == Header::kInfo ? 40
                                   : spec.header == Header::kV4 ? 108
                                                                : 124;
        Put32(header, size);
        Put32(header, static_cast<std::uint32_t>(spec.width));
        Put32(header, static_cast<std::uint32_t>(spec.height));
        Put16(header, spec.planes);
        Put16(header, spec.bitCount);
        Put32(header, spec.compression);
        Put32(header, spec.imageSize.value_or(static_cast<std::uint32_t>(spec.pixels.size())));
        Put32(header, 2835);  // 72 dots per inch
        Put32(header, 2835);
        Put32(header, spec.colorsUsed);
        Put32(header, 0);
        if (spec.header != Header::kInfo) {
            // Up to four masks go inside V4 and V5 headers; missing ones become 0 and extras are
            // ignored.
            for (std::size_t i = 0; i < 4; ++i) {
                Put32(header, i < spec.masks.size() ? spec.masks[i] : 0);
            }
            Put32(header, 0x73524742);  // 'sRGB'
            header.resize(size, 0);     // end points, gamma, and the V5 intent and profile
        }
    }
    Bytes table;
    // After a 40-byte header the masks form their own table right behind it.
    if (spec.header == Header::kInfo) {
        for (const std::uint32_t mask : spec.masks) {
            Put32(table, mask);
        }
    }
    for (const std::uint32_t color : spec.palette) {
        table.push_back(static_cast<std::uint8_t>(color));
        table.push_back(static_cast<std::uint8_t>(color >> 8));
        table.push_back(static_cast<std::uint8_t>(color >> 16));
        // Entries are blue, green, red, plus a zero byte except after a core header.
        if (spec.header != Header::kCore) {
            table.push_back(0);
        }
    }
    // Pixels follow the file header, header and table: with defaults 14 + 40 + 0 = 54.
    const auto offset = static_cast<std::uint32_t>(14 + header.size() + table.size());
    Bytes file{'B', 'M'};
    // The size field counts the real bytes even when pixelOffset is overridden.
    Put32(file, static_cast<std::uint32_t>(offset + spec.pixels.size()));
    Put32(file, 0);
    Put32(file, spec.pixelOffset.value_or(offset));
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), table.begin(), table.end());
    file.insert(file.end(), spec.pixels.begin(), spec.pixels.end());
    return file;
}

// Pixel rows as stored: each padded with zeros to a whole number of 32-bit words.
inline Bytes Rows(std::initializer_list<Bytes> rows) {
    Bytes out;
    for (const Bytes& row : rows) {
        out.insert(out.end(), row.begin(), row.end());
        // A 3-byte row becomes 4, a 6-byte row 8; earlier rows already end on a word boundary, so
        // rounding the whole buffer pads only the row just added.
        out.resize((out.size() + 3) / 4 * 4, 0);
    }
    return out;
}

// Little-endian 16- and 32-bit pixels for one row.
inline Bytes Words16(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    for (const std::uint32_t value : values) {
        Put16(out, value);
    }
    return out;
}

inline Bytes Words32(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    for (const std::uint32_t value : values) {
        Put32(out, value);
    }
    return out;
}

// A plain 24-bit picture of the given pixels, rows bottom-up as usual.
inline Bytes Picture24(const platform::TBitmap& picture) {
    BmpSpec spec;
    spec.width = picture.Width();
    spec.height = picture.Height();
    // Width 5 needs 15 bytes, stored as 16.
    const auto stride = static_cast<std::size_t>((spec.width * 3 + 3) / 4 * 4);
    spec.pixels.assign(stride * static_cast<std::size_t>(spec.height), 0);
    for (int y = 0; y < spec.height; ++y) {
        std::uint8_t* row =
            spec.pixels.data() + static_cast<std::size_t>(spec.height - 1 - y) * stride;
        for (int x = 0; x < spec.width; ++x) {
            // Low byte first, so a 0xRRGGBB colour is stored blue, green, red; the top byte is
            // dropped.
            const platform::TColor color = picture.Pixel(x, y);
            *row++ = static_cast<std::uint8_t>(color);
            *row++ = static_cast<std::uint8_t>(color >> 8);
            *row++ = static_cast<std::uint8_t>(color >> 16);
        }
    }
    return Build(spec);
}

// A plain 24-bit picture whose pixels are all `color` (0xRRGGBB).
inline Bytes Solid24(int width, int height, std::uint32_t color) {
    // The top byte set here is dropped again by Picture24.
    return Picture24(platform::TBitmap(width, height, 0xff000000u | color));
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace bmptest
