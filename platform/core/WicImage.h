#pragma once

// Windows only: other image formats through the Windows Imaging Component, which every
// Windows since XP SP3 carries.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/BmpReader.h"
#include "platform/core/Graphics.h"

namespace platform {

// Decodes the first frame of an image in any format Windows knows (PNG, JPEG, GIF, BMP,
// ICO, TIFF, ...). Pixels come out opaque, as the bitmap reader's do. Throws
// EInvalidGraphic "Bitmap image is not valid" for bytes that no decoder takes or that are
// damaged, and for a picture with a side beyond kMaxBitmapSide; EInvalidGraphic "Image is
// too large" for one beyond kMaxBitmapPixelBytes at 32 bits a pixel.
TBitmap DecodeImage(std::span<const std::uint8_t> bytes);

struct TDecodeOptions {
    // Larger images come at a reduced size whose shorter side is not below this; 0 keeps
    // every image at its own size.
    int ReduceTo = 0;
    // An image whose decoding needs more memory than this is refused with EInvalidGraphic
    // "Image is too large" before it is decoded.
    std::uint64_t MaxBytes = kMaxBitmapPixelBytes;
    // Turned upright where the image says how the camera was held (its Exif orientation).
    bool Upright = false;
    // Pixels keep their alpha, not premultiplied.
    bool KeepAlpha = false;
};

// The width and height the first frame's header gives, read before any pixel is decoded.
// Throws as DecodeImage does for bytes that no decoder takes.
TImageSize ImageSize(std::span<const std::uint8_t> bytes);

// DecodeImage with options. JPEG decoders that can scale while
// decoding do so, so a photo needs little more memory than its reduced size.
TBitmap DecodeImage(std::span<const std::uint8_t> bytes, const TDecodeOptions& options);

// The image smoothly scaled to the given size.
TBitmap ScaleImage(const TBitmap& image, int width, int height);

// A PNG file of the image's colours (24 bits; the alpha is left out). Throws Exception
// "PNG encoding failed" when the encoder does.
std::vector<std::uint8_t> EncodePng(const TBitmap& image);

}  // namespace platform
