#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/RegFile.h"

namespace {

using Listing =
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, platform::RegValue>>>>;

Listing List(const platform::RegFile& file) {
    Listing listing;
    for (const std::string& key : file.Keys()) {
        listing.emplace_back(key, file.Values(key));
    }
    return listing;
}

bool SameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

// Whatever a hive file holds survives being written back, as it was or anew, and read again, and
// setting the game's value changes that value and nothing else. Text that does not parse is
// simply refused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<platform::RegFile> parsed = platform::RegFile::Parse(text);
    if (!parsed) {
        return 0;
    }
    const Listing before = List(*parsed);

    const std::optional<platform::RegFile> again = platform::RegFile::Parse(parsed->Format());
    Require(again.has_value());
    Require(List(*again) == before);

    // Every value written anew, in the writer's own forms, reads back the same.
    platform::RegFile rewritten;
    for (const auto& [key, values] : before) {
        rewritten.AddKey(key);
        for (const auto& [name, value] : values) {
            rewritten.SetValue(key, name, value);
        }
    }
    const std::optional<platform::RegFile> reread = platform::RegFile::Parse(rewritten.Format());
    Require(reread.has_value());
    Require(List(*reread) == before);

    constexpr std::string_view kKey = "HKEY_CURRENT_USER\\Software\\Pavimo";
    const platform::RegValue gate{platform::kRegDword, {7, 0, 0, 0}};
    platform::RegFile changed = *parsed;
    changed.SetValue(kKey, "gate", gate);
    const std::optional<platform::RegFile> saved = platform::RegFile::Parse(changed.Format());
    Require(saved.has_value());
    Require(saved->Value(kKey, "gate") == gate);
    for (const auto& [key, values] : before) {
        for (const auto& [name, value] : values) {
            if (!(SameName(key, kKey) && SameName(name, "gate"))) {
                Require(saved->Value(key, name) == value);
            }
        }
    }
    return 0;
}
