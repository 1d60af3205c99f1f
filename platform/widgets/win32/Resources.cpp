#include "platform/widgets/Resources.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"
#include "platform/core/WicImage.h"
#include "platform/widgets/win32/Icons.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

// A file built into the program under its path (":/logo.jpg"), or an empty span.
std::span<const std::uint8_t> StoredFile(const std::string& path) {
    HRSRC found = FindResourceW(Instance(), WideText(path).c_str(), MAKEINTRESOURCEW(10));
    HGLOBAL loaded = found != nullptr ? LoadResource(Instance(), found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return {};
    }
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(Instance(), found)};
}

// The image of an icon file closest in size to the one asked for.
HICON IconOfSize(std::span<const std::uint8_t> file, int size) {
    constexpr std::size_t kHeader = 6;
    constexpr std::size_t kEntry = 16;
    if (file.size() < kHeader) {
        return nullptr;
    }
    const std::size_t count = file[4] | (file[5] << 8);
    std::size_t best = count;
    int bestDistance = 0;
    for (std::size_t i = 0; i < count && kHeader + (i + 1) * kEntry <= file.size(); ++i) {
        const int width = file[kHeader + i * kEntry] == 0 ? 256 : file[kHeader + i * kEntry];
        const int distance = width >= size ? width - size : 2 * (size - width);
        if (best == count || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best == count) {
        return nullptr;
    }
    const std::uint8_t* entry = file.data() + kHeader + best * kEntry;
    std::uint32_t length;
    std::uint32_t offset;
    std::memcpy(&length, entry + 8, sizeof length);
    std::memcpy(&offset, entry + 12, sizeof offset);
    if (offset > file.size() || length > file.size() - offset) {
        return nullptr;
    }
    // An icon file's image is laid out as the system's own icon resources are.
    return CreateIconFromResourceEx(const_cast<std::uint8_t*>(file.data() + offset), length, TRUE,
                                    0x00030000, size, size, LR_DEFAULTCOLOR);
}

}  // namespace

void LoadWindowIcon(HWND hwnd, const std::string& resourcePath) {
    const auto file = StoredFile(resourcePath);
    if (HICON bigIcon = IconOfSize(file, GetSystemMetrics(SM_CXICON))) {
        SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    }
    if (HICON smallIcon = IconOfSize(file, GetSystemMetrics(SM_CXSMICON))) {
        SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    }
}

}  // namespace platform::backend

namespace platform {

TBitmap ResourceBitmap(const std::string& path) {
    const auto bytes = backend::StoredFile(path);
    if (bytes.empty()) {
        throw EFOpenError(path);
    }
    if (path.ends_with(".bmp")) {
        // Our own reader, the same that reads the pictures.
        return DecodeBmp(bytes);
    }
    return DecodeImage(bytes);
}

}  // namespace platform
