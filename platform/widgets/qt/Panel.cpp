#include <QPainter>
#include <QPalette>

#include "platform/widgets/qt/Widget.h"

namespace platform {

TPanel::TPanel(TControl* parent, int left, int top, int width, int height) : TControl(parent) {
    auto* widget = new backend::PanelWidget(*this, backend::QtOf(parent));
    Attach(widget);
    widget->setGeometry(left, top, width, height);
}

TPanel::~TPanel() = default;

void TPanel::SetColor(TColor color) {
    // The colour lives in the palette, so the controls on the panel inherit it.
    QWidget* widget = backend::QtOf(this);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(color));
    widget->setPalette(palette);
    widget->update();
}

TColor TPanel::Color() const {
    return backend::QtOf(this)->palette().color(QPalette::Window).rgb();
}

}  // namespace platform

namespace platform::backend {

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const TBevelCut bevel = panel_.BevelOuter;
    if (bevel == TBevelCut::None) {
        return;
    }
    // Lowered: shadow along the top and left, light along the bottom and right;
    // the light edges take the two corners they share with the shadow.
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QColor topLeft = bevel == TBevelCut::Lowered ? shadow : light;
    const QColor bottomRight = bevel == TBevelCut::Lowered ? light : shadow;
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.fillRect(0, 0, right, 1, topLeft);
    painter.fillRect(0, 0, 1, bottom, topLeft);
    painter.fillRect(right, 0, 1, height(), bottomRight);
    painter.fillRect(0, bottom, width(), 1, bottomRight);
}

}  // namespace platform::backend
