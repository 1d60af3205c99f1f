#pragma once

#include <string>
#include <string_view>

namespace platform {

// Files written whole or not at all. The bytes go to a temporary file in the target's folder,
// named "." + the target's name + ".pavimo-" + six letters or digits, flushed to disk and only
// then renamed to the target. A process killed before the rename leaves that temporary file;
// the next write into the folder removes every one of that shape that is a regular file of
// this user and over an hour old, so that a write still in progress keeps its own. No other
// file is ever removed.

// Whether `name` (without a folder) has the shape of such a temporary file.
bool IsTemporaryName(std::string_view name);

// Removes the temporary files that killed writes left in `folder`, as said above.
void RemoveStaleTemporaries(const std::string& folder);

// Why OUT may not be written, or an empty string when it is free: a tool players run on
// their own files never replaces one, never writes through a link and never writes over
// its input.
std::string RefuseTarget(const std::string& target, const std::string& input);

// Writes a file that does not exist yet; the rename refuses a name taken meanwhile. Returns an
// empty string on success, otherwise why it failed ("No space left on device").
std::string WriteNewFile(const std::string& target, std::string_view bytes);

#ifndef _WIN32

// The name a chain of symbolic links ends at: the path itself when it is no link, the name a
// dangling link points to, an empty string for a loop.
std::string FinalName(const std::string& path);

// Replaces the file at `path`, or creates it, with `mode`. A symbolic link is written where it
// points, and stays a link: the temporary file is made in the final name's folder and renamed
// over that name. Returns 0 or the system's error code, with the old file untouched.
int ReplaceFile(const std::string& path, std::string_view bytes, unsigned mode);

#endif

}  // namespace platform
