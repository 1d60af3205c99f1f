#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/RegFile.h"

// The file that stands in for the registry where there is none: the only part of the registry
// accessor that touches the disk.
namespace platform::store {

// ${XDG_STATE_HOME:-$HOME/.local/state}/pavimo/HKEY_CURRENT_USER.reg, read from the environment
// at each call. XDG_STATE_HOME counts only when it is an absolute path. Empty when there is no
// home folder at all.
std::string HivePath();

// A hive larger than this is none of ours: it is neither parsed nor written over.
constexpr std::size_t kMaxHiveBytes = std::size_t{2} << 20;

// The hive the file holds; an empty hive when there is no file yet or it is empty; nullopt when
// the file cannot be read or parsed, is larger than kMaxHiveBytes or is no regular file (a pipe,
// a device), and so must not be written over. A save that a kill cut short is finished first.
std::optional<RegFile> LoadHive(const std::string& path);

// Whether a write could replace the file: its folder (or, while that is missing, the nearest
// folder above that exists) and the file itself, if any, are writable.
bool CanWriteHive(const std::string& path);

// Replaces the file's text whole: after a crash or a kill at any moment, LoadHive reads the old
// text or the new one, never a mix. The file keeps what the player made of it: its mode, owner and
// group, ACLs and extended attributes, and its hard links, all of which see the new text; a plain
// file of ours is simply replaced by a temporary file renamed over it. What a kill may leave
// beside it is the temporary file (".HKEY_CURRENT_USER.reg.pavimo-" and six letters or digits),
// which a later save removes once it is an hour old, or the journal of a rewrite in place
// (".HKEY_CURRENT_USER.reg.pavimo-saving"), which the next LoadHive finishes the save from; no
// other file beside it is touched. Missing folders are created private to the user (0700), a new
// file is 0600. A store that is a symbolic link is written where the link points and stays a link;
// a dangling link is followed too, so the first save creates the file it names when that file's
// folder exists, and fails when it does not. False on any failure, with the old text in place, or
// the new one once its journal is there.
bool ReplaceHive(const std::string& path, std::string_view bytes);

}  // namespace platform::store
