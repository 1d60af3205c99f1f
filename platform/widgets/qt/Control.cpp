#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <optional>

#include "platform/widgets/Application.h"
#include "platform/widgets/Menu.h"
#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/Widget.h"

namespace platform {

using backend::QtOf;

TControl::~TControl() {
    // Back to front the other way round, each control before the one it stands on.
    while (!controls_.empty()) {
        controls_.pop_back();
    }
    delete handle_;
}

int TControl::Left() const {
    return QtOf(this)->x();
}
int TControl::Top() const {
    return QtOf(this)->y();
}
int TControl::Width() const {
    return QtOf(this)->width();
}
int TControl::Height() const {
    return QtOf(this)->height();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    QWidget* widget = QtOf(this);
    if (widget->isWindow()) {
        widget->move(left, top);
        widget->resize(width, height);
    } else {
        widget->setGeometry(left, top, width, height);
    }
}

bool TControl::Visible() const {
    return QtOf(this)->VisibleSetting();
}
bool TControl::Showing() const {
    return QtOf(this)->isVisible();
}
void TControl::SetVisible(bool visible) {
    QtOf(this)->SetVisibleSetting(visible);
}
bool TControl::Enabled() const {
    return QtOf(this)->isEnabled();
}
void TControl::SetEnabled(bool enabled) {
    QtOf(this)->setEnabled(enabled);
}
void TControl::BringToFront() {
    QtOf(this)->raise();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    backend::ApplyFont(*QtOf(this), font);
}

std::string TControl::Hint() const {
    return QtOf(this)->toolTip().toStdString();
}
void TControl::SetHint(const std::string& hint) {
    QtOf(this)->setToolTip(QString::fromStdString(hint));
}

TCursor TControl::Cursor() const {
    return QtOf(this)->cursor().shape() == Qt::PointingHandCursor ? TCursor::HandPoint
                                                                  : TCursor::Default;
}
void TControl::SetCursor(TCursor cursor) {
    if (cursor == TCursor::HandPoint) {
        QtOf(this)->setCursor(Qt::PointingHandCursor);
    } else {
        QtOf(this)->unsetCursor();
    }
}

}  // namespace platform

namespace platform::backend {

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

bool Widget::VisibleSetting() const {
    return parentWidget() != nullptr ? isVisibleTo(parentWidget()) : isVisible();
}

void Widget::SetVisibleSetting(bool visible) {
    setVisible(visible);
}

void ControlWidget::SetVisibleSetting(bool visible) {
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

bool ControlWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), toolTip(), this, rect(), TApplication::HintHidePause);
        return true;
    }
    return Widget::event(event);
}

void ControlWidget::Pressed(QMouseEvent* event, bool doubleClick) {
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
    TControl& control = Control();
    if (control.OnMouseDown) {
        TControl::Fire([&control, button] { control.OnMouseDown(*button); });
    }
}

void ControlWidget::mousePressEvent(QMouseEvent* event) {
    Pressed(event, false);
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    Pressed(event, true);
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    const auto button = ButtonOf(event->button());
    if (!button) {
        return;
    }
    TControl& control = Control();
    if (*button == TMouseButton::Left) {
        const bool click = clickArmed_ && rect().contains(event->position().toPoint());
        clickArmed_ = false;
        if (click) {
            TControl::Fire(control.OnClick);
        }
    }
    if (control.OnMouseUp) {
        TControl::Fire([&control, button] { control.OnMouseUp(*button); });
    }
    buttonsDown_ &= event->buttons();
    if (buttonsDown_ == Qt::NoButton && !visible_) {
        hide();
    }
}

void ControlWidget::contextMenuEvent(QContextMenuEvent* event) {
    TPopupMenu* menu = Control().PopupMenu;
    if (menu == nullptr) {
        event->ignore();
        return;
    }
    menu->Popup(event->globalPos().x(), event->globalPos().y());
}

}  // namespace platform::backend
