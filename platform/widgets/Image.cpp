#include "platform/widgets/Image.h"

namespace platform {

TImage::~TImage() = default;

TCanvas& TImage::Canvas() {
    if (picture_.Empty()) {
        picture_ = TBitmap(Width(), Height());
    }
    return canvas_;
}

}  // namespace platform
