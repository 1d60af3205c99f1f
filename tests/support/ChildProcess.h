#pragma once

// Failures of the system that a test cannot cause in its own process without spoiling the rest of
// the run: no file handles left, privileges dropped. The step runs in a child process that sets
// them up first. POSIX only.

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace childtest {

// Runs `step` in a child process once `prepare` has set up the failure, and returns the text the
// step gave; nullopt when the failure could not be set up or the child died.
inline std::optional<std::string> RunInChild(const std::function<bool()>& prepare,
                                             const std::function<std::string()>& step) {
    int channel[2];
    if (pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(channel[0]);
        if (!prepare()) {
            _exit(2);
        }
        const std::string text = step();
        const bool sent =
            write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return text;
}

// The sanitizers' runtime opens files of its own while it checks the program (its maps of the
// loaded code), so under it a process without file handles fails in the checker, not the game.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kFileHandlesCanRunOut = false;
#else
constexpr bool kFileHandlesCanRunOut = true;
#endif

// Every file handle from now on is refused, as when a process has used up its allowance.
inline bool UseUpFileHandles() {
    const int lowestFree = dup(0);
    if (lowestFree < 0) {
        return false;
    }
    close(lowestFree);
    const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// Root ignores permissions, so a permission is tried as an ordinary user, who is given the tree
// the test works in. Does nothing when the test is no root.
inline bool BecomeOrdinaryUser(const std::filesystem::path& tree) {
    constexpr uid_t kUnprivileged = 65534;
    if (geteuid() != 0) {
        return true;
    }
    if (chown(tree.c_str(), kUnprivileged, kUnprivileged) != 0) {
        return false;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
        if (lchown(entry.path().c_str(), kUnprivileged, kUnprivileged) != 0) {
            return false;
        }
    }
    return setgroups(0, nullptr) == 0 && setgid(kUnprivileged) == 0 && setuid(kUnprivileged) == 0;
}

}  // namespace childtest
