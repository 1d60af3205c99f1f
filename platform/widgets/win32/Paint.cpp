// A window shows what the layer composed: its controls are no windows of the system.
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

BITMAPINFO PixelLayout(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

HBITMAP MakePixels(int width, int height, TColor*& pixels) {
    const BITMAPINFO info = PixelLayout(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<TColor*>(bits);
    return bitmap;
}

void Widget::Present(HDC dc) {
    RECT clip;
    if (GetClipBox(dc, &clip) == NULLREGION) {
        return;
    }
    const TBitmap& pixels = Pixels(form_, scale_);
    const RECT all{0, 0, pixels.Width(), pixels.Height()};
    if (IntersectRect(&clip, &clip, &all) == FALSE) {
        return;
    }
    // The rows of the clip, as a bitmap of their own.
    const int height = clip.bottom - clip.top;
    const BITMAPINFO info = PixelLayout(pixels.Width(), height);
    SetDIBitsToDevice(dc, clip.left, clip.top, static_cast<DWORD>(clip.right - clip.left),
                      static_cast<DWORD>(height), clip.left, 0, 0, static_cast<UINT>(height),
                      pixels.ScanLine(clip.top), &info, DIB_RGB_COLORS);
}

void Widget::SetPointer(HCURSOR pointer) {
    pointer_ = pointer;
    // The shape changes under a pointer that rests on the client area, not only at its next move.
    POINT at;
    GetCursorPos(&at);
    if (WindowFromPoint(at) == hwnd_ &&
        SendMessageW(hwnd_, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) == HTCLIENT) {
        ::SetCursor(pointer_);
    }
}

void Repaint(TForm& form, TRect area) {
    const Widget& window = *FormOf(&form);
    const RECT drawn = window.Scaling().Up(RECT{area.Left, area.Top, area.Right, area.Bottom});
    InvalidateRect(window.Hwnd(), &drawn, FALSE);
}

void SetPointer(TForm& form, TCursor cursor) {
    FormOf(&form)->SetPointer(
        LoadCursorW(nullptr, cursor == TCursor::HandPoint ? IDC_HAND : IDC_ARROW));
}

}  // namespace platform::backend
