// Text, the one thing the layer has the system draw: lines measured and drawn in the fonts the
// layer names, into the layer's own pixels.
#include <algorithm>
#include <map>
#include <utility>

#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

std::map<std::pair<std::string, int>, HFONT>& Fonts() {
    static std::map<std::pair<std::string, int>, HFONT> fonts;
    return fonts;
}

HFONT MakeFont(const TextFont& font) {
    if (font.Name.empty()) {
        // The system's font for controls, at the height asked for.
        LOGFONTW description{};
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
        description.lfHeight = description.lfHeight < 0 ? -font.Height : font.Height;
        return CreateFontIndirectW(&description);
    }
    // A negative height asks for the characters' height without the internal leading. Grey
    // smoothing keeps every pixel of the text a blend of its colour and the background.
    return CreateFontW(-font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, WideText(font.Name).c_str());
}

}  // namespace

HFONT FontHandle(const TextFont& font) {
    HFONT& handle = Fonts()[{font.Name, font.Height}];
    if (handle == nullptr) {
        handle = MakeFont(font);
    }
    return handle;
}

void DeleteFonts() {
    for (const auto& [key, handle] : Fonts()) {
        DeleteObject(handle);
    }
    Fonts().clear();
}

TPoint MeasureText(const TextFont& font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle(font));
    const std::wstring wide = WideText(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {size.cx, metrics.tmHeight};
}

void DrawText(TBitmap& pixels, TRect clip, TPoint origin, const TextFont& font, TColor color,
              const std::string& text) {
    const int width = clip.Width();
    const int height = clip.Height();
    if (width <= 0 || height <= 0) {
        return;
    }
    // The clip's pixels go into a bitmap of the system's, the text over them, and back.
    TColor* area = nullptr;
    HBITMAP bitmap = MakePixels(width, height, area);
    if (bitmap == nullptr) {
        return;
    }
    for (int y = 0; y < height; ++y) {
        const TColor* row = pixels.ScanLine(clip.Top + y) + clip.Left;
        std::copy(row, row + width, area + static_cast<ptrdiff_t>(y) * width);
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, FontHandle(font));
    SetTextColor(dc, ColorRef(color));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring wide = WideText(text);
    TextOutW(dc, origin.X - clip.Left, origin.Y - clip.Top, wide.c_str(),
             static_cast<int>(wide.size()));
    GdiFlush();
    // The system leaves no alpha in what it draws.
    for (int y = 0; y < height; ++y) {
        const TColor* row = area + static_cast<ptrdiff_t>(y) * width;
        TColor* out = pixels.ScanLine(clip.Top + y) + clip.Left;
        for (int x = 0; x < width; ++x) {
            out[x] = kBlack | row[x];
        }
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

SystemColors Colors() {
    return {FromColorRef(GetSysColor(COLOR_BTNFACE)), FromColorRef(GetSysColor(COLOR_WINDOWTEXT)),
            FromColorRef(GetSysColor(COLOR_BTNSHADOW)),
            FromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT))};
}

}  // namespace platform::backend
