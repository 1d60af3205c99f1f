// The Qt backend's half of the test interface: QTest drives the windows.
#include "platform/widgets/Testing.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include "platform/widgets/Painter.h"
#include "platform/widgets/qt/Widget.h"

namespace platform::testing {

namespace {

// Searches kButtonNames; a button missing from the table maps to Qt::NoButton.
Qt::MouseButton QtButton(TMouseButton button) {
    for (const backend::ButtonName& name : backend::kButtonNames) {
        if (name.button == button) {
            return name.qt;
        }
    }
    return Qt::NoButton;
}

// The mouse helpers send to the form's QWindow, which is null until the widget has a native
// window, so the form must have been shown first.
QWindow* WindowOf(TForm& form) {
    return backend::QtOf(form)->windowHandle();
}

QPoint ToQt(TPoint point) {
    return {point.X, point.Y};
}

QMenu* ActiveMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

}  // namespace

// A value the caller already set is kept. This takes effect only if it runs before the
// QApplication is built, because the platform is read then.
void UseOffscreenScreen() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

void Click(TForm& form, TPoint point, TMouseButton button) {
    // Points are in the window's client coordinates, with no keyboard modifiers.
    QTest::mouseClick(WindowOf(form), QtButton(button), {}, ToQt(point));
}
void DoubleClick(TForm& form, TPoint point, TMouseButton button) {
    QTest::mouseDClick(WindowOf(form), QtButton(button), {}, ToQt(point));
}
void Press(TForm& form, TPoint point, TMouseButton button) {
    QTest::mousePress(WindowOf(form), QtButton(button), {}, ToQt(point));
}
void Release(TForm& form, TPoint point, TMouseButton button) {
    QTest::mouseRelease(WindowOf(form), QtButton(button), {}, ToQt(point));
}
void MoveMouse(TForm& form, TPoint point) {
    QTest::mouseMove(WindowOf(form), ToQt(point));
}

void PressKey(TForm& form, TKey key) {
    // TKey's value indexes this array: 0 sends Escape, 1 Return, 2 Enter and 3 Space, so valid
    // keys are 0 to 3.
    static constexpr Qt::Key kKeys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter,
                                        Qt::Key_Space};
    QTest::keyClick(backend::QtOf(form), kKeys[static_cast<int>(key)]);
}

// Gives false if the window is not exposed within QTest's default timeout.
bool WaitUntilShown(TForm& form) {
    return QTest::qWaitForWindowExposed(backend::QtOf(form));
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    // Events keep being processed while the condition is polled, until it holds or the time runs
    // out.
    return QTest::qWaitFor(condition, timeoutMs);
}

void ProcessEvents() {
    QCoreApplication::processEvents();
    // processEvents alone leaves deleteLater requests pending; sending DeferredDelete destroys
    // those objects now, so a closed form's widget is gone before the test checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool HasWindow(const TForm& form) {
    // A window deleted behind the layer's back would leave its widget out of this list.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return windows.contains(backend::QtOf(form));
}

void CloseFromSystem(TForm& form) {
    WindowOf(form)->close();
}

TForm* ActiveForm() {
    // The cast yields null when nothing is active or the active window is not a form's window.
    auto* widget = dynamic_cast<backend::Widget*>(QApplication::activeWindow());
    return widget != nullptr ? &widget->Form() : nullptr;
}

void Activate(TForm& form) {
    backend::QtOf(form)->activateWindow();
}

// Finds the transient parent the window system holds and matches it back to a top-level form
// widget; a window with no handle, no transient parent or a non-form parent gives null.
const TForm* Owner(const TForm& form) {
    const QWindow* window = backend::QtOf(form)->windowHandle();
    const QWindow* owner = window != nullptr ? window->transientParent() : nullptr;
    if (owner == nullptr) {
        return nullptr;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == owner) {
            if (const auto* ownerWidget = dynamic_cast<const backend::Widget*>(widget)) {
                return &ownerWidget->Form();
            }
        }
    }
    return nullptr;
}

bool ModalWindowUp() {
    return QApplication::activeModalWidget() != nullptr;
}

TRect FrameBounds(const TForm& form) {
    const QRect frame = backend::QtOf(form)->frameGeometry();
    // Right and bottom are exclusive edges: a frame at x 10 that is 300 wide gives Right 310.
    return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

TFrame FrameOf(const TForm& form) {
    // The flags are read as set on the widget, not from the frame the window manager drew.
    const Qt::WindowFlags flags = backend::QtOf(form)->windowFlags();
    return {
        flags.testFlag(Qt::FramelessWindowHint),      flags.testFlag(Qt::WindowTitleHint),
        flags.testFlag(Qt::WindowSystemMenuHint),     flags.testFlag(Qt::WindowMinimizeButtonHint),
        flags.testFlag(Qt::WindowMaximizeButtonHint), flags.testFlag(Qt::WindowCloseButtonHint)};
}

bool HasFixedSize(const TForm& form, int width, int height) {
    const QWidget* widget = backend::QtOf(form);
    // A fixed size needs both the minimum and the maximum equal to the given size.
    return widget->minimumSize() == QSize(width, height) &&
           widget->maximumSize() == QSize(width, height);
}

std::optional<std::vector<std::string>> OpenMenu() {
    const QMenu* menu = ActiveMenu();
    if (menu == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> items;
    // Texts come in the menu's own order, with any mnemonic ampersands kept.
    for (const QAction* action : menu->actions()) {
        items.push_back(action->text().toStdString());
    }
    return items;
}

void ChooseMenuItem(int index) {
    QMenu* menu = ActiveMenu();
    if (menu == nullptr) {
        return;
    }
    // value gives null for an index outside the list instead of failing. Return then triggers the
    // active action, as a keyboard choice would.
    menu->setActiveAction(menu->actions().value(index));
    QTest::keyClick(menu, Qt::Key_Return);
}

void CloseMenu() {
    if (QMenu* menu = ActiveMenu()) {
        menu->close();
    }
}

std::optional<std::string> ShownHint() {
    if (!QToolTip::isVisible()) {
        return std::nullopt;
    }
    return QToolTip::text().toStdString();
}

TBitmap Grab(const TForm& form) {
    // grab renders at the widget's device pixel ratio, so on a scaled screen the bitmap is larger
    // than the form.
    const QImage image =
        backend::QtOf(form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    TBitmap bitmap(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            bitmap.SetPixel(x, y, row[x]);
        }
    }
    return bitmap;
}

std::string DrawnFontFamily(const TControl& control) {
    // Reports the family Qt resolves for the control's font after the substitutions QtFont
    // installs, using a default TScale.
    return QFontInfo(backend::QtFont(TextFontOf(control.EffectiveFont(), TScale{})))
        .family()
        .toStdString();
}

}  // namespace platform::testing
