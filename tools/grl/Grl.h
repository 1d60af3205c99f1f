#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace grl {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Runs one command line of pavimo-grl (without the program name) and returns
// its exit status. What it printed to `out` is flushed before it returns: output that
// could not be written (a full disk, a closed output) fails the command, with a word
// on `err`.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace grl
