#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// 0xAARRGGBB, the layout of a 32-bit screen image, so a bitmap goes to the screen without
// conversion.
using TColor = std::uint32_t;

constexpr TColor kBlack = 0xff000000u;

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0xff000000u | (TColor{red} << 16) | (TColor{green} << 8) | TColor{blue};
}

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// The width and height an image file's header claims, which may be far beyond any bitmap's.
struct TImageSize {
    std::uint64_t Width = 0;
    std::uint64_t Height = 0;
};

// Right and Bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool Contains(TPoint p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// A picture of 32-bit pixels, rows top to bottom.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height, TColor fill = kBlack);
    // Pixels left undefined, for a caller that writes every one of them: a
    // picture read from a file is not filled twice.
    static TBitmap ForOverwrite(int width, int height);

    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return PixelCount() == 0; }

    TColor Pixel(int x, int y) const { return pixels_[Offset(x, y)]; }
    void SetPixel(int x, int y, TColor color) { pixels_[Offset(x, y)] = color; }
    TColor* ScanLine(int y) { return pixels_.get() + Offset(0, y); }
    const TColor* ScanLine(int y) const { return pixels_.get() + Offset(0, y); }
    const TColor* Bits() const { return pixels_.get(); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    friend bool operator==(const TBitmap& left, const TBitmap& right);

private:
    std::size_t PixelCount() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    }

    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<TColor[]> pixels_;
};

// The drawing surface of a bitmap. Nothing drawn ever lands outside the bitmap.
class TCanvas {
public:
    explicit TCanvas(TBitmap& target, std::function<void()> onChange = {});

    // A plain pixel copy between rectangles of the same size. Source pixels
    // that lie outside the source bitmap come out black.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);

    // Draws with a solid black pen one pixel wide from the pen position to
    // (x, y), the start point included and the end point not.
    void LineTo(int x, int y);
    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    TPoint PenPos() const { return penPos_; }

private:
    void Changed();

    TBitmap* target_;
    std::function<void()> onChange_;
    TPoint penPos_;
};

}  // namespace platform
