#include "platform/widgets/Form.h"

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

namespace platform {

TForm::TForm(Border border, int clientWidth, int clientHeight, const std::string& caption) {
    if (Application != nullptr) {
        Application->SetMainForm(this);
    }
    // An owned window is what X calls transient; the toolkit marks only dialogs so. It keeps the
    // buttons of an ordinary window all the same.
    const bool owned = Application != nullptr && Application->MainForm() != this;
    Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
    if (border == Border::None) {
        flags |= Qt::FramelessWindowHint;
    } else if (owned) {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    setFixedSize(clientWidth, clientHeight);
    setWindowTitle(QString::fromStdString(caption));
}

TForm::~TForm() {
    if (Application != nullptr) {
        Application->FormDestroyed(this);
    }
}

void TForm::Show() {
    if (!shown_) {
        shown_ = true;
        if (!icon_.empty()) {
            setWindowIcon(QIcon(QString::fromStdString(icon_)));
        }
        TForm* owner = Application != nullptr ? Application->MainForm() : nullptr;
        if (owner != nullptr && owner != this && owner->windowHandle() != nullptr) {
            create();
            windowHandle()->setTransientParent(owner->windowHandle());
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

void TForm::WatchWindow() {
    // Presses are looked at on the window before any control sees them, as the
    // system's hit test does.
    if (!watching_ && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
        watching_ = true;
    }
}

void TForm::BringOwnedToFront() {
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

void TForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled()) {
        BringOwnedToFront();
    }
    QWidget::changeEvent(event);
}

bool TForm::IsCaption(QPoint globalPos) const {
    return OnHitTest && OnHitTest(globalPos.x(), globalPos.y()) == HitTest::Caption;
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != windowHandle()) {
        return QWidget::eventFilter(watched, event);
    }
    if (!isEnabled()) {
        if (event->type() == QEvent::MouseButtonPress) {
            BringOwnedToFront();
        }
        return QWidget::eventFilter(watched, event);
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
    return QWidget::eventFilter(watched, event);
}

bool TForm::MousePressedOnWindow(QMouseEvent* event) {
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

void TForm::closeEvent(QCloseEvent* event) {
    // The window manager's close request (Alt+F4) is input, which a disabled window does not take.
    if (event->spontaneous() && !isEnabled()) {
        event->ignore();
        return;
    }
    if (OnClose && Application != nullptr) {
        Application->Run(OnClose);
    }
    QWidget::closeEvent(event);
    if (Application != nullptr && Application->MainForm() == this) {
        QCoreApplication::quit();
    }
}

void TForm::contextMenuEvent(QContextMenuEvent* event) {
    if (CaptionMenu != nullptr && IsCaption(event->globalPos())) {
        CaptionMenu->Popup(event->globalPos());
        return;
    }
    QWidget::contextMenuEvent(event);
}

}  // namespace platform
