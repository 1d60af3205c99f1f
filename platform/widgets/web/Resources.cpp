#include "platform/widgets/Resources.h"

#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"
#include "platform/core/FileRead.h"

namespace platform {

namespace backend {
std::string ResourceFile(const std::string& resourcePath);
}  // namespace backend

namespace {

// clang-format off
// The size of a picture the browser decoded while the page loaded, 0 when there is none.
EM_JS(int, DecodedWidth, (const char* path), {
    var image = PavimoPage.decoded[UTF8ToString(path)];
    return image ? image.width : 0;
});
EM_JS(int, DecodedHeight, (const char* path), {
    return PavimoPage.decoded[UTF8ToString(path)].height;
});
// Its pixels as 0xAARRGGBB.
EM_JS(void, DecodedPixels, (const char* path, std::uint32_t* into), {
    var image = PavimoPage.decoded[UTF8ToString(path)];
    var data = image.getContext("2d").getImageData(0, 0, image.width, image.height).data;
    for (var i = 0, j = into >> 2; i < data.length; i += 4, ++j) {
        HEAPU32[j] = (0xff000000 | (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]) >>> 0;
    }
});
// clang-format on

}  // namespace

TBitmap ResourceBitmap(const std::string& path) {
    const std::string file = backend::ResourceFile(path);
    if (path.ends_with(".bmp")) {
        TInputFile stream(file);
        std::vector<std::uint8_t> bytes(stream.IsOpen() ? static_cast<std::size_t>(stream.Size())
                                                        : 0);
        if (!stream.IsOpen() || stream.Read(bytes.data(), bytes.size()) != bytes.size()) {
            throw EFOpenError(path);
        }
        // Our own reader, the same that reads the pictures.
        return DecodeBmp(bytes);
    }
    // Any other kind the browser decoded as the page loaded.
    const int width = DecodedWidth(file.c_str());
    if (width == 0) {
        throw EFOpenError(path);
    }
    TBitmap bitmap(width, DecodedHeight(file.c_str()));
    DecodedPixels(file.c_str(), bitmap.ScanLine(0));
    return bitmap;
}

}  // namespace platform
