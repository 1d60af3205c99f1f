/*
 * Checks the committed asset files against their generator and their formats. The generator is run
 * into a temporary directory, and every file it writes must match the committed one byte for byte.
 * BMP and ICO headers are read by hand through little-endian helpers, and the pictures are decoded
 * with Qt to check sizes and palettes. The button pictures are checked against the pressed look
 * drawn in the background, and the ten picture variants against the drawing DrawPictures returns.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Skin.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Every asset path is relative to the source root, which the build supplies as a macro.
const fs::path kRoot = PAVIMO_SOURCE_DIR;

// A file that cannot be opened reads as empty, and the size assertions that follow then fail.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian. at() throws on a short file instead of reading past it; bytes 36 00 00 00 give
// 54.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b.at(at)} | std::uint32_t{b.at(at + 1)} << 8 |
           std::uint32_t{b.at(at + 2)} << 16 | std::uint32_t{b.at(at + 3)} << 24;
}
unsigned U16(const Bytes& b, std::size_t at) {
    return b.at(at) | unsigned{b.at(at + 1)} << 8;
}
// For signed header fields, such as a BMP height, which is negative for top-down rows.
std::int32_t I32(const Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

// Converting to RGB32 makes pixel() comparable whatever the stored format or palette. A failed
// decode gives a null image of size 0×0, which fails the size checks.
QImage Decode(const Bytes& bytes, const char* format) {
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), format)
        .convertToFormat(QImage::Format_RGB32);
}

QImage Load(const fs::path& relative, const char* format) {
    return Decode(ReadFile(kRoot / relative), format);
}

// The generator, run as the README says, writes exactly the committed files.
TEST(Assets, RegeneratingReproducesTheCommittedFilesByteForByte) {
    // The process id keeps concurrent runs apart, and remove_all clears anything left by an
    // earlier run.
    const fs::path out =
        fs::temp_directory_path() / ("pavimo-assets-" + std::to_string(::getpid()));
    fs::remove_all(out);
    // Both paths are quoted so that spaces survive the shell. Any nonzero status fails.
    const std::string command = std::string("\"") + PAVIMO_ASSETGEN + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::set<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (entry.is_regular_file()) {
            // generic_string uses forward slashes, so the names match the expected set on every
            // platform.
            written.insert(fs::relative(entry.path(), out).generic_string());
        }
    }
    std::set<std::string> expected = {"assets/background.bmp", "assets/minimize.bmp",
                                      "assets/close.bmp",      "assets/pavimo.ico",
                                      "assets/about.ico",      "assets/logo.jpg"};
    for (int i = 1; i <= 10; ++i) {
        expected.insert("Graph/" + std::to_string(i) + ".grl");
    }
    for (const int side : {32, 48, 64, 128, 256}) {
        expected.insert("dist/icons/pavimo-" + std::to_string(side) + ".png");
    }
    for (const int side : {192, 512}) {
        expected.insert("dist/web/icon-" + std::to_string(side) + ".png");
        expected.insert("dist/web/icon-" + std::to_string(side) + "-maskable.png");
    }
    // A set comparison catches both missing files and extra ones.
    EXPECT_EQ(written, expected);
    for (const std::string& file : written) {
        EXPECT_TRUE(ReadFile(out / file) == ReadFile(kRoot / file))
            << file << " is stale: run pavimo-assetgen from the repository's root";
    }
    fs::remove_all(out);
}

struct BitmapCase {
    const char* file;
    int width;
    int height;
    unsigned colorsUsed;
};

// The window's pictures: plain bottom-up 8-bit bitmaps with the palette sizes of the layout.
TEST(Assets, WindowPicturesHaveTheirSizesAndPalettes) {
    // Standard BMP offsets: 2 is the file size, 10 the pixel offset, 14 the info header size (40),
    // 18 and 22 the width and height, 28 the bit count, 30 the compression and 46 the colours
    // used. A positive height means bottom-up rows.
    const BitmapCase cases[] = {{"assets/background.bmp", 420, 440, 256},
                                {"assets/minimize.bmp", 18, 27, 94},
                                {"assets/close.bmp", 31, 27, 203}};
    for (const BitmapCase& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes b = ReadFile(kRoot / c.file);
        ASSERT_GE(b.size(), 54u);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(U32(b, 2), b.size());
        EXPECT_EQ(U32(b, 14), 40u);
        EXPECT_EQ(I32(b, 18), c.width);
        EXPECT_EQ(I32(b, 22), c.height);
        EXPECT_EQ(U16(b, 28), 8u);
        EXPECT_EQ(U32(b, 30), 0u) << "uncompressed";
        EXPECT_EQ(U32(b, 46), c.colorsUsed);
        // Rows pad to four bytes: width 18 gives 20, 31 gives 32. For the minimize picture that is
        // 54 + 4·94 + 20·27 = 970 bytes.
        const std::size_t stride = (static_cast<std::size_t>(c.width) + 3) / 4 * 4;
        EXPECT_EQ(U32(b, 10), 54 + 4 * c.colorsUsed);
        EXPECT_EQ(b.size(), 54 + 4 * c.colorsUsed + stride * static_cast<std::size_t>(c.height));
    }
}

// Red only when red leads both green and blue by more than 60.
bool Red(QRgb p) {
    return qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60;
}

// Columns holding red glyph pixels, in client coordinates.
std::pair<int, int> RedColumns(const QImage& image, int left, assetgen::Box within) {
    // These stay at their sentinels when no red pixel is found, which the caller asserts against.
    int first = INT32_MAX;
    int last = INT32_MIN;
    for (int y = within.top; y < within.top + within.height; ++y) {
        for (int x = within.left; x < within.left + within.width; ++x) {
            // x is a client column, so left converts it to the image's column; the background
            // starts at client 0.
            if (Red(image.pixel(x - left, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// Hiding a button must show it pressed and nothing else: outside its glyph the button picture
// is the background beneath it, pixel for pixel; inside, the background has the glyph sunken,
// the close glyph one pixel further right.
TEST(Assets, ButtonsLineUpWithTheirPressedLookInTheBackground) {
    const QImage background = Load("assets/background.bmp", "BMP");
    struct Button {
        const char* file;
        assetgen::Box box;
        assetgen::Box glyph;
        int shift;
    };
    const Button buttons[] = {
        {"assets/minimize.bmp", assetgen::kMinimizeButton, assetgen::kMinimizeGlyph, 0},
        {"assets/close.bmp", assetgen::kCloseButton, assetgen::kCloseGlyph, 1}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.file);
        const QImage button = Load(b.file, "BMP");
        ASSERT_EQ(button.size(), QSize(b.box.width, b.box.height));
        int differing = 0;
        for (int y = 0; y < b.box.height; ++y) {
            for (int x = 0; x < b.box.width; ++x) {
                const int cx = b.box.left + x;
                const int cy = b.box.top + y;
                const bool inGlyph = cx >= b.glyph.left && cx < b.glyph.left + b.glyph.width &&
                                     cy >= b.glyph.top && cy < b.glyph.top + b.glyph.height;
                const bool same = button.pixel(x, y) == background.pixel(cx, cy);
                if (!inGlyph) {
                    EXPECT_TRUE(same) << "at client " << cx << ", " << cy;
                }
                differing += same ? 0 : 1;
            }
        }
        // More than 20 pixels must differ, so the button really shows something other than the
        // background.
        EXPECT_GT(differing, 20);
        const auto raised = RedColumns(button, b.box.left, b.glyph);
        const auto sunken = RedColumns(background, 0, b.glyph);
        ASSERT_LT(raised.first, INT32_MAX);
        // The sunken glyph spans the same columns as the raised one, moved right by shift.
        EXPECT_EQ(sunken.first, raised.first + b.shift);
        EXPECT_EQ(sunken.second, raised.second + b.shift);
    }
    // Column 419 and the band below the buttons carry no glyph.
    for (int y = 0; y < 29; ++y) {
        // The background's last column, 419, over rows 0 to 28.
        EXPECT_FALSE(Red(background.pixel(419, y))) << y;
    }
    for (int x = 371; x < 420; ++x) {
        // Rows 27 and 28 across the columns from 371 to the right edge.
        EXPECT_FALSE(Red(background.pixel(x, 27)) || Red(background.pixel(x, 28))) << x;
    }
}

TEST(Assets, IconsAndLogoDecodeAtTheirSizes) {
    struct IconCase {
        const char* file;
        unsigned colorCount;  // 0 stands for 256
        unsigned bitsPerPixel;
    };
    for (const IconCase& c :
         {IconCase{"assets/pavimo.ico", 0, 8}, IconCase{"assets/about.ico", 16, 4}}) {
        SCOPED_TRACE(c.file);
        const Bytes b = ReadFile(kRoot / c.file);
        // ICO offsets: 2 is the type, 4 the image count, 6 and 7 the width and height, 8 the
        // colour count, 12 the bit count, 14 the image's byte size and 18 its offset. 62 bytes is
        // the smallest header set that holds one image.
        ASSERT_GE(b.size(), 62u);
        EXPECT_EQ(U16(b, 2), 1u) << "icon";
        EXPECT_EQ(U16(b, 4), 1u) << "one picture";
        EXPECT_EQ(b[6], 32);
        EXPECT_EQ(b[7], 32);
        EXPECT_EQ(b[8], c.colorCount);
        EXPECT_EQ(U16(b, 12), c.bitsPerPixel);
        // Size plus offset equals the file's length, so the single image ends exactly at the
        // file's end.
        EXPECT_EQ(U32(b, 14) + U32(b, 18), b.size());
        EXPECT_EQ(Decode(b, "ICO").size(), QSize(32, 32));
    }
    const QImage logo = Load("assets/logo.jpg", "JPEG");
    ASSERT_EQ(logo.size(), QSize(75, 40));
    // Every corner must be nearly black, with gray below 24.
    for (const QPoint corner : {QPoint(0, 0), QPoint(74, 0), QPoint(0, 39), QPoint(74, 39)}) {
        EXPECT_LT(qGray(logo.pixel(corner)), 24) << "stands on the panel's black";
    }
}

struct PictureFormat {
    std::uint32_t header;
    unsigned bitsPerPixel;
    std::uint32_t compression;
    bool topDown;
};

// Each picture is stored another way, and each decodes to exactly what was drawn (16-bit
// pixels within what Qt's widening by a plain shift loses).
TEST(Assets, PicturesCoverTheBitmapVariantsAndDecodeToTheirDrawing) {
    // Header sizes 40, 108, 124 and 12 are the standard info, V4, V5 and core headers. Compression
    // 0 is uncompressed, 1 and 2 are RLE8 and RLE4, and 3 is bitfields.
    const PictureFormat formats[10] = {
        {40, 24, 0, false},  {40, 4, 2, false},  {40, 8, 0, false}, {40, 32, 3, false},
        {40, 16, 3, false},  {40, 8, 1, false},  {40, 24, 0, true}, {108, 24, 0, false},
        {124, 32, 3, false}, {12, 24, 0, false},
    };
    const std::vector<assetgen::Picture> pictures = assetgen::DrawPictures();
    ASSERT_EQ(pictures.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const std::string file = "Graph/" + std::to_string(i + 1) + ".grl";
        SCOPED_TRACE(file + ", " + pictures[static_cast<std::size_t>(i)].variant);
        const Bytes b = ReadFile(kRoot / file);
        ASSERT_GE(b.size(), 26u);
        const PictureFormat& f = formats[i];
        ASSERT_EQ(U32(b, 14), f.header);
        // The core header stores a 16-bit width and height at 18 and 20, and its bit count at 24.
        if (f.header == 12) {
            EXPECT_EQ(U16(b, 18), 400u);
            EXPECT_EQ(U16(b, 20), 400u);
            EXPECT_EQ(U16(b, 24), f.bitsPerPixel);
        } else {
            EXPECT_EQ(I32(b, 18), 400);
            EXPECT_EQ(I32(b, 22), f.topDown ? -400 : 400);
            EXPECT_EQ(U16(b, 28), f.bitsPerPixel);
            EXPECT_EQ(U32(b, 30), f.compression);
        }
        const QImage decoded = Decode(b, "BMP");
        ASSERT_EQ(decoded.size(), QSize(400, 400));
        const assetgen::Image& drawn = pictures[static_cast<std::size_t>(i)].pixels;
        // A 5-bit channel widened by a shift loses its low three bits, so it can be off by up to
        // 7: 255 is stored as 31 and comes back as 248.
        const int tolerance = f.bitsPerPixel == 16 ? 7 : 0;
        int off = 0;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                const QRgb got = decoded.pixel(x, y);
                const std::uint32_t want = drawn.At(x, y);
                // Each pixel adds one when any channel is outside the tolerance.
                off += std::abs(qRed(got) - static_cast<int>(want >> 16 & 0xff)) > tolerance ||
                       std::abs(qGreen(got) - static_cast<int>(want >> 8 & 0xff)) > tolerance ||
                       std::abs(qBlue(got) - static_cast<int>(want & 0xff)) > tolerance;
            }
        }
        EXPECT_EQ(off, 0) << "pixels decoded differently from the drawing";
    }
}

}  // namespace
