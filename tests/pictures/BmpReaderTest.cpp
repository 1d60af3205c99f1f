/*
 * Tests the bitmap reader through DecodeBmp on bytes and LoadBitmapFile on files. DecodeCases
 * builds small files with the BmpSpec builder for each bit depth, header kind, mask layout and
 * run-length coding, and checks every pixel, rows top to bottom, as an opaque colour. FailureCases
 * holds files that must be refused with an exact message while the allocation watch stays under 1
 * MiB. The file tests run both tables from disk and expect the same outcome as DecodeBmp on the
 * same bytes, then cover unopenable names and files padded past 1 GiB.
 */
#include "platform/core/BmpReader.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "tests/pictures/AllocationWatch.h"
#include "tests/pictures/TempFolder.h"
#include "tests/support/BmpBuilder.h"

namespace {

using bmptest::BmpSpec;
using bmptest::Build;
using bmptest::Bytes;
using bmptest::Header;
using bmptest::Rows;
using bmptest::Words16;
using bmptest::Words32;
using filetest::TempFolder;
using platform::DecodeBmp;
using platform::TBitmap;
using platform::TColor;

// Sets the top byte to 0xff, since every decoded pixel is expected to be fully opaque whatever
// alpha the file held.
constexpr TColor Opaque(std::uint32_t rgb) {
    return 0xff000000u | rgb;
}

// Sixteen greys 0x000000, 0x111111 ... 0xffffff: entry i shows as i * 0x111111.
std::vector<std::uint32_t> Greys() {
    std::vector<std::uint32_t> greys;
    for (std::uint32_t i = 0; i < 16; ++i) {
        greys.push_back(i * 0x111111u);
    }
    return greys;
}

// Reads y from 0 downward, the order in which DecodeCase lists its colours, whatever order the
// file stores its rows in.
std::vector<TColor> PixelsOf(const TBitmap& bitmap) {
    std::vector<TColor> pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            pixels.push_back(bitmap.Pixel(x, y));
        }
    }
    return pixels;
}

struct DecodeCase {
    const char* name;
    Bytes file;
    int width;
    int height;
    std::vector<std::uint32_t> rgb;  // expected, rows top to bottom
};

// Each case is built once here, and the file tests reuse the same bytes through a file.
std::vector<DecodeCase> DecodeCases() {
    std::vector<DecodeCase> cases;
    const auto add = [&](const char* name, const BmpSpec& spec, int width, int height,
                         std::vector<std::uint32_t> rgb) {
        cases.push_back({name, Build(spec), width, height, std::move(rgb)});
    };
    constexpr std::uint32_t kDark = 0x102030;
    constexpr std::uint32_t kLight = 0xa0b0c0;
    {
        BmpSpec spec;
        spec.width = 9;
        spec.height = 2;
        spec.bitCount = 1;
        spec.palette = {kDark, kLight};
        // Rows are given in file order, bottom first, with two bytes for nine pixels. The top row
        // comes from 0b01111111 and then the top bit of 0, giving dark, seven light, dark.
        spec.pixels = Rows({{0b10000000, 0b10000000}, {0b01111111, 0b00000000}});
        add("OneBitBottomUpAcrossAByte", spec, 9, 2,
            {kDark, kLight, kLight, kLight, kLight, kLight, kLight, kLight, kDark,  //
             kLight, kDark, kDark, kDark, kDark, kDark, kDark, kDark, kLight});
    }
    {
        BmpSpec spec;
        spec.width = 3;
        spec.bitCount = 4;
        spec.palette = Greys();
        // Nibbles 5, a and f pick greys 0x555555, 0xaaaaaa and 0xffffff; the low nibble of 0xf0
        // lies past the width and is ignored.
        spec.pixels = Rows({{0x5a, 0xf0}});
        add("FourBitOddWidth", spec, 3, 1, {0x555555, 0xaaaaaa, 0xffffff});
    }
    {
        BmpSpec spec;
        spec.width = 3;
        spec.bitCount = 8;
        // Only two colours are declared, so index 2 has no entry.
        spec.colorsUsed = 2;
        spec.palette = {0xff0000, 0x00ff00};
        spec.pixels = Rows({{0, 1, 2}});
        add("EightBitIndexPastAShortTableIsBlack", spec, 3, 1, {0xff0000, 0x00ff00, 0x000000});
    }
    {
        // No colour count: the table would be 256 entries, but the pixels start after two.
        BmpSpec spec;
        spec.width = 3;
        spec.bitCount = 8;
        spec.palette = {0xff0000, 0x00ff00};
        spec.pixels = Rows({{1, 0, 200}});
        add("EightBitTableEndsWhereThePixelsStart", spec, 3, 1, {0x00ff00, 0xff0000, 0x000000});
    }
    {
        BmpSpec spec;
        spec.width = 4;
        spec.bitCount = 16;
        // Each five-bit channel widens as if shifted up three with its top bits filling the gap:
        // 31 gives 0xff and 1 gives 0x08.
        spec.pixels = Rows({Words16({0x7fff, 0x7c00, 0x03e0, 0x0001})});
        add("SixteenBitFiveFiveFiveWidenedToFullRange", spec, 4, 1,
            {0xffffff, 0xff0000, 0x00ff00, 0x000008});
    }
    {
        BmpSpec spec;
        spec.width = 4;
        spec.bitCount = 16;
        spec.compression = bmptest::kBitFields;
        spec.masks = {0xf800, 0x07e0, 0x001f};
        // 0x0821 holds 1 in every field; a five-bit 1 widens to 0x08 and a six-bit 1 to 0x04.
        spec.pixels = Rows({Words16({0xf800, 0x07e0, 0x0821, 0xffff})});
        add("SixteenBitFieldsFiveSixFive", spec, 4, 1, {0xff0000, 0x00ff00, 0x080408, 0xffffff});
    }
    {
        BmpSpec spec;
        spec.width = 2;
        spec.height = 2;
        // Each pixel is three bytes in blue, green, red order, and each six-byte row is padded to
        // eight. Because the file is bottom-up, bytes 7 to 12 form the top row.
        spec.pixels = Rows({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
        add("TwentyFourBitBottomUpPaddedRows", spec, 2, 2,
            {0x090807, 0x0c0b0a, 0x030201, 0x060504});
        // A negative height keeps the same bytes but reads the first stored row as the top.
        spec.height = -2;
        add("TwentyFourBitTopDown", spec, 2, 2, {0x030201, 0x060504, 0x090807, 0x0c0b0a});
    }
    {
        BmpSpec spec;
        spec.width = 2;
        spec.bitCount = 32;
        // Without masks the top byte is dropped, so the 0x80 held there still comes out opaque.
        spec.pixels = Words32({0x00123456, 0x80abcdef});
        add("ThirtyTwoBitComesOutOpaque", spec, 2, 1, {0x123456, 0xabcdef});
    }
    {
        BmpSpec spec;
        spec.header = Header::kV5;
        spec.bitCount = 32;
        spec.compression = bmptest::kBitFields;
        // Red sits in the top byte here, so 0x11223344 gives 0x112233, and the fourth mask's byte
        // does not reach the output's alpha.
        spec.masks = {0xff000000, 0x00ff0000, 0x0000ff00, 0x000000ff};
        spec.pixels = Words32({0x11223344});
        add("ThirtyTwoBitFieldsInAV5Header", spec, 1, 1, {0x112233});
    }
    {
        BmpSpec spec;
        spec.bitCount = 32;
        spec.compression = bmptest::kBitFields;
        spec.masks = {0x3ff00000, 0x000ffc00, 0x000003ff};
        // Ten-bit fields keep their top eight bits: 0x3ff, 0x200 and 0x001 give 0xff, 0x80 and
        // 0x00.
        spec.pixels = Words32({(0x3ffu << 20) | (0x200u << 10) | 0x001u});
        add("ThirtyTwoBitTenBitFieldsKeepTheirTopBits", spec, 1, 1, {0xff8000});
    }
    {
        BmpSpec spec;
        spec.bitCount = 32;
        spec.compression = bmptest::kAlphaBitFields;
        // The masks follow a plain 40-byte header and put red in the low byte, so 0x00abcdef reads
        // red 0xef and blue 0xab.
        spec.masks = {0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000};
        spec.pixels = Words32({0x00abcdef});
        add("AlphaBitFieldsAfterAnInformationHeader", spec, 1, 1, {0xefcdab});
    }
    {
        BmpSpec spec;
        spec.header = Header::kV4;
        spec.pixels = Rows({{3, 2, 1}});
        add("TwentyFourBitV4Header", spec, 1, 1, {0x010203});
    }
    {
        BmpSpec spec;
        // A core header stores each table entry in three bytes. The bottom row 0b010 reads dark,
        // light, dark, and the top row 0b101 reads light, dark, light.
        spec.header = Header::kCore;
        spec.width = 3;
        spec.height = 2;
        spec.bitCount = 1;
        spec.palette = {kDark, kLight};
        spec.pixels = Rows({{0b01000000}, {0b10100000}});
        add("CoreHeaderOneBitWithThreeByteColours", spec, 3, 2,
            {kLight, kDark, kLight, kDark, kLight, kDark});
        spec.bitCount = 24;
        spec.palette.clear();
        // Each row is nine bytes padded to twelve; the second stored row, 9 down to 1, becomes the
        // top row.
        spec.pixels = Rows({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}});
        add("CoreHeaderTwentyFourBit", spec, 3, 2,
            {0x070809, 0x040506, 0x010203, 0x030201, 0x060504, 0x090807});
    }
    {
        // Colour 0 is not black here, so that skipped pixels show which colour they keep.
        constexpr std::uint32_t kBackground = 0x0a0b0c;
        BmpSpec spec;
        spec.width = 5;
        spec.height = 3;
        spec.bitCount = 8;
        spec.compression = bmptest::kRle8;
        spec.colorsUsed = 4;
        spec.palette = {kBackground, 0xff0000, 0x00ff00, 0x0000ff};
        spec.pixels = {
            3, 1, 0, 0,        // bottom row: three of colour 1, end of line
            0, 3, 2, 3, 2, 0,  // a literal of three, padded to a word
            0, 2, 1, 1,        // delta: one right, one up
            1, 3, 0, 1,        // one of colour 3, end of picture
            5, 1,              // never read
        };
        // Pixels the codes never reach keep colour 0. After the literal ends at column 3, the
        // delta moves one right and one up, so the blue pixel lands at the right end of the top
        // row.
        add("Rle8RunsLiteralsDeltaAndEnds", spec, 5, 3,
            {kBackground, kBackground, kBackground, kBackground, 0x0000ff,  //
             0x00ff00, 0x0000ff, 0x00ff00, kBackground, kBackground,        //
             0xff0000, 0xff0000, 0xff0000, kBackground, kBackground});
        spec.width = 2;
        spec.height = 2;
        // A run of 255 of colour 1 fills only the two pixels of the bottom row. A delta of 255
        // right and 255 up then leaves the picture, so the last run changes nothing and the top
        // row keeps colour 0.
        spec.pixels = {255, 1, 0, 2, 255, 255, 5, 2};
        add("Rle8ClipsARunAndADeltaPastThePicture", spec, 2, 2,
            {kBackground, kBackground, 0xff0000, 0xff0000});
        spec.width = 4;
        spec.height = 1;
        // A literal of four with only colours 1 and 2 left in the data writes those two and leaves
        // the rest as colour 0.
        spec.pixels = {0, 4, 1, 2};
        add("Rle8LiteralCutShortByTheData", spec, 4, 1,
            {0xff0000, 0x00ff00, kBackground, kBackground});
    }
    {
        BmpSpec spec;
        spec.width = 9;
        spec.bitCount = 4;
        spec.compression = bmptest::kRle4;
        spec.palette = Greys();
        spec.pixels = {
            3, 0x12,                       // 1 2 1: a run alternates its two colours
            0, 5,    0x34, 0x56, 0x70, 0,  // 3 4 5 6 7, three bytes padded to four
            1, 0x80, 0,    1,              // 8, end of picture
        };
        add("Rle4NibblesAndPaddedLiteral", spec, 9, 1,
            {0x111111, 0x222222, 0x111111, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777,
             0x888888});
    }
    // Rows long enough for the four-pixel steps, with a remainder after them.
    for (const std::uint16_t bits : {std::uint16_t{24}, std::uint16_t{32}}) {
        // 23 pixels make five steps of four with three left over.
        constexpr int kWidth = 23;
        std::vector<std::uint32_t> rgb;
        Bytes row;
        for (int x = 0; x < kWidth; ++x) {
            // Odd pixels add 0x800000 so that neighbouring colours also differ in their top bit.
            // At x = 22 the product is 0x172e45, still within 24 bits.
            const auto color = static_cast<std::uint32_t>(0x010203 * (x + 1) + 0x800000 * (x & 1));
            rgb.push_back(color & 0xffffffu);
            for (int byte = 0; byte < bits / 8; ++byte) {
                // Bytes go lowest first (blue, green, red), and a 32-bit pixel adds a zero fourth
                // byte.
                row.push_back(static_cast<std::uint8_t>(byte < 3 ? color >> (8 * byte) : 0));
            }
        }
        BmpSpec spec;
        spec.width = kWidth;
        spec.bitCount = bits;
        spec.pixels = Rows({row});
        add(bits == 24 ? "TwentyFourBitLongRow" : "ThirtyTwoBitLongRow", spec, kWidth, 1, rgb);
    }
    return cases;
}

// Lets gtest show a case by its name instead of dumping its bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.name;
}

class DecodeVariant : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeVariant, GivesTheKnownPixels) {
    const DecodeCase& c = GetParam();
    const TBitmap bitmap = DecodeBmp(c.file);
    ASSERT_EQ(bitmap.Width(), c.width);
    ASSERT_EQ(bitmap.Height(), c.height);
    std::vector<TColor> expected;
    for (const std::uint32_t rgb : c.rgb) {
        expected.push_back(Opaque(rgb));
    }
    EXPECT_EQ(PixelsOf(bitmap), expected);
}

INSTANTIATE_TEST_SUITE_P(BmpReader, DecodeVariant, testing::ValuesIn(DecodeCases()),
                         [](const auto& test) { return std::string(test.param.name); });

// Returns the message of the layer's exception, or "no error" when decoding succeeds, which
// matches no expected message.
std::string ErrorOf(const Bytes& file) {
    try {
        DecodeBmp(file);
        return "no error";
    } catch (const platform::Exception& error) {
        return error.Message();
    }
}

// Writes value little-endian over the four bytes starting at at; those bytes must already exist.
void Patch32(Bytes& file, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Offsets in a built file: the information header's size field starts right after the 14-byte file
// header, followed by width and height. The pixel offset field sits at 10.
constexpr std::size_t kHeaderSizeAt = 14;
constexpr std::size_t kWidthAt = 18;
constexpr std::size_t kHeightAt = 22;

// A 2 by 2 24-bit picture: 54 bytes of headers, then two rows of six bytes padded to eight.
Bytes Small24() {
    BmpSpec spec;
    spec.width = 2;
    spec.height = 2;
    spec.pixels = Rows({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    return Build(spec);
}

Bytes Cut(Bytes file, std::size_t length) {
    file.resize(length);
    return file;
}

Bytes With(Bytes file, std::size_t at, std::uint32_t value) {
    Patch32(file, at, value);
    return file;
}

// Starts from the same 2 by 2 picture as Small24 and lets the case change any field before
// building.
Bytes Spec(const std::function<void(BmpSpec&)>& change) {
    BmpSpec spec;
    spec.width = 2;
    spec.height = 2;
    spec.pixels = Rows({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    change(spec);
    return Build(spec);
}

struct FailureCase {
    const char* name;
    Bytes file;
    const char* message;
};

constexpr const char* kNotValid = "Bitmap image is not valid";
constexpr const char* kReadError = "Stream read error";

std::vector<FailureCase> FailureCases() {
    const Bytes valid = Small24();
    // Writes a negative value as its two's-complement bit pattern.
    const auto u32 = [](std::int32_t value) { return static_cast<std::uint32_t>(value); };
    // A full 256-entry table takes 1024 bytes, so a cut 100 bytes in lands inside it.
    Bytes palette256 = Spec([](BmpSpec& s) {
        s.bitCount = 8;
        s.palette.assign(256, 0x123456);
        s.pixels = Rows({{0, 0}, {0, 0}});
    });
    // The three masks follow the 40-byte header as four bytes each, so a cut six bytes in stops
    // inside the second.
    Bytes masks = Spec([](BmpSpec& s) {
        s.bitCount = 16;
        s.compression = bmptest::kBitFields;
        s.masks = {0xf800, 0x07e0, 0x001f};
        s.pixels = Rows({Words16({1, 2}), Words16({3, 4})});
    });
    return {
        // Content of another kind, or bytes that end early.
        {"JpegContent", {0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F', 0}, kNotValid},
        {"OneByteOfAnotherKind", {'X'}, kNotValid},
        {"OnlyTheFirstSignatureByte", {'B'}, kReadError},
        {"CutInsideTheFileHeader", Cut(valid, 10), kReadError},
        {"CutInsideTheInformationHeader", Cut(valid, 30), kReadError},
        {"CutInsideTheColourTable", Cut(palette256, 14 + 40 + 100), kReadError},
        {"CutInsideTheMasks", Cut(masks, 14 + 40 + 6), kReadError},
        {"CutInsideThePixels", Cut(valid, valid.size() - 5), kReadError},
        {"CutInsideTheLastRowsPadding", Cut(valid, valid.size() - 1), kReadError},
        {"RunLengthDataShorterThanItsSize", Spec([](BmpSpec& s) {
             s.bitCount = 8;
             s.compression = bmptest::kRle8;
             s.palette = {0};
             s.pixels = {2, 0, 0, 1};
             // The declared size of 100 bytes exceeds the four bytes of codes, so reading it must
             // fail.
             s.imageSize = 100;
         }),
         kReadError},
        {"PixelOffsetPastTheEnd", With(valid, 10, 0x7fffffff), kReadError},
        {"ColourCountPastTheEnd", Spec([](BmpSpec& s) {
             s.bitCount = 8;
             // 0x40000000 colours call for a table far longer than the file, and the read must
             // fail under the same allocation bound as every refusal.
             s.colorsUsed = 0x40000000;
             s.pixelOffset = 0;
         }),
         kReadError},
        // Headers no picture can have.
        {"PixelOffsetInsideTheHeaders", With(valid, 10, 20), kNotValid},
        {"OS2SecondHeader", With(valid, kHeaderSizeAt, 64), kNotValid},
        {"HeaderSizeZero", With(valid, kHeaderSizeAt, 0), kNotValid},
        {"HeaderSizeHuge", With(valid, kHeaderSizeAt, 0xffffffff), kNotValid},
        {"ZeroWidth", With(valid, kWidthAt, 0), kNotValid},
        {"NegativeWidth", With(valid, kWidthAt, u32(-2)), kNotValid},
        {"ZeroHeight", With(valid, kHeightAt, 0), kNotValid},
        {"TwoPlanes", Spec([](BmpSpec& s) { s.planes = 2; }), kNotValid},
        {"TwoBitsPerPixel", Spec([](BmpSpec& s) { s.bitCount = 2; }), kNotValid},
        {"ZeroBitsPerPixel", Spec([](BmpSpec& s) { s.bitCount = 0; }), kNotValid},
        {"FortyEightBitsPerPixel", Spec([](BmpSpec& s) { s.bitCount = 48; }), kNotValid},
        {"CoreHeaderSixteenBits", Spec([](BmpSpec& s) {
             s.header = Header::kCore;
             s.bitCount = 16;
         }),
         kNotValid},
        {"EmbeddedJpeg", Spec([](BmpSpec& s) { s.compression = 4; }), kNotValid},
        {"EmbeddedPng", Spec([](BmpSpec& s) { s.compression = 5; }), kNotValid},
        {"UnknownCompression", Spec([](BmpSpec& s) { s.compression = 7; }), kNotValid},
        {"Rle8WithTwentyFourBits", Spec([](BmpSpec& s) { s.compression = bmptest::kRle8; }),
         kNotValid},
        {"Rle4WithEightBits", Spec([](BmpSpec& s) {
             s.bitCount = 8;
             s.compression = bmptest::kRle4;
         }),
         kNotValid},
        {"RunLengthTopDown", Spec([](BmpSpec& s) {
             s.bitCount = 8;
             s.height = -2;
             s.compression = bmptest::kRle8;
         }),
         kNotValid},
        {"BitFieldsWithTwentyFourBits", Spec([](BmpSpec& s) {
             s.compression = bmptest::kBitFields;
             s.masks = {0xff0000, 0xff00, 0xff};
         }),
         kNotValid},
        {"MaskWithAGap", Spec([](BmpSpec& s) {
             s.bitCount = 16;
             s.compression = bmptest::kBitFields;
             s.masks = {0xf0f0, 0x0f00, 0x000f};
         }),
         kNotValid},
        // Forged sizes: refused from the header alone, before any allocation.
        {"WiderThanTheLimit", With(valid, kWidthAt, 16385), kNotValid},
        {"TallerThanTheLimitTopDown", With(valid, kHeightAt, u32(-16385)), kNotValid},
        {"MostNegativeHeight", With(valid, kHeightAt, u32(INT_MIN)), kNotValid},
        {"MorePixelsThanTheLimit", With(With(valid, kWidthAt, 8193), kHeightAt, 8193), kNotValid},
        {"LargestSidesOfAll", With(With(valid, kWidthAt, 16384), kHeightAt, 16384), kNotValid},
        {"AllowedSizeButCutShort", With(With(valid, kWidthAt, 8192), kHeightAt, 8192), kReadError},
        {"AllowedRunLengthSizeButCutShort", Spec([](BmpSpec& s) {
             // Together these cases set the limits: a side of 16385 is refused, and 8192 by 8192
             // pixels is allowed where 8193 by 8193 and 16384 by 16384 are not. A picture of
             // allowed size still fails when its data runs out.
             s.width = 8192;
             s.height = 8192;
             s.bitCount = 8;
             s.compression = bmptest::kRle8;
             s.palette = {0};
             s.pixels = {2, 0};
             s.imageSize = 0x7fffffff;
         }),
         kReadError},
    };
}

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedFile : public testing::TestWithParam<FailureCase> {};

TEST_P(RefusedFile, FailsWithTheMessageBeforeAllocatingPixels) {
    const FailureCase& c = GetParam();
    // The watch's figure must stay under 1 MiB while the file is refused. That is far below a
    // pixel buffer for the allowed 8192 by 8192 sizes, so the refusal has to come before such a
    // buffer is made.
    const allocationtest::LargestAllocation watch;
    EXPECT_EQ(ErrorOf(c.file), c.message);
    EXPECT_LT(watch.Bytes(), std::size_t{1} << 20);
}

INSTANTIATE_TEST_SUITE_P(BmpReader, RefusedFile, testing::ValuesIn(FailureCases()),
                         [](const auto& test) { return std::string(test.param.name); });

// No bytes hold no signature: an empty picture would be a black board that can never be solved.
TEST(BmpReader, EmptyContentIsNoBitmap) {
    // Unlike a lone 'B', which is a read error, no bytes at all give the not-valid message.
    EXPECT_EQ(ErrorOf({}), "Bitmap image is not valid");
}

TEST(BmpReader, ErrorsAreTheLayersOwnTypes) {
    // A foreign signature raises EInvalidGraphic; the right signature with the rest missing raises
    // EReadError.
    EXPECT_THROW(DecodeBmp(Bytes{'G', 'I', 'F', '8'}), platform::EInvalidGraphic);
    EXPECT_THROW(DecodeBmp(Bytes{'B', 'M', 0}), platform::EReadError);
}

TEST(LoadBitmapFile, ReadsAFileAndNamesOneItCannotOpen) {
    const TempFolder folder;
    const std::string picture = folder.File("picture.bmp", bmptest::Solid24(3, 2, 0x336699));
    const TBitmap bitmap = platform::LoadBitmapFile(picture);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Pixel(2, 1), Opaque(0x336699));

    // A missing file and a name with nothing after the folder must both fail to open.
    std::vector<std::string> unopenable = {folder.Path("missing.bmp"), folder.Path("")};
#ifndef _WIN32
    // Neither a pipe without a writer nor a device may hold the game up or pass for a picture.
    const std::string pipe = folder.Path("pipe.bmp");
    // Opening a pipe for reading with no writer could block, so the test expects an open error
    // instead of a wait.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string zeros = folder.Path("zeros.bmp");
    // /dev/zero never ends and /dev/null holds nothing; both must be refused at open rather than
    // read as bytes.
    std::filesystem::create_symlink("/dev/zero", zeros);
    unopenable.insert(unopenable.end(), {pipe, zeros, "/dev/null"});
#endif
    for (const std::string& name : unopenable) {
        try {
            platform::LoadBitmapFile(name);
            // Reached only when no exception was thrown. Any exception other than EFOpenError
            // leaves the loop and fails the test.
            ADD_FAILURE() << name << " was read";
        } catch (const platform::EFOpenError& error) {
            EXPECT_EQ(error.Message(), "Cannot open file " + name);
        }
    }
}

TEST(LoadBitmapFile, EmptyFileIsNoBitmap) {
    const TempFolder folder;
    try {
        // An empty file gives the same not-valid message as DecodeBmp on no bytes.
        platform::LoadBitmapFile(folder.File("empty.bmp", {}));
        ADD_FAILURE() << "an empty file was read";
    } catch (const platform::EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), "Bitmap image is not valid");
    }
}

// The file is read as its bytes are decoded: table and pixels past the first
// read, a gap before the pixels, every refusal with its message.
TEST(LoadBitmapFile, ReadsAsDecodingTheBytes) {
    const TempFolder folder;
    std::vector<std::pair<std::string, Bytes>> files;
    for (const DecodeCase& c : DecodeCases()) {
        files.emplace_back(c.name, c.file);
    }
    for (const FailureCase& c : FailureCases()) {
        files.emplace_back(c.name, c.file);
    }
    Bytes gap = Small24();
    // Puts 10000 bytes between the headers and the pixels and points the offset at 10054, so the
    // reader must skip ahead.
    gap.insert(gap.begin() + 54, 10000, 0xee);
    Patch32(gap, 10, 54 + 10000);
    files.emplace_back("GapBeforeThePixels", gap);
    // Cut at 5000 bytes, the offset now lies past the end.
    files.emplace_back("GapPastTheEnd", Cut(gap, 5000));
    files.emplace_back("Empty", Bytes{});
    // Turns either path's result into one string, the printed pixels or the message, so the two
    // compare with a single EXPECT_EQ.
    const auto outcome = [](const std::function<TBitmap()>& read) {
        try {
            return ::testing::PrintToString(PixelsOf(read()));
        } catch (const platform::Exception& error) {
            return error.Message();
        }
    };
    for (const auto& [name, bytes] : files) {
        // Each file reuses the same name, overwritten with the case's bytes.
        const std::string path = folder.File("picture.bmp", bytes);
        EXPECT_EQ(outcome([&] { return platform::LoadBitmapFile(path); }),
                  outcome([&] { return DecodeBmp(bytes); }))
            << name;
    }
}

// A huge file is settled by its headers: what they refuse and what lies past the pixels they
// call for are neither read nor made room for.
TEST(LoadBitmapFile, ReadsNoMoreOfAHugeFileThanItsHeadersCallFor) {
    // Signature, pixel offset 54 and a header size of 40; the zeros the resize adds make planes
    // and width 0.
    Bytes zeroPlanes = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40};
    const Bytes runLength = Spec([](BmpSpec& s) {
        s.bitCount = 8;
        s.compression = bmptest::kRle8;
        s.palette = {0x112233, 0x445566};
        // A run of two of colour 1, end of line, a run of two of colour 0, end of picture.
        s.pixels = {2, 1, 0, 0, 2, 0, 0, 1};
        s.imageSize = 0;  // ends at its end-of-picture code, wherever that is
    });
    const struct {
        const char* name;
        Bytes start;
        const char* outcome;  // the error, or nothing for the picture that `start` holds
    } cases[] = {
        {"Zeros", {}, kNotValid},
        {"ZeroPlanesAndWidth", zeroPlanes, kNotValid},
        {"PictureThenJunk", Small24(), nullptr},
        {"RunLengthPictureThenJunk", runLength, nullptr},
    };
    const TempFolder folder;
    for (const auto& c : cases) {
        const std::string name = folder.File("huge.bmp", c.start);
        // Pads the file with 1 GiB of zeros past its content.
        std::filesystem::resize_file(name, c.start.size() + (std::uintmax_t{1} << 30));
        const allocationtest::LargestAllocation watch;
        try {
            const TBitmap bitmap = platform::LoadBitmapFile(name);
            EXPECT_EQ(c.outcome, nullptr) << c.name;
            // The picture must match what the content alone decodes to, so nothing past it is
            // taken in.
            EXPECT_EQ(bitmap, DecodeBmp(c.start)) << c.name;
        } catch (const platform::Exception& error) {
            // A case expected to succeed compares against "no error", so an unexpected exception
            // fails with its message shown.
            EXPECT_EQ(error.Message(), c.outcome ? c.outcome : "no error") << c.name;
        }
        // Staying under 1 MiB shows the padding was neither read into memory nor made room for.
        EXPECT_LT(watch.Bytes(), std::size_t{1} << 20) << c.name;
    }
}

}  // namespace
