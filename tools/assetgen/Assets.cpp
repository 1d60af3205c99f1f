/*
 * Renders the game's skin, icons, logo and pictures and encodes each one into bytes paired with a
 * path relative to the repository root. It also composes a preview sheet from the same drawings.
 * Raster images become Qt images only at encoding, which writes to an in-memory buffer and throws
 * on failure. Paste, Shrink and WithMask are the shared compositing steps: Paste scales up and
 * places an image, Shrink averages one down, and WithMask flattens an icon's transparency onto a
 * ground colour. DrawWindow rebuilds the game window with a fixed deal, and only the preview uses
 * it.
 */
#include "tools/assetgen/Assets.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <stdexcept>

#include "tools/assetgen/Ico.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Skin.h"

namespace assetgen {

namespace {

QImage ToQImage(const Image& image) {
    QImage q(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(q.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            // Format_RGB32 expects the top byte to be 0xff, so each packed colour gets an opaque
            // alpha.
            line[x] = 0xff000000u | image.At(x, y);
        }
    }
    return q;
}

Bytes Encode(const Image& image, const char* format, int quality) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Encoding failure throws instead of returning empty bytes. A quality of -1 leaves the choice
    // to Qt's default for the format.
    if (!ToQImage(image).save(&buffer, format, quality)) {
        throw std::runtime_error(std::string("cannot encode ") + format);
    }
    return {data.begin(), data.end()};
}

// Each source pixel becomes a scale by scale block through integer division of the target offset:
// with scale 3, target columns 6 to 8 all take source column 2. Pixels that fall past the target's
// right or bottom edge are dropped.
void Paste(Image& target, const Image& source, int left, int top, int scale = 1) {
    for (int y = 0; y < source.height * scale; ++y) {
        for (int x = 0; x < source.width * scale; ++x) {
            if (left + x < target.width && top + y < target.height) {
                target.Set(left + x, top + y, source.At(x / scale, y / scale));
            }
        }
    }
}

// Each output pixel is the mean of a factor by factor block, so a factor of 4 averages 16 pixels.
// Width and height divide with truncation, so columns and rows left over at the right and bottom
// are ignored.
Image Shrink(const Image& image, int factor) {
    Image small(image.width / factor, image.height / factor);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            Rgb sum;
            for (int j = 0; j < factor; ++j) {
                for (int i = 0; i < factor; ++i) {
                    const Rgb p = Unpack(image.At(x * factor + i, y * factor + j));
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
                }
            }
            const double n = factor * factor;
            small.Set(x, y, Pack({sum.r / n, sum.g / n, sum.b / n}));
        }
    }
    return small;
}

Image WithMask(const Icon& icon, std::uint32_t ground) {
    Image image = icon.image.ToImage();
    // The transparency flags follow the same row-major order as the pixels.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        if (icon.transparent[i]) {
            image.pixels[i] = ground;
        }
    }
    return image;
}

// The main window as the game shows it: tiles with their black outline, one hole.
Image DrawWindow(const Skin& skin, const Image& picture, bool buttonsUp) {
    const Image background = skin.background.ToImage();
    Image window = background.Crop(0, 0, kSkinWidth, kSkinHeight - 1);
    if (buttonsUp) {
        Paste(window, skin.minimize.ToImage(), kMinimizeButton.left, kMinimizeButton.top);
        Paste(window, skin.close.ToImage(), kCloseButton.left, kCloseButton.top);
    }
    // This is a fixed arrangement. The entry 16 marks the empty cell, so piece index 15 is cut
    // from the background instead of the picture.
    const int deal[16] = {5, 1, 3, 4, 9, 2, 7, 8, 13, 6, 11, 12, 14, 10, 16, 15};
    for (int cell = 0; cell < 16; ++cell) {
        const int piece = deal[cell] - 1;
        // Cells and pieces are numbered from 1 in the board and ui calls, hence the + 1 on both
        // indices.
        const int left = ui::CellLeft(board::CellOf(cell + 1));
        const int top = ui::CellTop(board::CellOf(cell + 1));
        Image tile = piece == 15 ? background.Crop(left, top, kCellSize, kCellSize)
                                 : picture.Crop(board::PieceLeft(piece + 1),
                                                board::PieceTop(piece + 1), kCellSize, kCellSize);
        // Sets the tile's top row and left column to 0, which draws the outline along those two
        // edges only, so neighbouring tiles share a single dark line.
        for (int i = 0; i < kCellSize; ++i) {
            tile.Set(i, 0, 0);
            tile.Set(0, i, 0);
        }
        Paste(window, tile, left, top);
    }
    return window;
}

// The program icon at a desktop size as PNG with real transparency. Whole multiples of 32
// repeat each pixel, which keeps the drawing crisp; 48 is drawn three times as large and
// averaged two by two, weighting colours by coverage so that no dark fringe appears.
Bytes EncodeDesktopIcon(const Icon& icon, int side) {
    const Image colours = icon.image.ToImage();
    const int base = colours.width;
    // A side that is a whole multiple of the drawing's width samples one source point per output
    // pixel. Any other side samples four points on a grid twice as fine and averages them.
    const bool whole = side % base == 0;
    const int average = whole ? 1 : 2;
    const int big = whole ? side : side * average;
    QImage out(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < side; ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            int covered = 0;
            for (int j = 0; j < average; ++j) {
                for (int i = 0; i < average; ++i) {
                    // With a 32-pixel drawing and side 48, big is 96 and sx is (2x + i) / 3, so
                    // each output pixel looks at four points of a grid three times the drawing's
                    // size. With side 64, sx is x / 2, so each source pixel repeats twice.
                    const int sx = (x * average + i) * base / big;
                    const int sy = (y * average + j) * base / big;
                    const std::size_t at = static_cast<std::size_t>(sy * base + sx);
                    // Transparent points add neither colour nor coverage, so colour is averaged
                    // over the opaque points alone and edges do not darken.
                    if (icon.transparent[at]) {
                        continue;
                    }
                    const Rgb p = Unpack(colours.At(sx, sy));
                    r += static_cast<int>(std::lround(p.r));
                    g += static_cast<int>(std::lround(p.g));
                    b += static_cast<int>(std::lround(p.b));
                    ++covered;
                }
            }
            // Alpha is the share of opaque points, so 2 of 4 gives 127. A pixel with no opaque
            // point becomes fully transparent.
            line[x] = covered == 0 ? 0u
                                   : qRgba(r / covered, g / covered, b / covered,
                                           255 * covered / (average * average));
        }
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "PNG")) {
        throw std::runtime_error("cannot encode PNG");
    }
    return {data.begin(), data.end()};
}

// The title strip's blue, which the page's manifest names as its theme colour too.
constexpr std::uint32_t kWebIconGround = 0x2948a2;

// The program icon for a home screen that cuts it to its own shape (a circle, a rounded square):
// on the title strip's blue to the edges, the drawing whole pixels large inside the middle 80 %
// circle that every shape keeps.
Image DrawMaskableIcon(const Icon& icon, std::uint32_t ground, int side) {
    const int base = icon.image.ToImage().width;
    // The drawing's corners stay inside the circle: half its diagonal at most 0.4 of the side.
    const int scale = static_cast<int>(0.8 * side / (base * std::sqrt(2.0)));
    Image image(side, side, ground);
    const int margin = (side - base * scale) / 2;
    // Transparent parts take the ground colour, so the ground reaches every edge of the square.
    Paste(image, WithMask(icon, ground), margin, margin, scale);
    return image;
}

}  // namespace

Bytes EncodeJpeg(const Image& image, int quality) {
    return Encode(image, "JPEG", quality);
}

Bytes EncodePng(const Image& image) {
    return Encode(image, "PNG", -1);
}

// Draws every asset once and encodes each one in memory. Nothing is written to disk here, and any
// encoding failure throws out of the whole call.
std::vector<GeneratedFile> GenerateAssets() {
    std::vector<GeneratedFile> files;
    const Skin skin = DrawSkin();
    files.push_back({"assets/background.bmp", EncodeBmp(skin.background, IndexedBmp{})});
    files.push_back({"assets/minimize.bmp", EncodeBmp(skin.minimize, IndexedBmp{})});
    files.push_back({"assets/close.bmp", EncodeBmp(skin.close, IndexedBmp{})});
    const Icon program = DrawProgramIcon();
    files.push_back({"assets/pavimo.ico", EncodeIco(program.image, 8, program.transparent)});
    for (const int side : kDesktopIconSides) {
        files.push_back({"dist/icons/pavimo-" + std::to_string(side) + ".png",
                         EncodeDesktopIcon(program, side)});
    }
    for (const int side : kWebIconSides) {
        const std::string name = "dist/web/icon-" + std::to_string(side);
        // The plain web icon goes through the same sampling as the desktop sizes. The maskable one
        // is flattened onto the ground colour and has no transparency.
        files.push_back({name + ".png", EncodeDesktopIcon(program, side)});
        files.push_back(
            {name + "-maskable.png", EncodePng(DrawMaskableIcon(program, kWebIconGround, side))});
    }
    const Icon about = DrawAboutIcon();
    files.push_back({"assets/about.ico", EncodeIco(about.image, 4, about.transparent)});
    files.push_back({"assets/logo.jpg", EncodeJpeg(DrawLogo(), 92)});
    const std::vector<Picture> pictures = DrawPictures();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Picture files are numbered from 1, so the first is Graph/1.grl.
        files.push_back({"Graph/" + std::to_string(i + 1) + ".grl", pictures[i].file});
    }
    return files;
}

Image DrawPreview() {
    const Skin skin = DrawSkin();
    const std::vector<Picture> pictures = DrawPictures();
    constexpr int kGap = 12;
    constexpr int kThumb = 100;
    // The right-hand column starts after the window with a gap on each side of it.
    const int columnLeft = kSkinWidth + 2 * kGap;
    const int width = columnLeft + 3 * 60 + kGap + 3 * 40 + kGap;
    // This sits below two button strips, each 32 pixels tall shown at three times, and the emblem,
    // 29 pixels tall shown at twice, each followed by a gap.
    const int aboutTop = kGap + 2 * (96 + kGap) + 58 + kGap;
    // The About panel is 90 pixels tall, and the 128 below it is the height of the icons shown at
    // four times.
    const int iconTop = aboutTop + 90 + kGap;
    const int thumbsTop = iconTop + 128 + kGap;
    // Leaves room for two rows of thumbnails, five to a row.
    const int height = thumbsTop + 2 * (kThumb + kGap);
    Image preview(width, height, 0x2b2f38);

    Paste(preview, DrawWindow(skin, pictures.front().pixels, true), kGap, kGap);

    // The window buttons three times their size, raised and pressed.
    const Image up = DrawWindow(skin, pictures.front().pixels, true);
    // The raised and pressed windows differ only in whether the button images are pasted over the
    // background.
    const Image down = DrawWindow(skin, pictures.front().pixels, false);
    Paste(preview, up.Crop(360, 0, 60, 32), columnLeft, kGap, 3);
    Paste(preview, down.Crop(360, 0, 60, 32), columnLeft, kGap + 96 + kGap, 3);
    // The emblem and title, twice their size.
    Paste(preview, up.Crop(0, 0, 130, 29), columnLeft, kGap + 2 * (96 + kGap), 2);

    // The About window's black panel with the logo, then the two icons four times their size.
    Image panel(180, 90, 0);
    // The logo is doubled inside the black panel with a 5-pixel border.
    Paste(panel, DrawLogo(), 5, 5, 2);
    Paste(preview, panel, columnLeft, aboutTop);
    // The icons' transparent parts are flattened onto a fixed ground colour, because the preview
    // image has no alpha.
    Paste(preview, WithMask(DrawProgramIcon(), 0xd4d0c8), columnLeft, iconTop, 4);
    Paste(preview, WithMask(DrawAboutIcon(), 0xd4d0c8), columnLeft + 128 + kGap, iconTop, 4);

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int col = static_cast<int>(i % 5);
        const int row = static_cast<int>(i / 5);
        // Dividing kPictureSize by kThumb picks the averaging factor that brings each picture down
        // to about kThumb pixels a side.
        Paste(preview, Shrink(pictures[i].pixels, kPictureSize / kThumb),
              kGap + col * (kThumb + kGap), thumbsTop + row * (kThumb + kGap));
    }
    return preview;
}

}  // namespace assetgen
