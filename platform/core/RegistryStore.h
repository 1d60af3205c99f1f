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
// a device), and so must not be written over.
std::optional<RegFile> LoadHive(const std::string& path);

// Whether a write could replace the file: its folder (or, while that is missing, the nearest
// folder above that exists) and the file itself, if any, are writable.
bool CanWriteHive(const std::string& path);

// Replaces the file atomically: a temporary file in the same folder, written and flushed to disk,
// then renamed over it. A crash leaves either the old file or the new one, never a mix, and the
// temporary file (".HKEY_CURRENT_USER.reg.pavimo-" and six letters or digits), which a later save
// removes once it is an hour old; no other file beside it is touched. Missing folders are created
// private to the user (0700), the file is 0600. A store that is a symbolic link is written where
// the link points and stays a link; a dangling link is followed too, so the first save creates the
// file it names when that file's folder exists, and fails when it does not. False on any failure,
// with the old file untouched.
bool ReplaceHive(const std::string& path, std::string_view bytes);

}  // namespace platform::store
