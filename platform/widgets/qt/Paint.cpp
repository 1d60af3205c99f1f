// A window shows the pixels the layer composed for it at the screen's scale; lines of text are
// the one thing the toolkit draws for the layer.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "platform/widgets/Backend.h"
#include "platform/widgets/qt/Widget.h"

namespace platform::backend {

namespace {

// The pixels are already in the screen's 32-bit layout: wrap them, copy nothing.
QImage View(const TBitmap& pixels) {
    return {reinterpret_cast<const uchar*>(pixels.Bits()), pixels.Width(), pixels.Height(),
            pixels.Width() * static_cast<int>(sizeof(TColor)), QImage::Format_RGB32};
}

// Where the Windows fonts the layouts name are missing, the layer's free look-alikes take their
// place, the same ones whatever else is installed. Done on first use, not at start-up: nothing
// shown at start-up needs these fonts.
void UseFontSubstitutes() {
    static const bool done = [] {
        for (const TFontSubstitute& substitute : kFontSubstitutes) {
            QFont::insertSubstitution(QString::fromLatin1(substitute.Name),
                                      QString::fromLatin1(substitute.Substitute));
        }
        return true;
    }();
    (void)done;
}

}  // namespace

QFont QtFont(const TextFont& font) {
    UseFontSubstitutes();
    QFont result(QString::fromStdString(font.Name.empty() ? font.Substitute : font.Name));
    result.setPixelSize(font.Height);
    return result;
}

TScale Widget::Scale() const {
    return {static_cast<int>(std::lround(devicePixelRatioF() * kUnscaledDpi))};
}

TPoint Widget::GamePoint(QPointF client) const {
    const qreal ratio = devicePixelRatioF();
    return Scale().Down(TPoint{static_cast<int>(std::floor(client.x() * ratio)),
                               static_cast<int>(std::floor(client.y() * ratio))});
}

void Widget::paintEvent(QPaintEvent*) {
    const QImage view = View(Pixels(form_, Scale()));
    QPainter painter(this);
    // In the screen's pixels, one for one.
    const qreal ratio = devicePixelRatioF();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QPoint(0, 0), view);
    // Qt rounds a fractional window up (439 at 150 % is 659 rows, where the game's pixels end at
    // 658): the pixels whose centres fall past the last game pixel show that pixel.
    const int width = view.width();
    const int height = view.height();
    const int extra = 2;
    painter.drawImage(QRect(width, 0, extra, height), view, QRect(width - 1, 0, 1, height));
    painter.drawImage(QRect(0, height, width + extra, extra), view, QRect(0, height - 1, width, 1));
    painter.drawImage(QRect(width, height, extra, extra), view, QRect(width - 1, height - 1, 1, 1));
}

void Repaint(TForm& form, TRect area) {
    // A pixel wider all round: at a fractional scale the screen's pixels along the edge belong
    // to the game pixels either side.
    QtOf(form)->update(area.Left - 1, area.Top - 1, area.Width() + 2, area.Height() + 2);
}

TPoint MeasureText(const TextFont& font, const std::string& text) {
    const QFontMetrics metrics(QtFont(font));
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

void DrawText(TBitmap& pixels, TRect clip, TPoint origin, const TextFont& font, TColor color,
              const std::string& text) {
    QImage target(reinterpret_cast<uchar*>(pixels.ScanLine(0)), pixels.Width(), pixels.Height(),
                  pixels.Width() * static_cast<int>(sizeof(TColor)), QImage::Format_RGB32);
    QPainter painter(&target);
    painter.setClipRect(clip.Left, clip.Top, clip.Width(), clip.Height());
    const QFont qtFont = QtFont(font);
    painter.setFont(qtFont);
    painter.setPen(QColor::fromRgb(color));
    painter.drawText(QPoint(origin.X, origin.Y + QFontMetrics(qtFont).ascent()),
                     QString::fromStdString(text));
}

SystemColors Colors() {
    const QPalette palette = QApplication::palette();
    return {palette.color(QPalette::Window).rgb(), palette.color(QPalette::WindowText).rgb(),
            palette.color(QPalette::Dark).rgb(), palette.color(QPalette::Light).rgb()};
}

}  // namespace platform::backend
