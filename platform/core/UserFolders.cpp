/*
 * Resolves a per-user XDG folder from its own variable, or from HOME plus a suffix, accepting only
 * absolute paths. When neither gives one, it builds a Problem text naming each variable that was
 * unset or relative.
 */
#include "platform/core/UserFolders.h"

#include <cstdlib>

namespace platform {

namespace {

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// A lone "/" is kept: "/home/x//" becomes "/home/x", and "/" stays "/".
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string Relative(const char* variable, const char* value) {
    return std::string(variable) + " is a relative path (" + value + ")";
}

// An empty variable counts as unset.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

TUserFolder UserFolder(const char* variable, const char* underHome) {
    const char* own = Variable(variable);
    if (IsAbsolute(own)) {
        return {WithoutTrailingSlashes(own), {}};
    }
    const char* home = Variable("HOME");
    if (IsAbsolute(home)) {
        return {WithoutTrailingSlashes(home) + "/" + underHome, {}};
    }
    if (own == nullptr && home == nullptr) {
        return {{}, std::string("neither ") + variable + " nor HOME is set"};
    }
    // For example, with both variables relative the text is "<variable> is a relative path (a),
    // and HOME is a relative path (b)".
    std::string problem = own != nullptr ? Relative(variable, own) + ", and " : "";
    return {{}, problem + (home != nullptr ? Relative("HOME", home) : "HOME is not set")};
}

}  // namespace platform
