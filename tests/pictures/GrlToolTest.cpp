/*
 * Runs the picture tool as a separate process through the shell and checks its standard output and
 * exit status for the check, import and export commands. RunTool builds the command from
 * PAVIMO_GRL and the arguments, drops standard error and collects stdout. Quarters and Gradient400
 * build BMP input through bmptest so a test can tell where pixels ended up. Each test works in its
 * own TempFolder and reads results back with platform::LoadBitmapFile, or byte for byte with
 * ReadAll.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/BmpReader.h"
#include "tests/pictures/TempFolder.h"
#include "tests/support/BmpBuilder.h"

namespace {

using bmptest::Bytes;
using filetest::ReadAll;
using filetest::TempFolder;
using platform::TBitmap;

struct Result {
    // Stays -1 when the tool could not be started, so such runs fail every status check.
    int status = -1;
    std::string out;  // standard output only
};

Result RunTool(const std::string& arguments) {
    Result result;
    // Arguments pass through the shell as they are, so callers must quote paths that need it.
    // Standard error goes to /dev/null, so out holds only what the tool prints on stdout.
    const std::string command = std::string(PAVIMO_GRL) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[256];
    // fgets takes at most 255 characters at a time, so a long line arrives in pieces that this
    // loop joins back together.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.out += buffer;
    }
    const int status = pclose(pipe);
    // A normal exit gives the tool's exit code, and a child killed by a signal counts as -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// 24-bit, every column coloured by the quarter of the width it lies in.
Bytes Quarters(int width, int height) {
    const std::uint32_t colors[] = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
    bmptest::BmpSpec spec;
    spec.width = width;
    spec.height = height;
    // BMP rows are padded to a multiple of four bytes. Width 200 gives 600 bytes and needs no
    // padding, while width 41 would give 123 bytes, rounded up to 124.
    const auto stride = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
    spec.pixels.assign(stride * static_cast<std::size_t>(height), 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        for (int x = 0; x < width; ++x) {
            // x * 4 / width is the quarter index, from 0 to 3. For width 800, column 399 gives
            // 1596 / 800 = 1 (green) and column 400 gives 2 (blue).
            const std::uint32_t color = colors[x * 4 / width];
            std::uint8_t* pixel = &spec.pixels[y * stride + static_cast<std::size_t>(x) * 3];
            // Colours are written as 0xRRGGBB but stored low byte first, which gives blue, green,
            // red in file order.
            pixel[0] = static_cast<std::uint8_t>(color);
            pixel[1] = static_cast<std::uint8_t>(color >> 8);
            pixel[2] = static_cast<std::uint8_t>(color >> 16);
        }
    }
    return bmptest::Build(spec);
}

// Every pixel different, so that a swapped channel or a flipped row shows.
Bytes Gradient400() {
    bmptest::BmpSpec spec;
    spec.width = 400;
    spec.height = 400;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            // Each row is 1200 bytes, already a multiple of four, so plain appends need no
            // padding.
            spec.pixels.push_back(static_cast<std::uint8_t>(x));
            spec.pixels.push_back(static_cast<std::uint8_t>(y));
            spec.pixels.push_back(static_cast<std::uint8_t>(x + y));
        }
    }
    return bmptest::Build(spec);
}

TEST(GrlTool, CheckPrintsALineAFileAndFailsIfOneFails) {
    const TempFolder folder;
    const std::string good = folder.File("1.grl", bmptest::Solid24(3, 2, 0x123456));
    const Bytes whole = bmptest::Solid24(3, 2, 0x123456);
    // Dropping the last 8 bytes keeps the header but leaves too few pixel bytes.
    const std::string cut = folder.File("2.grl", Bytes(whole.begin(), whole.end() - 8));
    const std::string jpeg = folder.File("3.grl", {0xff, 0xd8, 0xff, 0xe0});
    const std::string missing = folder.Path("4.grl");

    // The tool prints one line per file, in argument order, and a failing file does not stop the
    // ones after it.
    EXPECT_EQ(RunTool("check " + good + " " + cut + " " + jpeg + " " + missing).out,
              good + ": ok 3x2\n" + cut + ": error: Stream read error\n" + jpeg +
                  ": error: Bitmap image is not valid\n" + missing + ": error: Cannot open file " +
                  missing + "\n");
    // The exit status is 1 when any file fails, and 0 only when all of them pass.
    EXPECT_EQ(RunTool("check " + good + " " + cut).status, 1);
    EXPECT_EQ(RunTool("check " + good).status, 0);
}

// The ones the game refuses, the tool refuses alike: no "ok 0x0", and no wait on a pipe.
TEST(GrlTool, CheckRefusesEmptyFilesPipesAndDevices) {
    const TempFolder folder;
    const std::string empty = folder.File("1.grl", {});
    const std::string pipe = folder.Path("2.grl");
    // Opening a FIFO for reading waits for a writer, and /dev/zero never ends. A tool that simply
    // opened these files would hang instead of reporting an error.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string zeros = folder.Path("3.grl");
    std::filesystem::create_symlink("/dev/zero", zeros);

    const Result result = RunTool("check " + empty + " " + pipe + " " + zeros);
    EXPECT_EQ(result.out, empty + ": error: Bitmap image is not valid\n" + pipe +
                              ": error: Cannot open file " + pipe + "\n" + zeros +
                              ": error: Cannot open file " + zeros + "\n");
    EXPECT_EQ(result.status, 1);
}

TEST(GrlTool, ImportAndExportKeepEveryPixel) {
    const TempFolder folder;
    const std::string source = folder.File("source.bmp", Gradient400());
    const std::string first = folder.Path("first.grl");
    const std::string png = folder.Path("first.png");
    const std::string second = folder.Path("second.grl");
    // The file goes through import, export to PNG and import again, and both .grl files must match
    // the source pixel for pixel.
    ASSERT_EQ(RunTool("import " + source + " " + first).status, 0);
    ASSERT_EQ(RunTool("export " + first + " " + png).status, 0);
    ASSERT_EQ(RunTool("import " + png + " " + second).status, 0);

    const TBitmap original = platform::LoadBitmapFile(source);
    EXPECT_EQ(platform::LoadBitmapFile(first), original);
    EXPECT_EQ(platform::LoadBitmapFile(second), original);
    // 14-byte file header + 40-byte info header + 400 rows of 1200 bytes = 480054 bytes. So the
    // re-import wrote 24 bits with no colour table and no padding.
    EXPECT_EQ(ReadAll(second).size(), 14u + 40u + 400u * 400u * 3u);  // 24 bits, no table
}

TEST(GrlTool, ImportCoversTheSquareAndCutsToTheCentre) {
    const TempFolder folder;
    const struct {
        const char* name;
        int width;
        int height;
        platform::TColor left;
        platform::TColor right;
    } cases[] = {
        // The middle two quarters of the width survive; height is scaled alike.
        {"wide", 800, 400, platform::RGB(0, 255, 0), platform::RGB(0, 0, 255)},
        {"small and wide", 200, 100, platform::RGB(0, 255, 0), platform::RGB(0, 0, 255)},
        {"tall", 40, 80, platform::RGB(255, 0, 0), platform::RGB(255, 255, 255)},
    };
    // The output is always 400 by 400: the picture is scaled to cover the square, and the overflow
    // is cut evenly from both sides. 800x400 keeps columns 200 to 599, which are green then blue.
    // 200x100 is scaled up four times to the same result. 40x80 becomes 400x800 and loses rows
    // only, so its columns still run from red to white.
    for (const auto& c : cases) {
        const std::string in =
            folder.File(std::string(c.name) + ".bmp", Quarters(c.width, c.height));
        const std::string out = folder.Path(std::string(c.name) + ".grl");
        // Quoted because the paths go through the shell.
        ASSERT_EQ(RunTool("import '" + in + "' '" + out + "'").status, 0) << c.name;
        const TBitmap picture = platform::LoadBitmapFile(out);
        ASSERT_EQ(picture.Width(), 400) << c.name;
        ASSERT_EQ(picture.Height(), 400) << c.name;
        EXPECT_EQ(picture.Pixel(0, 200), c.left) << c.name;
        EXPECT_EQ(picture.Pixel(399, 200), c.right) << c.name;
    }
}

TEST(GrlTool, ImportNeverOverwrites) {
    const TempFolder folder;
    const std::string source = folder.File("source.bmp", Gradient400());
    const std::string existing = folder.File("1.grl", {1, 2, 3});
    // Import fails with status 1 when the target exists, and the existing file's three bytes stay
    // as they were.
    EXPECT_EQ(RunTool("import " + source + " " + existing).status, 1);
    EXPECT_EQ(ReadAll(existing), (Bytes{1, 2, 3}));
}

TEST(GrlTool, WrongArgumentsExitWithTwo) {
    // Missing, extra or unknown arguments give status 2 and print nothing on stdout. --help
    // succeeds and prints its usage on stdout.
    for (const char* arguments : {"", "check", "export one", "import a b c", "frob x"}) {
        const Result result = RunTool(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
    }
    const Result help = RunTool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("import IN OUT.grl"), std::string::npos);
}

}  // namespace
