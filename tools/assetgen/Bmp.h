#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Raster.h"

namespace assetgen {

using Bytes = std::vector<std::uint8_t>;

enum class BmpHeader { Core = 12, Info = 40, V4 = 108, V5 = 124 };

// Pixels given by value: 16 (5-6-5 bit fields), 24 or 32 bits (32 always with bit fields).
struct DirectBmp {
    BmpHeader header = BmpHeader::Info;
    int bitsPerPixel = 24;
    bool topDown = false;
};

// Pixels given by palette index: 4 or 8 bits, plain or run-length encoded.
struct IndexedBmp {
    BmpHeader header = BmpHeader::Info;
    int bitsPerPixel = 8;
    bool runLength = false;
};

Bytes EncodeBmp(const Image& image, const DirectBmp& format);
Bytes EncodeBmp(const IndexedImage& image, const IndexedBmp& format);

// What a 5-6-5 pixel holds of a colour, widened back by repeating the top bits.
std::uint32_t Through565(std::uint32_t rgb);

class ByteWriter {
public:
    explicit ByteWriter(Bytes& out) : out_(out) {}
    void U8(unsigned v) { out_.push_back(static_cast<std::uint8_t>(v & 0xffu)); }
    void U16(unsigned v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xffffu);
        U16(v >> 16);
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void PatchU32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    }
    std::size_t Size() const { return out_.size(); }

private:
    Bytes& out_;
};

}  // namespace assetgen
