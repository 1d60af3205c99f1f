#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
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
    const QPoint client = event->position().toPoint();
    const QPoint screen = event->globalPosition().toPoint();
    FollowPointer(client);
    PointerMoved(form_, {client.x(), client.y()}, {screen.x(), screen.y()});
}

void FormWidget::leaveEvent(QEvent* event) {
    PointerLeft(form_);
    Widget::leaveEvent(event);
}

std::shared_ptr<void> StartTimer(int milliseconds, std::function<void()> elapsed) {
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, std::move(elapsed));
    timer->start(milliseconds);
    // Released from its own timeout too: the timer goes once that is over.
    return std::shared_ptr<void>(timer, [](void* pointer) {
        auto* released = static_cast<QTimer*>(pointer);
        released->stop();
        released->deleteLater();
    });
}

void ShowHint(TForm& form, const std::string& text, TPoint screen) {
    // The toolkit puts a hint 2 pixels right of and 16 below the point it is given.
    QToolTip::showText(QPoint(screen.X - 2, screen.Y - 16), QString::fromStdString(text),
                       QtOf(&form));
}

void HideHint() {
    QToolTip::hideText();
}

}  // namespace platform::backend
