#include "platform/widgets/Control.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <optional>

#include "platform/widgets/Application.h"
#include "platform/widgets/Menu.h"

namespace platform {

namespace {

constexpr int kHintShowTime = 2500;  // ms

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

TControl::TControl(QWidget* parent) : QWidget(parent) {}

TControl::~TControl() = default;

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    // A button that is up everywhere had its release taken by a popup or another window.
    buttonsDown_ &= QGuiApplication::mouseButtons();
    if (buttonsDown_ != Qt::NoButton) {
        update();
        if (visible) {
            show();
        }
        return;
    }
    setVisible(visible);
}

void TControl::SetHint(const std::string& hint) {
    setToolTip(QString::fromStdString(hint));
}

void TControl::Fire(const std::function<void()>& handler) {
    if (handler && Application != nullptr) {
        Application->Run(handler);
    }
}

bool TControl::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), toolTip(), this, rect(), kHintShowTime);
        return true;
    }
    return QWidget::event(event);
}

void TControl::Pressed(QMouseEvent* event, bool doubleClick) {
    const auto button = ButtonOf(event->button());
    if (!button) {
        return;
    }
    // The buttons held with this press tell which earlier presses never got
    // their release here.
    buttonsDown_ = (buttonsDown_ & event->buttons()) | event->button();
    if (*button == TMouseButton::Left) {
        clickArmed_ = !doubleClick;
    }
    if (OnMouseDown) {
        Fire([this, button] { OnMouseDown(*button); });
    }
}

void TControl::mousePressEvent(QMouseEvent* event) {
    Pressed(event, false);
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event) {
    Pressed(event, true);
}

void TControl::mouseReleaseEvent(QMouseEvent* event) {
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
    buttonsDown_ &= event->buttons();
    if (buttonsDown_ == Qt::NoButton && !visible_) {
        hide();
    }
}

void TControl::contextMenuEvent(QContextMenuEvent* event) {
    if (PopupMenu == nullptr) {
        event->ignore();
        return;
    }
    PopupMenu->Popup(event->globalPos());
}

}  // namespace platform
