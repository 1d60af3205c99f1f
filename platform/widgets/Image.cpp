#include "platform/widgets/Image.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "platform/widgets/Resources.h"

namespace platform {

TImage::TImage(QWidget* parent, int left, int top, int width, int height)
    : TControl(parent), canvas_(picture_, [this] { Changed(); }) {
    setGeometry(left, top, width, height);
    // The bitmap covers what it draws; nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TImage::~TImage() = default;

TCanvas& TImage::Canvas() {
    if (picture_.Empty()) {
        picture_ = TBitmap(width(), height());
    }
    return canvas_;
}

void TImage::SetPicture(TBitmap picture) {
    picture_ = std::move(picture);
    if (AutoSize) {
        resize(picture_.Width(), picture_.Height());
    }
    update();
}

bool TImage::event(QEvent* event) {
    if (event->type() == QEvent::Show && !storedPicture_.empty()) {
        Fire([this] { SetPicture(ResourceBitmap(std::exchange(storedPicture_, {}))); });
    }
    return TControl::event(event);
}

void TImage::Changed() {
    // A move draws six times into a tile; one repaint request is enough.
    if (!repaintRequested_) {
        repaintRequested_ = true;
        update();
    }
}

void TImage::paintEvent(QPaintEvent* event) {
    repaintRequested_ = false;
    if (picture_.Empty() || !Visible()) {
        return;
    }
    // The pixels are already in the screen's 32-bit layout: wrap them, copy nothing.
    const QImage view(reinterpret_cast<const uchar*>(picture_.Bits()), picture_.Width(),
                      picture_.Height(), picture_.Width() * static_cast<int>(sizeof(TColor)),
                      QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(event->rect(), view, event->rect());
}

}  // namespace platform
