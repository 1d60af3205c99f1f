/*
 * Makes a panel's toolkit widget and paints it: the panel's colour fills it, then each bevel
 * edge's rectangle is filled with the palette's light or dark colour.
 */
#include <QPainter>
#include <QPalette>

#include "platform/widgets/Backend.h"
#include "platform/widgets/qt/Widget.h"

namespace platform::backend {

Widget* MakePanel(TPanel& panel) {
    return new PanelWidget(panel, QtOf(panel.Parent()));
}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(panel_.Color()));
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    for (const TPanel::Edge& edge : panel_.BevelEdges()) {
        const TRect& r = edge.Rect;
        painter.fillRect(r.Left, r.Top, r.Width(), r.Height(), edge.Light ? light : shadow);
    }
}

}  // namespace platform::backend
