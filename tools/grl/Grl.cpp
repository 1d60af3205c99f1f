#include "tools/grl/Grl.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <ostream>

#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"

namespace grl {

namespace {

constexpr int kPictureSize = 400;

constexpr const char* kUsage =
    "Usage: pavimo-grl COMMAND ARGUMENTS\n"
    "Reads and makes Pavimo's picture files: bitmaps kept as Graph/N.grl.\n"
    "\n"
    "  check FILE...        read each FILE as the game does and print\n"
    "                       \"FILE: ok WIDTHxHEIGHT\" or \"FILE: error: MESSAGE\"\n"
    "  export FILE OUT.png  write the picture in FILE as a PNG image\n"
    "  import IN OUT.grl    make a 400 x 400 picture file from an image (PNG, JPEG,\n"
    "                       BMP, ...), scaled to cover and cut to its centre;\n"
    "                       an existing OUT is never overwritten\n"
    "  --help               show this text\n"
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

QString FromNative(const std::string& name) {
    return QString::fromLocal8Bit(name);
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
    if (!image.save(FromNative(png), "PNG")) {
        return Failed(err, png, "cannot write the PNG image");
    }
    return kExitOk;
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
    QImageReader reader(FromNative(file));
    reader.setAutoTransform(true);
    QImage image = reader.read();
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
    QFile out(FromNative(target));
    if (out.exists()) {
        return Failed(err, target, "already exists, not overwritten");
    }
    std::string message;
    const QImage image = ReadAnyImage(source, message);
    if (image.isNull()) {
        return Failed(err, source, message);
    }
    const QByteArray bytes = EncodePicture(CoverSquare(image));
    // NewOnly refuses a file that appeared since the check above.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return Failed(err, target, out.errorString().toStdString());
    }
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        const std::string error = out.errorString().toStdString();
        out.close();
        out.remove();
        return Failed(err, target, error);
    }
    return kExitOk;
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
    return Usage(err, "unknown command '" + command + "'");
}

}  // namespace grl
