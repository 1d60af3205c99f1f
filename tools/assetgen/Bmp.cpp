/*
 * Writes BMP files from direct-colour and indexed images, using the header versions BmpHeader
 * names. It supports bottom-up or top-down rows, bit-field masks for 16 and 32 bits, and RLE4 or
 * RLE8 for indexed pixels. Each encoder fills a Layout and calls WriteHeaders, which leaves the
 * file size, the pixel offset and the image size as zero placeholders. The encoder then writes the
 * palette and pixel rows and finally calls Finish, which patches those three fields. Finish must
 * come last because all three values depend on the final byte count.
 */
#include "tools/assetgen/Bmp.h"

#include <stdexcept>

namespace assetgen {

namespace {

// These are the compression codes the BMP format assigns to plain, RLE8, RLE4 and bit-field pixel
// data.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kSrgb = 0x73524742;     // 'sRGB'
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dpi

// These masks say where each channel sits inside a 16- or 32-bit pixel. A zero alpha mask means
// the pixel has no alpha.
struct Masks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
};

struct Layout {
    BmpHeader header;
    int width;
    int height;
    bool topDown;
    int bitsPerPixel;
    std::uint32_t compression;
    std::uint32_t colorsUsed;
    Masks masks;
};

// Writes the file and information headers; returns where biSizeImage lies (0 for the core
// header, which has none).
std::size_t WriteHeaders(ByteWriter& w, const Layout& l) {
    w.U8('B');
    w.U8('M');
    w.U32(0);  // file size, patched at the end
    w.U32(0);
    w.U32(0);  // pixel offset, patched after the palette
    // Each BmpHeader value equals its header's size in bytes, so the cast is itself the size
    // field.
    const auto size = static_cast<std::uint32_t>(l.header);
    w.U32(size);
    // The core header stores width and height as unsigned 16-bit values, so it cannot hold a
    // negative top-down height, and it has no compression field. For that reason, 16 and 32 bits,
    // which need bit fields, also throw here.
    if (l.header == BmpHeader::Core) {
        if (l.topDown || l.compression != kRgb) {
            throw std::invalid_argument("the core header knows only plain bottom-up rows");
        }
        w.U16(static_cast<unsigned>(l.width));
        w.U16(static_cast<unsigned>(l.height));
        w.U16(1);
        w.U16(static_cast<unsigned>(l.bitsPerPixel));
        return 0;
    }
    w.I32(l.width);
    w.I32(l.topDown ? -l.height : l.height);
    w.U16(1);
    w.U16(static_cast<unsigned>(l.bitsPerPixel));
    w.U32(l.compression);
    // The 14-byte file header plus the size, width, height, planes, bit count and compression
    // fields put biSizeImage at offset 34.
    const std::size_t sizeImageAt = w.Size();
    w.U32(0);
    w.I32(kPixelsPerMetre);
    w.I32(kPixelsPerMetre);
    w.U32(l.colorsUsed);
    w.U32(0);
    if (l.header == BmpHeader::Info) {
        // With the plain info header, the three masks follow the header and are not counted in its
        // size field.
        if (l.compression == kBitFields) {
            w.U32(l.masks.red);
            w.U32(l.masks.green);
            w.U32(l.masks.blue);
        }
        return sizeImageAt;
    }
    // The V4 and V5 headers hold all four masks inside the header.
    w.U32(l.masks.red);
    w.U32(l.masks.green);
    w.U32(l.masks.blue);
    w.U32(l.masks.alpha);
    w.U32(kSrgb);
    for (int i = 0; i < 9 + 3; ++i) {  // colour-space end points and gammas, unused for sRGB
        w.U32(0);
    }
    if (l.header == BmpHeader::V5) {
        w.U32(4);  // LCS_GM_IMAGES
        // The remaining V5 fields, profile offset, profile size and a reserved word, stay zero,
        // since no profile is embedded.
        w.U32(0);
        w.U32(0);
        w.U32(0);
    }
    return sizeImageAt;
}

void Finish(Bytes& out, std::size_t pixelsAt, std::size_t sizeImageAt) {
    ByteWriter w(out);
    // The file size lives at offset 2 and the pixel offset at offset 10 of the 14-byte file
    // header.
    w.PatchU32(2, static_cast<std::uint32_t>(out.size()));
    w.PatchU32(10, static_cast<std::uint32_t>(pixelsAt));
    if (sizeImageAt != 0) {
        // The image size counts every byte after the pixel offset, including RLE end-of-line and
        // end-of-bitmap markers.
        w.PatchU32(sizeImageAt, static_cast<std::uint32_t>(out.size() - pixelsAt));
    }
}

void PadRow(Bytes& out, std::size_t rowStart) {
    // Rows are padded to a multiple of 4 bytes, so a 24-bit row 5 pixels wide takes 15 bytes plus
    // 1 byte of padding.
    while ((out.size() - rowStart) % 4 != 0) {
        out.push_back(0);
    }
}

unsigned Nibbles(unsigned high, unsigned low) {
    // The first of two 4-bit pixels goes in the high nibble.
    return (high << 4u) | low;
}

int RunAt(const std::vector<std::uint8_t>& row, std::size_t i) {
    std::size_t j = i + 1;
    // A run is capped at 255 because its count is stored in one byte. A pixel with no equal
    // neighbour gives 1.
    while (j < row.size() && row[j] == row[i] && j - i < 255) {
        ++j;
    }
    return static_cast<int>(j - i);
}

// One row of RLE8 or RLE4: runs of one colour as counted pairs, stretches of differing
// pixels in absolute mode, each ended by an end-of-line.
void EncodeRunLengthRow(ByteWriter& w, const std::vector<std::uint8_t>& row, bool fourBits) {
    std::size_t i = 0;
    while (i < row.size()) {
        const int run = RunAt(row, i);
        // Two or more equal pixels become a count byte followed by the colour, and in RLE4 the
        // colour byte repeats it in both nibbles.
        if (run >= 2) {
            w.U8(static_cast<unsigned>(run));
            w.U8(fourBits ? Nibbles(row[i], row[i]) : row[i]);
            i += static_cast<std::size_t>(run);
            continue;
        }
        std::size_t j = i;
        // The stretch stops before any pixel that starts a repeat, leaving that pair to the run
        // branch.
        while (j < row.size() && j - i < 255 && !(j + 1 < row.size() && row[j] == row[j + 1])) {
            ++j;
        }
        const std::size_t count = j - i;
        // Absolute mode needs a count of at least 3, because 0, 1 and 2 after a zero byte mean end
        // of line, end of bitmap and delta. One or two lone pixels are written as runs of 1
        // instead.
        if (count < 3) {
            for (std::size_t k = i; k < j; ++k) {
                w.U8(1);
                w.U8(fourBits ? Nibbles(row[k], 0) : row[k]);
            }
        } else {
            w.U8(0);
            w.U8(static_cast<unsigned>(count));
            std::size_t bytes = 0;
            for (std::size_t k = i; k < j; k += fourBits ? 2 : 1, ++bytes) {
                if (fourBits) {
                    w.U8(Nibbles(row[k], k + 1 < j ? row[k + 1] : 0u));
                } else {
                    w.U8(row[k]);
                }
            }
            // Absolute data must end on a 16-bit boundary, so 5 RLE4 pixels take 3 bytes and get 1
            // padding byte.
            if (bytes % 2 != 0) {
                w.U8(0);
            }
        }
        i = j;
    }
    // A zero pair ends every row, including the last row, before the end-of-bitmap marker.
    w.U8(0);
    w.U8(0);
}

}  // namespace

std::uint32_t Through565(std::uint32_t rgb) {
    const Rgb c = Unpack(rgb);
    const auto r = static_cast<std::uint32_t>((c.r * 31 + 127) / 255);
    const auto g = static_cast<std::uint32_t>((c.g * 63 + 127) / 255);
    const auto b = static_cast<std::uint32_t>((c.b * 31 + 127) / 255);
    // Each channel is rounded to 5, 6 or 5 bits and widened back to 8 by repeating its top bits,
    // so the result is the colour a 16-bit file shows. For example, red 128 becomes 16 and then
    // 132, while 255 stays 255.
    return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

Bytes EncodeBmp(const Image& image, const DirectBmp& format) {
    Layout layout{
        format.header, image.width, image.height, format.topDown, format.bitsPerPixel, kRgb, 0, {}};
    if (format.bitsPerPixel == 16) {
        layout.compression = kBitFields;
        layout.masks = {0xf800, 0x07e0, 0x001f, 0};
    } else if (format.bitsPerPixel == 32) {
        layout.compression = kBitFields;
        layout.masks = {0x00ff0000, 0x0000ff00, 0x000000ff,
                        format.header == BmpHeader::Info ? 0u : 0xff000000u};
    } else if (format.bitsPerPixel != 24) {
        throw std::invalid_argument("direct pixels are 16, 24 or 32 bits");
    }
    Bytes out;
    ByteWriter w(out);
    const std::size_t sizeImageAt = WriteHeaders(w, layout);
    const std::size_t pixelsAt = out.size();
    for (int i = 0; i < image.height; ++i) {
        // Rows run bottom-up unless topDown is set, so the first row written is the image's last.
        const int y = format.topDown ? i : image.height - 1 - i;
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = image.At(x, y);
            if (format.bitsPerPixel == 16) {
                const std::uint32_t q = Through565(p);
                // The widened channels keep their top bits, so these shifts recover exactly the 5,
                // 6 and 5 bits Through565 rounded to.
                w.U16(((q >> 19) << 11) | (((q >> 10) & 0x3fu) << 5) | ((q & 0xffu) >> 3));
                continue;
            }
            // Pixels are stored in blue, green, red order, so the low byte of the packed colour
            // comes first.
            w.U8(p);
            w.U8(p >> 8);
            w.U8(p >> 16);
            if (format.bitsPerPixel == 32) {
                w.U8(0xff);
            }
        }
        PadRow(out, rowStart);
    }
    Finish(out, pixelsAt, sizeImageAt);
    return out;
}

Bytes EncodeBmp(const IndexedImage& image, const IndexedBmp& format) {
    const bool four = format.bitsPerPixel == 4;
    if (!four && format.bitsPerPixel != 8) {
        throw std::invalid_argument("indexed pixels are 4 or 8 bits");
    }
    const std::size_t maxColors = four ? 16 : 256;
    if (image.palette.size() > maxColors) {
        throw std::invalid_argument("palette too large for the pixel size");
    }
    const bool core = format.header == BmpHeader::Core;
    // Run length together with the core header throws in WriteHeaders, since that header has no
    // compression field.
    const std::uint32_t compression = !format.runLength ? kRgb : four ? kRle4 : kRle8;
    const Layout layout{format.header,
                        image.width,
                        image.height,
                        false,
                        format.bitsPerPixel,
                        compression,
                        static_cast<std::uint32_t>(image.palette.size()),
                        {}};
    Bytes out;
    ByteWriter w(out);
    const std::size_t sizeImageAt = WriteHeaders(w, layout);
    // The core header has no colour count: its table is always full.
    const std::size_t entries = core ? maxColors : image.palette.size();
    for (std::size_t i = 0; i < entries; ++i) {
        // Entries past the palette, which only a core table has, are written as zeros.
        const std::uint32_t c = i < image.palette.size() ? image.palette[i] : 0;
        w.U8(c);
        w.U8(c >> 8);
        w.U8(c >> 16);
        // Core palette entries are 3 bytes, while the other headers use 4 with a reserved zero.
        if (!core) {
            w.U8(0);
        }
    }
    const std::size_t pixelsAt = out.size();
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width));
    // Indexed images are always written bottom-up, whatever header is chosen.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            row[static_cast<std::size_t>(x)] = image.Index(x, y);
        }
        if (format.runLength) {
            EncodeRunLengthRow(w, row, four);
            continue;
        }
        const std::size_t rowStart = out.size();
        for (std::size_t x = 0; x < row.size(); x += four ? 2 : 1) {
            if (four) {
                // For an odd width, the last byte's low nibble is 0.
                w.U8(Nibbles(row[x], x + 1 < row.size() ? row[x + 1] : 0u));
            } else {
                w.U8(row[x]);
            }
        }
        PadRow(out, rowStart);
    }
    if (format.runLength) {
        // The end-of-bitmap marker follows the last row's end-of-line.
        w.U8(0);
        w.U8(1);
    }
    Finish(out, pixelsAt, sizeImageAt);
    return out;
}

}  // namespace assetgen
