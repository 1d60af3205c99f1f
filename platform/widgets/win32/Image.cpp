#include <utility>

#include "platform/widgets/Resources.h"
#include "platform/widgets/win32/Widget.h"

namespace platform {

namespace {

backend::ImageWidget* ImageOf(const TImage* image) {
    return static_cast<backend::ImageWidget*>(backend::W32Of(image));
}

}  // namespace

TImage::TImage(TControl* parent, int left, int top, int width, int height)
    : TControl(parent), canvas_(picture_, [this] { Changed(); }) {
    auto* widget = new backend::ImageWidget(*this, backend::W32Of(parent));
    Attach(widget);
    widget->bounds = {left, top, left + width, top + height};
}

void TImage::SetPicture(TBitmap picture) {
    picture_ = std::move(picture);
    if (AutoSize) {
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    }
    backend::W32Of(this)->Invalidate();
}

void TImage::SetStoredPicture(const std::string& resourcePath) {
    ImageOf(this)->storedPicture = resourcePath;
}

void TImage::Changed() {
    // Only the control's own rectangle is repainted; a tile's six drawing steps make one repaint.
    backend::W32Of(this)->Invalidate();
}

}  // namespace platform

namespace platform::backend {

void ImageWidget::AboutToShow() {
    if (!storedPicture.empty()) {
        TControl::Fire(
            [this] { image_.SetPicture(ResourceBitmap(std::exchange(storedPicture, {}))); });
    }
    Widget::AboutToShow();
}

RECT ImageWidget::OpaqueRect() const {
    const TBitmap& picture = image_.Picture();
    const RECT local = LocalRect();
    return {0, 0, std::min<LONG>(picture.Width(), local.right),
            std::min<LONG>(picture.Height(), local.bottom)};
}

void ImageWidget::Paint(HDC dc, const RECT& area) {
    const TBitmap& picture = image_.Picture();
    if (picture.Empty()) {
        return;
    }
    // The pixels are already in the screen's 32-bit layout, top row first. The clip leaves
    // only what can be seen to copy.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -picture.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(picture.Width()),
                      static_cast<DWORD>(picture.Height()), 0, 0, 0,
                      static_cast<UINT>(picture.Height()), picture.Bits(), &info, DIB_RGB_COLORS);
}

}  // namespace platform::backend
