#pragma once

#include <string>
#include <string_view>

namespace grl {

// Why OUT may not be written, or an empty string when it is free: a tool players run on
// their own files never replaces one, never writes through a link and never writes over
// its input.
std::string RefuseTarget(const std::string& target, const std::string& input);

// Writes a file that does not exist yet. The bytes go to a temporary file in the target's
// folder, which is renamed to the target only once it is complete and synced, so a failure
// leaves no half-written file and no other file changed. Returns an empty string on
// success, otherwise why it failed ("No space left on device").
std::string WriteNewFile(const std::string& target, std::string_view bytes);

// The system's text for an error code.
std::string SystemMessage(int code);

}  // namespace grl
