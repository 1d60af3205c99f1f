#include "platform/widgets/Panel.h"

#include <QPainter>
#include <QPalette>

namespace platform {

TPanel::TPanel(QWidget* parent, int left, int top, int width, int height) : QWidget(parent) {
    setGeometry(left, top, width, height);
}

TPanel::~TPanel() = default;

void TPanel::SetColor(TColor color) {
    // The colour lives in the palette, so the controls on the panel inherit it.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(color));
    setPalette(palette);
    update();
}

TColor TPanel::Color() const {
    return palette().color(QPalette::Window).rgb();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (BevelOuter == TBevelCut::None) {
        return;
    }
    // Lowered: shadow along the top and left, light along the bottom and right;
    // the light edges take the two corners they share with the shadow.
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QColor topLeft = BevelOuter == TBevelCut::Lowered ? shadow : light;
    const QColor bottomRight = BevelOuter == TBevelCut::Lowered ? light : shadow;
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.fillRect(0, 0, right, 1, topLeft);
    painter.fillRect(0, 0, 1, bottom, topLeft);
    painter.fillRect(right, 0, 1, height(), bottomRight);
    painter.fillRect(0, bottom, width(), 1, bottomRight);
}

}  // namespace platform
