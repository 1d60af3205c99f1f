#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/widgets/Backend.h"
#include "platform/widgets/qt/Widget.h"

namespace platform::backend {

namespace {

FormWidget* FormOf(const TForm& form) {
    return static_cast<FormWidget*>(QtOf(&form));
}

}  // namespace

Widget* MakeWindow(TForm& form, const TForm* owner) {
    return new FormWidget(form, owner != nullptr);
}

void ShowWindow(TForm& form) {
    FormOf(form)->ShowForm();
}

void Activate(TForm& form) {
    QWidget* window = QtOf(&form);
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

void HideWindow(TForm& form) {
    QtOf(&form)->hide();
}

void Minimize(TForm& form) {
    QtOf(&form)->showMinimized();
}

TWindowState WindowState(const TForm& form) {
    const QWidget* widget = QtOf(&form);
    if (widget->isMinimized()) {
        return TWindowState::Minimized;
    }
    return widget->isMaximized() ? TWindowState::Maximized : TWindowState::Normal;
}

void SetWindowState(TForm& form, TWindowState state) {
    QWidget* widget = QtOf(&form);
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
    QtOf(&form)->setWindowIcon(QIcon(QString::fromStdString(resourcePath)));
}

TRect FrameMargins(const TForm& form) {
    const QWindow* window = QtOf(&form)->windowHandle();
    if (window == nullptr) {
        return {};
    }
    const QMargins margins = window->frameMargins();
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

FormWidget::FormWidget(TForm& form, bool owned) : Widget(form, nullptr), form_(form) {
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
    setWindowTitle(QString::fromStdString(form.Caption()));
}

void FormWidget::ShowForm() {
    const TForm* owner = form_.Owner();
    QWidget* ownerWidget = owner != nullptr ? QtOf(owner) : nullptr;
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

void FormWidget::WatchWindow() {
    // Presses are looked at on the window before any control sees them, as the
    // system's hit test does.
    if (!watching_ && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
        watching_ = true;
    }
}

void FormWidget::CheckFrame() {
    if (!frameKnown_ && FrameMargins(form_) != TRect{}) {
        frameKnown_ = true;
        FrameKnown(form_);
    }
}

void FormWidget::HandOverLater() {
    QTimer::singleShot(0, this, [this] { HandOver(form_); });
}

void FormWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled()) {
        HandOverLater();
    }
    Widget::changeEvent(event);
}

void FormWidget::moveEvent(QMoveEvent* event) {
    Moved(form_, {geometry().x(), geometry().y()});
    Widget::moveEvent(event);
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != windowHandle()) {
        return Widget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Expose || event->type() == QEvent::Move) {
        CheckFrame();
    }
    if (!isEnabled()) {
        if (event->type() == QEvent::MouseButtonPress) {
            HandOverLater();
        }
        return Widget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return MousePressedOnWindow(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            if (dragging_) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                move(dragStartWindow_ + mouse->globalPosition().toPoint() - dragStartPointer_);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (dragging_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                dragging_ = false;
                return true;
            }
            break;
        default:
            break;
    }
    return Widget::eventFilter(watched, event);
}

bool FormWidget::MousePressedOnWindow(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return false;
    }
    const QPoint global = event->globalPosition().toPoint();
    if (!IsCaption(form_, {global.x(), global.y()})) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && !windowHandle()->startSystemMove()) {
        dragging_ = true;
        dragStartPointer_ = global;
        dragStartWindow_ = pos();
    }
    return true;
}

void FormWidget::closeEvent(QCloseEvent* event) {
    // The layer has closed the window when it takes the request; the toolkit has nothing left to
    // do.
    if (!CloseRequested(form_)) {
        event->ignore();
        return;
    }
    Widget::closeEvent(event);
}

void FormWidget::contextMenuEvent(QContextMenuEvent* event) {
    ContextMenu(form_, nullptr, {event->globalPos().x(), event->globalPos().y()});
}

}  // namespace platform::backend
