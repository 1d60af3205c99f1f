#include "tools/grl/Grl.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "board/Cutting.h"
#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"
#include "platform/core/FileRead.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NewFile.h"
#include "tools/grl/ImageCodec.h"
#include "tools/grl/PictureFolder.h"

namespace grl {

namespace {

using board::kPictureSize;
using platform::RefuseTarget;
using platform::WriteNewFile;

constexpr const char* kUsageTop =
    "Usage: pavimo-grl COMMAND ARGUMENTS\n"
    "Reads and makes Pavimo's picture files: bitmaps kept as Graph/N.grl.\n"
    "\n"
    "  check FILE...        read each FILE as the game does and print\n"
    "                       \"FILE: ok WIDTHxHEIGHT\" or \"FILE: error: MESSAGE\"\n"
    "  export FILE OUT.png  write the picture in FILE as a PNG image\n"
    "  import IN OUT.grl    make a 400 x 400 picture file from an image (PNG, JPEG,\n"
    "                       BMP, ...), scaled to cover and cut to its centre\n"
    "  list [DIR]           the state of the ten pictures of a picture folder\n"
    "  repair [DIR]         rename pictures left under their \".bmp\" name back to \".grl\"\n"
    "  --help               show this text\n"
    "  --                   ends the options: every argument after it is a file\n"
    "\n"
    "export and import never overwrite an existing OUT and leave no partial file;\n"
    "import reads regular files of up to 256 MiB and images of up to 200 million pixels.\n"
    "DIR is the player's picture folder unless given:\n";
constexpr const char* kUsageEnd =
    "\n"
    "Exit status: 0 when everything worked, 1 when a file failed, 2 for wrong arguments.\n";

int Usage(std::ostream& err, const std::string& problem) {
    err << "pavimo-grl: " << problem << "\nTry 'pavimo-grl --help'.\n";
    return kExitUsage;
}

int Failed(std::ostream& err, const std::string& file, const std::string& message) {
    err << "pavimo-grl: " << file << ": " << message << "\n";
    return kExitFailed;
}

// Sides beyond this are decoded at a reduced size where the format allows; the picture
// is only 400 pixels wide, and twice that keeps the smooth scaling's quality.
constexpr int kDecodeSide = 2 * kPictureSize;
// For formats decoded whole: a 64-megapixel image at 32 bits fits.
constexpr std::uint64_t kAllocationLimit = std::uint64_t{256} << 20;
// No image worth importing is larger; a bigger input is refused before it is read.
constexpr std::uint64_t kMaxInputBytes = std::uint64_t{256} << 20;
constexpr const char* kMaxInputText = "256 MiB";
// More than any camera makes. The decoders read every row even of an image scaled down while
// it is decoded, so the time an import takes grows with the pixels its header claims.
constexpr std::uint64_t kMaxPixels = 200'000'000;
constexpr const char* kMaxPixelsText = "200 million";
// Far beyond what a JPEG's coding can squeeze into a byte: see ReadAnyImage.
constexpr std::uint64_t kMostPixelsPerByte = 4096;

int WriteOutput(const std::string& input, const std::string& target,
                const std::vector<std::uint8_t>& bytes, std::ostream& err) {
    const std::string refused = RefuseTarget(target, input);
    if (!refused.empty()) {
        return Failed(err, target, refused);
    }
    const std::string failed = WriteNewFile(
        target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!failed.empty()) {
        return Failed(err, target, failed);
    }
    return kExitOk;
}

int Check(const std::vector<std::string>& files, std::ostream& out) {
    int status = kExitOk;
    for (const std::string& file : files) {
        try {
            const platform::TBitmap bitmap = LoadPicture(file);
            out << file << ": ok " << bitmap.Width() << "x" << bitmap.Height() << "\n";
        } catch (const platform::Exception& error) {
            out << file << ": error: " << error.Message() << "\n";
            status = kExitFailed;
        }
    }
    return status;
}

int Export(const std::string& file, const std::string& png, std::ostream& err) {
    // Refused before the reading, so that nothing is done for nothing.
    const std::string refused = RefuseTarget(png, file);
    if (!refused.empty()) {
        return Failed(err, png, refused);
    }
    platform::TBitmap bitmap;
    try {
        bitmap = LoadPicture(file);
    } catch (const platform::Exception& error) {
        return Failed(err, file, error.Message());
    }
    if (bitmap.Empty()) {
        return Failed(err, file, "the picture is empty");
    }
    std::vector<std::uint8_t> encoded;
    try {
        encoded = EncodePng(bitmap);
    } catch (const platform::Exception& error) {
        return Failed(err, png, error.Message());
    }
    return WriteOutput(file, png, encoded, err);
}

// A picture file: the 14-byte file header, the 40-byte information header and
// 24-bit rows from the bottom up. 400 pixels of 3 bytes need no row padding.
std::vector<std::uint8_t> EncodePicture(const platform::TBitmap& picture) {
    const auto rowBytes = static_cast<std::uint32_t>(kPictureSize * 3);
    const std::uint32_t pixelBytes = rowBytes * kPictureSize;
    const std::uint32_t offset = 14 + 40;
    std::vector<std::uint8_t> file;
    file.reserve(offset + pixelBytes);
    const auto put16 = [&](std::uint32_t value) {
        file.push_back(static_cast<std::uint8_t>(value & 0xff));
        file.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
    };
    const auto put32 = [&](std::uint32_t value) {
        put16(value & 0xffff);
        put16(value >> 16);
    };
    file.push_back('B');
    file.push_back('M');
    put32(offset + pixelBytes);
    put32(0);
    put32(offset);
    put32(40);
    put32(kPictureSize);
    put32(kPictureSize);
    put16(1);
    put16(24);
    put32(0);
    put32(pixelBytes);
    put32(2835);  // 72 dots per inch
    put32(2835);
    put32(0);
    put32(0);
    for (int y = kPictureSize - 1; y >= 0; --y) {
        const platform::TColor* row = picture.ScanLine(y);
        for (int x = 0; x < kPictureSize; ++x) {
            file.push_back(static_cast<std::uint8_t>(row[x]));
            file.push_back(static_cast<std::uint8_t>(row[x] >> 8));
            file.push_back(static_cast<std::uint8_t>(row[x] >> 16));
        }
    }
    return file;
}

// What the markers of a JPEG file say before it is decoded.
struct JpegLayout {
    bool reachesEnd = false;
    platform::TImageSize size;  // from the frame header, 0 x 0 when there is none
};

// JPEG decoders pad a file cut short with an end marker and fill the missing rows with grey
// without a word, so the markers are followed to the end marker here. Trailing bytes after
// it are fine; an end of the file before it is not.
JpegLayout ReadJpegLayout(const std::vector<std::uint8_t>& bytes) {
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    const auto isRestart = [](unsigned char marker) { return marker >= 0xd0 && marker <= 0xd7; };
    // Start of frame: every 0xc0 to 0xcf but the tables 0xc4 and 0xcc and the extension 0xc8.
    const auto isFrame = [](unsigned char marker) {
        return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
               marker != 0xcc;
    };
    JpegLayout layout;
    std::size_t at = 2;  // after the start marker
    while (at + 1 < size) {
        if (data[at] != 0xff) {
            layout.reachesEnd = true;  // not a marker: the decoder judges the damage
            return layout;
        }
        const unsigned char marker = data[at + 1];
        if (marker == 0xff) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0xd9) {
            layout.reachesEnd = true;
            return layout;
        }
        if (isRestart(marker) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (at + 3 >= size) {
            return layout;
        }
        if (isFrame(marker) && at + 8 < size) {
            layout.size.Height = std::uint64_t{data[at + 5]} << 8 | data[at + 6];
            layout.size.Width = std::uint64_t{data[at + 7]} << 8 | data[at + 8];
        }
        at += 2 + (std::size_t{data[at + 2]} << 8 | data[at + 3]);
        if (marker == 0xda) {
            // Coded data runs to the next marker that is neither a stuffed zero nor a restart.
            while (at + 1 < size && !(data[at] == 0xff && data[at + 1] != 0 &&
                                      data[at + 1] != 0xff && !isRestart(data[at + 1]))) {
                ++at;
            }
        }
    }
    return layout;
}

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::uint8_t first, std::uint8_t second) {
    return bytes.size() >= 2 && bytes[0] == first && bytes[1] == second;
}

std::uint64_t Pixels(const platform::TImageSize& size) {
    return size.Width * size.Height;
}

// The size in a PNG's header chunk, which comes first after its signature, or 0 x 0. Read here
// rather than by a decoder, for some decoders (Wine's) decode the whole image as soon as they
// are made.
platform::TImageSize PngSize(const std::vector<std::uint8_t>& bytes) {
    constexpr std::uint8_t kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (bytes.size() < sizeof kStart + 8 ||
        !std::equal(kStart, kStart + sizeof kStart, bytes.begin())) {
        return {};
    }
    const auto read32 = [&](std::size_t at) {
        return std::uint64_t{bytes[at]} << 24 | std::uint64_t{bytes[at + 1]} << 16 |
               std::uint64_t{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    return {read32(sizeof kStart), read32(sizeof kStart + 4)};
}

// Transparent parts show white. Flattened before the scaling, which gives the same colours
// as scaling first, and lets every later step forget about alpha.
void OnWhite(platform::TBitmap& image) {
    for (int y = 0; y < image.Height(); ++y) {
        platform::TColor* row = image.ScanLine(y);
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t alpha = row[x] >> 24;
            if (alpha == 0xff) {
                continue;
            }
            const auto blend = [&](int shift) {
                const std::uint32_t channel = (row[x] >> shift) & 0xff;
                return (channel * alpha + 0xff * (0xff - alpha) + 127) / 0xff << shift;
            };
            row[x] = 0xff000000u | blend(16) | blend(8) | blend(0);
        }
    }
}

// The whole file, or false with why in `message`.
bool ReadWholeFile(const std::string& file, std::vector<std::uint8_t>& bytes,
                   std::string& message) {
    platform::TInputFile input(file);
    if (!input.IsOpen()) {
        message = input.Problem();
        return false;
    }
    if (input.Size() > kMaxInputBytes) {
        message = std::string("larger than ") + kMaxInputText + ", not read";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(input.Size()));
    const auto got = input.Read(bytes.data(), bytes.size());
    if (!got) {
        message = "could not be read to its end";
        return false;
    }
    bytes.resize(*got);
    return true;
}

// Any image, opaque, or an empty bitmap with the reason in `message`.
platform::TBitmap ReadAnyImage(const std::string& file, std::string& message) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(file, bytes, message)) {
        return {};
    }
    platform::TBitmap image;
    try {
        if (StartsWith(bytes, 'B', 'M')) {
            // Bitmaps, picture files included, go through the game's own reader.
            image = platform::DecodeBmp(bytes);
            if (image.Empty()) {
                message = "the picture is empty";
            }
            return image;
        }
        platform::TImageSize size;
        if (StartsWith(bytes, 0xff, 0xd8)) {
            const JpegLayout layout = ReadJpegLayout(bytes);
            if (!layout.reachesEnd) {
                message = "Premature end of JPEG file";
                return {};
            }
            // Even a picture of one flat colour takes about a bit for each 8 x 8 block; one that
            // claims far more pixels than its bytes could code is cut short or forged, and is
            // refused before the decoder spends memory on it.
            if (Pixels(layout.size) / kMostPixelsPerByte > bytes.size()) {
                message = "the JPEG claims " + std::to_string(Pixels(layout.size)) +
                          " pixels, more than its " + std::to_string(bytes.size()) +
                          " bytes can hold";
                return {};
            }
            size = layout.size;
        } else if (StartsWith(bytes, 0x89, 'P')) {
            size = PngSize(bytes);
        } else {
            size = HeaderSize(bytes);
        }
        if (Pixels(size) > kMaxPixels) {
            message = "the image is " + std::to_string(size.Width) + " x " +
                      std::to_string(size.Height) + " pixels, more than the " + kMaxPixelsText +
                      " that import takes";
            return {};
        }
        image = DecodeImage(bytes, kDecodeSide, kAllocationLimit);
    } catch (const platform::Exception& error) {
        message = error.Message();
        return {};
    }
    OnWhite(image);
    return image;
}

// Scaled so that it covers the square, then cut to the square's centre.
platform::TBitmap CoverSquare(const platform::TBitmap& source) {
    const int side = std::min(source.Width(), source.Height());
    const int left = (source.Width() - side) / 2;
    const int top = (source.Height() - side) / 2;
    platform::TBitmap square = platform::TBitmap::ForOverwrite(side, side);
    for (int y = 0; y < side; ++y) {
        const platform::TColor* from = source.ScanLine(top + y) + left;
        std::copy(from, from + side, square.ScanLine(y));
    }
    if (side == kPictureSize) {
        return square;
    }
    return ScaleSmoothly(square, kPictureSize, kPictureSize);
}

int Import(const std::string& source, const std::string& target, std::ostream& err) {
    const std::string refused = RefuseTarget(target, source);
    if (!refused.empty()) {
        return Failed(err, target, refused);
    }
    std::string message;
    const platform::TBitmap image = ReadAnyImage(source, message);
    if (image.Empty()) {
        return Failed(err, source, message);
    }
    return WriteOutput(source, target, EncodePicture(CoverSquare(image)), err);
}

// The folder named, or the player's.
bool FolderOperand(const std::vector<std::string>& operands, std::string& folder,
                   std::ostream& err) {
    std::string problem;
    folder = operands.empty() ? PlayerFolder(problem) : operands[0];
    if (folder.empty()) {
        err << "pavimo-grl: no picture folder: " << problem << "\n";
        return false;
    }
    problem = platform::FolderProblem(folder);
    if (!problem.empty()) {
        Failed(err, folder, problem);
        return false;
    }
    return true;
}

// "--" ends the options, so that a file may be called "-x" or "--"; it may come before the
// command too.
bool EndsOptionsFirst(const std::vector<std::string>& args) {
    return !args.empty() && args[0] == "--";
}

// One command line, the output's fate aside.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool optionsEnded = EndsOptionsFirst(args);
    const auto first = args.begin() + (optionsEnded ? 1 : 0);
    if (first == args.end()) {
        return Usage(err, "no command given");
    }
    const std::string& command = *first;
    std::vector<std::string> operands;
    for (auto arg = first + 1; arg != args.end(); ++arg) {
        if (!optionsEnded && *arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg->size() > 1 && arg->front() == '-') {
            return Usage(err, "unknown option '" + *arg + "'");
        } else {
            operands.push_back(*arg);
        }
    }
    if (command == "--help" || command == "-h") {
        out << kUsageTop << kPlayerFolderHelp << ".\n" << kUsageEnd;
        return kExitOk;
    }
    if (command == "check") {
        if (operands.empty()) {
            return Usage(err, "check needs at least one FILE");
        }
        return Check(operands, out);
    }
    if (command == "export" || command == "import") {
        if (operands.size() != 2) {
            return Usage(err, command + " needs exactly two files");
        }
        return command == "export" ? Export(operands[0], operands[1], err)
                                   : Import(operands[0], operands[1], err);
    }
    if (command == "list" || command == "repair") {
        if (operands.size() > 1) {
            return Usage(err, command + " takes at most one DIR");
        }
        std::string folder;
        if (!FolderOperand(operands, folder, err)) {
            return kExitFailed;
        }
        const bool ok =
            command == "list" ? ListFolder(folder, out) : RepairFolder(folder, out, err);
        return ok ? kExitOk : kExitFailed;
    }
    return Usage(err, "unknown command '" + command + "'");
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const int status = RunCommand(args, out, err);
    // What a command printed may still wait in a buffer: only the flush shows whether a full
    // disk or a closed output took it.
    errno = 0;
    out.flush();
    if (!out.fail()) {
        return status;
    }
    const int error = errno;
    err << "pavimo-grl: write error" << (error != 0 ? std::string(": ") + std::strerror(error) : "")
        << "\n";
    const std::size_t command = EndsOptionsFirst(args) ? 1 : 0;
    if (args.size() > command && args[command] == "repair") {
        err << "pavimo-grl: what repair did could not be reported; 'pavimo-grl list' shows the "
               "folder as it is now\n";
    }
    return status != kExitOk ? status : kExitFailed;
}

}  // namespace grl
