#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "platform/widgets/Resources.h"
#include "platform/widgets/qt/Widget.h"

namespace platform {

namespace {

backend::ImageWidget* ImageOf(const TImage* image) {
    return static_cast<backend::ImageWidget*>(backend::QtOf(image));
}

}  // namespace

TImage::TImage(TControl* parent, int left, int top, int width, int height)
    : TControl(parent), canvas_(picture_, [this] { Changed(); }) {
    auto* widget = new backend::ImageWidget(*this, backend::QtOf(parent));
    Attach(widget);
    widget->setGeometry(left, top, width, height);
}

void TImage::SetPicture(TBitmap picture) {
    picture_ = std::move(picture);
    if (AutoSize) {
        backend::QtOf(this)->resize(picture_.Width(), picture_.Height());
    }
    backend::QtOf(this)->update();
}

void TImage::SetStoredPicture(const std::string& resourcePath) {
    ImageOf(this)->storedPicture = resourcePath;
}

void TImage::Changed() {
    ImageOf(this)->RequestRepaint();
}

}  // namespace platform

namespace platform::backend {

ImageWidget::ImageWidget(TImage& image, QWidget* parent)
    : ControlWidget(image, parent), image_(image) {
    // The bitmap covers what it draws; nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool ImageWidget::event(QEvent* event) {
    if (event->type() == QEvent::Show && !storedPicture.empty()) {
        TControl::Fire(
            [this] { image_.SetPicture(ResourceBitmap(std::exchange(storedPicture, {}))); });
    }
    return ControlWidget::event(event);
}

void ImageWidget::RequestRepaint() {
    // A move draws six times into a tile; one repaint request is enough.
    if (!repaintRequested_) {
        repaintRequested_ = true;
        update();
    }
}

void ImageWidget::paintEvent(QPaintEvent* event) {
    repaintRequested_ = false;
    const TBitmap& picture = image_.Picture();
    if (picture.Empty() || !VisibleSetting()) {
        return;
    }
    // The pixels are already in the screen's 32-bit layout: wrap them, copy nothing.
    const QImage view(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(),
                      picture.Height(), picture.Width() * static_cast<int>(sizeof(TColor)),
                      QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(event->rect(), view, event->rect());
}

}  // namespace platform::backend
