#include "tools/grl/Grl.h"

#include <sys/stat.h>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>

#include "board/Cutting.h"
#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"
#include "tools/grl/NewFile.h"
#include "tools/grl/PictureFolder.h"

namespace grl {

namespace {

using board::kPictureSize;

constexpr const char* kUsage =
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
    "\n"
    "export and import never overwrite an existing OUT and leave no partial file.\n"
    "DIR is the player's picture folder unless given:\n"
    "${XDG_DATA_HOME:-~/.local/share}/pavimo/Graph.\n"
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
constexpr int kAllocationLimitMb = 256;

// File names are handed to the system as the bytes given, never through a text encoding.
bool ReadWholeFile(const std::string& file, QByteArray& bytes, std::string& message) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        message = SystemMessage(errno);
        return false;
    }
    bytes = QByteArray();
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<qsizetype>(in.gcount()));
    }
    if (in.bad()) {
        message = SystemMessage(errno);
        return false;
    }
    return true;
}

int WriteOutput(const std::string& input, const std::string& target, const QByteArray& bytes,
                std::ostream& err) {
    const std::string refused = RefuseTarget(target, input);
    if (!refused.empty()) {
        return Failed(err, target, refused);
    }
    const std::string failed = WriteNewFile(
        target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!failed.empty()) {
        return Failed(err, target, failed);
    }
    return kExitOk;
}

int Check(const std::vector<std::string>& files, std::ostream& out) {
    int status = kExitOk;
    for (const std::string& file : files) {
        try {
            const platform::TBitmap bitmap = platform::LoadBitmapFile(file);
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
        bitmap = platform::LoadBitmapFile(file);
    } catch (const platform::Exception& error) {
        return Failed(err, file, error.Message());
    }
    if (bitmap.Empty()) {
        return Failed(err, file, "the picture is empty");
    }
    // The bitmap's 0xAARRGGBB rows are exactly Qt's RGB32 layout.
    const QImage image(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(),
                       bitmap.Height(), bitmap.Width() * 4, QImage::Format_RGB32);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return Failed(err, png, "the PNG encoder failed");
    }
    return WriteOutput(file, png, encoded, err);
}

// A picture file: the 14-byte file header, the 40-byte information header and
// 24-bit rows from the bottom up. 400 pixels of 3 bytes need no row padding.
QByteArray EncodePicture(const QImage& image) {
    const auto rowBytes = static_cast<std::uint32_t>(kPictureSize * 3);
    const std::uint32_t pixelBytes = rowBytes * kPictureSize;
    const std::uint32_t offset = 14 + 40;
    QByteArray file;
    const auto put16 = [&](std::uint32_t value) {
        file.append(static_cast<char>(value & 0xff));
        file.append(static_cast<char>((value >> 8) & 0xff));
    };
    const auto put32 = [&](std::uint32_t value) {
        put16(value & 0xffff);
        put16(value >> 16);
    };
    file.append("BM");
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
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < kPictureSize; ++x) {
            file.append(static_cast<char>(qBlue(row[x])));
            file.append(static_cast<char>(qGreen(row[x])));
            file.append(static_cast<char>(qRed(row[x])));
        }
    }
    return file;
}

// Qt's JPEG decoder pads a file cut short with an end marker and fills the missing rows
// with grey without a word, so the markers are followed to the end marker here. Trailing
// bytes after it are fine; an end of the file before it is not.
bool JpegReachesItsEnd(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    const auto isRestart = [](unsigned char marker) { return marker >= 0xd0 && marker <= 0xd7; };
    std::size_t at = 2;  // after the start marker
    while (at + 1 < size) {
        if (data[at] != 0xff) {
            return true;  // not a marker: the decoder judges the damage
        }
        const unsigned char marker = data[at + 1];
        if (marker == 0xff) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0xd9) {
            return true;
        }
        if (isRestart(marker) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (at + 3 >= size) {
            return false;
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
    return false;
}

QImage ReadAnyImage(const std::string& file, std::string& message) {
    std::ifstream in(file, std::ios::binary);
    char signature[2] = {};
    in.read(signature, 2);
    if (in && signature[0] == 'B' && signature[1] == 'M') {
        // Bitmaps, picture files included, go through the game's own reader.
        try {
            const platform::TBitmap bitmap = platform::LoadBitmapFile(file);
            if (bitmap.Empty()) {
                message = "the picture is empty";
                return {};
            }
            return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(),
                          bitmap.Height(), bitmap.Width() * 4, QImage::Format_RGB32)
                .copy();
        } catch (const platform::Exception& error) {
            message = error.Message();
            return {};
        }
    }
    QByteArray bytes;
    if (!ReadWholeFile(file, bytes, message)) {
        return {};
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize) &&
        std::min(size.width(), size.height()) > kDecodeSide) {
        reader.setScaledSize(size.scaled(kDecodeSide, kDecodeSide, Qt::KeepAspectRatioByExpanding));
    }
    if (reader.format() == "jpeg" && !JpegReachesItsEnd(bytes)) {
        message = "Premature end of JPEG file";
        return {};
    }
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    const QImage image = reader.read();
    if (image.isNull()) {
        message = reader.errorString().toStdString();
    }
    return image;
}

// Scaled so that it covers the square, then cut to the square's centre.
// Transparent parts show white.
QImage CoverSquare(const QImage& source) {
    const int side = std::min(source.width(), source.height());
    const QImage square =
        source.copy((source.width() - side) / 2, (source.height() - side) / 2, side, side);
    const QImage scaled =
        square.scaled(kPictureSize, kPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage picture(kPictureSize, kPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, scaled);
    painter.end();
    return picture;
}

int Import(const std::string& source, const std::string& target, std::ostream& err) {
    const std::string refused = RefuseTarget(target, source);
    if (!refused.empty()) {
        return Failed(err, target, refused);
    }
    std::string message;
    const QImage image = ReadAnyImage(source, message);
    if (image.isNull()) {
        return Failed(err, source, message);
    }
    return WriteOutput(source, target, EncodePicture(CoverSquare(image)), err);
}

// The folder named, or the player's.
bool FolderOperand(const std::vector<std::string>& operands, std::string& folder,
                   std::ostream& err) {
    folder = operands.empty() ? PlayerFolder() : operands[0];
    if (folder.empty()) {
        err << "pavimo-grl: no picture folder: neither XDG_DATA_HOME nor HOME is set\n";
        return false;
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        Failed(err, folder, SystemMessage(errno));
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        Failed(err, folder, SystemMessage(ENOTDIR));
        return false;
    }
    return true;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return Usage(err, "no command given");
    }
    const std::string& command = args[0];
    const std::vector<std::string> operands(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h") {
        out << kUsage;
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

}  // namespace grl
