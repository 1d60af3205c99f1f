/*
 * Qt's side of the image codec. Input bytes are wrapped in a read-only QBuffer without being
 * copied and read by QImageReader, and the resulting QImage is copied row by row into a TBitmap of
 * 0xAARRGGBB pixels. In the other direction, a bitmap is viewed in place as a QImage so it can be
 * scaled or saved as PNG. A decode runs under a TDamageWatch, which installs a process-wide
 * message handler for the read and refuses the image if libjpeg reported damage. The handler
 * reaches the watch through two file-level pointers that the watch sets and clears.
 */
#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>

#include "platform/core/Errors.h"
#include "tools/grl/ImageCodec.h"

namespace grl {

namespace {

// True when every pixel's top byte, its alpha, is 0xff; an image with no pixels counts as opaque.
bool Opaque(const platform::TBitmap& image) {
    for (int y = 0; y < image.Height(); ++y) {
        const platform::TColor* row = image.ScanLine(y);
        if (!std::all_of(row, row + image.Width(),
                         [](platform::TColor pixel) { return pixel >> 24 == 0xff; })) {
            return false;
        }
    }
    return true;
}

// The bitmap's 0xAARRGGBB rows are exactly Qt's ARGB32 layout, and RGB32's where opaque.
QImage View(const platform::TBitmap& image) {
    // The QImage borrows the bitmap's pixels, so it must not outlive `image`. Each row is exactly
    // Width() * 4 bytes. An opaque bitmap is given as RGB32, so Qt treats it as having no alpha
    // channel.
    return QImage(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(),
                  image.Width() * 4, Opaque(image) ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

platform::TBitmap ToBitmap(const QImage& decoded) {
    // Both formats hold one 32-bit word per pixel, laid out like TColor, so each row copies
    // straight across; an image without alpha comes out with alpha 0xff.
    const QImage image = decoded.convertToFormat(decoded.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                           : QImage::Format_RGB32);
    platform::TBitmap bitmap = platform::TBitmap::ForOverwrite(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const platform::TColor*>(image.constScanLine(y));
        std::copy(row, row + image.width(), bitmap.ScanLine(y));
    }
    return bitmap;
}

// libjpeg says in a warning, not an error, that data is missing or damaged, and Qt only logs
// it, under this category, handing back an image with the missing part grey. Such a warning is
// caught here and refuses the image; stray bytes between two markers cost no pixel and pass.
constexpr const char* kJpegCategory = "qt.gui.imageio.jpeg";
// The handler that was installed before the watch; it receives every message the watch does not
// catch.
QtMessageHandler passOn = nullptr;
QString* damage = nullptr;  // the first warning of the decode running, if any

// Keeps the first JPEG warning and swallows it. Anything else, including warnings of other
// categories and any message while no watch is active, goes to the previous handler; if that
// handler is null, nothing is passed on.
void CatchDamage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (damage != nullptr && type == QtWarningMsg && context.category != nullptr &&
        std::strcmp(context.category, kJpegCategory) == 0 &&
        !message.contains(QLatin1String("extraneous bytes"))) {
        if (damage->isEmpty()) {
            *damage = message;
        }
        return;
    }
    if (passOn != nullptr) {
        passOn(type, context, message);
    }
}

// Catches the decoder's damage warnings for as long as it lives.
class TDamageWatch {
public:
    // damage is set before the handler is installed, so the handler never sees a null target while
    // it is installed.
    TDamageWatch() {
        damage = &found_;
        passOn = qInstallMessageHandler(CatchDamage);
    }
    // The old handler is restored before damage is cleared, so nothing writes to found_ once the
    // watch is gone.
    ~TDamageWatch() {
        qInstallMessageHandler(passOn);
        damage = nullptr;
    }
    // A copy's destructor would restore the handler and clear damage while the original still
    // relied on them.
    TDamageWatch(const TDamageWatch&) = delete;
    TDamageWatch& operator=(const TDamageWatch&) = delete;

    const QString& Found() const { return found_; }

private:
    QString found_;
};

// The array points at the caller's bytes without copying them, so it and any buffer over it must
// not outlive the span.
QByteArray Unowned(std::span<const std::uint8_t> bytes) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(bytes.size()));
}

}  // namespace

// QImageReader::size reads only what the format needs for the dimensions; an unknown format, or
// one that cannot tell its size, gives an invalid size and so 0 x 0.
platform::TImageSize HeaderSize(std::span<const std::uint8_t> bytes) {
    QByteArray data = Unowned(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    if (!size.isValid()) {
        return {};
    }
    return {static_cast<std::uint64_t>(size.width()), static_cast<std::uint64_t>(size.height())};
}

platform::TBitmap DecodeImage(std::span<const std::uint8_t> bytes, int reduceTo,
                              std::uint64_t maxBytes) {
    QByteArray data = Unowned(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Reduces only where the handler can scale while decoding. KeepAspectRatioByExpanding makes
    // the shorter side exactly reduceTo: 4000 x 3000 with reduceTo 1000 is read as 1333 x 1000.
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize) &&
        std::min(size.width(), size.height()) > reduceTo) {
        reader.setScaledSize(size.scaled(reduceTo, reduceTo, Qt::KeepAspectRatioByExpanding));
    }
    // Qt takes the limit in megabytes, so 268435456 bytes >> 20 gives 256. The setting is static
    // and stays in force for every later reader.
    QImageReader::setAllocationLimit(static_cast<int>(maxBytes >> 20));
    // The watch must be alive during read(), where libjpeg issues its warnings.
    const TDamageWatch watch;
    const QImage image = reader.read();
    if (image.isNull()) {
        throw platform::Exception(reader.errorString().toStdString());
    }
    // A non-null image may still have grey patches where data was damaged, so a caught warning
    // refuses it as well.
    if (!watch.Found().isEmpty()) {
        throw platform::Exception(watch.Found().toStdString());
    }
    return ToBitmap(image);
}

// scaled() returns a new QImage, which ToBitmap copies while the borrowed view is still valid.
platform::TBitmap ScaleSmoothly(const platform::TBitmap& image, int width, int height) {
    return ToBitmap(
        View(image).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::vector<std::uint8_t> EncodePng(const platform::TBitmap& picture) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // The view is a temporary of this expression, so the bitmap's pixels stay valid until save()
    // returns.
    if (!View(picture).save(&buffer, "PNG")) {
        throw platform::Exception("the PNG encoder failed");
    }
    return {encoded.begin(), encoded.end()};
}

}  // namespace grl
