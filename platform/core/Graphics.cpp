/*
 * Keeps 32-bit pixels in one row-major array owned by TBitmap, and draws into that array through
 * TCanvas. TCanvas clips every write to the bitmap and calls its change callback after each
 * drawing. A bitmap without pixels keeps width and height both zero, so that copies and
 * comparisons agree on emptiness.
 */
#include "Graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

TBitmap::TBitmap(int width, int height, TColor fill) : TBitmap(ForOverwrite(width, height)) {
    std::fill_n(pixels_.get(), PixelCount(), fill);
}

TBitmap TBitmap::ForOverwrite(int width, int height) {
    TBitmap bitmap;
    bitmap.width_ = std::max(width, 0);
    bitmap.height_ = std::max(height, 0);
    // A zero side zeroes the other too: 5 by 0 becomes 0 by 0 with no array, so two empty bitmaps
    // compare equal.
    if (bitmap.PixelCount() == 0) {
        bitmap.width_ = bitmap.height_ = 0;
    } else {
        bitmap.pixels_ = std::make_unique_for_overwrite<TColor[]>(bitmap.PixelCount());
    }
    return bitmap;
}

TBitmap::TBitmap(const TBitmap& other) : TBitmap(ForOverwrite(other.width_, other.height_)) {
    std::copy_n(other.pixels_.get(), PixelCount(), pixels_.get());
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        // The copy is made first and then moved in, so a failed allocation leaves this bitmap as
        // it was.
        TBitmap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)) {}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    return *this;
}

bool operator==(const TBitmap& left, const TBitmap& right) {
    // The sizes are checked first, so both ranges hold PixelCount pixels; for two empty bitmaps
    // both pointers are null and nothing is read.
    return left.width_ == right.width_ && left.height_ == right.height_ &&
           std::equal(left.pixels_.get(), left.pixels_.get() + left.PixelCount(),
                      right.pixels_.get());
}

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
    // Destination x reads source x plus shiftX: a dest rect at (10,0) with a source rect at (2,0)
    // gives shiftX -8.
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
        // memmove, because the source and the destination may be the same bitmap, with overlapping
        // rows.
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
    // Bresenham's error term for every direction; dy is kept negative, so each step tests both
    // axes against one doubled error.
    int error = dx + dy;
    // The loop ends on reaching (x, y) before that point is plotted; a line to the pen position
    // itself draws nothing.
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
