/*
 * A picture control: its canvas draws into the picture, each change asks for at most one repaint
 * per window paint, and a stored picture is decoded on the first showing.
 */
#include "platform/widgets/Image.h"

#include <utility>

#include "platform/widgets/Painter.h"
#include "platform/widgets/Resources.h"

namespace platform {

TImage::TImage(TControl* parent, int left, int top, int width, int height)
    : TControl(parent), canvas_(picture_, [this] { Changed(); }) {
    SetBounds(left, top, width, height);
}

TImage::~TImage() = default;

TCanvas& TImage::Canvas() {
    // A canvas asked for before any picture gets a blank bitmap of the control's current size.
    if (picture_.Empty()) {
        picture_ = TBitmap(Width(), Height());
    }
    return canvas_;
}

void TImage::SetPicture(TBitmap picture) {
    picture_ = std::move(picture);
    if (AutoSize) {
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    }
    Invalidate();
}

void TImage::SetStoredPicture(const std::string& resourcePath) {
    storedPicture_ = resourcePath;
}

void TImage::AboutToShow() {
    if (!storedPicture_.empty()) {
        // std::exchange empties the stored path, so the picture is decoded and set only once.
        Fire([this] { SetPicture(ResourceBitmap(std::exchange(storedPicture_, {}))); });
    }
}

void TImage::Changed() {
    // A move draws six times into a tile: the window is asked once until it has painted.
    if (askedAt_ == Form().Paints()) {
        return;
    }
    askedAt_ = Form().Paints();
    Invalidate();
}

void TImage::Paint(TPainter& painter) const {
    if (!picture_.Empty()) {
        painter.Draw(ClientArea(), picture_);
    }
}

}  // namespace platform
