#include <xcb/xcb.h>

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/widgets/Backend.h"
#include "platform/widgets/qt/Widget.h"

namespace platform::backend {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// A property of 32-bit values; empty when the window has none.
std::vector<uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                xcb_atom_t property, xcb_atom_t type, uint32_t count) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr);
    std::vector<uint32_t> values;
    if (reply != nullptr && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// Qt's connection to the X server; none on other platforms.
xcb_connection_t* X11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    return x11->connection();
}

// What an X11 window manager says the frame around the unmapped window will be, asked with
// _NET_REQUEST_FRAME_EXTENTS: Qt learns the frame only once the window is mapped, too late to
// place it. Zero where no window manager answers in time.
QMargins AskFrame(xcb_connection_t* connection, xcb_window_t id) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr);
    const xcb_window_t root = tree != nullptr ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
    std::free(tree);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        supported == XCB_ATOM_NONE) {
        return {};
    }
    const std::vector<uint32_t> features =
        Cardinals(connection, root, supported, XCB_ATOM_ATOM, 1024);
    if (std::find(features.begin(), features.end(), request) == features.end()) {
        return {};
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The answer is a property on the window; a window manager that has gone since it said what
    // it supports never sets it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    do {
        const std::vector<uint32_t> widths =
            Cardinals(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (widths.size() == 4) {
            // Left, right, top, bottom.
            return {static_cast<int>(widths[0]), static_cast<int>(widths[2]),
                    static_cast<int>(widths[1]), static_cast<int>(widths[3])};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

Widget* MakeWindow(TForm& form, const TForm* owner) {
    return new Widget(form, owner != nullptr);
}

void ShowWindow(TForm& form) {
    QtOf(form)->ShowForm();
}

void Activate(TForm& form) {
    QWidget* window = QtOf(form);
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (OnWayland() && window->isVisible()) {
        // A Wayland client cannot raise its own window: the compositor may only mark it urgent, or
        // refuse an activation whose token it did not give. A window mapped anew comes up in front
        // and focused on every compositor.
        window->hide();
        window->show();
        return;
    }
    window->raise();
    window->activateWindow();
}

void HideWindow(TForm& form) {
    QtOf(form)->hide();
}

void Minimize(TForm& form) {
    QtOf(form)->showMinimized();
}

TWindowState WindowState(const TForm& form) {
    const QWidget* widget = QtOf(form);
    if (widget->isMinimized()) {
        return TWindowState::Minimized;
    }
    return widget->isMaximized() ? TWindowState::Maximized : TWindowState::Normal;
}

void SetWindowState(TForm& form, TWindowState state) {
    QWidget* widget = QtOf(form);
    switch (state) {
        case TWindowState::Normal:
            widget->showNormal();
            break;
        case TWindowState::Minimized:
            widget->showMinimized();
            break;
        case TWindowState::Maximized:
            widget->showMaximized();
            break;
    }
}

void SetWindowIcon(TForm& form, const std::string& resourcePath) {
    QtOf(form)->setWindowIcon(QIcon(QString::fromStdString(resourcePath)));
}

TRect FrameMargins(const TForm& form) {
    const QMargins margins = QtOf(form)->Frame();
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

TRect WorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const QRect area = screen->availableGeometry();
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

Widget::Widget(TForm& form, bool owned) : form_(form) {
    // An owned window is what X calls transient; the toolkit marks only dialogs so. It keeps the
    // buttons of an ordinary window all the same.
    Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
    if (form.BorderStyle() == TForm::Border::None) {
        flags |= Qt::FramelessWindowHint;
    } else if (owned) {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    setFixedSize(form.Width(), form.Height());
    // The pointer's shape and the hints follow the control under it.
    setMouseTracking(true);
    setWindowTitle(QString::fromStdString(form.Caption()));
}

void Widget::ShowForm() {
    const TForm* owner = form_.Owner();
    QWidget* ownerWidget = owner != nullptr ? QtOf(*owner) : nullptr;
    if (ownerWidget != nullptr && ownerWidget->windowHandle() != nullptr &&
        (windowHandle() == nullptr || windowHandle()->transientParent() == nullptr)) {
        create();
        windowHandle()->setTransientParent(ownerWidget->windowHandle());
    }
    show();
    raise();
    activateWindow();
    WatchWindow();
}

QMargins Widget::Frame() {
    if (windowHandle() != nullptr && !windowHandle()->frameMargins().isNull()) {
        return windowHandle()->frameMargins();
    }
    // A frameless window has none to ask for; a shown one is framed soon, or never.
    if (!frameAsked_ && !isVisible() && !windowFlags().testFlag(Qt::FramelessWindowHint)) {
        frameAsked_ = QMargins{};
        if (xcb_connection_t* connection = X11Connection()) {
            create();
            frameAsked_ = AskFrame(connection, static_cast<xcb_window_t>(windowHandle()->winId()));
        }
    }
    return frameAsked_.value_or(QMargins{});
}

void Widget::WatchWindow() {
    // Presses are looked at on the window before any control sees them, as the
    // system's hit test does.
    if (!watching_ && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
        watching_ = true;
    }
}

void Widget::CheckFrame() {
    if (!frameKnown_ && FrameMargins(form_) != TRect{}) {
        frameKnown_ = true;
        FrameKnown(form_);
    }
}

void Widget::HandOverLater() {
    QTimer::singleShot(0, this, [this] { HandOver(form_); });
}

void Widget::changeEvent(QEvent* event) {
    // Under Wayland the toolkit's own requests move its idea of the active window too (a closing
    // menu gives it back to the window it came from); a click hands over there, see eventFilter.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled() &&
        !OnWayland()) {
        HandOverLater();
    }
    QWidget::changeEvent(event);
}

void Widget::moveEvent(QMoveEvent* event) {
    Moved(form_, {geometry().x(), geometry().y()});
    QWidget::moveEvent(event);
}

bool Widget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != windowHandle()) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Expose || event->type() == QEvent::Move) {
        CheckFrame();
    }
    if (!isEnabled()) {
        if (event->type() == QEvent::MouseButtonPress) {
            HandOverLater();
        }
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return MousePressedOnWindow(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // The toolkit hands its widgets no moves and no release after a press taken here.
            if (stripPressed_) {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (event->type() == QEvent::MouseMove) {
                    mouseMoveEvent(mouse);
                } else {
                    stripPressed_ = mouse->buttons() != Qt::NoButton;
                    mouseReleaseEvent(mouse);
                }
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

bool Widget::MousePressedOnWindow(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    if (event->button() != Qt::LeftButton ||
        !CaptionPressed(form_, {global.x(), global.y()},
                        event->type() == QEvent::MouseButtonDblClick)) {
        return false;
    }
    stripPressed_ = true;
    return true;
}

bool StartSystemMove(TForm& form) {
    return QtOf(form)->windowHandle()->startSystemMove();
}

void Widget::closeEvent(QCloseEvent* event) {
    // The layer has closed the window when it takes the request; the toolkit has nothing left to
    // do.
    if (!CloseRequested(form_)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Widget::contextMenuEvent(QContextMenuEvent* event) {
    ContextMenu(form_, GamePoint(event->pos()), {event->globalPos().x(), event->globalPos().y()});
}

}  // namespace platform::backend
