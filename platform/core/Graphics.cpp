#include "Graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

TBitmap::TBitmap(int width, int height, TColor fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

TCanvas::TCanvas(TBitmap& target, std::function<void()> onChange)
    : target_(&target), onChange_(std::move(onChange)) {}

void TCanvas::Changed() {
    if (onChange_) {
        onChange_();
    }
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
    TBitmap& to = *target_;
    const TBitmap& from = *source.target_;
    // Clip the destination to our bitmap; the source offset follows the clip.
    const int left = std::max(dest.Left, 0);
    const int top = std::max(dest.Top, 0);
    const int right = std::min(dest.Right, to.Width());
    const int bottom = std::min(dest.Bottom, to.Height());
    if (left >= right || top >= bottom) {
        return;
    }
    const int shiftX = sourceRect.Left - dest.Left;
    const int shiftY = sourceRect.Top - dest.Top;
    // The part of each row that the source can supply; the rest is black.
    const int readableLeft = std::clamp(-shiftX, left, right);
    const int readableRight = std::clamp(from.Width() - shiftX, readableLeft, right);
    const auto count = [](int first, int last) { return static_cast<std::size_t>(last - first); };
    for (int y = top; y < bottom; ++y) {
        TColor* row = to.ScanLine(y);
        const int sy = y + shiftY;
        if (sy < 0 || sy >= from.Height() || readableLeft == readableRight) {
            std::fill(row + left, row + right, kBlack);
            continue;
        }
        std::fill(row + left, row + readableLeft, kBlack);
        std::memmove(row + readableLeft, from.ScanLine(sy) + readableLeft + shiftX,
                     count(readableLeft, readableRight) * sizeof(TColor));
        std::fill(row + readableRight, row + right, kBlack);
    }
    Changed();
}

void TCanvas::LineTo(int x, int y) {
    TBitmap& bitmap = *target_;
    int cx = penPos_.X;
    int cy = penPos_.Y;
    const int dx = std::abs(x - cx);
    const int dy = -std::abs(y - cy);
    const int stepX = cx < x ? 1 : -1;
    const int stepY = cy < y ? 1 : -1;
    int error = dx + dy;
    while (cx != x || cy != y) {
        if (bitmap.Contains(cx, cy)) {
            bitmap.SetPixel(cx, cy, kBlack);
        }
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            cx += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            cy += stepY;
        }
    }
    penPos_ = {x, y};
    Changed();
}

}  // namespace platform
