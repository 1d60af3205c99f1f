/*
 * Renders the game's ten pictures and encodes each one in a different BMP layout. Next to each
 * file it keeps the pixels a decoder would get back. Direct-colour pictures are rendered to 8-bit
 * channels, dithered first when the target is 16-bit 5-6-5. Their kept pixels go through
 * Through565 so that they match what those fields hold. Indexed pictures are quantized to the
 * given number of colours, and their kept pixels are the palette colours they were mapped to.
 */
#include "tools/assetgen/Pictures.h"

#include <functional>

#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Scenes.h"

namespace assetgen {

namespace {

// Five or six bits a channel would show the gradients as bands; a fine ordered dither hides
// them.
Image Dithered565(const Canvas& art) {
    // A 4x4 ordered-dither matrix holding each threshold from 0 to 15 exactly once.
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Canvas dithered = art;
    dithered.Shade(0, 0, art.Width() - 1, art.Height() - 1, [](int x, int y, Rgb p) {
        // Each cell maps to an offset in (-0.5, 0.5): cell 0 gives -0.46875 and cell 15 gives
        // 0.46875. Scaled by one 5-bit step (255 / 31, about 8.2) for red and blue, and one 6-bit
        // step (255 / 63, about 4.0) for green, the offset never exceeds one step.
        const double t = (kBayer[y % 4][x % 4] + 0.5) / 16 - 0.5;
        return Rgb{p.r + t * 255 / 31, p.g + t * 255 / 63, p.b + t * 255 / 31};
    });
    return dithered.ToImage();
}

Picture Direct(std::string subject, std::string variant, const Canvas& art, DirectBmp format) {
    Image pixels = format.bitsPerPixel == 16 ? Dithered565(art) : art.ToImage();
    // The file is encoded from the dithered 8-bit values before `pixels` is passed through
    // Through565. The kept copy therefore shows what the 5-6-5 fields preserve of those same
    // values.
    Bytes file = EncodeBmp(pixels, format);
    if (format.bitsPerPixel == 16) {
        for (std::uint32_t& p : pixels.pixels) {
            p = Through565(p);
        }
    }
    return {std::move(subject), std::move(variant), std::move(pixels), std::move(file)};
}

Picture Indexed(std::string subject, std::string variant, const Canvas& art, int colors,
                IndexedBmp format) {
    // The palette size equals the colour limit, so the written palette always has `colors`
    // entries, padded with black when fewer were chosen.
    const IndexedImage indexed = Quantize(art.ToImage(), colors, colors);
    return {std::move(subject), std::move(variant), indexed.ToImage(), EncodeBmp(indexed, format)};
}

}  // namespace

// `{}` takes DirectBmp's defaults: a 40-byte header, 24 bits, bottom-up rows.
std::vector<Picture> DrawPictures() {
    // Each picture is stored in another of the bitmap format's forms, so that playing the
    // game reads them all.
    return {
        Direct("sailboat at sunset", "24-bit, 40-byte header, bottom-up", DrawSailboat(), {}),
        Indexed("stained-glass mosaic", "4-bit RLE4, 16 colours", DrawMosaic(), 16,
                {BmpHeader::Info, 4, true}),
        Indexed("lighthouse", "8-bit, 256 colours, uncompressed", DrawLighthouse(), 256,
                {BmpHeader::Info, 8, false}),
        Direct("fruit bowl", "32-bit bit fields, 40-byte header", DrawFruit(),
               {BmpHeader::Info, 32, false}),
        Direct("house and garden", "16-bit 5-6-5 bit fields", DrawHouse(),
               {BmpHeader::Info, 16, false}),
        Indexed("rainbow over hills", "8-bit RLE8, 128 colours", DrawRainbow(), 128,
                {BmpHeader::Info, 8, true}),
        Direct("planets", "24-bit, top-down rows", DrawPlanets(), {BmpHeader::Info, 24, true}),
        Direct("hot-air balloons", "24-bit, V4 (108-byte) header", DrawBalloons(),
               {BmpHeader::V4, 24, false}),
        Direct("mountain lake", "32-bit bit fields with alpha, V5 (124-byte) header",
               DrawMountainLake(), {BmpHeader::V5, 32, false}),
        Direct("under the sea", "24-bit, 12-byte OS/2 core header", DrawUnderwater(),
               {BmpHeader::Core, 24, false}),
    };
}

}  // namespace assetgen
