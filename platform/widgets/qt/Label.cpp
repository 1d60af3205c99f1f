#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/Widget.h"

namespace platform {

TLabel::TLabel(TControl* parent, int left, int top) : TControl(parent) {
    auto* widget = new backend::LabelWidget(*this, backend::QtOf(parent));
    Attach(widget);
    widget->move(left, top);
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    auto* widget = static_cast<backend::LabelWidget*>(backend::QtOf(this));
    widget->AdjustSize();
    widget->update();
}

}  // namespace platform

namespace platform::backend {

LabelWidget::LabelWidget(TLabel& label, QWidget* parent)
    : ControlWidget(label, parent), label_(label) {}

void LabelWidget::AdjustSize() {
    // Measuring loads fonts, which a window that is not shown yet does not
    // need: the label takes its size when it is first shown.
    if (!shown_) {
        return;
    }
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(QString::fromStdString(label_.Caption())), metrics.height());
}

bool LabelWidget::event(QEvent* event) {
    // Sent before the window first appears, so the size is right at the first paint.
    if (event->type() == QEvent::Show && !shown_) {
        shown_ = true;
        UseFontSubstitutes();
        AdjustSize();
    } else if (event->type() == QEvent::FontChange) {
        AdjustSize();
        update();
    }
    return ControlWidget::event(event);
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QWidget* parent = parentWidget();
    painter.fillRect(rect(),
                     (parent != nullptr ? parent : this)->palette().color(QPalette::Window));
    painter.setPen(
        QColor::fromRgb(label_.Font().Color.value_or(palette().color(QPalette::WindowText).rgb())));
    const QFontMetrics metrics(font());
    painter.drawText(QPoint(0, metrics.ascent()), QString::fromStdString(label_.Caption()));
}

}  // namespace platform::backend
