#include <algorithm>

#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

Widget* MakeImage(TImage& image) {
    return new ImageWidget(image, W32Of(image.Parent()));
}

RECT ImageWidget::OpaqueRect() const {
    const TBitmap& picture = image_.Picture();
    return {0, 0, std::min(picture.Width(), image_.Width()),
            std::min(picture.Height(), image_.Height())};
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
