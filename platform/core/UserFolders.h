#pragma once

#include <string>

namespace platform {

// A per-user folder of the XDG base directories: the variable's folder, or $HOME/underHome.
// Only absolute paths count, as those rules say. Path has no trailing slash; it is empty when
// neither variable gives one, and Problem then says why ("HOME is a relative path (home)").
// On Windows the game keeps its progress in the registry and its pictures in Graph below its
// working folder, so there is no counterpart there.
struct TUserFolder {
    std::string Path;
    std::string Problem;
};
TUserFolder UserFolder(const char* variable, const char* underHome);

}  // namespace platform
