#include "platform/widgets/Label.h"

#include "platform/widgets/Backend.h"
#include "platform/widgets/Painter.h"

namespace platform {

TLabel::TLabel(TControl* parent, int left, int top) : TControl(parent) {
    SetBounds(left, top, 0, 0);
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    AdjustSize();
    Invalidate();
}

void TLabel::AboutToShow() {
    if (!measured_) {
        measured_ = true;
        AdjustSize();
    }
}

void TLabel::AdjustSize() {
    // Measuring loads fonts, which a window that is not shown yet does not need: the label takes
    // its size when it is first shown.
    if (measured_) {
        const TPoint size = TextSize(*this, caption_);
        SetBounds(Left(), Top(), size.X, size.Y);
    }
}

void TLabel::Paint(TPainter& painter) const {
    const TRect area = ClientArea();
    const backend::SystemColors colors = backend::Colors();
    painter.Fill(area, Background().value_or(colors.Face));
    const TFont* font = EffectiveFont();
    painter.Text(area, font, font != nullptr && font->Color ? *font->Color : colors.Text, caption_);
}

}  // namespace platform
