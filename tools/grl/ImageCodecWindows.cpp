/*
 * Windows side of the codec: each call is handed to the platform's Imaging Component wrappers.
 */
#include "platform/core/Errors.h"
#include "platform/core/WicImage.h"
#include "tools/grl/ImageCodec.h"

namespace grl {

platform::TImageSize HeaderSize(std::span<const std::uint8_t> bytes) {
    try {
        return platform::ImageSize(bytes);
    } catch (const platform::Exception&) {
        // A header that cannot be read gives 0 x 0 rather than an error, as it does with Qt.
        return {};  // the decoder says what is wrong
    }
}

platform::TBitmap DecodeImage(std::span<const std::uint8_t> bytes, int reduceTo,
                              std::uint64_t maxBytes) {
    return platform::DecodeImage(bytes, platform::TDecodeOptions{reduceTo, maxBytes, true, true});
}

platform::TBitmap ScaleSmoothly(const platform::TBitmap& image, int width, int height) {
    return platform::ScaleImage(image, width, height);
}

std::vector<std::uint8_t> EncodePng(const platform::TBitmap& picture) {
    return platform::EncodePng(picture);
}

}  // namespace grl
