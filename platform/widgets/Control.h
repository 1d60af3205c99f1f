#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Graphics.h"
#include "platform/widgets/Fonts.h"

namespace platform {

namespace backend {
// The toolkit's object behind a control or a window. Each backend defines it;
// nothing outside the backend looks inside.
class Widget;
}  // namespace backend

class TPopupMenu;

enum class TMouseButton { Left, Right, Middle };
enum class TCursor { Default, HandPoint };

// What every control and window shares: its place in its parent, visibility,
// back-to-front order, font, hint, pointer and the mouse events. A control is
// owned by its parent and lives as long as it does; getters read what the
// toolkit holds, not a copy.
class TControl {
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TControl* Parent() const { return parent_; }
    // The backend's object, for the backend and for nobody else.
    backend::Widget* Handle() const { return handle_; }

    // In the parent's client area; a window's in screen coordinates.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    TRect BoundsRect() const;
    void SetBounds(int left, int top, int width, int height);

    // Its own setting; Showing tells whether it and every parent are visible.
    bool Visible() const;
    bool Showing() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void BringToFront();

    // The font of the control's text; controls made on it later do not inherit it.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    std::string Hint() const;
    void SetHint(const std::string& hint);
    TCursor Cursor() const;
    void SetCursor(TCursor cursor);

    TPopupMenu* PopupMenu = nullptr;
    int Tag = 0;

    // A click is a press and release of the left button on the control; the
    // second press of a double click makes none. Pictures and labels report them.
    std::function<void()> OnClick;
    std::function<void(TMouseButton)> OnMouseDown;
    std::function<void(TMouseButton)> OnMouseUp;

    // Runs a handler where errors are caught and reported.
    static void Fire(const std::function<void()>& handler);

protected:
    // A control on parent (none for a window), which takes ownership of it.
    explicit TControl(TControl* parent);
    // Each kind's constructor hands over the backend's object made for it.
    void Attach(backend::Widget* handle) { handle_ = handle; }

private:
    TControl* parent_;
    backend::Widget* handle_ = nullptr;
    // Owned, in creation order.
    std::vector<std::unique_ptr<TControl>> controls_;
    TFont font_;
};

}  // namespace platform
