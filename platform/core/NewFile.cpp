/*
 * Tells whether a name has the shape of a whole-file write's temporary: a leading dot, a target
 * name, ".pavimo-", then six letters or digits, as in ".a.txt.pavimo-x7Q2ab".
 */
#include "platform/core/NewFile.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool IsTemporaryName(std::string_view name) {
    constexpr std::string_view kMark = ".pavimo-";
    constexpr std::size_t kRandom = 6;
    if (name.size() < 1 + kMark.size() + kRandom || name.front() != '.') {
        return false;
    }
    const std::string_view random = name.substr(name.size() - kRandom);
    const std::string_view rest = name.substr(1, name.size() - 1 - kRandom);
    // The journal's "saving" ending also fits these six characters.
    return rest.size() > kMark.size() && rest.ends_with(kMark) &&
           std::all_of(random.begin(), random.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace platform
