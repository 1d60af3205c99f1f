#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"

namespace {

// The picture, or the reader's own error; anything else escapes and is a finding.
struct Outcome {
    std::optional<platform::TBitmap> bitmap;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

template <typename Read>
Outcome OutcomeOf(Read read) {
    try {
        return {read(), {}};
    } catch (const platform::EInvalidGraphic& error) {
        return {std::nullopt, error.Message()};
    } catch (const platform::EReadError& error) {
        return {std::nullopt, error.Message()};
    }
}

}  // namespace

// Any input either decodes to a sane opaque picture or fails with one of the
// reader's own errors, and reading it from a file gives the same as decoding
// its bytes; anything else (a crash, a sanitizer report, another exception) is
// a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Outcome decoded = OutcomeOf([&] { return platform::DecodeBmp(std::span(data, size)); });
    if (decoded.bitmap) {
        const platform::TBitmap& bitmap = *decoded.bitmap;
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
    }

    static const std::string file = "/tmp/fuzz-bmp-reader-" + std::to_string(getpid()) + ".bmp";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) {
        std::abort();
    }
    const Outcome loaded = OutcomeOf([&] { return platform::LoadBitmapFile(file); });
    std::remove(file.c_str());
    if (!(loaded == decoded)) {
        std::abort();
    }
    return 0;
}
