/*
 * Backs TestStore on Linux with a real hive file under a private temporary XDG_STATE_HOME and runs
 * game steps under file-system troubles. The constructor makes the folder and points the
 * environment at it, Put and Held write and read the hive at Path(), and the destructor removes
 * everything. RunStepWith forks a child that sets up the trouble, runs the step and sends its
 * Outcome back through a pipe, so limits and dropped privileges never reach the test process.
 */
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/progress/TestStore.h"

namespace progress_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHiveName = "HKEY_CURRENT_USER.reg";
// Root ignores file permissions, so a read-only folder is tried as an ordinary user.
constexpr uid_t kUnprivileged = 65534;

std::string Folder(const TestStore& store) {
    return fs::path(store.Path()).parent_path();
}

bool Apply(Trouble trouble, const TestStore& store) {
    if (trouble == Trouble::WriteFails) {
        // Files may grow to 16 bytes only: a write past that fails as on a full disk.
        const rlimit limit{16, 16};
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of the signal
        // ending the process.
        signal(SIGXFSZ, SIG_IGN);
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    const std::string folder = Folder(store);
    if (geteuid() == 0) {
        // root_, the parent of the hive's folder, is handed over whole so the ordinary user can
        // still reach the hive.
        const fs::path state = fs::path(folder).parent_path();
        if (chown(state.c_str(), kUnprivileged, kUnprivileged) != 0) {
            return false;
        }
        for (const auto& entry : fs::recursive_directory_iterator(state)) {
            if (chown(entry.path().c_str(), kUnprivileged, kUnprivileged) != 0) {
                return false;
            }
        }
        // Groups and group id go before the user id, since after setuid drops root they can no
        // longer be changed.
        if (setgroups(0, nullptr) != 0 || setgid(kUnprivileged) != 0 ||
            setuid(kUnprivileged) != 0) {
            return false;
        }
    }
    // 0500 leaves the owner only read and search; the access check confirms writing is really
    // refused.
    return chmod(folder.c_str(), 0500) == 0 && access(folder.c_str(), W_OK) != 0;
}

}  // namespace

TestStore::TestStore() {
    std::string pattern = (fs::temp_directory_path() / "pavimo-progress-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so the string's own buffer is passed.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary folder";
    }
    root_ = pattern;
    // Others on the machine must reach the hive when a test runs as an ordinary user.
    chmod(root_.c_str(), 0755);
    // The accessor finds its hive through this variable, so it must be set before any step runs.
    setenv("XDG_STATE_HOME", root_.c_str(), 1);
}

TestStore::~TestStore() {
    unsetenv("XDG_STATE_HOME");
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string TestStore::Path() const {
    return root_ + "/pavimo/" + kHiveName;
}

void TestStore::Put(const std::optional<std::string>& text) {
    std::error_code ignored;
    // The old hive goes first, so nullopt leaves no hive at all.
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
    // The hive's bytes are compared directly, so what Put wrote is what Held should return.
    return text;
}

std::vector<std::string> TestStore::Strays() const {
    std::vector<std::string> strays;
    std::error_code missing;
    // The error_code overload makes a missing folder yield an empty list instead of throwing.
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
    int channel[2];
    if (pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const Outcome outcome =
            Apply(trouble, store) ? RunStep(step) : Outcome{0, "trouble not set up"};
        // Value in decimal, a newline, then the error text; only the first newline splits them.
        const std::string report = std::to_string(outcome.Value) + "\n" + outcome.Error;
        const bool sent =
            write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        // _exit skips exit handlers and test teardown in the child; its status says whether the
        // whole report was written.
        _exit(sent ? 0 : 1);
    }
    // The parent closes its write end, or read would never see end of file.
    close(channel[1]);
    std::string report;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Undoes a read-only folder so later checks and the destructor can work in it.
    chmod(Folder(store).c_str(), 0700);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not report";

    const std::size_t newline = report.find('\n');
    if (newline == std::string::npos) {
        return {0, "no report"};
    }
    return {std::stoi(report.substr(0, newline)), report.substr(newline + 1)};
}

}  // namespace progress_test
