#pragma once

#include <functional>
#include <string>

#include "platform/widgets/Control.h"

namespace platform {

class TPopupMenu;

// What the window says a point is, as the system asks before a press.
enum class HitTest { Client, Caption };

enum class TWindowState { Normal, Minimized, Maximized };

// A top-level window of fixed client size.
class TForm : public TControl {
public:
    enum class Border { None, Single };

    TForm(Border border, int clientWidth, int clientHeight, const std::string& caption);
    ~TForm() override;

    // Visible and in front, without waiting. The first showing centres the window on the screen.
    // Any form but the main one is owned by the main form, so window managers keep it above it.
    void Show();
    void Close();
    std::string Caption() const;
    Border BorderStyle() const { return border_; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TPoint ScreenToClient(TPoint screen) const;

    // A window icon built into the program, read when the window is first shown.
    void SetIcon(const std::string& resourcePath) { icon_ = resourcePath; }
    const std::string& Icon() const { return icon_; }

    // Asked for every left press: Caption makes the press drag the window and
    // reach no control. The answer is given screen coordinates.
    std::function<HitTest(int screenX, int screenY)> OnHitTest;
    // Opened by a right click on the caption area.
    TPopupMenu* CaptionMenu = nullptr;
    std::function<void()> OnClose;

private:
    Border border_;
    std::string icon_;
};

}  // namespace platform
