#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Graphics.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Form.h"

namespace platform {
class TImage;
class TLabel;
class TPanel;
}  // namespace platform

namespace platform::backend {

class Frame;

// What the page keeps for a control. The page draws each window into one canvas itself, in the
// layer's back-to-front order, so a control is only how it is drawn.
class Widget {
public:
    explicit Widget(TControl& control) : control_(control) {}
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    TControl& Control() const { return control_; }

    // Goes from the page; the widget is deleted after.
    virtual void Remove();
    // Follows the control's bounds.
    virtual void Place();
    virtual void Enable(bool /*enabled*/) {}
    // Draws the control, not its children, into its window's frame, cut to its rectangle.
    virtual void Paint(Frame& /*frame*/) const {}

private:
    TControl& control_;
};

// A window: an element of the page with one canvas; the page knows it by this object's address.
class WindowWidget : public Widget {
public:
    explicit WindowWidget(TForm& form);
    TForm& Form() const { return form_; }

    void Remove() override;
    void Place() override;
    void Enable(bool enabled) override;

private:
    TForm& form_;
};

// A control of one kind, drawn as that kind draws.
template <class Kind>
class ControlWidget : public Widget {
public:
    explicit ControlWidget(Kind& control) : Widget(control), control_(control) {}
    void Paint(Frame& frame) const override;

private:
    const Kind& control_;
};

template <>
void ControlWidget<TImage>::Paint(Frame& frame) const;
template <>
void ControlWidget<TLabel>::Paint(Frame& frame) const;
template <>
void ControlWidget<TPanel>::Paint(Frame& frame) const;

// A window's pixels as the page's canvas takes them (red, green, blue, alpha), and the lines of
// text the page draws over them.
class Frame {
public:
    explicit Frame(const TForm& form);

    // What draws from here on is cut to this rectangle of the client area.
    void SetClip(TRect clip) { clip_ = clip; }
    TRect Clip() const { return clip_; }

    void Fill(TRect rect, TColor color);
    // The bitmap unscaled from the rectangle's top-left corner, cut to the rectangle.
    void Draw(TRect rect, const TBitmap& bitmap);
    // One line of text from the rectangle's top-left corner, cut to the rectangle.
    void Text(TRect rect, const TControl& control, TColor color, const std::string& text);

    const std::uint8_t* Data() const { return pixels_.data(); }
    int Size() const { return static_cast<int>(pixels_.size()); }

private:
    TRect Cut(TRect rect) const;
    void Put(int x, int y, TColor color);

    int width_;
    std::vector<std::uint8_t> pixels_;
    TRect clip_;
};

// A window that goes is painted no more.
void Forget(TForm& form);

inline Widget* WebOf(const TControl& control) {
    return control.Handle();
}

}  // namespace platform::backend
