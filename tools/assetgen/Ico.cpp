/*
 * Writes a one-picture ICO file in three parts. First come a 6-byte header and one 16-byte
 * directory entry. Then comes a 40-byte bitmap header with the full palette. Last come the colour
 * rows and a 1-bit mask, both stored bottom row first, each row padded to 4 bytes. See-through
 * pixels are written as index 0 in the colour rows and as set bits in the mask. All sizes are
 * worked out before writing, so the directory entry can give the image's byte count.
 */
#include "tools/assetgen/Ico.h"

#include <stdexcept>

namespace assetgen {

Bytes EncodeIco(const IndexedImage& image, int bitsPerPixel, const std::vector<bool>& transparent) {
    const bool four = bitsPerPixel == 4;
    const std::size_t colors = four ? 16 : 256;
    // The directory entry holds width and height in one byte each, so sizes over 256 are rejected,
    // as are palettes larger than the bit depth can address.
    if ((!four && bitsPerPixel != 8) || image.palette.size() > colors || image.width > 256 ||
        image.height > 256) {
        throw std::invalid_argument("unsupported icon layout");
    }
    // See-through pixels are written as index 0, which must be black for the mask to work.
    if (!image.palette.empty() && image.palette[0] != 0) {
        throw std::invalid_argument("an icon's first colour must be black");
    }
    const auto width = static_cast<std::size_t>(image.width);
    // Rows round up to whole 32-bit words. A 5-pixel 4-bit row is 20 bits, so (20 + 31) / 32 * 4 =
    // 4 bytes, and its 5-bit mask row also takes 4 bytes.
    const std::size_t colorStride = (width * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
    const std::size_t maskStride = (width + 31) / 32 * 4;
    const std::size_t pixelBytes =
        (colorStride + maskStride) * static_cast<std::size_t>(image.height);
    // Every one of the `colors` palette slots is counted and written, even when the image's
    // palette is shorter.
    const std::size_t imageBytes = 40 + colors * 4 + pixelBytes;

    Bytes out;
    ByteWriter w(out);
    w.U16(0);
    w.U16(1);  // icon
    w.U16(1);  // one picture
    // A width or height of 256 is masked to 0 here, the same convention used for the colour count
    // below.
    w.U8(static_cast<unsigned>(image.width) & 0xffu);
    w.U8(static_cast<unsigned>(image.height) & 0xffu);
    w.U8(four ? 16u : 0u);  // 0 stands for 256 colours
    w.U8(0);
    w.U16(1);
    w.U16(static_cast<unsigned>(bitsPerPixel));
    w.U32(static_cast<std::uint32_t>(imageBytes));
    // The bitmap data starts right after the 6-byte header and the single 16-byte entry.
    w.U32(22);

    w.U32(40);
    w.I32(image.width);
    w.I32(image.height * 2);  // colour rows and mask rows
    w.U16(1);
    w.U16(static_cast<unsigned>(bitsPerPixel));
    w.U32(0);
    w.U32(static_cast<std::uint32_t>(pixelBytes));
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    // Palette slots are stored blue, green, red, zero from 0x00RRGGBB, and slots past the palette
    // are black.
    for (std::size_t i = 0; i < colors; ++i) {
        const std::uint32_t c = i < image.palette.size() ? image.palette[i] : 0;
        w.U8(c);
        w.U8(c >> 8);
        w.U8(c >> 16);
        w.U8(0);
    }
    // `transparent` needs width * height entries, in the same top-to-bottom row order as the
    // indices.
    const auto see = [&](int x, int y) {
        return transparent[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
    };
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t start = out.size();
        for (int x = 0; x < image.width; x += four ? 2 : 1) {
            const auto at = [&](int px) -> unsigned {
                // In a 4-bit row of odd width, the missing last nibble is 0. See-through pixels
                // become index 0, which was checked to be black.
                return px < image.width && !see(px, y) ? image.Index(px, y) : 0u;
            };
            w.U8(four ? (at(x) << 4u) | at(x + 1) : at(x));
        }
        while (out.size() - start < colorStride) {
            w.U8(0);
        }
    }
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t start = out.size();
        for (int x = 0; x < image.width; x += 8) {
            unsigned bits = 0;
            for (int b = 0; b < 8 && x + b < image.width; ++b) {
                if (see(x + b, y)) {
                    // Mask bits run from the most significant bit: pixel x is 0x80 and pixel x + 7
                    // is 0x01.
                    bits |= 0x80u >> b;
                }
            }
            w.U8(bits);
        }
        while (out.size() - start < maskStride) {
            w.U8(0);
        }
    }
    return out;
}

}  // namespace assetgen
