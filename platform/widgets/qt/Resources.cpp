/*
 * Loads a picture file into a TBitmap. Files named .bmp go through the shared BMP decoder, and any
 * other format goes through Qt's readers, converted to 32-bit RGB and copied row by row.
 */
#include "platform/widgets/Resources.h"

#include <QFile>
#include <QImage>
#include <cstring>
#include <span>

#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"

namespace platform {

namespace {

TBitmap FromImage(const QImage& decoded) {
    const QImage image = decoded.convertToFormat(QImage::Format_RGB32);
    TBitmap bitmap(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(bitmap.ScanLine(y), image.constScanLine(y),
                    static_cast<std::size_t>(image.width()) * sizeof(TColor));
    }
    return bitmap;
}

}  // namespace

TBitmap ResourceBitmap(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        // The exception carries the path; an unreadable non-BMP file raises EInvalidGraphic
        // instead.
        throw EFOpenError(path);
    }
    const QByteArray bytes = file.readAll();
    // The suffix check is case-sensitive, so a file ending in .BMP is decoded by Qt.
    if (path.ends_with(".bmp")) {
        // Our own reader, the same that reads the pictures.
        return DecodeBmp(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size())));
    }
    const QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    return FromImage(image);
}

}  // namespace platform
