/*
 * Shared helpers for the pavimo-grl tool tests, and the tests that run the tool through the
 * platform hooks returned by ThisSystem(). Gradient400 and Noise draw fixed pictures, Put writes
 * the fixture files, Near compares colours with a tolerance, and Snapshot records a folder's
 * contents. Each test builds a folder and runs the tool in it through System::run. It then checks
 * the exit status, the output, and what changed in the folder. PutChunk and PngClaiming build a
 * PNG with a valid header and no pixel data.
 */
#include "tests/tools/grl/NeverDestroy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>

#include "platform/core/BmpReader.h"
#include "tests/support/TempFolder.h"

namespace grltest {

namespace fs = std::filesystem;

using bmptest::Bytes;
using platform::TBitmap;

// The first channel gets x+y, which wraps modulo 256 through the cast: at x=200, y=100 the
// channels are 44, 100 and 200. The tests compare this image exactly after a round trip, so every
// pixel is known.
TBitmap Gradient400() {
    TBitmap image(400, 400);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            image.SetPixel(
                x, y,
                platform::RGB(static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(y),
                              static_cast<std::uint8_t>(x)));
        }
    }
    return image;
}

// A linear congruential generator with a fixed seed gives the same pixels on every run. Each pixel
// is opaque and takes the top 24 bits of the state.
TBitmap Noise() {
    TBitmap image(300, 200);
    std::uint32_t seed = 7;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // First step: 7 * 1664525 + 1013904223 = 1025555898, which is below 2^32. Shifting
            // right by 8 gives 4006077 for pixel (0,0).
            seed = seed * 1664525u + 1013904223u;
            image.SetPixel(x, y, 0xff000000u | seed >> 8);
        }
    }
    return image;
}

// Creates or truncates the file. A failed open or write is not reported. The temporary stream
// closes at the end of the statement, so the bytes are on disk when Put returns.
void Put(const fs::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Only the low three bytes are compared, so alpha is ignored. A channel may differ by up to 24 for
// lossy JPEG and scaling: green 255 against 231 passes, 230 fails.
bool Near(platform::TColor a, platform::TColor b) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xff) -
                     static_cast<int>((b >> shift) & 0xff)) > 24) {
            return false;
        }
    }
    return true;
}

// Maps each name in the folder, not recursively, to "-> target" for a link or to a size and
// content hash otherwise. Comparing two snapshots shows changed bytes, new names and removed
// names.
std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
    std::map<fs::path, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::error_code unread;
        // Error codes keep the iteration from throwing. If the link check or the read fails, the
        // target stays empty and the entry is read as a file.
        const fs::path target =
            entry.is_symlink(unread) ? fs::read_symlink(entry.path(), unread) : fs::path();
        if (!target.empty()) {
            entries[entry.path().filename()] = "-> " + target.generic_string();
            continue;
        }
        const Bytes bytes = filetest::ReadAll(entry.path());
        entries[entry.path().filename()] =
            std::to_string(bytes.size()) + " bytes, hash " +
            std::to_string(std::hash<std::string>()(std::string(bytes.begin(), bytes.end())));
    }
    return entries;
}

namespace {

// Each case runs in a fresh folder holding "1.grl" and "victim.txt". Whatever the command refuses
// or fails on, every file that was there stays as it was and no temporary file is left behind;
// only the case's `created` may appear. A case the system cannot set up is reported as skipped.
TEST(GrlTool, ExportAndImportNeverDestroyAFile) {
    const System system = ThisSystem();
    // A noisy picture compresses poorly, so cutting the JPEG in half leaves a file that ends
    // inside its pixel data.
    const Bytes noise = system.jpeg(Noise());
    ASSERT_FALSE(noise.empty());
    const Bytes picture = bmptest::Picture24(Gradient400());
    // The folder "no" is never created, so the output's parent is missing.
    const std::string missingFolder = "no" + system.separator + "out.png";
    const struct Case {
        const char* name;
        std::function<bool(const fs::path&)> setup;  // false: the system cannot set it up
        std::vector<std::vector<std::string>> commands;
        int status;
        // Matched after the prefix "pavimo-grl: ". An empty message means the output must be
        // empty.
        std::string message;  // a part of the output
        // These names are taken out of the after-snapshot before comparing, so only they may be
        // new.
        std::vector<fs::path> created;
    } cases[] = {
        {"export onto an existing file",
         [](const fs::path& root) {
             Put(root / "out.png", {1, 2, 3});
             return true;
         },
         {{"export", "1.grl", "out.png"}},
         1,
         "out.png: already exists, not overwritten",
         {}},
        {"import onto an existing file",
         [](const fs::path& root) {
             Put(root / "out.grl", {1, 2, 3});
             return true;
         },
         {{"import", "1.grl", "out.grl"}},
         1,
         "out.grl: already exists, not overwritten",
         {}},
        {"export through a link to another file",
         [&](const fs::path& root) { return system.symbolicLink(root / "out.png", "victim.txt"); },
         {{"export", "1.grl", "out.png"}},
         1,
         "out.png: is a symbolic link, not written through",
         {}},
        {"import through a dangling link",
         [&](const fs::path& root) { return system.symbolicLink(root / "out.grl", "new.grl"); },
         {{"import", "1.grl", "out.grl"}},
         1,
         "out.grl: is a symbolic link, not written through",
         {}},
        {"export onto its input",
         [](const fs::path&) { return true; },
         {{"export", "1.grl", "1.grl"}},
         1,
         "1.grl: is the input file, not overwritten",
         {}},
        {"import onto its input through another name",
         [&](const fs::path& root) { return system.hardLink(root / "1.grl", root / "2.grl"); },
         {{"import", "1.grl", "2.grl"}},
         1,
         "2.grl: is the input file, not overwritten",
         {}},
        {"import a truncated JPEG",
         [&](const fs::path& root) {
             Put(root / "cut.jpg", Bytes(noise.begin(), noise.begin() + static_cast<std::ptrdiff_t>(
                                                                            noise.size() / 2)));
             return true;
         },
         {{"import", "cut.jpg", "out.grl"}},
         1,
         "cut.jpg: Premature end of JPEG file",
         {}},
        {"import a file that is no image",
         [](const fs::path& root) {
             Put(root / "text.png", {'n', 'o'});
             return true;
         },
         {{"import", "text.png", "out.grl"}},
         1,
         "text.png: ",
         {}},
        {"import a missing file",
         [](const fs::path&) { return true; },
         {{"import", "none.png", "out.grl"}},
         1,
         "none.png: " + system.noSuchFile,
         {}},
        {"export a missing file",
         [](const fs::path&) { return true; },
         {{"export", "none.grl", "out.png"}},
         1,
         "none.grl: Cannot open file",
         {}},
        {"export into a missing folder",
         [](const fs::path&) { return true; },
         {{"export", "1.grl", missingFolder}},
         1,
         missingFolder + ": " + system.noSuchFile,
         {}},
        {"import and export names beyond ASCII",
         [&](const fs::path& root) {
             Put(root / system.path(system.unusualIn), picture);
             return true;
         },
         {{"import", system.unusualIn, "x.grl"}, {"export", "x.grl", system.unusualOut}},
         0,
         "",
         {"x.grl", system.path(system.unusualOut)}},
    };
    for (const Case& c : cases) {
        // A fresh folder per case keeps one case's leftovers out of the next case's comparison.
        const filetest::TempFolder folder;
        Put(folder.Root() / "1.grl", picture);
        Put(folder.Root() / "victim.txt", {'k', 'e', 'e', 'p'});
        if (!c.setup(folder.Root())) {
            std::cout << "skipped \"" << c.name << "\": the system here cannot set it up\n";
            continue;
        }
        // Taken after setup, so links and files made by setup are part of what must survive.
        const auto before = Snapshot(folder.Root());
        Outcome result;
        // Stops at the first failing command, so a failed import is not followed by an export of
        // nothing. The status compared is the last one run.
        for (const auto& command : c.commands) {
            result = system.run(folder.Root(), command);
            if (result.status != 0) {
                break;
            }
        }
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.out;
        if (c.message.empty()) {
            EXPECT_EQ(result.out, "") << c.name;
        } else {
            EXPECT_NE(result.out.find("pavimo-grl: " + c.message), std::string::npos)
                << c.name << ": " << result.out;
        }
        auto after = Snapshot(folder.Root());
        for (const fs::path& name : c.created) {
            // erase returns 1 only when the file exists, so a missing output also fails here.
            EXPECT_EQ(after.erase(name), 1u) << c.name << ": " << name;
        }
        // Any other difference, such as altered bytes, a removed file or a leftover temporary
        // name, fails the case.
        EXPECT_EQ(after, before) << c.name;
        // The only case with status 0 imports the Gradient400 BMP to x.grl, which must then hold
        // exactly those pixels.
        if (c.status == 0) {
            EXPECT_EQ(platform::LoadBitmapFile(folder.Path("x.grl")), Gradient400()) << c.name;
        }
    }
}

// A write removes from its folder what a killed one left there once it is an hour old, and
// nothing else: no young leftover, which may be a write in progress, and no name of another shape.
TEST(GrlTool, AWriteRemovesOnlyStaleLeftovers) {
    const filetest::TempFolder folder;
    Put(folder.Root() / "1.grl", bmptest::Picture24(Gradient400()));
    // Only the first case both has the shape "." + name + ".pavimo-" + suffix and is older than an
    // hour. The others differ in age, suffix or leading dot.
    const struct {
        const char* name;
        int age;  // hours
        bool removed;
    } cases[] = {
        {".out.grl.pavimo-a1b2c3", 2, true}, {".out.grl.pavimo-d4e5f6", 0, false},
        {".b.png.pavimo-Fresh1", 0, false},  {".out.grl.bak", 2, false},
        {"out.grl.pavimo-a1b2c3", 2, false},
    };
    for (const auto& c : cases) {
        Put(folder.Root() / c.name, {1});
        // Backdates each file by its age in hours so the tool sees it as old or young.
        fs::last_write_time(folder.Root() / c.name,
                            fs::file_time_type::clock::now() - std::chrono::hours(c.age));
    }
    // The output is 2.grl while the leftovers name out.grl and b.png, so removal goes by the
    // name's shape, not by the output being written.
    const Outcome result = ThisSystem().run(folder.Root(), {"import", "1.grl", "2.grl"});
    EXPECT_EQ(result.status, 0) << result.out;
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(folder.Root() / c.name), !c.removed) << c.name;
    }
}

// A PNG file's chunk: its length, type, data and checksum.
void PutChunk(Bytes& png, const char* type, const Bytes& data) {
    // PNG stores numbers big-endian, most significant byte first.
    const auto put32 = [&](std::uint32_t value) {
        for (const int shift : {24, 16, 8, 0}) {
            png.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    };
    // The length counts the data only, not the type or checksum.
    put32(static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    // A bitwise CRC-32 with the reflected polynomial 0xedb88320, over the type and data. 0u - (crc
    // & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is applied
    // only then.
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t at = start; at < png.size(); ++at) {
        crc ^= png[at];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    // The final complement completes the standard CRC-32.
    put32(~crc);
}

// A PNG file that claims 8-bit RGB rows of the size given and holds no pixel.
Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    // The fixed eight-byte PNG signature.
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    for (const std::uint32_t side : {width, height}) {
        for (const int shift : {24, 16, 8, 0}) {
            header.push_back(static_cast<std::uint8_t>(side >> shift));
        }
    }
    // Colour type 2 is RGB at 8 bits per channel. Compression, filter and interlace are all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // depth, colour type, methods
    PutChunk(png, "IHDR", header);
    // An empty IDAT gives a file whose header alone tells the size.
    PutChunk(png, "IDAT", {});
    PutChunk(png, "IEND", {});
    return png;
}

// An image whose header claims more pixels than any camera makes is refused from its header
// alone, before a decoder spends seconds on its rows.
TEST(GrlTool, ImportRefusesAnImageClaimingTooManyPixels) {
    const filetest::TempFolder folder;
    // 30000 x 30000 is 900 million pixels, above the 200 million limit named in the message.
    Put(folder.Root() / "in.png", PngClaiming(30000, 30000));
    const Outcome result = ThisSystem().run(folder.Root(), {"import", "in.png", "out.grl"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "pavimo-grl: in.png: the image is 30000 x 30000 pixels, more than the 200 million "
              "that import takes\n");
    // The refusal creates no output file.
    EXPECT_FALSE(fs::exists(folder.Root() / "out.grl"));
}

}  // namespace
}  // namespace grltest
