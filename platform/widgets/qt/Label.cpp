/*
 * Makes a label's toolkit widget under its parent's widget and, on each paint event, fills it with
 * the label's background or the face colour before drawing the caption.
 */
#include <QFontMetrics>
#include <QPainter>

#include "platform/widgets/Backend.h"
#include "platform/widgets/qt/Widget.h"

namespace platform::backend {

Widget* MakeLabel(TLabel& label) {
    return new LabelWidget(label, QtOf(label.Parent()));
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(label_.Background().value_or(FaceColor())));
    painter.setPen(
        QColor::fromRgb(label_.Font().Color.value_or(palette().color(QPalette::WindowText).rgb())));
    const QFontMetrics metrics(font());
    // The baseline sits one ascent down, so the caption starts at the widget's top left.
    painter.drawText(QPoint(0, metrics.ascent()), QString::fromStdString(label_.Caption()));
}

}  // namespace platform::backend
