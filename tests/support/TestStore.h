#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Errors.h"

namespace progress_test {

// The registry the accessor really uses, set up from and compared with the text of a hive file:
// on Linux the hive file itself, in a private XDG_STATE_HOME; on Windows the real registry, with
// the values of the text imported under HKEY_CURRENT_USER\Software\Pavimo.
class TestStore {
public:
    TestStore();
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    // nullopt: no hive at all. Keys in the text lie at or below Software\Pavimo.
    void Put(const std::optional<std::string>& text);

    // What the store holds, and what it would hold after Put(text), in one comparable form: the
    // file's bytes on Linux, a listing of keys and values on Windows.
    std::optional<std::string> Held() const;
    std::optional<std::string> Expected(const std::optional<std::string>& text) const;

    // Files other than the hive in its folder, such as temporary files left behind.
    std::vector<std::string> Strays() const;

    // The hive file's path; empty on Windows.
    std::string Path() const;

private:
    std::string root_;
};

// What a step of the game gave: its result, or the message of the registry error it raised.
struct Outcome {
    std::int32_t Value = 0;
    std::string Error;
};

inline Outcome RunStep(const std::function<std::int32_t()>& step) {
    try {
        return {step(), ""};
    } catch (const platform::ERegistryException& error) {
        return {0, error.what()};
    }
}

// Troubles only a file system has.
enum class Trouble {
    None,
    FolderReadOnly,  // the hive's folder cannot be written
    WriteFails,      // writing runs out of room, as on a full disk
    NoFileHandles,   // the process has used up its file handles
    FolderGone,      // the hive's folder was removed, hive and all
};

// Runs the step with the trouble in place, in a child process where that needs privileges
// dropped or limits set. The hive must exist for FolderReadOnly.
Outcome RunStepWith(Trouble trouble, const TestStore& store,
                    const std::function<std::int32_t()>& step);

}  // namespace progress_test
