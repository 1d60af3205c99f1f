#include <algorithm>
#include <vector>

#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

Widget* MakeImage(TImage& image) {
    return new ImageWidget(image);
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
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const Scale& scale = Form().Scaling();
    if (scale.Unscaled()) {
        info.bmiHeader.biWidth = picture.Width();
        info.bmiHeader.biHeight = -picture.Height();
        SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(picture.Width()),
                          static_cast<DWORD>(picture.Height()), 0, 0, 0,
                          static_cast<UINT>(picture.Height()), picture.Bits(), &info,
                          DIB_RGB_COLORS);
        return;
    }
    // Scaled pixel by pixel, and only what the clip leaves: each pixel of the screen shows the
    // picture's pixel under the game pixel it belongs to.
    const RECT place = Area();
    RECT shown = scale.Up(
        RECT{place.left, place.top, place.left + picture.Width(), place.top + picture.Height()});
    RECT clip;
    GetClipBox(dc, &clip);
    if (IntersectRect(&shown, &shown, &clip) == FALSE) {
        return;
    }
    const int width = shown.right - shown.left;
    const int height = shown.bottom - shown.top;
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        columns[static_cast<size_t>(x)] = scale.Down(shown.left + x) - place.left;
    }
    std::vector<TColor> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    auto out = pixels.begin();
    for (int y = 0; y < height; ++y) {
        const TColor* row =
            picture.Bits() +
            static_cast<ptrdiff_t>(scale.Down(shown.top + y) - place.top) * picture.Width();
        for (const int column : columns) {
            *out++ = row[column];
        }
    }
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    SetDIBitsToDevice(dc, shown.left, shown.top, static_cast<DWORD>(width),
                      static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(height), pixels.data(),
                      &info, DIB_RGB_COLORS);
}

}  // namespace platform::backend
