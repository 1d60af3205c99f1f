#pragma once

// The picture tool's promise on both systems: whatever a command refuses or fails on, every file
// that was there stays as it was, and a write removes only stale leftovers of its own. The tables
// of cases and their tests are in NeverDestroy.cpp; each system's test file defines ThisSystem(),
// which says how a case is set up and how the tool is run there.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Graphics.h"
#include "tests/support/BmpBuilder.h"

namespace grltest {

struct Outcome {
    int status = -1;
    std::string out;  // standard output and errors together, lines ending in '\n'
};

struct System {
    // Runs the tool in `folder`, one process for each command.
    std::function<Outcome(const std::filesystem::path& folder,
                          const std::vector<std::string>& arguments)>
        run;
    // Makes `link` a symbolic link to `target`; false where the system here cannot.
    std::function<bool(const std::filesystem::path& link, const std::string& target)> symbolicLink;
    // Gives `file` a second name; false where the system here cannot.
    std::function<bool(const std::filesystem::path& file, const std::filesystem::path& second)>
        hardLink;
    // The system's own JPEG encoder.
    std::function<bmptest::Bytes(const platform::TBitmap&)> jpeg;
    // A name as the tool receives it, made into a path of the system's.
    std::function<std::filesystem::path(const std::string&)> path;
    std::string separator;   // between a folder and a file in a name
    std::string noSuchFile;  // the system's words for a missing file; empty where they vary
    // Names that a careless conversion between the tool's text and the system's names garbles.
    std::string unusualIn;
    std::string unusualOut;
};

// Every pixel different, so that a swapped channel or a flipped row shows.
platform::TBitmap Gradient400();

// 300 x 200 random pixels: nearly all of their JPEG is coded data.
platform::TBitmap Noise();

// Every name in a folder with what it holds: a link's target where the system reads links, a
// file's bytes.
std::map<std::filesystem::path, std::string> Snapshot(const std::filesystem::path& folder);

void Put(const std::filesystem::path& file, const bmptest::Bytes& bytes);

// Two colours within 24 of each other in every channel: what a JPEG round trip keeps.
bool Near(platform::TColor a, platform::TColor b);

// The system the tests run on: defined by its own test file.
System ThisSystem();

}  // namespace grltest
