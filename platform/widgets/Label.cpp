#include "platform/widgets/Label.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/widgets/Application.h"

namespace platform {

namespace {

constexpr int kHintShowTime = 2500;  // ms

}  // namespace

TLabel::TLabel(QWidget* parent, int left, int top) : QWidget(parent) {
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

void TLabel::SetHint(const std::string& hint) {
    setToolTip(QString::fromStdString(hint));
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
    switch (event->type()) {
        case QEvent::Show:
            // Sent before the window first appears, so the size is right at the first paint.
            if (!shown_) {
                shown_ = true;
                UseFontSubstitutes();
                AdjustSize();
            }
            break;
        case QEvent::ToolTip:
            if (!toolTip().isEmpty()) {
                const auto* help = static_cast<QHelpEvent*>(event);
                QToolTip::showText(help->globalPos(), toolTip(), this, rect(), kHintShowTime);
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::event(event);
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

void TLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        clickArmed_ = true;
    }
}

void TLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        clickArmed_ = false;
    }
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const bool click = clickArmed_ && rect().contains(event->position().toPoint());
    clickArmed_ = false;
    if (click && OnClick && Application != nullptr) {
        Application->Run(OnClick);
    }
}

}  // namespace platform
