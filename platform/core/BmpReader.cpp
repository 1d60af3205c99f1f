#include "platform/core/BmpReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/FileRead.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace platform {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
// The file header and the longest information header, which also covers the
// masks that follow the short one.
constexpr std::size_t kHeadersBytes = kFileHeaderSize + 124;

enum Compression : std::uint32_t {
    kPlain = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

[[noreturn]] void NotValid() {
    throw EInvalidGraphic("Bitmap image is not valid");
}
[[noreturn]] void CutShort() {
    throw EReadError();
}

std::uint16_t U16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t U32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
           (std::uint32_t{at[3]} << 24);
}

std::int32_t I32(const std::uint8_t* at) {
    return static_cast<std::int32_t>(U32(at));
}

// One colour channel of a bit-field pixel, widened to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    static Channel FromMask(std::uint32_t mask) {
        Channel channel;
        channel.mask = mask;
        if (mask == 0) {
            return channel;
        }
        channel.shift = std::countr_zero(mask);
        const std::uint32_t aligned = mask >> channel.shift;
        channel.bits = std::countr_one(aligned);
        if (channel.bits < 32 && (aligned >> channel.bits) != 0) {
            NotValid();  // a mask with gaps names no channel
        }
        return channel;
    }

    // Fewer than 8 bits are widened by repeating them, so that the largest
    // value becomes 255 (5 bits 11111 -> 11111111) and not 248.
    std::uint32_t Widen(std::uint32_t pixel) const {
        if (bits == 0) {
            return 0;
        }
        const std::uint32_t value = (pixel & mask) >> shift;
        if (bits >= 8) {
            return value >> (bits - 8);
        }
        std::uint32_t result = 0;
        for (int at = 8 - bits; at > -bits; at -= bits) {
            result |= at >= 0 ? value << at : value >> -at;
        }
        return result & 0xffu;
    }
};

TColor FromChannels(const std::array<Channel, 3>& channels, std::uint32_t pixel) {
    return 0xff000000u | (channels[0].Widen(pixel) << 16) | (channels[1].Widen(pixel) << 8) |
           channels[2].Widen(pixel);
}

struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = kPlain;
    std::array<Channel, 3> channels;  // red, green, blue
    bool defaultMasks = false;        // 32-bit 0x00RRGGBB, the common case worth a fast path
    // 16-bit pixels by table. Widening shifts and repeats bits, which commutes
    // with OR, so the colour of a pixel is the colours of its two bytes ORed.
    std::array<TColor, 256> lowByte{};
    std::array<TColor, 256> highByte{};
    std::vector<TColor> palette;  // 2^bitCount entries for indexed pictures
    // Where the colour table's entries and the pixel data lie in the file.
    std::size_t tableAt = 0;
    std::size_t tableEntries = 0;  // for indexed pictures only: at most 2^bitCount
    std::size_t entrySize = 4;
    std::size_t pixelsAt = 0;
    std::size_t pixelBytes = 0;
    std::span<const std::uint8_t> pixels;
};

std::size_t RowStride(const Layout& layout) {
    const auto bitsPerRow =
        static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.bitCount);
    return static_cast<std::size_t>((bitsPerRow + 31) / 32 * 4);
}

bool KnownHeaderSize(std::uint32_t headerSize) {
    return headerSize == kCoreHeaderSize || headerSize == kInfoHeaderSize || headerSize == 52 ||
           headerSize == 56 || headerSize == 108 || headerSize == 124;
}

// What the first bytes alone can refuse. The signature decides first, so
// that a short file of another kind is named as such and not as a cut-short
// bitmap; an empty file holds no signature at all.
void CheckStart(std::span<const std::uint8_t> start) {
    const std::uint8_t* data = start.data();
    const std::size_t size = start.size();
    if (size == 0 || data[0] != 'B' || (size >= 2 && data[1] != 'M')) {
        NotValid();
    }
    if (size >= kFileHeaderSize + 4 && !KnownHeaderSize(U32(data + kFileHeaderSize))) {
        NotValid();
    }
}

// A run-length stream with no stated size ends at its end-of-picture code, which
// may lie anywhere. Every code that moves on covers a pixel or a row; the
// costliest, a 4-byte delta for every pixel and for every row, bounds what an
// encoding of the picture needs, and nothing past that is read.
std::uint64_t RunLengthLimit(const Layout& layout) {
    const auto rows = static_cast<std::uint64_t>(layout.height);
    return 4 * rows * static_cast<std::uint64_t>(layout.width) + 4 * rows + 2;
}

// Checks every header field against the length of the file, `size` bytes,
// before a single pixel is allocated or read. `start` holds the file's first
// kHeadersBytes bytes, or all of it when it is shorter.
Layout ParseHeaders(std::span<const std::uint8_t> start, std::uint64_t size) {
    const std::uint8_t* data = start.data();
    CheckStart(start);
    if (size < kFileHeaderSize + 4) {
        CutShort();
    }
    const std::uint32_t pixelOffset = U32(data + 10);
    const std::uint32_t headerSize = U32(data + kFileHeaderSize);
    const bool core = headerSize == kCoreHeaderSize;
    if (size < kFileHeaderSize + headerSize) {
        CutShort();
    }
    const std::uint8_t* header = data + kFileHeaderSize;

    Layout layout;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t imageSize = 0;
    if (core) {
        width = U16(header + 4);
        height = U16(header + 6);
        planes = U16(header + 8);
        layout.bitCount = U16(header + 10);
    } else {
        width = I32(header + 4);
        height = I32(header + 8);
        planes = U16(header + 12);
        layout.bitCount = U16(header + 14);
        layout.compression = U32(header + 16);
        imageSize = U32(header + 20);
        colorsUsed = U32(header + 32);
    }
    layout.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (planes != 1 || width <= 0 || height == 0 || width > kMaxBitmapSide ||
        height > kMaxBitmapSide ||
        static_cast<std::uint64_t>(width * height) * sizeof(TColor) > kMaxBitmapPixelBytes) {
        NotValid();
    }
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);

    const int bits = layout.bitCount;
    const bool indexed = bits == 1 || bits == 4 || bits == 8;
    if (!indexed && bits != 16 && bits != 24 && bits != 32) {
        NotValid();
    }
    if (core && (bits == 16 || bits == 32)) {
        NotValid();
    }
    switch (layout.compression) {
        case kPlain:
            break;
        case kRle8:
        case kRle4:
            // Run-length pictures are stored bottom-up only.
            if (bits != (layout.compression == kRle8 ? 8 : 4) || layout.topDown) {
                NotValid();
            }
            break;
        case kBitFields:
        case kAlphaBitFields:
            if (bits != 16 && bits != 32) {
                NotValid();
            }
            break;
        default:
            NotValid();
    }

    std::size_t position = kFileHeaderSize + headerSize;
    if (layout.compression == kBitFields || layout.compression == kAlphaBitFields) {
        // The masks live inside the longer headers, or follow the short one.
        const std::uint8_t* masks = header + kInfoHeaderSize;
        if (headerSize == kInfoHeaderSize) {
            const std::size_t maskBytes = layout.compression == kAlphaBitFields ? 16 : 12;
            if (size < position + maskBytes) {
                CutShort();
            }
            position += maskBytes;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            layout.channels[i] = Channel::FromMask(U32(masks + 4 * i));
        }
    } else if (bits == 16) {
        layout.channels = {Channel::FromMask(0x7c00), Channel::FromMask(0x03e0),
                           Channel::FromMask(0x001f)};
    } else if (bits == 32) {
        layout.channels = {Channel::FromMask(0xff0000), Channel::FromMask(0xff00),
                           Channel::FromMask(0xff)};
    }

    layout.defaultMasks = bits == 32 && layout.channels[0].mask == 0xff0000 &&
                          layout.channels[1].mask == 0xff00 && layout.channels[2].mask == 0xff;
    if (bits == 16) {
        for (std::uint32_t value = 0; value < 256; ++value) {
            layout.lowByte[value] = FromChannels(layout.channels, value) & 0x00ffffffu;
            layout.highByte[value] = FromChannels(layout.channels, value << 8) & 0x00ffffffu;
        }
    }

    // The colour table: 2^bits entries unless the header names fewer; for
    // deeper pictures an optional table that only helps palette devices.
    layout.entrySize = core ? 3 : 4;
    std::uint64_t entries = colorsUsed;
    if (indexed && (core || colorsUsed == 0)) {
        entries = std::uint64_t{1} << bits;
    }
    std::uint64_t tableEnd = position + entries * layout.entrySize;
    if (pixelOffset != 0) {
        if (pixelOffset < position) {
            NotValid();
        }
        // Some writers keep a short table and say so only through the offset.
        if (pixelOffset < tableEnd) {
            entries = (pixelOffset - position) / layout.entrySize;
            tableEnd = pixelOffset;
        }
    }
    if (tableEnd > size) {
        CutShort();
    }
    layout.tableAt = position;
    if (indexed) {
        layout.tableEntries =
            static_cast<std::size_t>(std::min<std::uint64_t>(entries, 1u << bits));
    }

    const std::uint64_t pixelsAt = pixelOffset != 0 ? pixelOffset : tableEnd;
    if (pixelsAt > size) {
        CutShort();
    }
    const std::uint64_t available = size - pixelsAt;
    std::uint64_t needed = 0;
    if (layout.compression == kRle8 || layout.compression == kRle4) {
        needed = imageSize != 0 ? imageSize : std::min(available, RunLengthLimit(layout));
    } else {
        needed = static_cast<std::uint64_t>(RowStride(layout)) *
                 static_cast<std::uint64_t>(layout.height);
    }
    if (needed > available) {
        CutShort();
    }
    layout.pixelsAt = static_cast<std::size_t>(pixelsAt);
    layout.pixelBytes = static_cast<std::size_t>(needed);
    return layout;
}

// Indices past the end of a short table show black. `table` holds the
// table's entries that the headers call for.
void ReadPalette(Layout& layout, std::span<const std::uint8_t> table) {
    if (layout.bitCount > 8) {
        return;
    }
    layout.palette.assign(std::size_t{1} << layout.bitCount, kBlack);
    for (std::size_t i = 0; i < layout.tableEntries; ++i) {
        const std::uint8_t* entry = table.data() + i * layout.entrySize;
        layout.palette[i] = RGB(entry[2], entry[1], entry[0]);
    }
}

// The two commonest rows, 24 and 32 bits, with x86 vector instructions where
// the processor has them: one shuffle or one OR makes four pixels. Each
// function returns how many pixels it did; plain code finishes the row.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))

__attribute__((target("ssse3"))) int Widen24Vector(const std::uint8_t* source, TColor* out,
                                                   int width) {
    const __m128i shuffle = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    int x = 0;
    // A load takes 16 bytes for the 12 of four pixels: stop while the row still holds them.
    for (; x + 6 <= width; x += 4) {
        const __m128i bytes = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(source + 3 * static_cast<std::size_t>(x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_or_si128(_mm_shuffle_epi8(bytes, shuffle), alpha));
    }
    return x;
}

__attribute__((target("sse2"))) int Opaque32Vector(const std::uint8_t* source, TColor* out,
                                                   int width) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(source + 4 * static_cast<std::size_t>(x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(pixels, alpha));
    }
    return x;
}

int Widen24Fast(const std::uint8_t* source, TColor* out, int width) {
    static const bool available = __builtin_cpu_supports("ssse3");
    return available ? Widen24Vector(source, out, width) : 0;
}

int Opaque32Fast(const std::uint8_t* source, TColor* out, int width) {
    static const bool available = __builtin_cpu_supports("sse2");
    return available ? Opaque32Vector(source, out, width) : 0;
}

#else

int Widen24Fast(const std::uint8_t*, TColor*, int) {
    return 0;
}
int Opaque32Fast(const std::uint8_t*, TColor*, int) {
    return 0;
}

#endif

void DecodeRow(const Layout& layout, const std::uint8_t* source, TColor* out) {
    const int width = layout.width;
    const auto& palette = layout.palette;
    const auto index = [](int x) { return static_cast<std::size_t>(x); };
    switch (layout.bitCount) {
        case 1:
            for (int x = 0; x < width; ++x) {
                out[x] = palette[(std::uint32_t{source[x >> 3]} >> (7 - (x & 7))) & 1u];
            }
            break;
        case 4:
            for (int x = 0; x < width; ++x) {
                out[x] = palette[(std::uint32_t{source[x >> 1]} >> ((x & 1) != 0 ? 0 : 4)) & 0xfu];
            }
            break;
        case 8:
            for (int x = 0; x < width; ++x) {
                out[x] = palette[source[x]];
            }
            break;
        case 16:
            for (int x = 0; x < width; ++x) {
                out[x] = 0xff000000u | layout.lowByte[source[2 * index(x)]] |
                         layout.highByte[source[2 * index(x) + 1]];
            }
            break;
        case 24: {
            int x = Widen24Fast(source, out, width);
            if constexpr (std::endian::native == std::endian::little) {
                // Four pixels are three little-endian words: BGRB GRBG RBGR.
                for (; x + 4 <= width; x += 4) {
                    std::uint32_t words[3];
                    std::memcpy(words, source + 3 * index(x), sizeof words);
                    out[x] = 0xff000000u | (words[0] & 0x00ffffffu);
                    out[x + 1] = 0xff000000u | (words[0] >> 24) | ((words[1] & 0xffffu) << 8);
                    out[x + 2] = 0xff000000u | (words[1] >> 16) | ((words[2] & 0xffu) << 16);
                    out[x + 3] = 0xff000000u | (words[2] >> 8);
                }
            }
            for (; x < width; ++x) {
                const std::uint8_t* pixel = source + 3 * index(x);
                out[x] = RGB(pixel[2], pixel[1], pixel[0]);
            }
            break;
        }
        default:
            if (layout.defaultMasks && std::endian::native == std::endian::little) {
                for (int x = Opaque32Fast(source, out, width); x < width; ++x) {
                    std::uint32_t word;
                    std::memcpy(&word, source + 4 * index(x), sizeof word);
                    out[x] = 0xff000000u | word;
                }
                break;
            }
            for (int x = 0; x < width; ++x) {
                out[x] = FromChannels(layout.channels, U32(source + 4 * index(x)));
            }
            break;
    }
}

TBitmap DecodePlain(const Layout& layout) {
    auto bitmap = TBitmap::ForOverwrite(layout.width, layout.height);
    const std::size_t stride = RowStride(layout);
    for (int row = 0; row < layout.height; ++row) {
        const int y = layout.topDown ? row : layout.height - 1 - row;
        DecodeRow(layout, layout.pixels.data() + static_cast<std::size_t>(row) * stride,
                  bitmap.ScanLine(y));
    }
    return bitmap;
}

// Runs, escapes and deltas that point past the picture are clipped; the
// decoder never writes outside the bitmap and never reads past the data.
TBitmap DecodeRunLength(const Layout& layout) {
    const bool nibbles = layout.compression == kRle4;
    TBitmap bitmap(layout.width, layout.height, layout.palette[0]);
    const std::span<const std::uint8_t> data = layout.pixels;
    const std::size_t size = data.size();
    std::size_t at = 0;
    int x = 0;
    int row = 0;  // counted from the bottom
    const auto put = [&](std::uint32_t paletteIndex) {
        if (x < layout.width) {
            bitmap.SetPixel(x, layout.height - 1 - row, layout.palette[paletteIndex]);
            ++x;
        }
    };
    while (row < layout.height && at + 2 <= size) {
        const std::uint32_t count = data[at];
        const std::uint32_t value = data[at + 1];
        at += 2;
        if (count > 0 && !nibbles) {  // one colour: fill the run at once
            const int run = std::min(static_cast<int>(count), layout.width - x);
            std::fill_n(bitmap.ScanLine(layout.height - 1 - row) + x, run, layout.palette[value]);
            x += run;
            continue;
        }
        if (count > 0) {
            for (std::uint32_t i = 0; i < count; ++i) {
                put(nibbles ? ((i & 1u) == 0 ? value >> 4 : value & 0xfu) : value);
            }
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of picture
            break;
        } else if (value == 2) {  // delta
            if (at + 2 > size) {
                break;
            }
            x = std::min(x + data[at], layout.width);
            row += data[at + 1];
            at += 2;
        } else {  // a literal run, padded to a whole word
            const std::size_t bytes = nibbles ? (value + 1) / 2 : value;
            const std::size_t available = std::min(bytes, size - at);
            for (std::uint32_t i = 0; i < value && (nibbles ? i / 2 : i) < available; ++i) {
                const std::uint32_t byte = data[at + (nibbles ? i / 2 : i)];
                put(nibbles ? ((i & 1u) == 0 ? byte >> 4 : byte & 0xfu) : byte);
            }
            at += std::min(bytes + (bytes & 1u), size - at);
        }
    }
    return bitmap;
}

TBitmap Decode(Layout& layout, std::span<const std::uint8_t> table,
               std::span<const std::uint8_t> pixels) {
    ReadPalette(layout, table);
    layout.pixels = pixels;
    if (layout.compression == kRle8 || layout.compression == kRle4) {
        return DecodeRunLength(layout);
    }
    return DecodePlain(layout);
}

}  // namespace

TBitmap DecodeBmp(std::span<const std::uint8_t> bytes) {
    Layout layout = ParseHeaders(bytes, bytes.size());
    return Decode(layout, bytes.subspan(layout.tableAt),
                  bytes.subspan(layout.pixelsAt, layout.pixelBytes));
}

TBitmap LoadBitmapFile(const std::string& fileName) {
    TInputFile file(fileName);
    if (!file.IsOpen()) {
        throw EFOpenError(fileName);
    }
    std::uint64_t done = 0;
    const auto read = [&](std::uint8_t* into, std::size_t count) {
        const auto got = file.Read(into, count);
        if (!got || *got != count) {
            CutShort();  // a read error, or a file cut short since it was opened
        }
        done += count;
    };
    // The headers decide before anything else is read or made room for.
    std::array<std::uint8_t, kHeadersBytes> headers{};
    const auto start = file.Read(headers.data(), headers.size());
    if (!start) {
        throw EReadError();
    }
    done = *start;
    // Beyond this no accepted picture has anything to read, and a 32-bit
    // process could not hold it.
    constexpr std::uint64_t kMaxFileBytes = std::uint64_t{512} << 20;
    const std::uint64_t size =
        *start < headers.size() ? *start : std::min(file.Size(), kMaxFileBytes);
    Layout layout = ParseHeaders({headers.data(), *start}, std::max(size, std::uint64_t{*start}));

    // Then the colour table's entries and the pixels, and no byte past them.
    // The table may reach past what the headers' read took in.
    const std::size_t tableBytes = layout.tableEntries * layout.entrySize;
    std::vector<std::uint8_t> table(tableBytes);
    const std::size_t inHeaders =
        layout.tableAt < done
            ? std::min(tableBytes, static_cast<std::size_t>(done) - layout.tableAt)
            : 0;
    std::copy_n(headers.begin() + static_cast<std::ptrdiff_t>(layout.tableAt), inHeaders,
                table.begin());
    if (inHeaders < tableBytes) {
        read(table.data() + inHeaders, tableBytes - inHeaders);
    }
    // Left uninitialised: every byte is read over before it is used.
    const auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(layout.pixelBytes);
    std::size_t have = 0;
    if (layout.pixelsAt < done) {
        have = std::min(layout.pixelBytes, static_cast<std::size_t>(done) - layout.pixelsAt);
        std::copy_n(headers.begin() + static_cast<std::ptrdiff_t>(layout.pixelsAt), have,
                    pixels.get());
    }
    // Bytes between the table and the pixels are passed over a piece at a time.
    std::array<std::uint8_t, 4096> skipped{};
    while (done < layout.pixelsAt) {
        read(skipped.data(), static_cast<std::size_t>(
                                 std::min<std::uint64_t>(skipped.size(), layout.pixelsAt - done)));
    }
    read(pixels.get() + have, layout.pixelBytes - have);
    return Decode(layout, table, {pixels.get(), layout.pixelBytes});
}

}  // namespace platform
