#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "pictures/Progress.h"
#include "platform/core/RegFile.h"
#include "platform/core/Registry.h"
#include "platform/core/RegistryStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestStore.h"

// The hive file on disk: where it lives, how it is created, and what a crash leaves of it.
namespace {

using progress_test::TestStore;

constexpr const char* kKey = "HKEY_CURRENT_USER\\Software\\Pavimo";

std::string Store(const char* gate) {
    return std::string(
               "REGEDIT4\n\n; kept through every crash\n[HKEY_CURRENT_USER\\Software\\PavimoTest]\n"
               "\"zoom\"=dword:00000002\n\n[HKEY_CURRENT_USER\\Software\\Pavimo]\n\"gate\"="
               "dword:") +
           gate + "\n\n";
}

TEST(HivePath, StateFolderFromTheEnvironment) {
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_STATE_HOME", "/var/state/", 1);
    EXPECT_EQ(platform::store::HivePath(), "/var/state/pavimo/HKEY_CURRENT_USER.reg");
    // Only an absolute XDG_STATE_HOME counts.
    setenv("XDG_STATE_HOME", "state", 1);
    EXPECT_EQ(platform::store::HivePath(), "/home/ann/.local/state/pavimo/HKEY_CURRENT_USER.reg");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(platform::store::HivePath(), "/home/ann/.local/state/pavimo/HKEY_CURRENT_USER.reg");
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(HiveFile, FirstRunCreatesFoldersAndFileForTheUserAlone) {
    TestStore store;
    const std::string state = std::getenv("XDG_STATE_HOME");
    const std::string deeper = state + "/not/yet";
    setenv("XDG_STATE_HOME", deeper.c_str(), 1);
    EXPECT_EQ(pictures::ReadProgress(), 0);

    const auto mode = [](const std::string& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
    };
    EXPECT_EQ(mode(state + "/not"), 0700u);
    EXPECT_EQ(mode(deeper + "/pavimo"), 0700u);
    EXPECT_EQ(mode(deeper + "/pavimo/HKEY_CURRENT_USER.reg"), 0600u);
}

// A game killed at any moment while it saves leaves the hive whole: the value it held before the
// save or the one being saved, and everything else as it was.
TEST(HiveFile, KilledWhileSavingLeavesOldOrNewValue) {
    TestStore store;
    store.Put(Store("00000000"));
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> pause(0, 15000);

    std::int32_t saved = 0;  // what the store held before each round
    for (int round = 0; round < 25; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            try {
                for (std::int32_t value = saved + 1;; ++value) {
                    pictures::SaveProgress(value);
                    if (write(channel[1], &value, sizeof value) != sizeof value) {
                        _exit(1);
                    }
                }
            } catch (...) {
                _exit(2);
            }
        }
        close(channel[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        std::int32_t done = saved;
        for (std::int32_t value; read(channel[0], &value, sizeof value) == sizeof value;) {
            done = value;
        }
        close(channel[0]);

        const auto text = store.Held();
        ASSERT_TRUE(text) << "round " << round;
        const auto hive = platform::RegFile::Parse(*text);
        ASSERT_TRUE(hive) << "round " << round << ":\n" << *text;
        const auto gate = hive->Value(kKey, "gate");
        ASSERT_TRUE(gate && gate->Data.size() == 4);
        std::int32_t held = 0;
        for (std::size_t i = 4; i-- > 0;) {
            held = static_cast<std::int32_t>(static_cast<std::uint32_t>(held) << 8 | gate->Data[i]);
        }
        EXPECT_TRUE(held == done || held == done + 1)
            << "round " << round << ": held " << held << ", last finished save " << done;
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(held));
        EXPECT_EQ(*text, Store(digits)) << "round " << round;
        saved = held;
    }
}

// A pipe or a device in the store's place is no store: nothing waits for a writer or reads
// without end, the failure is told at start-up and at the save, and it is never written over.
TEST(HiveFile, APipeOrADeviceInItsPlaceIsNoStore) {
    for (const char* kind : {"pipe", "device"}) {
        SCOPED_TRACE(kind);
        TestStore store;
        store.Put(std::nullopt);
        const std::string path = store.Path();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (std::string(kind) == "pipe") {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink("/dev/zero", path);
        }
        const std::string failed = "Failed to set data for 'gate'";
        EXPECT_EQ(progress_test::RunStep([] { return pictures::ReadProgress(); }).Error, failed);
        EXPECT_EQ(progress_test::RunStep([] {
                      pictures::SaveProgress(3);
                      return 0;
                  }).Error,
                  failed);
        struct stat info {};
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode));
    }
}

// A key reaches the file together with its first value, so a game that starts meanwhile never
// finds the key without one; a key created and closed without a value is there all the same.
TEST(HiveFile, ACreatedKeyReachesTheFileWithItsFirstValue) {
    TestStore store;
    store.Put(std::nullopt);
    platform::TRegistry first;
    ASSERT_TRUE(first.OpenKey("Software\\Pavimo", true));
    platform::TRegistry second;
    EXPECT_FALSE(second.OpenKey("Software\\Pavimo", false));
    EXPECT_EQ(store.Held(), std::nullopt);

    first.WriteInteger("gate", 0);
    ASSERT_TRUE(second.OpenKey("Software\\Pavimo", false));
    EXPECT_EQ(second.ReadInteger("gate"), 0);

    platform::TRegistry other;
    ASSERT_TRUE(other.OpenKey("Software\\PavimoTest", true));
    other.CloseKey();
    EXPECT_EQ(store.Held(),
              store.Expected("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n"
                             "\"gate\"=dword:00000000\r\n\r\n"
                             "[HKEY_CURRENT_USER\\Software\\PavimoTest]\r\n\r\n"));
}

// Two games started at the same moment on a first run: each reads the progress without a report.
TEST(HiveFile, FirstStartsAtOnceEachFindTheirValue) {
    TestStore store;
    for (int round = 0; round < 100; ++round) {
        store.Put(std::nullopt);
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(start[1]);
                char go;
                const bool started = read(start[0], &go, 1) == 0;
                const auto outcome =
                    progress_test::RunStep([] { return pictures::ReadProgress(); });
                _exit(started && outcome.Error.empty() && outcome.Value == 0 ? 0 : 1);
            }
        }
        close(start[0]);
        close(start[1]);  // both go
        for (const pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
    }
}

// A save removes the temporary files that killed saves left, once no save can still be writing
// them, and nothing else: a player's own file beside the store is never touched, whatever its name.
TEST(HiveFile, ASaveRemovesOnlyItsOwnStaleTemporaries) {
    TestStore store;
    store.Put(Store("00000003"));
    const std::filesystem::path folder = std::filesystem::path(store.Path()).parent_path();
    const auto hoursAgo = [](int hours) {
        return std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours);
    };
    enum class Kind { File, Folder, Link, Others };
    const struct {
        const char* name;
        Kind kind;
        int age;  // hours
        bool removed;
    } cases[] = {
        {".HKEY_CURRENT_USER.reg.pavimo-a1B2c3", Kind::File, 2, true},
        {".HKEY_CURRENT_USER.reg.pavimo-Z9y8X7", Kind::File, 0, false},  // a save in progress
        {".HKEY_CURRENT_USER.reg.pavimo-q1w2e3", Kind::Folder, 2, false},
        {".HKEY_CURRENT_USER.reg.pavimo-l1n2k3", Kind::Link, 2, false},
        {".HKEY_CURRENT_USER.reg.pavimo-o1t2h3", Kind::Others, 2, false},
        {"HKEY_CURRENT_USER.reg.backup", Kind::File, 2, false},
        {"HKEY_CURRENT_USER.reg.a1B2c3", Kind::File, 2, false},
        {"HKEY_CURRENT_USER.reg.backup7", Kind::File, 2, false},
        {".HKEY_CURRENT_USER.reg.pavimo-a1B2c", Kind::File, 2, false},
        {"HKEY_CURRENT_USER.reg.pavimo-a1B2c3", Kind::File, 2, false},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = folder / c.name;
        switch (c.kind) {
            case Kind::Folder:
                std::filesystem::create_directory(path);
                break;
            case Kind::Link:
                std::filesystem::create_symlink("HKEY_CURRENT_USER.reg.backup", path);
                break;
            case Kind::File:
            case Kind::Others:
                std::ofstream(path) << "REGEDIT4\n";
                break;
        }
        if (c.kind == Kind::Others && (geteuid() != 0 || chown(path.c_str(), 65534, 65534) != 0)) {
            std::filesystem::remove(path);  // only root can give a file away
            continue;
        }
        if (c.kind != Kind::Link) {
            std::filesystem::last_write_time(path, hoursAgo(c.age));
        }
    }

    pictures::SaveProgress(4);
    for (const auto& c : cases) {
        if (c.kind != Kind::Others || geteuid() == 0) {
            EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(folder / c.name)),
                      !c.removed)
                << c.name;
        }
    }
    EXPECT_EQ(store.Held(), Store("00000004"));
}

// A store kept as a link elsewhere, as in a folder of dotfiles, is saved where the link points
// and stays a link; a file beside the target is never touched.
TEST(HiveFile, AStoreThatIsALinkIsWrittenWhereItPoints) {
    TestStore store;
    store.Put(std::nullopt);
    const std::filesystem::path path = store.Path();
    const std::filesystem::path dotfiles = path.parent_path().parent_path() / "dotfiles";
    std::filesystem::create_directories(dotfiles);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(dotfiles / "pavimo.reg") << Store("00000002");
    std::ofstream(dotfiles / "pavimo.reg.backup") << "mine";
    // A relative link, through a second link.
    std::filesystem::create_symlink("../dotfiles/pavimo.reg", path.parent_path() / "middle");
    std::filesystem::create_symlink("middle", path);

    EXPECT_EQ(pictures::ReadProgress(), 2);
    pictures::SaveProgress(5);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(std::filesystem::read_symlink(path), "middle");
    const std::string text = filetest::ReadText(dotfiles / "pavimo.reg");
    EXPECT_NE(text.find("\"gate\"=dword:00000005"), std::string::npos) << text;
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(dotfiles)) {
        beside.push_back(entry.path().filename());
    }
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"pavimo.reg", "pavimo.reg.backup"}));
    EXPECT_EQ(filetest::ReadText(dotfiles / "pavimo.reg.backup"), "mine");
}

// A link that leads nowhere is followed too: the first save creates the file it names, as a first
// run creates the store, when that file's folder is there. Otherwise the store cannot be written,
// which the game reports, and the link stays as it was.
TEST(HiveFile, ADanglingLinkIsFollowedWhenItsFolderIsThere) {
    for (const bool folderThere : {true, false}) {
        SCOPED_TRACE(folderThere ? "folder there" : "folder missing");
        TestStore store;
        store.Put(std::nullopt);
        const std::filesystem::path path = store.Path();
        const std::filesystem::path dotfiles = path.parent_path().parent_path() / "dotfiles";
        if (folderThere) {
            std::filesystem::create_directories(dotfiles);
        }
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::create_symlink(dotfiles / "pavimo.reg", path);

        const auto read = progress_test::RunStep([] { return pictures::ReadProgress(); });
        EXPECT_EQ(read.Error, folderThere ? "" : "Failed to set data for 'gate'");
        EXPECT_TRUE(std::filesystem::is_symlink(path));
        EXPECT_EQ(std::filesystem::exists(dotfiles / "pavimo.reg"), folderThere);
        EXPECT_EQ(std::filesystem::exists(dotfiles), folderThere);
    }
}

}  // namespace
