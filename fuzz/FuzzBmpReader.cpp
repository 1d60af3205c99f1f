#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"

// Any input either decodes to a sane opaque picture or fails with one of the
// reader's own errors; anything else (a crash, a sanitizer report, another
// exception) is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const platform::TBitmap bitmap = platform::DecodeBmp(std::span(data, size));
        if (bitmap.Width() > platform::kMaxBitmapSide ||
            bitmap.Height() > platform::kMaxBitmapSide) {
            std::abort();
        }
        for (int y = 0; y < bitmap.Height(); ++y) {
            const platform::TColor* row = bitmap.ScanLine(y);
            for (int x = 0; x < bitmap.Width(); ++x) {
                if ((row[x] >> 24) != 0xffu) {
                    std::abort();
                }
            }
        }
    } catch (const platform::EInvalidGraphic&) {
    } catch (const platform::EReadError&) {
    }
    return 0;
}
