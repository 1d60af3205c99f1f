#pragma once

#include <cstdint>
#include <future>
#include <optional>

namespace pictures {

// The number of the last solved picture lives in the registry of the current user.
constexpr const char* kProgressKey = "Software\\Pavimo";
constexpr const char* kProgressValue = "gate";

// Reads the last solved picture at start-up. On a first run, when the key does not exist, it is
// created holding 0 and the result is 0. A stored number outside 0..10 reads as 0 as well, and is
// left for the next save to replace.
//
// Throws platform::ERegistryException with the accessor's message when the value cannot be read
// ("Failed to get data for 'gate'", "Invalid data type for 'gate'") or the key can be neither
// opened nor created ("Failed to set data for 'gate'"). A value it could not read is never written
// over. The caller reports the error and starts as on a first run, from 0.
std::int32_t ReadProgress();

// The same read in two steps, so that a first run's store is made beside its first frame rather
// than before it. ReadStoredProgress is the read alone: nullopt when the key does not exist, with
// nothing created; it throws as ReadProgress does.
std::optional<std::int32_t> ReadStoredProgress();

// Creates the key holding 0. Whether the key can be created is known at once: when it cannot,
// this throws "Failed to set data for 'gate'" before returning. The write itself, which waits for
// the disk, runs on a thread of its own where the system has threads; the result is ready when
// it is done and throws its ERegistryException from get(). A kill meanwhile leaves the store as
// any interrupted save does: not there yet, or whole.
std::future<void> CreateProgress();

// Stores the number of the picture just solved. When the key is absent (removed while the game
// runs, say) nothing is written and nothing is reported.
//
// Throws platform::ERegistryException "Failed to set data for 'gate'" when the value cannot be
// written, also when the key exists but cannot be opened with full access or the store cannot be
// read. The caller reports it and shows the solved picture all the same.
void SaveProgress(std::int32_t pictureNo);

}  // namespace pictures
