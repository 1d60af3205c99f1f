#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "platform/widgets/Backend.h"
#include "platform/widgets/qt/Widget.h"

namespace platform::backend {

Widget* MakeImage(TImage& image) {
    return new ImageWidget(image, QtOf(image.Parent()));
}

ImageWidget::ImageWidget(TImage& image, QWidget* parent) : Widget(image, parent), image_(image) {
    // The bitmap covers what it draws; nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImageWidget::paintEvent(QPaintEvent* event) {
    const TBitmap& picture = image_.Picture();
    if (picture.Empty()) {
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
