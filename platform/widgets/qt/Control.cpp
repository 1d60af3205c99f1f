#include <QApplication>
#include <QCursor>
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

void Send(TForm& form, QMouseEvent* event, MouseEvent::Kind kind) {
    const auto button = ButtonOf(event->button());
    if (!button) {
        return;
    }
    const QPoint client = event->position().toPoint();
    Deliver(form, {kind, *button, {client.x(), client.y()}, Bits(event->buttons())});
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

void Restack(TControl& control) {
    for (const auto& sibling : control.Parent()->Controls()) {
        QtOf(sibling.get())->raise();
    }
}

void FontChanged(TControl& control) {
    ApplyFont(*QtOf(&control), control.Font());
}

void HintChanged(TControl&) {
    // Read when the pointer rests on the control.
}

void CursorChanged(TControl& control) {
    FormWidget* window = FormOf(control.Form());
    window->FollowPointer(window->mapFromGlobal(QCursor::pos()));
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

Widget::Widget(TControl& control, QWidget* parent) : QWidget(parent), control_(control) {
    setAttribute(Qt::WA_TransparentForMouseEvents, parent != nullptr);
}

void FormWidget::FollowPointer(QPoint client) {
    const TControl* under = form_.ControlAt({client.x(), client.y()});
    if (under != nullptr && under->Cursor() == TCursor::HandPoint) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

bool FormWidget::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return Widget::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const TControl* under = form_.ControlAt({help->pos().x(), help->pos().y()});
    if (under == nullptr || under->Hint().empty()) {
        QToolTip::hideText();
        return true;
    }
    const TRect area = under->ClientArea();
    QToolTip::showText(help->globalPos(), QString::fromStdString(under->Hint()), this,
                       {area.Left, area.Top, area.Width(), area.Height()},
                       TApplication::HintHidePause);
    return true;
}

void FormWidget::mousePressEvent(QMouseEvent* event) {
    Send(form_, event, MouseEvent::Kind::Press);
}

void FormWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    Send(form_, event, MouseEvent::Kind::DoublePress);
}

void FormWidget::mouseReleaseEvent(QMouseEvent* event) {
    Send(form_, event, MouseEvent::Kind::Release);
}

void FormWidget::mouseMoveEvent(QMouseEvent* event) {
    FollowPointer(event->position().toPoint());
}

}  // namespace platform::backend
