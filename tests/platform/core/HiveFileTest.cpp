#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "pictures/Progress.h"
#include "platform/core/NewFile.h"
#include "platform/core/RegFile.h"
#include "platform/core/Registry.h"
#include "platform/core/RegistryStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestStore.h"

// The hive file on disk: where it lives, how it is created, and what a crash leaves of it.
namespace {

using progress_test::TestStore;
namespace fs = std::filesystem;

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
// save or the one being saved, and everything else as it was; a store with a second hard link,
// rewritten in place, reads so once the next game has read it.
TEST(HiveFile, KilledWhileSavingLeavesOldOrNewValue) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "hard-linked" : "plain");
        TestStore store;
        store.Put(Store("00000000"));
        if (linked) {
            ASSERT_EQ(link(store.Path().c_str(), (store.Path() + ".link").c_str()), 0);
        }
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

            platform::store::LoadHive(store.Path());
            const auto text = store.Held();
            ASSERT_TRUE(text) << "round " << round;
            const auto hive = platform::RegFile::Parse(*text);
            ASSERT_TRUE(hive) << "round " << round << ":\n" << *text;
            const auto gate = hive->Value(kKey, "gate");
            ASSERT_TRUE(gate && gate->Data.size() == 4);
            std::int32_t held = 0;
            for (std::size_t i = 4; i-- > 0;) {
                held = static_cast<std::int32_t>(static_cast<std::uint32_t>(held) << 8 |
                                                 gate->Data[i]);
            }
            EXPECT_TRUE(held == done || held == done + 1)
                << "round " << round << ": held " << held << ", last finished save " << done;
            char digits[9];
            std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(held));
            EXPECT_EQ(*text, Store(digits)) << "round " << round;
            saved = held;
        }
        if (linked) {
            EXPECT_TRUE(fs::equivalent(store.Path(), store.Path() + ".link"));
        }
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

// ---- What a save keeps of the store's file: everything but its text.

// The file's identity as the player sees it, extended attributes (ACLs among them) by name.
struct Identity {
    nlink_t links = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    std::map<std::string, std::string> attributes;
    friend bool operator==(const Identity&, const Identity&) = default;
};

std::ostream& operator<<(std::ostream& out, const Identity& identity) {
    out << identity.links << " links, mode " << std::oct << identity.mode << std::dec << ", "
        << identity.owner << ":" << identity.group;
    for (const auto& [name, value] : identity.attributes) {
        out << ", " << name << " (" << value.size() << " bytes)";
    }
    return out;
}

Identity IdentityOf(const std::string& path) {
    Identity identity;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return identity;
    }
    identity = {info.st_nlink, info.st_mode & 07777, info.st_uid, info.st_gid, {}};
    std::string names(
        static_cast<std::size_t>(std::max<ssize_t>(listxattr(path.c_str(), nullptr, 0), 0)), '\0');
    names.resize(static_cast<std::size_t>(
        std::max<ssize_t>(listxattr(path.c_str(), names.data(), names.size()), 0)));
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const std::string name = names.c_str() + at;
        std::string value(256, '\0');
        const ssize_t size = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        value.resize(static_cast<std::size_t>(std::max<ssize_t>(size, 0)));
        identity.attributes[name] = value;
    }
    return identity;
}

// An access ACL in the kernel's form: a version, then each entry's tag, permissions and id, in
// the order of their tags. Here the owner reads and writes and one more user reads.
std::string AccessAcl(std::uint32_t reader) {
    std::string acl;
    const auto put = [&acl](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            acl += static_cast<char>(value >> (8 * i) & 0xff);
        }
    };
    put(2, 4);
    const std::uint32_t none = 0xffffffff;
    const std::uint32_t entries[][3] = {
        {0x01, 6, none}, {0x02, 4, reader}, {0x04, 4, none}, {0x10, 4, none}, {0x20, 4, none}};
    for (const auto& entry : entries) {
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return acl;
}

std::string OtherProgramsStore() {
    return "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"zoom\"=dword:00000002\r\n";
}

// The store a player made their own: a start that creates the game's key and a save both leave
// the file as it was but for its text, one file under all its names, also through a link.
TEST(HiveFile, ASaveKeepsTheStoresIdentity) {
    const struct {
        const char* name;
        // Makes the store at `file` what the player made of it; false when the file system or
        // the user cannot.
        std::function<bool(const fs::path& file, const fs::path& elsewhere)> setUp;
        bool throughLink;
    } cases[] = {
        {"a plain file of ours", [](const fs::path&, const fs::path&) { return true; }, false},
        {"mode 0644",
         [](const fs::path& file, const fs::path&) { return chmod(file.c_str(), 0644) == 0; },
         false},
        {"a second hard link",
         [](const fs::path& file, const fs::path& elsewhere) {
             return link(file.c_str(), elsewhere.c_str()) == 0;
         },
         false},
        {"an ACL",
         [](const fs::path& file, const fs::path&) {
             const std::string acl = AccessAcl(65534);
             return setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) ==
                    0;
         },
         false},
        {"an extended attribute",
         [](const fs::path& file, const fs::path&) {
             return setxattr(file.c_str(), "user.origin", "dotfiles", 8, 0) == 0;
         },
         false},
        {"another user's, as root gives it",
         [](const fs::path& file, const fs::path&) {
             return geteuid() == 0 && chown(file.c_str(), 65534, 65534) == 0;
         },
         false},
        {"hard-linked and 0644 through a symbolic link",
         [](const fs::path& file, const fs::path& elsewhere) {
             return chmod(file.c_str(), 0644) == 0 && link(file.c_str(), elsewhere.c_str()) == 0;
         },
         true},
    };
    for (const auto& c : cases) {
        for (const bool starting : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (starting ? ", at the start" : ", at a save"));
            TestStore store;
            store.Put(starting ? OtherProgramsStore() : Store("00000003"));
            const fs::path path = store.Path();
            const fs::path dotfiles = path.parent_path().parent_path() / "dotfiles";
            fs::create_directories(dotfiles);
            fs::path file = path;
            if (c.throughLink) {
                file = dotfiles / "pavimo.reg";
                fs::rename(path, file);
                fs::create_symlink(file, path);
            }
            const fs::path elsewhere = dotfiles / "linked.reg";
            if (!c.setUp(file, elsewhere)) {
                std::cout << "skipped " << c.name << ": " << std::strerror(errno) << std::endl;
                continue;
            }
            const Identity before = IdentityOf(file);

            if (starting) {
                EXPECT_EQ(pictures::ReadProgress(), 0);
            } else {
                pictures::SaveProgress(4);
            }
            const std::string text = filetest::ReadText(file);
            EXPECT_EQ(text, starting ? OtherProgramsStore() +
                                           "\r\n[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n"
                                           "\"gate\"=dword:00000000\r\n\r\n"
                                     : Store("00000004"));
            EXPECT_EQ(IdentityOf(file), before);
            EXPECT_EQ(fs::is_symlink(path), c.throughLink);
            if (fs::exists(elsewhere)) {
                EXPECT_TRUE(fs::equivalent(file, elsewhere));
                EXPECT_EQ(filetest::ReadText(elsewhere), text);
            }
            EXPECT_EQ(store.Strays(), std::vector<std::string>{});
        }
    }
}

// What a save killed at each of its steps leaves: the old text before the new one is complete
// beside the store, the new one after, read through the store's name by the next game, which
// finishes a rewrite cut short.
std::string gKillAt;  // the step a child ends at
std::string gCutOf;   // when set, this but its last bytes is written over the store before the kill

void KillAt(std::string_view step) {
    if (step != gKillAt) {
        return;
    }
    if (!gCutOf.empty()) {
        std::fstream file(platform::FinalName(platform::store::HivePath()),
                          std::ios::in | std::ios::out | std::ios::binary);
        file.write(gCutOf.data(), static_cast<std::streamsize>(gCutOf.size() - 3));
        file.flush();
    }
    kill(getpid(), SIGKILL);
}

TEST(HiveFile, ASaveKilledAtAnyStepLeavesTheOldOrTheNewText) {
    // The new text is shorter than the old, so that a rewrite not yet cut to length is a mix.
    std::string oldText = Store("00000000");
    oldText.replace(oldText.find("dword:00000000"), 14, "hex(4):03,00,00,00");
    const std::string newText = Store("00000004");
    const struct {
        const char* step;
        bool cut;     // the rewrite cut short
        bool linked;  // hard-linked and 0644: rewritten in place
        std::int32_t read;
    } cases[] = {
        {"temporary", false, false, 3}, {"temporary", false, true, 3},
        {"journal", false, true, 4},    {"journal", true, true, 4},
        {"written", false, true, 4},    {"rewritten", false, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + (c.cut ? ", cut short" : "") +
                     (c.linked ? ", linked" : ", plain"));
        TestStore store;
        store.Put(oldText);
        const fs::path elsewhere =
            fs::path(store.Path()).parent_path().parent_path() / "linked.reg";
        if (c.linked) {
            ASSERT_EQ(chmod(store.Path().c_str(), 0644), 0);
            ASSERT_EQ(link(store.Path().c_str(), elsewhere.c_str()), 0);
        }
        const Identity before = IdentityOf(store.Path());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gKillAt = c.step;
            gCutOf = c.cut ? newText : "";
            platform::ReplaceFileStep = KillAt;
            pictures::SaveProgress(4);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the step was never reached";
        if (c.cut || std::string(c.step) == "written") {
            EXPECT_NE(store.Held(), oldText);  // cut: neither text until the next read
            EXPECT_NE(store.Held(), newText);
        }

        const auto read = progress_test::RunStep([] { return pictures::ReadProgress(); });
        EXPECT_EQ(read.Error, "");
        EXPECT_EQ(read.Value, c.read);
        EXPECT_EQ(store.Held(), c.read == 3 ? oldText : newText);
        EXPECT_EQ(IdentityOf(store.Path()), before);
        if (c.linked) {
            EXPECT_TRUE(fs::equivalent(store.Path(), elsewhere));
        }
        // Only the temporary file of a kill before the journal is left, for a later clean-up.
        const auto strays = store.Strays();
        EXPECT_EQ(strays.size(), std::string(c.step) == "temporary" ? 1u : 0u);
        for (const auto& stray : strays) {
            EXPECT_TRUE(platform::IsTemporaryName(stray)) << stray;
            EXPECT_NE(stray, ".HKEY_CURRENT_USER.reg.pavimo-saving");
        }
    }
}

}  // namespace
