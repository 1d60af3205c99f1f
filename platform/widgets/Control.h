#pragma once

#include <QWidget>
#include <functional>
#include <string>

namespace platform {

class TPopupMenu;

enum class TMouseButton { Left, Right, Middle };

// What picture controls and labels share: mouse events, the context menu,
// the hint and the pointer.
class TControl : public QWidget {
public:
    explicit TControl(QWidget* parent);
    ~TControl() override;

    // A control hidden while it holds the mouse stops drawing at once and
    // still gets the release, as capture promises. A button it saw pressed
    // but will never see released (a popup or another window took the mouse)
    // holds nothing, so hiding it then hides it at once.
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }
    void BringToFront() { raise(); }
    void SetHint(const std::string& hint);
    void SetHandPointer() { setCursor(Qt::PointingHandCursor); }

    TPopupMenu* PopupMenu = nullptr;
    int Tag = 0;

    // A click is a press and release of the left button on the control; the
    // second press of a double click makes none.
    std::function<void()> OnClick;
    std::function<void(TMouseButton)> OnMouseDown;
    std::function<void(TMouseButton)> OnMouseUp;

protected:
    // Runs a handler where errors are caught and reported.
    void Fire(const std::function<void()>& handler);

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Pressed(QMouseEvent* event, bool doubleClick);

    bool clickArmed_ = false;
    bool visible_ = true;
    Qt::MouseButtons buttonsDown_;
};

}  // namespace platform
