#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "platform/core/RegistryStore.h"

// The hive in the browser's storage for this site (localStorage), under the name the hive file has
// elsewhere. The storage holds text, and the file's bytes are that text in UTF-8, a leading U+FEFF
// being the file's byte-order mark: the same parser then reads, and the same edits keep, whatever
// the file would hold, names in any script among them. A browser that refuses the storage
// (private windows, storage turned off, a full quota) gives the same failures as a folder that
// cannot be read or written.
namespace platform::store {

namespace {

// clang-format off
// The stored text as UTF-8, handed over in a buffer the caller frees; -1 when there is none, -2
// when the storage refuses to be read or the text has no UTF-8 form (half of a UTF-16 pair), so
// that it could not be written back as it was.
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
    var utf8 = new TextEncoder().encode(text);
    if (new TextDecoder("utf-8", {ignoreBOM: true}).decode(utf8) !== text) {
        return -2;
    }
    var buffer = _malloc(utf8.length + 1);
    HEAPU8.set(utf8, buffer);
    HEAP32[bytes >> 2] = buffer;
    return utf8.length;
});

EM_JS(int, StorageWritable, (), {
    try {
        return window.localStorage ? 1 : 0;
    } catch (error) {
        return 0;
    }
});

EM_JS(int, StoreText, (const char* key, const std::uint8_t* bytes, int size), {
    try {
        var text = new TextDecoder("utf-8", {fatal: true, ignoreBOM: true}).decode(HEAPU8.subarray(bytes, bytes + size));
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
