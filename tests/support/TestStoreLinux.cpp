/*
 * Backs the progress tests' store with a private temporary folder that is set as XDG_STATE_HOME,
 * with the hive as a plain file under pavimo/ inside it. Put writes or removes that file, Held
 * reads it back byte for byte, and Strays names anything else left in its folder. RunStepWith runs
 * a step in a child process after applying a Trouble there, so file size limits, used-up handles
 * and a dropped user stay out of the test process. The child reports as "value\nerror", and the
 * parent parses that line back into an Outcome.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestStore.h"

namespace progress_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHiveName = "HKEY_CURRENT_USER.reg";

std::string Folder(const TestStore& store) {
    return fs::path(store.Path()).parent_path();
}

// Runs as the setup half of RunInChild; false means the trouble could not be put in place, and the
// step is not trusted to report.
bool Apply(Trouble trouble, const TestStore& store) {
    const std::string folder = Folder(store);
    switch (trouble) {
        case Trouble::None:
            return true;
        case Trouble::WriteFails: {
            // Files may grow to 16 bytes only: a write past that fails as on a full disk.
            const rlimit limit{16, 16};
            // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
            // process.
            signal(SIGXFSZ, SIG_IGN);
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        case Trouble::NoFileHandles:
            return childtest::UseUpFileHandles();
        case Trouble::FolderGone:
            // remove_all counts what it removed, so a folder that was already absent counts as a
            // failed setup.
            return fs::remove_all(folder) > 0;
        case Trouble::FolderReadOnly:
            // Mode 0500 keeps reading and searching; the access check confirms that the current
            // user really cannot write there.
            return childtest::BecomeOrdinaryUser(fs::path(folder).parent_path()) &&
                   chmod(folder.c_str(), 0500) == 0 && access(folder.c_str(), W_OK) != 0;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

}  // namespace

TestStore::TestStore() {
    // mkdtemp replaces the six X characters in place, which is why it is given the string's own
    // buffer.
    std::string pattern = (fs::temp_directory_path() / "pavimo-progress-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary folder";
    }
    root_ = pattern;
    // Others on the machine must reach the hive when a test runs as an ordinary user.
    chmod(root_.c_str(), 0755);
    // The last argument 1 replaces any value already set.
    setenv("XDG_STATE_HOME", root_.c_str(), 1);
}

TestStore::~TestStore() {
    unsetenv("XDG_STATE_HOME");
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string TestStore::Path() const {
    // For a root_ of "/tmp/pavimo-progress-Ab12Cd", this gives
    // "/tmp/pavimo-progress-Ab12Cd/pavimo/HKEY_CURRENT_USER.reg".
    return root_ + "/pavimo/" + kHiveName;
}

void TestStore::Put(const std::optional<std::string>& text) {
    std::error_code ignored;
    // Removing first means a nullopt text leaves no hive at all; the error is ignored when there
    // was none.
    fs::remove(Path(), ignored);
    if (!text) {
        return;
    }
    fs::create_directories(Folder(*this));
    chmod(Folder(*this).c_str(), 0700);
    std::ofstream(Path(), std::ios::binary) << *text;
    chmod(Path().c_str(), 0600);
}

std::optional<std::string> TestStore::Held() const {
    std::ifstream in(Path(), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::optional<std::string> TestStore::Expected(const std::optional<std::string>& text) const {
    // A file holds exactly the text it was given, so the expectation is the text itself.
    return text;
}

std::vector<std::string> TestStore::Strays() const {
    std::vector<std::string> strays;
    std::error_code missing;
    // The error_code form yields no entries, instead of throwing, when the folder is missing.
    for (const auto& entry : fs::directory_iterator(Folder(*this), missing)) {
        if (entry.path().filename() != kHiveName) {
            strays.push_back(entry.path().filename());
        }
    }
    return strays;
}

Outcome RunStepWith(Trouble trouble, const TestStore& store,
                    const std::function<std::int32_t()>& step) {
    if (trouble == Trouble::None) {
        return RunStep(step);
    }
    const auto report =
        childtest::RunInChild([&] { return Apply(trouble, store); },
                              [&] {
                                  const Outcome outcome = RunStep(step);
                                  return std::to_string(outcome.Value) + "\n" + outcome.Error;
                              });
    // Restores the folder's mode after a FolderReadOnly trouble, so that later Put calls and the
    // destructor can still write and remove.
    chmod(Folder(store).c_str(), 0700);
    // A missing report, or one without a newline, means the child never got to report; the first
    // line goes through stoi, and the rest is the error text.
    const std::size_t newline = report ? report->find('\n') : std::string::npos;
    if (newline == std::string::npos) {
        ADD_FAILURE() << "the trouble was not set up, or the step did not report";
        return {0, "no report"};
    }
    return {std::stoi(report->substr(0, newline)), report->substr(newline + 1)};
}

}  // namespace progress_test
