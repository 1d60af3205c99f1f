// pavimo-grl.exe run as a player would run it on Windows, one process per command.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/BmpReader.h"
#include "platform/core/WicImage.h"
#include "platform/core/WideText.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/grl/NeverDestroy.h"

// After the game's headers: windows.h takes the name RGB for a macro.
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

namespace {

using bmptest::Bytes;
using filetest::ReadAll;
using filetest::TempFolder;
using grltest::Gradient400;
using grltest::Put;
using platform::TBitmap;

namespace fs = std::filesystem;

struct Result {
    DWORD status = 0xffffffff;
    std::string out;  // standard output and errors, lines ending in '\n'
};

constexpr platform::TColor Color(int red, int green, int blue) {
    return 0xff000000u | static_cast<platform::TColor>(red << 16 | green << 8 | blue);
}

fs::path Tool() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return fs::path(self).parent_path() / PAVIMO_GRL_FROM_TESTS;
}

// Quoted for CommandLineToArgvW; the tests' arguments hold no quotes and end in no backslash.
std::wstring CommandLine(const std::vector<std::string>& arguments) {
    std::wstring line = L"\"" + Tool().wstring() + L"\"";
    for (const std::string& argument : arguments) {
        line += L" \"" + platform::WideText(argument) + L"\"";
    }
    return line;
}

// Runs the tool in `folder`, its output and errors going to one file. Not a pipe: a program
// the system starts on the tool's behalf may inherit the pipe and hold it open long after.
Result RunTool(const fs::path& folder, const std::vector<std::string>& arguments) {
    Result result;
    const TempFolder outputFolder;
    const fs::path output = outputFolder.Root() / "output.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE writing =
        CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writing == INVALID_HANDLE_VALUE) {
        return result;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writing;
    startup.hStdError = writing;
    PROCESS_INFORMATION process{};
    std::wstring line = CommandLine(arguments);
    const std::wstring directory = folder.wstring();
    const bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        directory.c_str(), &startup, &process);
    CloseHandle(writing);
    if (started) {
        if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
            GetExitCodeProcess(process.hProcess, &result.status);
        } else {
            TerminateProcess(process.hProcess, 0xffffffff);
            result.out = "(no end within a minute) ";
        }
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    const Bytes bytes = ReadAll(output);
    result.out.append(bytes.begin(), bytes.end());
    std::erase(result.out, '\r');
    return result;
}

fs::path Utf8Path(const std::string& name) {
    return fs::path(platform::WideText(name));
}

// Red, green, blue and white quarters from left to right.
TBitmap Quarters(int width, int height) {
    const platform::TColor colors[] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255),
                                       Color(255, 255, 255)};
    TBitmap image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, colors[x * 4 / width]);
        }
    }
    return image;
}

// The test's own JPEG and PNG files, made by the system's encoder: 24 bits, or 32 with alpha.
Bytes Encoded(const TBitmap& image, const GUID& container, const WICPixelFormatGUID& wanted) {
    using Microsoft::WRL::ComPtr;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Bytes encoded;
    {
        ComPtr<IWICImagingFactory> factory;
        ComPtr<IStream> stream;
        ComPtr<IWICBitmapEncoder> encoder;
        ComPtr<IWICBitmapFrameEncode> frame;
        ComPtr<IPropertyBag2> options;
        WICPixelFormatGUID format = wanted;
        const UINT channels = IsEqualGUID(wanted, GUID_WICPixelFormat32bppBGRA) ? 4 : 3;
        const auto width = static_cast<UINT>(image.Width());
        const auto height = static_cast<UINT>(image.Height());
        const UINT stride = (width * channels + 3) / 4 * 4;
        std::vector<BYTE> rows(std::size_t{stride} * height);
        for (UINT y = 0; y < height; ++y) {
            for (UINT x = 0; x < width; ++x) {
                const platform::TColor pixel =
                    image.Pixel(static_cast<int>(x), static_cast<int>(y));
                for (UINT channel = 0; channel < channels; ++channel) {
                    rows[y * stride + x * channels + channel] =
                        static_cast<BYTE>(pixel >> (8 * channel));
                }
            }
        }
        HGLOBAL memory = nullptr;
        STATSTG status{};
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IWICImagingFactory,
                                       reinterpret_cast<void**>(factory.GetAddressOf()))) &&
            SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) &&
            SUCCEEDED(factory->CreateEncoder(container, nullptr, &encoder)) &&
            SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
            SUCCEEDED(encoder->CreateNewFrame(&frame, &options)) &&
            SUCCEEDED(frame->Initialize(options.Get())) &&
            SUCCEEDED(frame->SetSize(width, height)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
            IsEqualGUID(format, wanted) &&
            SUCCEEDED(
                frame->WritePixels(height, stride, static_cast<UINT>(rows.size()), rows.data())) &&
            SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit()) &&
            SUCCEEDED(stream->Stat(&status, STATFLAG_NONAME)) &&
            SUCCEEDED(GetHGlobalFromStream(stream.Get(), &memory))) {
            const auto* data = static_cast<const std::uint8_t*>(GlobalLock(memory));
            encoded.assign(data, data + status.cbSize.QuadPart);
            GlobalUnlock(memory);
        }
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return encoded;
}

Bytes Jpeg(const TBitmap& image) {
    return Encoded(image, GUID_ContainerFormatJpeg, GUID_WICPixelFormat24bppBGR);
}

Bytes PngWithAlpha(const TBitmap& image) {
    return Encoded(image, GUID_ContainerFormatPng, GUID_WICPixelFormat32bppBGRA);
}

// An uncompressed 24-bit TIFF file that says how the camera was held: Exif orientation
// 1 to 8, the same tag as in a JPEG's Exif block.
Bytes Tiff(const TBitmap& image, int orientation) {
    Bytes file = {'I', 'I', 42, 0};
    bmptest::Put32(file, 8);
    const auto width = static_cast<std::uint32_t>(image.Width());
    const auto height = static_cast<std::uint32_t>(image.Height());
    const std::uint32_t entries = 10;
    const std::uint32_t bitsAt = 8 + 2 + entries * 12 + 4;
    const std::uint32_t pixelsAt = bitsAt + 6;
    bmptest::Put16(file, entries);
    const auto entry = [&](std::uint32_t tag, std::uint32_t type, std::uint32_t count,
                           std::uint32_t value) {
        bmptest::Put16(file, tag);
        bmptest::Put16(file, type);
        bmptest::Put32(file, count);
        bmptest::Put32(file, value);  // a short sits in the first two bytes
    };
    constexpr std::uint32_t kShort = 3;
    constexpr std::uint32_t kLong = 4;
    entry(256, kLong, 1, width);
    entry(257, kLong, 1, height);
    entry(258, kShort, 3, bitsAt);
    entry(259, kShort, 1, 1);  // no compression
    entry(262, kShort, 1, 2);  // RGB
    entry(273, kLong, 1, pixelsAt);
    entry(274, kShort, 1, static_cast<std::uint32_t>(orientation));
    entry(277, kShort, 1, 3);
    entry(278, kLong, 1, height);
    entry(279, kLong, 1, width * height * 3);
    bmptest::Put32(file, 0);
    for (int i = 0; i < 3; ++i) {
        bmptest::Put16(file, 8);
    }
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const platform::TColor pixel = image.Pixel(x, y);
            file.push_back(static_cast<std::uint8_t>(pixel >> 16));
            file.push_back(static_cast<std::uint8_t>(pixel >> 8));
            file.push_back(static_cast<std::uint8_t>(pixel));
        }
    }
    return file;
}

TEST(GrlTool, CheckPrintsALineAFileAndWrongArgumentsExitWithTwo) {
    const TempFolder folder;
    folder.File("1.grl", bmptest::Solid24(3, 2, 0x123456));
    const Bytes whole = bmptest::Solid24(3, 2, 0x123456);
    folder.File("2.grl", Bytes(whole.begin(), whole.end() - 8));
    const Result check = RunTool(folder.Root(), {"check", "1.grl", "2.grl", "3.grl"});
    // The system's reason follows the game's message; its words are the system's own.
    const std::string opening =
        "1.grl: ok 3x2\n2.grl: error: Stream read error\n3.grl: error: Cannot open file 3.grl: ";
    EXPECT_EQ(check.out.substr(0, opening.size()), opening);
    EXPECT_GT(check.out.size(), opening.size() + 1) << check.out;
    EXPECT_EQ(check.status, 1u);
    EXPECT_EQ(RunTool(folder.Root(), {"check", "1.grl"}).status, 0u);

    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{}, {"check"}, {"import", "a", "b", "c"}}) {
        EXPECT_EQ(RunTool(folder.Root(), arguments).status, 2u);
    }
    const Result help = RunTool(folder.Root(), {"--help"});
    EXPECT_EQ(help.status, 0u);
    EXPECT_NE(help.out.find("Graph in the current folder"), std::string::npos) << help.out;
}

// BMP in, picture out, PNG out and back: not one pixel changes.
TEST(GrlTool, ImportAndExportKeepEveryPixel) {
    const TempFolder folder;
    folder.File("source.bmp", bmptest::Picture24(Gradient400()));
    ASSERT_EQ(RunTool(folder.Root(), {"import", "source.bmp", "first.grl"}).status, 0u);
    const Result exported = RunTool(folder.Root(), {"export", "first.grl", "first.png"});
    ASSERT_EQ(exported.status, 0u) << exported.out;
    ASSERT_EQ(RunTool(folder.Root(), {"import", "first.png", "second.grl"}).status, 0u);
    EXPECT_EQ(RunTool(folder.Root(), {"check", "second.grl"}).out, "second.grl: ok 400x400\n");

    EXPECT_EQ(platform::LoadBitmapFile(folder.Path("first.grl")), Gradient400());
    EXPECT_EQ(platform::LoadBitmapFile(folder.Path("second.grl")), Gradient400());
    EXPECT_EQ(platform::DecodeImage(ReadAll(folder.Root() / "first.png")).Width(), 400);
}

// The middle two quarters of the width survive a wide image; a tall one keeps its middle
// rows, which are all four quarters.
TEST(GrlTool, ImportCoversTheSquareFromJpegAndPng) {
    const TempFolder folder;
    const struct {
        const char* name;
        Bytes bytes;
        platform::TColor left;
        platform::TColor right;
    } cases[] = {
        {"wide.jpg", Jpeg(Quarters(800, 400)), Color(0, 255, 0), Color(0, 0, 255)},
        {"wide.png", platform::EncodePng(Quarters(200, 100)), Color(0, 255, 0), Color(0, 0, 255)},
        // Decoded at a reduced size first.
        {"large.png", platform::EncodePng(Quarters(2400, 1200)), Color(0, 255, 0),
         Color(0, 0, 255)},
        {"tall.png", platform::EncodePng(Quarters(40, 80)), Color(255, 0, 0), Color(255, 255, 255)},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.name;
        folder.File(c.name, c.bytes);
        const std::string out = std::string(c.name) + ".grl";
        const Result result = RunTool(folder.Root(), {"import", c.name, out});
        ASSERT_EQ(result.status, 0u) << c.name << ": " << result.out;
        const TBitmap picture = platform::LoadBitmapFile(folder.Path(out));
        ASSERT_EQ(picture.Width(), 400) << c.name;
        ASSERT_EQ(picture.Height(), 400) << c.name;
        EXPECT_PRED2(grltest::Near, picture.Pixel(2, 200), c.left) << c.name;
        EXPECT_PRED2(grltest::Near, picture.Pixel(397, 200), c.right) << c.name;
    }
}

// Transparent parts show white, half-transparent ones half white.
TEST(GrlTool, ImportShowsTransparentPartsWhite) {
    const TempFolder folder;
    TBitmap image(40, 40, 0x00000000u);
    for (int y = 0; y < 40; ++y) {
        for (int x = 20; x < 40; ++x) {
            image.SetPixel(x, y, 0x80ff0000u);
        }
    }
    const Bytes png = PngWithAlpha(image);
    ASSERT_FALSE(png.empty());
    folder.File("clear.png", png);
    const Result result = RunTool(folder.Root(), {"import", "clear.png", "clear.grl"});
    ASSERT_EQ(result.status, 0u) << result.out;
    const TBitmap picture = platform::LoadBitmapFile(folder.Path("clear.grl"));
    EXPECT_EQ(picture.Pixel(2, 200), Color(255, 255, 255));
    EXPECT_PRED2(grltest::Near, picture.Pixel(397, 200), Color(255, 127, 127));
}

// A photo taken with the camera turned comes out upright. The quarters are stored red,
// green / blue, white; each orientation shows them as the Exif standard says.
TEST(GrlTool, ImportTurnsAPhotoUpright) {
    TBitmap stored(40, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const platform::TColor colors[] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255),
                                               Color(255, 255, 255)};
            stored.SetPixel(x, y, colors[(y / 20) * 2 + x / 20]);
        }
    }
    const char* const shown[] = {
        "",
        "RG/BW",  // 1: as stored
        "GR/WB",  // 2: mirrored left to right
        "WB/GR",  // 3: turned half round
        "BW/RG",  // 4: mirrored top to bottom
        "RB/GW",  // 5: rows and columns swapped
        "BR/WG",  // 6: turned a quarter clockwise
        "WG/BR",  // 7: swapped across the other diagonal
        "GW/RB",  // 8: turned a quarter anticlockwise
    };
    const auto letter = [](platform::TColor color) {
        const struct {
            platform::TColor color;
            char letter;
        } names[] = {{Color(255, 0, 0), 'R'},
                     {Color(0, 255, 0), 'G'},
                     {Color(0, 0, 255), 'B'},
                     {Color(255, 255, 255), 'W'}};
        for (const auto& name : names) {
            if (grltest::Near(color, name.color)) {
                return name.letter;
            }
        }
        return '?';
    };
    const TempFolder folder;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::string name = "turned" + std::to_string(orientation);
        folder.File(name + ".tif", Tiff(stored, orientation));
        const Result result = RunTool(folder.Root(), {"import", name + ".tif", name + ".grl"});
        ASSERT_EQ(result.status, 0u) << orientation << ": " << result.out;
        const TBitmap picture = platform::LoadBitmapFile(folder.Path(name + ".grl"));
        const std::string quarters = {
            letter(picture.Pixel(100, 100)), letter(picture.Pixel(300, 100)), '/',
            letter(picture.Pixel(100, 300)), letter(picture.Pixel(300, 300))};
        EXPECT_EQ(quarters, shown[orientation]) << "orientation " << orientation;
    }
}

// An input over 256 MiB is refused before it is read.
TEST(GrlTool, ImportRefusesAHugeFile) {
    const TempFolder folder;
    const fs::path huge = folder.Root() / "huge.png";
    Put(huge, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
    fs::resize_file(huge, std::uintmax_t{300} << 20);
    const Result refused = RunTool(folder.Root(), {"import", "huge.png", "out.grl"});
    EXPECT_EQ(refused.status, 1u);
    EXPECT_EQ(refused.out, "pavimo-grl: huge.png: larger than 256 MiB, not read\n");
}

// "Graph" in the current folder unless DIR is given, as the game reads its pictures there.
TEST(GrlTool, ListAndRepairAPictureFolder) {
    const TempFolder folder;
    const fs::path graph = folder.Root() / "Graph";
    fs::create_directory(graph);
    const Bytes picture = bmptest::Solid24(3, 2, 0x123456);
    for (int number = 1; number <= 10; ++number) {
        Put(graph / (std::to_string(number) + (number == 2 ? ".bmp" : ".grl")), picture);
    }
    Put(graph / "3.bmp", picture);  // both names: the player decides
    Put(graph / "4.grl", {'n', 'o'});
    fs::remove(graph / "5.grl");

    const Result list = RunTool(folder.Root(), {"list"});
    EXPECT_EQ(list.out,
              "1.grl: ok 3x2\n2.grl: left under 2.bmp (pavimo-grl repair renames it back)\n"
              "3.grl and 3.bmp both present: the game cannot read picture 3\n"
              "4.grl: unreadable: Bitmap image is not valid\n5.grl: missing\n"
              "6.grl: ok 3x2\n7.grl: ok 3x2\n8.grl: ok 3x2\n9.grl: ok 3x2\n10.grl: ok 3x2\n");
    EXPECT_EQ(list.status, 1u);

    const Result repair = RunTool(folder.Root(), {"repair"});
    EXPECT_EQ(repair.out,
              "renamed Graph\\2.bmp to Graph\\2.grl\n"
              "Graph\\3.grl and Graph\\3.bmp both present: the game cannot read picture 3. Keep "
              "the one you want as Graph\\3.grl and move the other away (pavimo-grl check shows "
              "both).\n");
    EXPECT_EQ(repair.status, 1u);
    EXPECT_TRUE(fs::exists(graph / "2.grl"));
    EXPECT_FALSE(fs::exists(graph / "2.bmp"));
    EXPECT_TRUE(fs::exists(graph / "3.bmp"));
    fs::remove(graph / "3.bmp");
    EXPECT_EQ(RunTool(folder.Root(), {"repair", graph.string()}).out,
              "nothing to repair in " + graph.string() + "\n");

    const Result none = RunTool(graph, {"list"});
    EXPECT_EQ(none.status, 1u);
    EXPECT_EQ(none.out.rfind("pavimo-grl: Graph: ", 0), 0u) << none.out;
}

}  // namespace

// Names are UTF-16 and reach the tool through CommandLineToArgvW; links and hard links are made
// by the system's calls, which Wine may refuse.
grltest::System grltest::ThisSystem() {
    grltest::System here;
    here.run = [](const fs::path& folder, const std::vector<std::string>& arguments) {
        const Result result = RunTool(folder, arguments);
        return grltest::Outcome{static_cast<int>(result.status), result.out};
    };
    here.symbolicLink = [](const fs::path& link, const std::string& target) {
        // Wine 8 says yes and makes nothing, so the link is looked for.
        CreateSymbolicLinkW(link.c_str(), platform::WideText(target).c_str(),
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
        const DWORD attributes = GetFileAttributesW(link.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    };
    here.hardLink = [](const fs::path& file, const fs::path& second) {
        return CreateHardLinkW(second.c_str(), file.c_str(), nullptr) != 0;
    };
    here.jpeg = Jpeg;
    here.path = Utf8Path;
    here.separator = "\\";
    here.noSuchFile = "";  // the system's own words, which differ between its versions
    here.unusualIn = "caf\xc3\xa9 \xd0\xba\xd0\xbe\xd1\x82.bmp";  // "café кот"
    here.unusualOut = "\xce\xb5\xce\xb9\xce\xba\xcf\x8c\xce\xbd\xce\xb1.png";
    return here;
}
