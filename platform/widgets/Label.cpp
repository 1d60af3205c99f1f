#include "platform/widgets/Label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace platform {

TLabel::TLabel(QWidget* parent, int left, int top) : TControl(parent) {
    move(left, top);
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    AdjustSize();
    update();
}

void TLabel::SetFont(const TFont& font) {
    font_ = font;
    setFont(ToQFont(font));
    AdjustSize();
    update();
}

void TLabel::AdjustSize() {
    // Measuring loads fonts, which a window that is not shown yet does not
    // need: the label takes its size when it is first shown.
    if (!shown_) {
        return;
    }
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(QString::fromStdString(caption_)), metrics.height());
}

bool TLabel::event(QEvent* event) {
    // Sent before the window first appears, so the size is right at the first paint.
    if (event->type() == QEvent::Show && !shown_) {
        shown_ = true;
        UseFontSubstitutes();
        AdjustSize();
    }
    return TControl::event(event);
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QWidget* parent = parentWidget();
    painter.fillRect(rect(),
                     (parent != nullptr ? parent : this)->palette().color(QPalette::Window));
    painter.setPen(
        QColor::fromRgb(font_.Color.value_or(palette().color(QPalette::WindowText).rgb())));
    const QFontMetrics metrics(font());
    painter.drawText(QPoint(0, metrics.ascent()), QString::fromStdString(caption_));
}

}  // namespace platform
