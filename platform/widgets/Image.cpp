#include "platform/widgets/Image.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "platform/widgets/Application.h"
#include "platform/widgets/Menu.h"
#include "platform/widgets/Resources.h"

namespace platform {

namespace {

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return TMouseButton::Left;
        case Qt::RightButton:
            return TMouseButton::Right;
        case Qt::MiddleButton:
            return TMouseButton::Middle;
        default:
            return std::nullopt;
    }
}

}  // namespace

TImage::TImage(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent), canvas_(picture_, [this] { Changed(); }) {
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

void TImage::SetVisible(bool visible) {
    visible_ = visible;
    if (buttonsDown_ > 0) {
        update();
        if (visible) {
            show();
        }
        return;
    }
    setVisible(visible);
}

void TImage::SetHint(const std::string& hint) {
    setToolTip(QString::fromStdString(hint));
}

bool TImage::event(QEvent* event) {
    if (event->type() == QEvent::Show && !storedPicture_.empty()) {
        Fire([this] { SetPicture(ResourceBitmap(std::exchange(storedPicture_, {}))); });
    }
    return QWidget::event(event);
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
    if (picture_.Empty() || !visible_) {
        return;
    }
    // The pixels are already in the screen's 32-bit layout: wrap them, copy nothing.
    const QImage view(reinterpret_cast<const uchar*>(picture_.Bits()), picture_.Width(),
                      picture_.Height(), picture_.Width() * static_cast<int>(sizeof(TColor)),
                      QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(event->rect(), view, event->rect());
}

void TImage::Fire(const std::function<void()>& handler) {
    if (handler && Application != nullptr) {
        Application->Run(handler);
    }
}

void TImage::Pressed(QMouseEvent* event, bool doubleClick) {
    const auto button = ButtonOf(event->button());
    if (!button) {
        return;
    }
    ++buttonsDown_;
    if (*button == TMouseButton::Left) {
        clickArmed_ = !doubleClick;
    }
    if (OnMouseDown) {
        Fire([this, button] { OnMouseDown(*button); });
    }
}

void TImage::mousePressEvent(QMouseEvent* event) {
    Pressed(event, false);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    Pressed(event, true);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const auto button = ButtonOf(event->button());
    if (!button) {
        return;
    }
    if (*button == TMouseButton::Left) {
        const bool click = clickArmed_ && rect().contains(event->position().toPoint());
        clickArmed_ = false;
        if (click) {
            Fire(OnClick);
        }
    }
    if (OnMouseUp) {
        Fire([this, button] { OnMouseUp(*button); });
    }
    buttonsDown_ = std::max(buttonsDown_ - 1, 0);
    if (buttonsDown_ == 0 && !visible_) {
        hide();
    }
}

void TImage::contextMenuEvent(QContextMenuEvent* event) {
    if (PopupMenu == nullptr) {
        event->ignore();
        return;
    }
    PopupMenu->Popup(event->globalPos());
}

}  // namespace platform
