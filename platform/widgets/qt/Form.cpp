#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/widgets/Application.h"
#include "platform/widgets/Menu.h"
#include "platform/widgets/qt/Widget.h"

namespace platform {

namespace {

backend::FormWidget* FormOf(const TForm* form) {
    return static_cast<backend::FormWidget*>(backend::QtOf(form));
}

}  // namespace

TForm::TForm(Border border, int clientWidth, int clientHeight, const std::string& caption)
    : TControl(nullptr), border_(border) {
    Attach(new backend::FormWidget(*this, border, clientWidth, clientHeight, caption));
}

void TForm::Show() {
    FormOf(this)->ShowForm();
}

void TForm::Close() {
    FormOf(this)->close();
}

std::string TForm::Caption() const {
    return FormOf(this)->windowTitle().toStdString();
}

TWindowState TForm::WindowState() const {
    const QWidget* widget = FormOf(this);
    if (widget->isMinimized()) {
        return TWindowState::Minimized;
    }
    return widget->isMaximized() ? TWindowState::Maximized : TWindowState::Normal;
}

void TForm::SetWindowState(TWindowState state) {
    QWidget* widget = FormOf(this);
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

TPoint TForm::ScreenToClient(TPoint screen) const {
    const QPoint client = FormOf(this)->mapFromGlobal(QPoint(screen.X, screen.Y));
    return {client.x(), client.y()};
}

}  // namespace platform

namespace platform::backend {

FormWidget::FormWidget(TForm& form, TForm::Border border, int clientWidth, int clientHeight,
                       const std::string& caption)
    : Widget(form, nullptr), form_(form) {
    if (Application != nullptr) {
        Application->SetMainForm(&form);
    }
    // An owned window is what X calls transient; the toolkit marks only dialogs so. It keeps the
    // buttons of an ordinary window all the same.
    const bool owned = Application != nullptr && Application->MainForm() != &form;
    Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
    if (border == TForm::Border::None) {
        flags |= Qt::FramelessWindowHint;
    } else if (owned) {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    setFixedSize(clientWidth, clientHeight);
    setWindowTitle(QString::fromStdString(caption));
}

void FormWidget::ShowForm() {
    if (!shown_) {
        shown_ = true;
        if (!form_.Icon().empty()) {
            setWindowIcon(QIcon(QString::fromStdString(form_.Icon())));
        }
        const TForm* owner = Application != nullptr ? Application->MainForm() : nullptr;
        QWidget* ownerWidget = owner != nullptr ? QtOf(owner) : nullptr;
        if (owner != nullptr && owner != &form_ && ownerWidget->windowHandle() != nullptr) {
            create();
            windowHandle()->setTransientParent(ownerWidget->windowHandle());
        }
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            const QRect area = screen->availableGeometry();
            move(area.x() + (area.width() - width()) / 2,
                 area.y() + (area.height() - height()) / 2);
        }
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

void FormWidget::BringOwnedToFront() {
    // Later, so that the activation being handled now is over first.
    QTimer::singleShot(0, this, [this] {
        if (isEnabled() || windowHandle() == nullptr) {
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QWindow* handle = window->windowHandle();
            if (window != this && window->isVisible() && handle != nullptr &&
                handle->transientParent() == windowHandle()) {
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                window->raise();
                window->activateWindow();
            }
        }
    });
}

void FormWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled()) {
        BringOwnedToFront();
    }
    Widget::changeEvent(event);
}

bool FormWidget::IsCaption(QPoint globalPos) const {
    return form_.OnHitTest && form_.OnHitTest(globalPos.x(), globalPos.y()) == HitTest::Caption;
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != windowHandle()) {
        return Widget::eventFilter(watched, event);
    }
    if (!isEnabled()) {
        if (event->type() == QEvent::MouseButtonPress) {
            BringOwnedToFront();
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
    if (!IsCaption(global)) {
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
    // The window manager's close request (Alt+F4) is input, which a disabled window does not take.
    if (event->spontaneous() && !isEnabled()) {
        event->ignore();
        return;
    }
    if (form_.OnClose && Application != nullptr) {
        Application->Run(form_.OnClose);
    }
    Widget::closeEvent(event);
    if (Application != nullptr && Application->MainForm() == &form_) {
        QCoreApplication::quit();
    }
}

void FormWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (form_.CaptionMenu != nullptr && IsCaption(event->globalPos())) {
        form_.CaptionMenu->Popup(event->globalPos().x(), event->globalPos().y());
        return;
    }
    Widget::contextMenuEvent(event);
}

}  // namespace platform::backend
