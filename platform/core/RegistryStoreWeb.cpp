#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "platform/core/RegistryStore.h"

// The hive in the browser's storage for this site (localStorage), under the name the hive file has
// elsewhere. Its bytes are kept one to a character, so whatever the file would hold reads back
// unchanged. A browser that refuses the storage (private windows, storage turned off, a full
// quota) gives the same failures as a folder that cannot be read or written.
namespace platform::store {

namespace {

// clang-format off
// The stored text as bytes, handed over in a buffer the caller frees; -1 when there is none, -2
// when the storage refuses to be read.
EM_JS(int, LoadStoredText, (const char* key, std::uint8_t** bytes), {
    var text;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
    } catch (error) {
        return -2;
    }
    if (text === null) {
        return -1;
    }
    var buffer = _malloc(text.length + 1);
    for (var i = 0; i < text.length; ++i) {
        HEAPU8[buffer + i] = text.charCodeAt(i) & 0xff;
    }
    HEAP32[bytes >> 2] = buffer;
    return text.length;
});

EM_JS(int, StorageWritable, (), {
    try {
        return window.localStorage ? 1 : 0;
    } catch (error) {
        return 0;
    }
});

EM_JS(int, StoreText, (const char* key, const std::uint8_t* bytes, int size), {
    var text = "";
    for (var i = 0; i < size; i += 4096) {
        text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 4096)));
    }
    try {
        window.localStorage.setItem(UTF8ToString(key), text);
        return 1;
    } catch (error) {
        return 0;
    }
});
// clang-format on

}  // namespace

std::string HivePath() {
    return "pavimo/HKEY_CURRENT_USER.reg";
}

std::optional<RegFile> LoadHive(const std::string& path) {
    std::uint8_t* buffer = nullptr;
    const int size = LoadStoredText(path.c_str(), &buffer);
    if (size == -1) {
        return RegFile();
    }
    if (size < 0) {
        return std::nullopt;
    }
    const std::string bytes(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
    std::free(buffer);
    if (bytes.size() > kMaxHiveBytes) {
        return std::nullopt;
    }
    if (bytes.empty()) {
        return RegFile();
    }
    return RegFile::Parse(bytes);
}

bool CanWriteHive(const std::string& /*path*/) {
    return StorageWritable() != 0;
}

bool ReplaceHive(const std::string& path, std::string_view bytes) {
    return StoreText(path.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                     static_cast<int>(bytes.size())) != 0;
}

}  // namespace platform::store
