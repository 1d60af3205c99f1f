#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/BmpReader.h"
#include "platform/core/FileRename.h"
#include "platform/core/FolderLock.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/grl/NeverDestroy.h"

namespace {

using bmptest::Bytes;
using filetest::ReadAll;
using filetest::TempFolder;
using platform::TBitmap;

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out;  // standard output only, or with the errors when asked for
};

Result RunCommand(const std::string& command) {
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.out += buffer;
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

Result RunTool(const std::string& arguments) {
    return RunCommand(std::string(PAVIMO_GRL) + " " + arguments + " 2>/dev/null");
}

Result RunToolWithErrors(const std::string& arguments) {
    return RunCommand(std::string(PAVIMO_GRL) + " " + arguments + " 2>&1");
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// 24-bit, every column coloured by the quarter of the width it lies in.
Bytes Quarters(int width, int height) {
    const std::uint32_t colors[] = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
    bmptest::BmpSpec spec;
    spec.width = width;
    spec.height = height;
    const auto stride = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
    spec.pixels.assign(stride * static_cast<std::size_t>(height), 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t color = colors[x * 4 / width];
            std::uint8_t* pixel = &spec.pixels[y * stride + static_cast<std::size_t>(x) * 3];
            pixel[0] = static_cast<std::uint8_t>(color);
            pixel[1] = static_cast<std::uint8_t>(color >> 8);
            pixel[2] = static_cast<std::uint8_t>(color >> 16);
        }
    }
    return bmptest::Build(spec);
}

Bytes Gradient400() {
    return bmptest::Picture24(grltest::Gradient400());
}

TEST(GrlTool, CheckPrintsALineAFileAndFailsIfOneFails) {
    const TempFolder folder;
    const std::string good = folder.File("1.grl", bmptest::Solid24(3, 2, 0x123456));
    const Bytes whole = bmptest::Solid24(3, 2, 0x123456);
    const std::string cut = folder.File("2.grl", Bytes(whole.begin(), whole.end() - 8));
    const std::string jpeg = folder.File("3.grl", {0xff, 0xd8, 0xff, 0xe0});
    const std::string missing = folder.Path("4.grl");

    EXPECT_EQ(RunTool("check " + good + " " + cut + " " + jpeg + " " + missing).out,
              good + ": ok 3x2\n" + cut + ": error: Stream read error\n" + jpeg +
                  ": error: Bitmap image is not valid\n" + missing + ": error: Cannot open file " +
                  missing + ": No such file or directory\n");
    EXPECT_EQ(RunTool("check " + good + " " + cut).status, 1);
    EXPECT_EQ(RunTool("check " + good).status, 0);
}

// The ones the game refuses, the tool refuses alike: no "ok 0x0", and no wait on a pipe.
TEST(GrlTool, CheckRefusesEmptyFilesPipesAndDevices) {
    const TempFolder folder;
    const std::string empty = folder.File("1.grl", {});
    const std::string pipe = folder.Path("2.grl");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string zeros = folder.Path("3.grl");
    std::filesystem::create_symlink("/dev/zero", zeros);

    const Result result = RunTool("check " + empty + " " + pipe + " " + zeros);
    EXPECT_EQ(result.out, empty + ": error: Bitmap image is not valid\n" + pipe +
                              ": error: Cannot open file " + pipe + ": not a regular file\n" +
                              zeros + ": error: Cannot open file " + zeros +
                              ": not a regular file\n");
    EXPECT_EQ(result.status, 1);
}

TEST(GrlTool, ImportAndExportKeepEveryPixel) {
    const TempFolder folder;
    const std::string source = folder.File("source.bmp", Gradient400());
    const std::string first = folder.Path("first.grl");
    const std::string png = folder.Path("first.png");
    const std::string second = folder.Path("second.grl");
    ASSERT_EQ(RunTool("import " + source + " " + first).status, 0);
    ASSERT_EQ(RunTool("export " + first + " " + png).status, 0);
    ASSERT_EQ(RunTool("import " + png + " " + second).status, 0);

    const TBitmap original = platform::LoadBitmapFile(source);
    EXPECT_EQ(platform::LoadBitmapFile(first), original);
    EXPECT_EQ(platform::LoadBitmapFile(second), original);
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
    for (const auto& c : cases) {
        const std::string in =
            folder.File(std::string(c.name) + ".bmp", Quarters(c.width, c.height));
        const std::string out = folder.Path(std::string(c.name) + ".grl");
        ASSERT_EQ(RunTool("import '" + in + "' '" + out + "'").status, 0) << c.name;
        const TBitmap picture = platform::LoadBitmapFile(out);
        ASSERT_EQ(picture.Width(), 400) << c.name;
        ASSERT_EQ(picture.Height(), 400) << c.name;
        EXPECT_EQ(picture.Pixel(0, 200), c.left) << c.name;
        EXPECT_EQ(picture.Pixel(399, 200), c.right) << c.name;
    }
}

TEST(GrlTool, WrongArgumentsExitWithTwo) {
    for (const char* arguments : {"", "check", "export one", "import a b c", "frob x"}) {
        const Result result = RunTool(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
    }
    const Result help = RunTool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("import IN OUT.grl"), std::string::npos);
}

Bytes Jpeg(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return {data.begin(), data.end()};
}

Bytes Jpeg(const TBitmap& bitmap) {
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, bitmap.Pixel(x, y));
        }
    }
    return Jpeg(image);
}

// Red, green, blue and white quarters from left to right.
QImage QuartersImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    QPainter painter(&image);
    const Qt::GlobalColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::white};
    for (int i = 0; i < 4; ++i) {
        painter.fillRect(i * width / 4, 0, (i + 1) * width / 4 - i * width / 4, height, colors[i]);
    }
    return image;
}

// A picture folder written as ten letters, one for each picture from 1 to 10: "o" a good
// N.grl, "b" the same picture left as N.bmp, "2" both names, "x" an unreadable N.grl and
// "-" neither name.
void MakeFolder(const fs::path& folder, const std::string& states) {
    fs::create_directories(folder);
    const Bytes picture = bmptest::Solid24(3, 2, 0x123456);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const fs::path base = folder / std::to_string(i + 1);
        const auto put = [&](const char* extension, const Bytes& bytes) {
            grltest::Put(base.string() + extension, bytes);
        };
        switch (states[i]) {
            case 'o':
                put(".grl", picture);
                break;
            case 'b':
                put(".bmp", picture);
                break;
            case '2':
                put(".grl", picture);
                put(".bmp", picture);
                break;
            case 'x':
                put(".grl", {'n', 'o'});
                break;
            default:
                break;
        }
    }
}

TEST(GrlTool, ListAndRepairAPictureFolder) {
    const std::string allOk =
        "1.grl: ok 3x2\n2.grl: ok 3x2\n3.grl: ok 3x2\n4.grl: ok 3x2\n"
        "5.grl: ok 3x2\n6.grl: ok 3x2\n7.grl: ok 3x2\n8.grl: ok 3x2\n"
        "9.grl: ok 3x2\n10.grl: ok 3x2\n";
    const std::string nothing = "nothing to repair in DIR\n";
    const struct {
        const char* name;
        std::string before;
        std::string list;  // DIR stands for the folder
        int listStatus;
        std::string repair;
        int repairStatus;
        std::string after;
    } cases[] = {
        {"all ten in place", "oooooooooo", allOk, 0, nothing, 0, "oooooooooo"},
        {"two left under their reading name", "oboooooobo",
         "1.grl: ok 3x2\n2.grl: left under 2.bmp (pavimo-grl repair renames it back)\n"
         "3.grl: ok 3x2\n4.grl: ok 3x2\n5.grl: ok 3x2\n6.grl: ok 3x2\n7.grl: ok 3x2\n"
         "8.grl: ok 3x2\n9.grl: left under 9.bmp (pavimo-grl repair renames it back)\n"
         "10.grl: ok 3x2\n",
         1, "renamed DIR/2.bmp to DIR/2.grl\nrenamed DIR/9.bmp to DIR/9.grl\n", 0, "oooooooooo"},
        {"both names of a picture are a fault the player decides", "oo2ooooooo",
         "1.grl: ok 3x2\n2.grl: ok 3x2\n"
         "3.grl and 3.bmp both present: the game cannot read picture 3\n"
         "4.grl: ok 3x2\n5.grl: ok 3x2\n6.grl: ok 3x2\n7.grl: ok 3x2\n8.grl: ok 3x2\n"
         "9.grl: ok 3x2\n10.grl: ok 3x2\n",
         1,
         "DIR/3.grl and DIR/3.bmp both present: the game cannot read picture 3. Keep the one "
         "you want as DIR/3.grl and move the other away (pavimo-grl check shows both).\n",
         1, "oo2ooooooo"},
        {"missing and unreadable pictures are only reported", "-oxooooooo",
         "1.grl: missing\n2.grl: ok 3x2\n3.grl: unreadable: Bitmap image is not valid\n"
         "4.grl: ok 3x2\n5.grl: ok 3x2\n6.grl: ok 3x2\n7.grl: ok 3x2\n8.grl: ok 3x2\n"
         "9.grl: ok 3x2\n10.grl: ok 3x2\n",
         1, nothing, 0, "-oxooooooo"},
    };
    const auto withFolder = [](std::string text, const std::string& folder) {
        for (auto at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at)) {
            text.replace(at, 3, folder);
            at += folder.size();
        }
        return text;
    };
    for (const auto& c : cases) {
        const TempFolder folder;
        const fs::path graph = folder.Root() / "Graph";
        MakeFolder(graph, c.before);
        const Result list = RunTool("list " + Quoted(graph.string()));
        EXPECT_EQ(list.out, withFolder(c.list, graph.string())) << c.name;
        EXPECT_EQ(list.status, c.listStatus) << c.name;
        const Result repair = RunTool("repair " + Quoted(graph.string()));
        EXPECT_EQ(repair.out, withFolder(c.repair, graph.string())) << c.name;
        EXPECT_EQ(repair.status, c.repairStatus) << c.name;
        MakeFolder(folder.Root() / "expected", c.after);
        EXPECT_EQ(grltest::Snapshot(graph), grltest::Snapshot(folder.Root() / "expected"))
            << c.name;
    }
}

// A game between the two renames of a read holds the folder's lock: repair waits for it, and
// the picture the game had under its reading name is no leftover by then.
TEST(GrlTool, RepairWaitsForAGameReadingAPicture) {
    const TempFolder folder;
    const fs::path graph = folder.Root() / "Graph";
    MakeFolder(graph, "oooooooooo");
    const std::string stored = (graph / "1.grl").string();
    const std::string reading = (graph / "1.bmp").string();
    Result repair;
    std::thread tool;
    {
        const platform::TFolderLock game(graph.string());
        ASSERT_TRUE(game.Held());
        platform::RenameFile(stored, reading);
        tool = std::thread([&] { repair = RunTool("repair " + Quoted(graph.string())); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(platform::RenameWithoutReplacing(reading, stored), 0) << "the game's rename back";
    }
    tool.join();
    EXPECT_EQ(repair.out, "nothing to repair in " + graph.string() + "\n");
    EXPECT_EQ(repair.status, 0);
}

// What a command prints must reach its output: a full disk or a closed output fails the command
// with a word on stderr, as the standard tools do. A repair whose report was lost says so. A
// command that prints nothing on success loses nothing.
TEST(GrlTool, OutputThatCannotBeWrittenFailsTheCommand) {
    const std::string lostRepair =
        "pavimo-grl: what repair did could not be reported; 'pavimo-grl list' shows the folder "
        "as it is now\n";
    const struct {
        const char* arguments;
        int status;
        std::string also;  // after the write error
    } commands[] = {
        {"check a.grl", 1, ""}, {"list Graph", 1, ""},         {"repair Graph", 1, lostRepair},
        {"--help", 1, ""},      {"export a.grl a.png", 0, ""}, {"import a.grl b.grl", 0, ""},
    };
    const struct {
        const char* redirection;
        std::string words;
    } outputs[] = {
        {">/dev/full", "No space left on device"},
        {">&-", "Bad file descriptor"},
    };
    for (const auto& output : outputs) {
        for (const auto& c : commands) {
            const TempFolder folder;
            folder.File("a.grl", bmptest::Solid24(3, 2, 0x123456));
            MakeFolder(folder.Root() / "Graph", "booooooooo");
            const Result result =
                RunCommand("cd " + Quoted(folder.Root().string()) + " && " + PAVIMO_GRL + " " +
                           c.arguments + " 2>&1 " + output.redirection);
            const std::string name = std::string(c.arguments) + " " + output.redirection;
            EXPECT_EQ(result.status, c.status) << name;
            EXPECT_EQ(result.out, c.status == 0
                                      ? ""
                                      : "pavimo-grl: write error: " + output.words + "\n" + c.also)
                << name;
        }
    }
}

// Without DIR both commands use the player's folder, where the launcher keeps the pictures.
TEST(GrlTool, ListAndRepairDefaultToThePlayersFolder) {
    const TempFolder folder;
    const std::string home = folder.Root().string() + "/home";
    const std::string data = folder.Root().string() + "/data";
    MakeFolder(home + "/.local/share/pavimo/Graph", "oooooooooo");
    MakeFolder(data + "/pavimo/Graph", "oooooooooo");
    const struct {
        const char* name;
        std::string environment;
        std::string out;
        int status;
    } cases[] = {
        {"home", "HOME=" + home, "nothing to repair in " + home + "/.local/share/pavimo/Graph\n",
         0},
        {"data home", "HOME=" + home + " XDG_DATA_HOME=" + data,
         "nothing to repair in " + data + "/pavimo/Graph\n", 0},
        {"a relative data home is not one", "HOME=" + home + " XDG_DATA_HOME=data",
         "nothing to repair in " + home + "/.local/share/pavimo/Graph\n", 0},
        {"no folder yet", "HOME=/nonexistent",
         "pavimo-grl: /nonexistent/.local/share/pavimo/Graph: No such file or directory\n", 1},
        {"no home", "", "pavimo-grl: no picture folder: neither XDG_DATA_HOME nor HOME is set\n",
         1},
        {"a relative home", "HOME=home",
         "pavimo-grl: no picture folder: HOME is a relative path (home)\n", 1},
        {"a relative data home and no home", "XDG_DATA_HOME=data",
         "pavimo-grl: no picture folder: XDG_DATA_HOME is a relative path (data), and HOME is "
         "not set\n",
         1},
    };
    for (const auto& c : cases) {
        const Result result =
            RunCommand("env -i " + c.environment + " " + PAVIMO_GRL + " repair 2>&1");
        EXPECT_EQ(result.out, c.out) << c.name;
        EXPECT_EQ(result.status, c.status) << c.name;
    }
}

// "--" ends the options: after it, a name that starts with a dash is a file.
TEST(GrlTool, DoubleDashEndsTheOptions) {
    const TempFolder folder;
    folder.File("-x.grl", bmptest::Solid24(3, 2, 0x123456));
    folder.File("--", bmptest::Solid24(2, 2, 0x123456));
    const struct {
        const char* arguments;
        int status;
        std::string out;
    } cases[] = {
        {"check -- -x.grl --", 0, "-x.grl: ok 3x2\n--: ok 2x2\n"},
        {"-- check -x.grl", 0, "-x.grl: ok 3x2\n"},
        {"check -x.grl", 2, "pavimo-grl: unknown option '-x.grl'\nTry 'pavimo-grl --help'.\n"},
        {"export -- -x.grl -x.png", 0, ""},
        {"list -- --", 1, "pavimo-grl: --: Not a directory\n"},
    };
    for (const auto& c : cases) {
        const Result result = RunCommand("cd " + Quoted(folder.Root().string()) + " && " +
                                         PAVIMO_GRL + " " + c.arguments + " 2>&1");
        EXPECT_EQ(result.status, c.status) << c.arguments;
        EXPECT_EQ(result.out, c.out) << c.arguments;
    }
    EXPECT_TRUE(fs::exists(folder.Root() / "-x.png"));
}

// import takes regular files of a sane size only, and says so before it reads a byte: nothing
// waits on a pipe, nothing reads a device without end or a huge file whole. A JPEG whose data
// ends early, or which claims more pixels than its bytes can hold, is refused rather than made
// into a picture with a grey part.
TEST(GrlTool, ImportRefusesWhatIsNoImageFileOfItsOwn) {
    const Bytes photo = Jpeg(grltest::Noise());
    // The marker, its length and the precision come before the height and the width.
    const auto frame = [&] {
        for (std::size_t at = 2; at + 3 < photo.size();
             at += 2 + (std::size_t{photo[at + 2]} << 8 | photo[at + 3])) {
            if (photo[at + 1] == 0xc0) {
                return at;
            }
        }
        return std::size_t{0};
    }();
    ASSERT_NE(frame, 0u);
    const struct Case {
        const char* name;
        std::function<std::string(const TempFolder&)> setup;  // gives the input's path
        std::string message;
    } cases[] = {
        {"a device", [](const TempFolder&) { return std::string("/dev/zero"); },
         "/dev/zero: not a regular file"},
        {"a pipe nobody writes to",
         [](const TempFolder& f) {
             mkfifo(f.Path("in.png").c_str(), 0600);
             return f.Path("in.png");
         },
         "in.png: not a regular file"},
        {"a sparse 3 GB file that starts like a PNG",
         [](const TempFolder& f) {
             const std::string path =
                 f.File("in.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
             fs::resize_file(path, std::uintmax_t{3} << 30);
             return path;
         },
         "in.png: larger than 256 MiB, not read"},
        {"a JPEG cut in half with its end marker put back",
         [&](const TempFolder& f) {
             Bytes cut(photo.begin(),
                       photo.begin() + static_cast<std::ptrdiff_t>(photo.size() / 2));
             cut.push_back(0xff);
             cut.push_back(0xd9);
             return f.File("in.jpg", cut);
         },
         "in.jpg: Corrupt JPEG data: premature end of data segment"},
        {"a JPEG that claims 65500 x 65500 pixels",
         [&](const TempFolder& f) {
             Bytes huge = photo;
             for (const std::size_t at : {frame + 5, frame + 7}) {
                 huge[at] = 65500 >> 8;
                 huge[at + 1] = 65500 & 0xff;
             }
             return f.File("in.jpg", huge);
         },
         "in.jpg: the JPEG claims 4290250000 pixels, more than its " +
             std::to_string(photo.size()) + " bytes can hold"},
    };
    for (const Case& c : cases) {
        const TempFolder folder;
        const std::string input = c.setup(folder);
        // The time limit only keeps a tool that hangs from holding up the tests.
        const Result result =
            RunCommand("cd " + Quoted(folder.Root().string()) + " && timeout 20 " + PAVIMO_GRL +
                       " import " + Quoted(input) + " out.grl 2>&1");
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_NE(result.out.find(c.message), std::string::npos) << c.name << ": " << result.out;
        EXPECT_FALSE(fs::exists(folder.Root() / "out.grl")) << c.name;
    }
    // The undamaged photo itself imports.
    const TempFolder folder;
    EXPECT_EQ(
        RunTool("import " + folder.File("in.jpg", photo) + " " + folder.Path("out.grl")).status, 0);
}

// A write killed before its rename leaves a hidden temporary file of the tool's own shape; the
// next write into that folder removes it once it is an hour old.
TEST(GrlTool, TheNextRunRemovesWhatAKilledOneLeft) {
    const TempFolder folder;
    const std::string source = folder.File("source.bmp", Gradient400());
    // A file size limit of 64 KiB kills the writing tool with SIGXFSZ, as a kill would.
    const Result killed =
        RunCommand("exec 2>/dev/null; cd " + Quoted(folder.Root().string()) +
                   " && (ulimit -f 128; exec " + PAVIMO_GRL + " import source.bmp out.grl)");
    EXPECT_NE(killed.status, 0);
    EXPECT_FALSE(fs::exists(folder.Root() / "out.grl"));
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder.Root())) {
        if (entry.path().filename().string().starts_with(".out.grl.pavimo-")) {
            left.push_back(entry.path());
        }
    }
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].filename().string().size(), std::string(".out.grl.pavimo-").size() + 6);

    const auto hoursAgo = [](int hours) {
        return fs::file_time_type::clock::now() - std::chrono::hours(hours);
    };
    // One more run, while the leftover is young: it stays, for it might be a write in progress.
    ASSERT_EQ(RunTool("export " + source + " " + folder.Path("young.png")).status, 0);
    EXPECT_TRUE(fs::exists(left[0]));
    fs::last_write_time(left[0], hoursAgo(2));
    ASSERT_EQ(RunTool("import " + source + " " + folder.Path("other.grl")).status, 0);
    EXPECT_FALSE(fs::exists(left[0]));
}

// A full disk fails the write with the system's words and leaves the folder as it was.
// A small file system is mounted in a private mount namespace of the tool's own, where the
// machine allows one.
TEST(GrlTool, AFullDiskLeavesNoFileAndSaysWhy) {
    const TempFolder folder;
    const std::string source = folder.File("source.bmp", Gradient400());
    fs::create_directory(folder.Root() / "small");
    const std::string small = Quoted((folder.Root() / "small").string());
    const std::string mount = "mount -t tmpfs -o size=64k tmpfs " + small;
    std::string prefix;
    for (const char* unshare : {"unshare -m", "unshare -Urm"}) {
        if (RunCommand(std::string(unshare) + " sh -c '" + mount + "' >/dev/null 2>&1").status ==
            0) {
            prefix = unshare;
            break;
        }
    }
    if (prefix.empty()) {
        GTEST_SKIP() << "no private mount of a small file system on this machine";
    }
    // The 480 054-byte picture cannot fit in 64 KiB; a file filling most of it stays.
    const std::string script = mount + " && head -c 40000 /dev/zero > " + small + "/keep && " +
                               PAVIMO_GRL + " import " + Quoted(source) + " " + small +
                               "/1.grl; echo status \\$?; ls -A " + small;
    const Result result = RunCommand(prefix + " sh -c \"" + script + "\" 2>&1");
    EXPECT_EQ(result.out, "pavimo-grl: " + (folder.Root() / "small").string() +
                              "/1.grl: No space left on device\nstatus 1\nkeep\n");
}

// An ordinary photo of 50 megapixels is decoded at a reduced size and cut like any other.
TEST(GrlTool, ImportsA50MegapixelPhoto) {
    const TempFolder folder;
    const std::string photo = folder.File("photo.jpg", Jpeg(QuartersImage(10000, 5000)));
    const std::string out = folder.Path("photo.grl");
    const Result result = RunToolWithErrors("import " + photo + " " + out);
    ASSERT_EQ(result.status, 0) << result.out;
    const TBitmap picture = platform::LoadBitmapFile(out);
    ASSERT_EQ(picture.Width(), 400);
    // The middle two quarters survive, as with a small picture.
    EXPECT_PRED2(grltest::Near, picture.Pixel(2, 200), platform::RGB(0, 255, 0));
    EXPECT_PRED2(grltest::Near, picture.Pixel(397, 200), platform::RGB(0, 0, 255));
}

}  // namespace

// Links, hard links and names are bytes here; the tool runs through the shell.
grltest::System grltest::ThisSystem() {
    grltest::System here;
    here.run = [](const fs::path& folder, const std::vector<std::string>& arguments) {
        std::string command = "cd " + Quoted(folder.string()) + " && " + PAVIMO_GRL;
        for (const std::string& argument : arguments) {
            command += " " + Quoted(argument);
        }
        const Result result = RunCommand(command + " 2>&1");
        return grltest::Outcome{result.status, result.out};
    };
    here.symbolicLink = [](const fs::path& link, const std::string& target) {
        fs::create_symlink(target, link);
        return true;
    };
    here.hardLink = [](const fs::path& file, const fs::path& second) {
        fs::create_hard_link(file, second);
        return true;
    };
    here.jpeg = [](const TBitmap& bitmap) { return Jpeg(bitmap); };
    here.path = [](const std::string& name) { return fs::path(name); };
    here.separator = "/";
    here.noSuchFile = "No such file or directory";
    // Latin-1, not UTF-8: names are bytes, and the tool passes them on as they are.
    here.unusualIn = "caf\xe9.grl";
    here.unusualOut = "\xe9t\xe9.png";
    return here;
}
