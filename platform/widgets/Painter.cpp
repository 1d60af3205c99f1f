/*
 * Paints a form's controls into its pixel buffer. Invalidate clips an area to the client area,
 * adds it to the dirty rectangle and asks the backend to repaint. Pixels rebuilds the buffer when
 * its device size or dpi changes, then paints only the dirty part: the face colour first, then
 * each visible control and its children in order, every draw clipped to the dirty part and scaled
 * to device pixels.
 */
#include "platform/widgets/Painter.h"

#include <algorithm>
#include <utility>

#include "platform/widgets/Backend.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Form.h"

namespace platform {

namespace {

TRect Intersection(TRect a, TRect b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

// Disjoint rectangles intersect to a negative width or height, which counts as empty here.
bool IsEmpty(TRect rect) {
    return rect.Width() <= 0 || rect.Height() <= 0;
}

TRect Union(TRect a, TRect b) {
    // An empty side is ignored, so an empty dirty rectangle takes the first area whole.
    if (IsEmpty(a)) {
        return b;
    }
    if (IsEmpty(b)) {
        return a;
    }
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

}  // namespace

backend::TextFont TextFontOf(const TFont* font, TScale scale) {
    static constexpr TFontSubstitute kSystem{"", "DejaVu Sans", "sans-serif"};
    const TFontSubstitute* substitute = &kSystem;
    // A null font or an unlisted name falls back to kSystem.
    for (const TFontSubstitute& entry : kFontSubstitutes) {
        if (font != nullptr && font->Name == entry.Name) {
            substitute = &entry;
        }
    }
    // The pixel height is scaled up; a null font takes TFont's default height.
    return {font != nullptr ? font->Name : std::string(), substitute->Substitute,
            substitute->Generic, scale.Up(font != nullptr ? font->Height : TFont{}.Height)};
}

void TPainter::Controls(const TControl& parent) {
    for (const auto& control : parent.Controls()) {
        if (!control->Visible()) {
            continue;
        }
        // The clip is saved and restored, so each sibling starts from the parent's clip and each
        // child is clipped to its parent's area.
        const TRect outer = clip_;
        clip_ = Intersection(outer, control->ClientArea());
        if (!IsEmpty(clip_)) {
            // A control outside the clip paints nothing and neither do its children; children
            // paint after, so on top of, their parent.
            control->Paint(*this);
            Controls(*control);
        }
        clip_ = outer;
    }
}

void TPainter::Fill(TRect rect, TColor color) {
    const TRect shown = Intersection(rect, clip_);
    if (IsEmpty(shown)) {
        return;
    }
    const TRect cut = scale_.Up(shown);
    for (int y = cut.Top; y < cut.Bottom; ++y) {
        std::fill(pixels_.ScanLine(y) + cut.Left, pixels_.ScanLine(y) + cut.Right, color);
    }
}

void TPainter::Draw(TRect rect, const TBitmap& bitmap) {
    // The shown part is also cut to the bitmap's size, so rows and columns beyond the bitmap are
    // never read.
    const TRect shown =
        Intersection(Intersection(rect, clip_),
                     {rect.Left, rect.Top, rect.Left + bitmap.Width(), rect.Top + bitmap.Height()});
    if (IsEmpty(shown)) {
        return;
    }
    // At an unscaled painter, game pixels are device pixels and whole rows are copied.
    if (scale_.Unscaled()) {
        for (int y = shown.Top; y < shown.Bottom; ++y) {
            const TColor* row = bitmap.ScanLine(y - rect.Top) + (shown.Left - rect.Left);
            std::copy(row, row + shown.Width(), pixels_.ScanLine(y) + shown.Left);
        }
        return;
    }
    // Each pixel of the screen shows the picture's pixel under the game pixel it belongs to.
    const TRect device = scale_.Up(shown);
    for (int y = device.Top; y < device.Bottom; ++y) {
        const TColor* row = bitmap.ScanLine(scale_.Down(y) - rect.Top);
        TColor* out = pixels_.ScanLine(y);
        for (int x = device.Left; x < device.Right; ++x) {
            out[x] = row[scale_.Down(x) - rect.Left];
        }
    }
}

void TPainter::Text(TRect rect, const TFont* font, TColor color, const std::string& text) {
    const TRect clip = Intersection(rect, clip_);
    if (IsEmpty(clip) || text.empty()) {
        return;
    }
    backend::DrawText(pixels_, scale_.Up(clip), {scale_.Up(rect.Left), scale_.Up(rect.Top)},
                      TextFontOf(font, scale_), color, text);
}

TPoint TextSize(const TControl& control, const std::string& text) {
    // Measured at a default TScale, whatever scale the window is painted at.
    return backend::MeasureText(TextFontOf(control.EffectiveFont(), TScale{}), text);
}

void TForm::Invalidate(TRect area) {
    if (closing_) {
        return;
    }
    // Parts outside the client area are dropped; an area wholly outside asks for no repaint.
    area = Intersection(area, {0, 0, Width(), Height()});
    if (!IsEmpty(area)) {
        dirty_ = Union(dirty_, area);
        backend::Repaint(*this, area);
    }
}

}  // namespace platform

namespace platform::backend {

const TBitmap& Pixels(TForm& form, TScale scale) {
    const TRect size = scale.Up(TRect{0, 0, form.Width(), form.Height()});
    // A new buffer is marked wholly dirty, since ForOverwrite leaves its contents to be painted.
    if (form.pixels_.Width() != size.Width() || form.pixels_.Height() != size.Height() ||
        form.pixelsScale_.dpi != scale.dpi) {
        form.pixels_ = TBitmap::ForOverwrite(size.Width(), size.Height());
        form.pixelsScale_ = scale;
        form.dirty_ = {0, 0, form.Width(), form.Height()};
    }
    if (!IsEmpty(form.dirty_)) {
        // Counted only when something is drawn; TImage::Changed compares against this count.
        ++form.paints_;
        // Taking dirty_ empties it, so a further call draws nothing until the next Invalidate.
        TPainter painter(form.pixels_, scale, std::exchange(form.dirty_, {}));
        painter.Fill(painter.Clip(), Colors().Face);
        painter.Controls(form);
    }
    return form.pixels_;
}

}  // namespace platform::backend
