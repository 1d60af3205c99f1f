#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <optional>

#include "platform/widgets/Application.h"
#include "platform/widgets/Backend.h"
#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/Widget.h"

namespace platform::backend {

namespace {

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button) {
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
        bits |= buttons.testFlag(name.qt) ? MouseBit(name.button) : 0u;
    }
    return bits;
}

void Send(Widget& widget, QMouseEvent* event, MouseEvent::Kind kind) {
    const auto button = ButtonOf(event->button());
    if (!button) {
        return;
    }
    const QPoint client = widget.mapTo(widget.window(), event->position().toPoint());
    Deliver(widget.Control(), {kind, *button, {client.x(), client.y()}, Bits(event->buttons())});
}

}  // namespace

void Destroy(TControl& control) {
    delete QtOf(&control);
}

void Place(TControl& control) {
    const TRect bounds = control.BoundsRect();
    QtOf(&control)->setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void ShowChild(TControl& control, bool shown) {
    QtOf(&control)->setVisible(shown);
}

void Enable(TControl& control, bool enabled) {
    QtOf(&control)->setEnabled(enabled);
}

void Raise(TControl& control) {
    QtOf(&control)->raise();
}

void FontChanged(TControl& control) {
    ApplyFont(*QtOf(&control), control.Font());
}

void HintChanged(TControl& control) {
    QtOf(&control)->setToolTip(QString::fromStdString(control.Hint()));
}

void CursorChanged(TControl& control) {
    if (control.Cursor() == TCursor::HandPoint) {
        QtOf(&control)->setCursor(Qt::PointingHandCursor);
    } else {
        QtOf(&control)->unsetCursor();
    }
}

void Invalidate(TControl& control) {
    QtOf(&control)->RequestRepaint();
}

TPoint TextSize(const TControl& control, const std::string& text) {
    UseFontSubstitutes();
    const QFontMetrics metrics(QtOf(&control)->font());
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

TColor FaceColor() {
    return QApplication::palette().color(QPalette::Window).rgb();
}

void Capture(TForm&, bool) {
    // The toolkit keeps the mouse on the widget pressed until every button is up.
}

unsigned ButtonsDown() {
    return Bits(QGuiApplication::mouseButtons());
}

void Widget::RequestRepaint() {
    // A move draws six times into a tile; one repaint request is enough.
    if (!repaintRequested_) {
        repaintRequested_ = true;
        update();
    }
}

bool Widget::event(QEvent* event) {
    if (event->type() == QEvent::Paint) {
        repaintRequested_ = false;
    }
    return QWidget::event(event);
}

bool ControlWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), toolTip(), this, rect(), TApplication::HintHidePause);
        return true;
    }
    return Widget::event(event);
}

void ControlWidget::mousePressEvent(QMouseEvent* event) {
    Send(*this, event, MouseEvent::Kind::Press);
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    Send(*this, event, MouseEvent::Kind::DoublePress);
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    Send(*this, event, MouseEvent::Kind::Release);
}

void ControlWidget::contextMenuEvent(QContextMenuEvent* event) {
    ContextMenu(Control().Form(), &Control(), {event->globalPos().x(), event->globalPos().y()});
}

}  // namespace platform::backend
