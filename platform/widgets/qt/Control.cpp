/*
 * Connects a Qt widget's mouse, pointer, timer and hint events to the layer. Presses, double
 * presses and releases are mapped to the layer's buttons and sent through Deliver, each with its
 * point and the bits of every button still down. Moves and leaves go to PointerMoved and
 * PointerLeft. The remaining functions apply placement, enabling and the pointer's shape to the
 * widget QtOf gives for a form.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <optional>

#include "platform/widgets/Application.h"
#include "platform/widgets/Backend.h"
#include "platform/widgets/qt/Widget.h"

namespace platform::backend {

namespace {

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button) {
    // Looks the Qt button up in kButtonNames; a button not listed there gives none.
    for (const ButtonName& name : kButtonNames) {
        if (name.qt == button) {
            return name.button;
        }
    }
    return std::nullopt;
}

unsigned Bits(Qt::MouseButtons buttons) {
    unsigned bits = 0;
    for (const ButtonName& name : kButtonNames) {
        // Each listed button held down adds its layer bit; Qt buttons missing from kButtonNames
        // add nothing.
        bits |= buttons.testFlag(name.qt) ? MouseBit(name.button) : 0u;
    }
    return bits;
}

void Send(TForm& form, QMouseEvent* event, MouseEvent::Kind kind) {
    const auto button = ButtonOf(event->button());
    // An event whose button has no layer equivalent is dropped without delivery.
    if (!button) {
        return;
    }
    Deliver(form,
            {kind, *button, QtOf(form)->GamePoint(event->position()), Bits(event->buttons())});
}

}  // namespace

void DestroyWindow(TForm& form) {
    delete QtOf(form);
}

void PlaceWindow(TForm& form) {
    const TRect bounds = form.BoundsRect();
    // setGeometry takes a width and a height, so the rectangle's right and bottom are turned into
    // its size.
    QtOf(form)->setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void EnableWindow(TForm& form, bool enabled) {
    QtOf(form)->setEnabled(enabled);
}

void SetPointer(TForm& form, TCursor cursor) {
    // Only HandPoint maps to a Qt shape; any other cursor returns the widget to its default.
    if (cursor == TCursor::HandPoint) {
        QtOf(form)->setCursor(Qt::PointingHandCursor);
    } else {
        QtOf(form)->unsetCursor();
    }
}

void Capture(TForm&, bool) {
    // The toolkit keeps the mouse on the widget pressed until every button is up.
}

unsigned ButtonsDown() {
    return Bits(QGuiApplication::mouseButtons());
}

void Widget::mousePressEvent(QMouseEvent* event) {
    Send(form_, event, MouseEvent::Kind::Press);
}

void Widget::mouseDoubleClickEvent(QMouseEvent* event) {
    Send(form_, event, MouseEvent::Kind::DoublePress);
}

void Widget::mouseReleaseEvent(QMouseEvent* event) {
    Send(form_, event, MouseEvent::Kind::Release);
}

void Widget::mouseMoveEvent(QMouseEvent* event) {
    // The screen position is rounded to whole pixels and sent along with the point.
    const QPoint screen = event->globalPosition().toPoint();
    PointerMoved(form_, GamePoint(event->position()), {screen.x(), screen.y()});
}

void Widget::leaveEvent(QEvent* event) {
    PointerLeft(form_);
    QWidget::leaveEvent(event);
}

std::shared_ptr<void> StartTimer(int milliseconds, std::function<void()> elapsed) {
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    // The timer is the connection's context object, so the connection goes when the timer is
    // deleted.
    QObject::connect(timer, &QTimer::timeout, timer, std::move(elapsed));
    timer->start(milliseconds);
    // Released from its own timeout too: the timer goes once that is over.
    return std::shared_ptr<void>(timer, [](void* pointer) {
        auto* released = static_cast<QTimer*>(pointer);
        // Stopping first keeps a pending timeout from firing. deleteLater leaves the deletion to
        // the event loop, so releasing inside the timeout's own call does not delete the running
        // timer.
        released->stop();
        released->deleteLater();
    });
}

void ShowHint(TForm& form, const std::string& text, TPoint screen) {
    // The toolkit puts a hint 2 pixels right of and 16 below the point it is given.
    QToolTip::showText(QPoint(screen.X - 2, screen.Y - 16), QString::fromStdString(text),
                       QtOf(form));
}

void HideHint() {
    QToolTip::hideText();
}

}  // namespace platform::backend
