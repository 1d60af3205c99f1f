#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <string>

namespace platform {

class TPopupMenu;

// What the window says a point is, as the system asks before a press.
enum class HitTest { Client, Caption };

// A top-level window of fixed client size.
class TForm : public QWidget {
public:
    enum class Border { None, Single };

    TForm(Border border, int clientWidth, int clientHeight, const std::string& caption);
    ~TForm() override;

    // Visible and in front, without waiting. The first showing centres the window on the screen.
    // Any form but the main one is owned by the main form, so window managers keep it above it.
    void Show();
    void Close() { close(); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    // A window icon built into the program, read when the window is first shown.
    void SetIcon(const std::string& resourcePath) { icon_ = resourcePath; }

    // Asked for every left press: Caption makes the press drag the window and
    // reach no control. The answer is given screen coordinates.
    std::function<HitTest(int screenX, int screenY)> OnHitTest;
    // Opened by a right click on the caption area.
    TPopupMenu* CaptionMenu = nullptr;
    std::function<void()> OnClose;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A disabled form hands the player over to the windows it owns, as the system does when
    // a disabled owner is clicked or activated.
    void BringOwnedToFront();
    bool IsCaption(QPoint globalPos) const;
    bool MousePressedOnWindow(QMouseEvent* event);
    void WatchWindow();

    bool shown_ = false;
    std::string icon_;
    bool watching_ = false;
    // The window follows the pointer itself where the window manager cannot move it.
    bool dragging_ = false;
    QPoint dragStartPointer_;
    QPoint dragStartWindow_;
};

}  // namespace platform
