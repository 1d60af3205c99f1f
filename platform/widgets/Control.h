#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Graphics.h"
#include "platform/widgets/Fonts.h"

namespace platform {

class TPainter;
class TPopupMenu;

enum class TMouseButton { Left, Right, Middle };
enum class TCursor { Default, HandPoint };

class TForm;

// What every control and window shares: its place in its parent, visibility,
// back-to-front order, font, hint, pointer and the mouse events. A control is
// owned by its parent and lives as long as it does. Controls are the layer's own: their window
// draws them into its pixels and finds the one under the pointer; the toolkit knows windows only.
class TControl {
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TControl* Parent() const { return parent_; }
    // The window it stands on; a window's is itself.
    TForm& Form() const { return *form_; }
    // In the parent's client area; a window's client area in screen coordinates.
    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    TRect BoundsRect() const { return bounds_; }
    void SetBounds(int left, int top, int width, int height);
    // Where it lies in its window's client area.
    TRect ClientArea() const;

    // Its own setting; Showing tells whether it and every parent are visible.
    bool Visible() const { return visible_; }
    virtual bool Showing() const;
    virtual void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Above, or below, every other control on its parent; a window's place is the system's.
    void BringToFront();
    void SendToBack();
    // The controls on it, from the back to the front.
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }

    // The font of the control's text; controls made on it later do not inherit it.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    // The font it draws with: its own, or the nearest parent's that has one; none for the system's.
    const TFont* EffectiveFont() const;
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    // The colour the controls on it stand on; none for the window's face colour.
    virtual std::optional<TColor> Background() const;
    // Pictures and labels take the mouse; a panel's part of the window belongs to the window.
    virtual bool TakesMouse() const { return false; }

    TPopupMenu* PopupMenu = nullptr;
    int Tag = 0;

    // A click is a press and release of the left button on the control; the
    // second press of a double click makes none. Pictures and labels report them.
    std::function<void()> OnClick;
    std::function<void(TMouseButton)> OnMouseDown;
    std::function<void(TMouseButton)> OnMouseUp;

    // Runs a handler where errors are caught and reported.
    static void Fire(const std::function<void()>& handler);

    // Called before it goes on screen, its window's first showing included, and for each of its
    // visible controls after it.
    void NotifyShowing();
    // Calls watcher each time it is about to be shown, until the result is released.
    std::shared_ptr<void> WatchShowing(std::function<void()> watcher);
    // Draws the control, not the controls on it, cut to its rectangle of the client area.
    virtual void Paint(TPainter& /*painter*/) const {}

protected:
    // A control on parent (none for a window), which takes ownership of it.
    explicit TControl(TControl* parent);
    // Its rectangle of the window shows something else.
    void Invalidate() const;
    // Each control before the one it stands on, the front-most first.
    void DestroyControls();
    void SetForm(TForm& form) { form_ = &form; }
    // Kept as the toolkit moved or showed it, without telling the toolkit again.
    void KeepBounds(TRect bounds) { bounds_ = bounds; }
    void KeepVisible(bool visible) { visible_ = visible; }

    virtual void AboutToShow() {}
    // Its font or a parent's changed.
    virtual void FontChanged() {}

private:
    void Restack(bool toFront);

    TControl* parent_;
    TForm* form_;
    // Owned, from the back to the front: a control made later stands above the earlier ones.
    std::vector<std::unique_ptr<TControl>> controls_;
    TRect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    TFont font_;
    bool hasFont_ = false;
    std::string hint_;
    TCursor cursor_ = TCursor::Default;
    std::vector<std::shared_ptr<std::function<void()>>> showWatchers_;
};

}  // namespace platform
