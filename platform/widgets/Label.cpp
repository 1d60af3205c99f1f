#include "platform/widgets/Label.h"

#include "platform/widgets/Backend.h"

namespace platform {

TLabel::TLabel(TControl* parent, int left, int top) : TControl(parent) {
    Attach(backend::MakeLabel(*this), {left, top, left, top});
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    AdjustSize();
    backend::Invalidate(*this);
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
        const TPoint size = backend::TextSize(*this, caption_);
        SetBounds(Left(), Top(), size.X, size.Y);
    }
}

}  // namespace platform
