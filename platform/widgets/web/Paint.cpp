// Drawing: each window is one canvas, composed here from our bitmaps, colours and text, back to
// front, and handed to the page once at the end of the event that changed it.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "platform/widgets/Application.h"
#include "platform/widgets/Backend.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/web/Widget.h"

namespace platform::backend {

namespace {

// clang-format off
EM_JS(void, PageBeginPaint, (), { PavimoPage.texts = []; });
// Queues a line of text for the page to draw over the canvas at the next PagePaint; the list is
// reset by PageBeginPaint.
EM_JS(void, PageText, (int left, int top, int width, int height, const char* font,
                       const char* color, const char* text), {
    PavimoPage.texts.push({left: left, top: top, width: width, height: height,
                           font: UTF8ToString(font), color: UTF8ToString(color),
                           text: UTF8ToString(text)});
});
// The array views the module's heap directly, so the pixels stay valid only until the Frame owning
// them is destroyed at the end of PaintForm.
EM_JS(void, PagePaint, (Widget* id, const std::uint8_t* pixels, int size, int first), {
    PavimoPage.paint(id, new Uint8ClampedArray(HEAPU8.buffer, pixels, size), PavimoPage.texts);
    if (first) {
        performance.mark("pavimo-first-paint");
    }
});
// After the current event, once, however many changes it made.
EM_JS(void, PageAfterEvent, (), { queueMicrotask(function () { _pavimo_flush(); }); });
// Returns the width when height is 0 and the height otherwise, so TextSize calls it twice.
EM_JS(int, PageMeasure, (const char* font, const char* text, int height), {
    var size = PavimoPage.measure(UTF8ToString(font), UTF8ToString(text));
    return height ? size[1] : size[0];
});
// clang-format on

constexpr TColor kShadow = RGB(160, 160, 160);
constexpr TColor kLight = RGB(255, 255, 255);

// Forms with changes waiting for the next flush; as a set, it paints a form once however often it
// changed.
std::set<TForm*>& Dirty() {
    static std::set<TForm*> forms;
    return forms;
}

// The font as the page names it; the Windows fonts the layouts name come with free look-alikes
// after them, any other with the page's own.
std::string CssFont(const TControl& control) {
    // Used when the control has no font or its name is not in kFontSubstitutes.
    static constexpr TFontSubstitute kSystem{"", "DejaVu Sans", "sans-serif"};
    const TFont* font = control.EffectiveFont();
    const TFontSubstitute* substitute = &kSystem;
    // The last matching entry wins, and a null font matches none.
    for (const TFontSubstitute& entry : kFontSubstitutes) {
        if (font != nullptr && font->Name == entry.Name) {
            substitute = &entry;
        }
    }
    std::string family = "\"" + std::string(substitute->Substitute) + "\", " + substitute->Generic;
    if (font == nullptr) {
        return "11px " + family;
    }
    // A 12 px font gives 12px "name", "substitute", generic; with no font, 11px and the fallback
    // pair alone.
    return std::to_string(font->Height) + "px \"" + font->Name + "\", " + family;
}

std::string CssColor(TColor color) {
    char text[8];
    // Keeps the low 24 bits as six hex digits, red from bits 16 to 23 as Put reads it: 0xa0b0c0
    // becomes #a0b0c0.
    std::snprintf(text, sizeof text, "#%06x", color & 0xffffffu);
    return text;
}

// An empty overlap comes out with Right not above Left or Bottom not above Top, which the drawing
// loops then skip.
TRect Intersection(TRect a, TRect b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

// Children paint in list order, each over those before it; each child and its descendants are
// clipped to its client area within the parent's clip, which is restored afterwards.
void PaintChildren(Frame& frame, const TControl& parent) {
    for (const auto& control : parent.Controls()) {
        if (!control->Visible()) {
            continue;
        }
        const TRect outer = frame.Clip();
        frame.SetClip(Intersection(outer, control->ClientArea()));
        WebOf(*control)->Paint(frame);
        PaintChildren(frame, *control);
        frame.SetClip(outer);
    }
}

void PaintForm(TForm& form) {
    static bool painted = false;
    Frame frame(form);
    // Areas that no control covers show the face colour.
    frame.Fill({0, 0, form.Width(), form.Height()}, FaceColor());
    PageBeginPaint();
    PaintChildren(frame, form);
    // Set only for the first paint of the application's main form; forms painted before it do not
    // count.
    const bool first = !painted && Application != nullptr && Application->MainForm() == &form;
    painted = painted || first;
    PagePaint(WebOf(form), frame.Data(), frame.Size(), first ? 1 : 0);
}

}  // namespace

// RGBA, four bytes per pixel, with rows of width pixels.
Frame::Frame(const TForm& form)
    : width_(form.Width()),
      pixels_(static_cast<std::size_t>(form.Width() * form.Height()) * 4),
      clip_{0, 0, form.Width(), form.Height()} {}

TRect Frame::Cut(TRect rect) const {
    return Intersection(rect, clip_);
}

void Frame::Put(int x, int y, TColor color) {
    // There is no bounds check here: callers pass points already cut to the clip, and every clip
    // lies inside the form.
    std::uint8_t* pixel = &pixels_[static_cast<std::size_t>(y * width_ + x) * 4];
    pixel[0] = static_cast<std::uint8_t>(color >> 16);
    pixel[1] = static_cast<std::uint8_t>(color >> 8);
    pixel[2] = static_cast<std::uint8_t>(color);
    pixel[3] = 0xff;
}

void Frame::Fill(TRect rect, TColor color) {
    rect = Cut(rect);
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        for (int x = rect.Left; x < rect.Right; ++x) {
            Put(x, y, color);
        }
    }
}

void Frame::Draw(TRect rect, const TBitmap& bitmap) {
    // The drawn area is the smaller of rect and the bitmap, cut to the clip. Source pixels are
    // offset by rect's origin, so with rect from x 10 and the clip from x 15, the first pixel
    // drawn is bitmap column 5.
    const TRect cut = Cut({rect.Left, rect.Top, std::min(rect.Right, rect.Left + bitmap.Width()),
                           std::min(rect.Bottom, rect.Top + bitmap.Height())});
    for (int y = cut.Top; y < cut.Bottom; ++y) {
        const TColor* line = bitmap.ScanLine(y - rect.Top);
        for (int x = cut.Left; x < cut.Right; ++x) {
            Put(x, y, line[x - rect.Left]);
        }
    }
}

void Frame::Text(TRect rect, const TControl& control, TColor color, const std::string& text) {
    const TRect cut = Cut(rect);
    // The left and top stay where rect puts them; only the width and height are cut, reaching to
    // the clip's right and bottom edges.
    PageText(rect.Left, rect.Top, cut.Right - rect.Left, cut.Bottom - rect.Top,
             CssFont(control).c_str(), CssColor(color).c_str(), text.c_str());
}

template <>
void ControlWidget<TImage>::Paint(Frame& frame) const {
    // An empty picture draws nothing, so what lies beneath shows.
    if (!control_.Picture().Empty()) {
        frame.Draw(control_.ClientArea(), control_.Picture());
    }
}

template <>
void ControlWidget<TPanel>::Paint(Frame& frame) const {
    const TRect area = control_.ClientArea();
    frame.Fill(area, control_.Color());
    for (const TPanel::Edge& edge : control_.BevelEdges()) {
        const TRect& r = edge.Rect;
        // Edge rectangles are relative to the panel, so they are shifted by the client area's
        // origin.
        frame.Fill({area.Left + r.Left, area.Top + r.Top, area.Left + r.Right, area.Top + r.Bottom},
                   edge.Light ? kLight : kShadow);
    }
}

template <>
void ControlWidget<TLabel>::Paint(Frame& frame) const {
    const TRect area = control_.ClientArea();
    frame.Fill(area, control_.Background().value_or(FaceColor()));
    const TFont* font = control_.EffectiveFont();
    // Black is used where the control has no font or its font has no colour.
    frame.Text(area, control_, font != nullptr && font->Color ? *font->Color : kBlack,
               control_.Caption());
}

void Forget(TForm& form) {
    // The next flush skips a form removed here.
    Dirty().erase(&form);
}

void Invalidate(TControl& control) {
    auto& dirty = Dirty();
    // Only the first change since the last flush schedules one; later changes just join the set.
    if (dirty.empty()) {
        PageAfterEvent();
    }
    dirty.insert(&control.Form());
}

// The next paint measures and draws with the control's font; the layer asks for that paint.
void FontChanged(TControl&) {}

TPoint TextSize(const TControl& control, const std::string& text) {
    // Measures with the same CSS font string that drawing uses.
    const std::string font = CssFont(control);
    return {PageMeasure(font.c_str(), text.c_str(), 0), PageMeasure(font.c_str(), text.c_str(), 1)};
}

TColor FaceColor() {
    return RGB(240, 240, 240);
}

}  // namespace platform::backend

extern "C" EMSCRIPTEN_KEEPALIVE void pavimo_flush() {
    // The set is swapped out before painting, so an Invalidate made during a paint starts a new
    // set and schedules another flush.
    const auto forms = std::exchange(platform::backend::Dirty(), {});
    for (platform::TForm* form : forms) {
        platform::backend::PaintForm(*form);
    }
}
