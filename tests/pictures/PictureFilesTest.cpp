/*
 * Tests pictures::OpenPicture, which moves a picture number on, renames that picture's file from
 * its stored name to its reading name, reads it, hands the bitmap to an install callback and
 * renames the file back. Each test runs in a fresh TempFolder made current by InFolder, so the
 * relative "Graph" folder and the names from StoredName and ReadingName land there. Entry, Put and
 * ExpectEntry describe what stands under a name before and after a call. Open turns a call into an
 * Outcome with the advanced number, any message and the installed bitmap. The tables cover read
 * failures, refused renames, a second game holding the folder lock, and system failures forced in
 * a child process.
 */
#include "pictures/PictureFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pictures/PictureNames.h"
#include "platform/core/Errors.h"
#include "platform/core/FileRename.h"
#include "platform/core/FolderLock.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/TempFolder.h"
#ifndef _WIN32
#include <sys/stat.h>

#include "tests/support/ChildProcess.h"
#endif

namespace {

using bmptest::Bytes;
using filetest::InFolder;
using filetest::ReadAll;
using filetest::TempFolder;
using platform::TBitmap;
namespace fs = std::filesystem;

// Cases open number kPicture - 1, so each call moves on to 4 before it touches any file.
constexpr std::int32_t kPicture = 4;

// What stands under one name of the picture, before or after the call.
struct Entry {
    // kNothing is the default, so an empty {} in a case table means no file and no folder under
    // that name.
    enum Kind { kNothing, kFile, kFolder } kind = kNothing;
    Bytes content;

    static Entry Nothing() { return {}; }
    static Entry File(Bytes content) { return {kFile, std::move(content)}; }
    static Entry Folder() { return {kFolder, {}}; }
};

// A kNothing entry writes nothing, which is how a case leaves a name absent.
void Put(const std::string& name, const Entry& entry) {
    if (entry.kind == Entry::kFolder) {
        fs::create_directory(name);
    } else if (entry.kind == Entry::kFile) {
        bmptest::WriteFile(name, entry.content);
    }
}

// A file must match in both kind and content, while a folder is only checked for being a
// directory.
void ExpectEntry(const std::string& name, const Entry& expected, const char* caseName) {
    switch (expected.kind) {
        case Entry::kNothing:
            EXPECT_FALSE(fs::exists(name)) << caseName << ": " << name;
            break;
        case Entry::kFolder:
            EXPECT_TRUE(fs::is_directory(name)) << caseName << ": " << name;
            break;
        case Entry::kFile:
            EXPECT_TRUE(fs::is_regular_file(name)) << caseName << ": " << name;
            EXPECT_EQ(ReadAll(name), expected.content) << caseName << ": " << name;
            break;
    }
}

// The result of one call as the window would see it.
struct Outcome {
    std::int32_t pictureNo = 0;
    std::string message;  // empty when the call succeeded
    std::optional<TBitmap> installed;
};

// The pictureNo parameter is a copy that OpenPicture advances. It is recorded after the catch, so
// a failed call still reports the number it moved to.
Outcome Open(std::int32_t pictureNo, const std::function<void()>& duringInstall = {}) {
    Outcome outcome;
    try {
        // duringInstall runs after the bitmap is kept and before the file is renamed back. This
        // lets a case take the stored name or throw while the file is still under its reading
        // name.
        pictures::OpenPicture(pictureNo, [&](TBitmap&& bitmap) {
            outcome.installed = std::move(bitmap);
            if (duringInstall) {
                duringInstall();
            }
        });
    } catch (const platform::Exception& error) {
        outcome.message = error.Message();
    }
    outcome.pictureNo = pictureNo;
    return outcome;
}

// kPictureFile is 3 pixels wide, the width the tables look for. kOtherPicture is 1 pixel wide and
// has a different content, so the two files are told apart.
const Bytes kPictureFile = bmptest::Solid24(3, 2, 0x336699);
const Bytes kOtherPicture = bmptest::Solid24(1, 1, 0xffffff);
const Bytes kJpeg = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01};
// The file is seven bytes short, which the reader reports as a stream read error.
const Bytes kCutShort(kPictureFile.begin(), kPictureFile.end() - 7);

TEST(OpenPicture, WalksTheFailureTables) {
    const std::string stored = pictures::StoredName(kPicture);
    const std::string reading = pictures::ReadingName(kPicture);
    // createStored puts a file under the stored name from inside the install callback, so the
    // rename back finds its target taken. The throwing variant also makes the install step itself
    // fail.
    const auto createStored = [&] { Put(stored, Entry::File(kOtherPicture)); };
    const auto createStoredAndThrow = [&] {
        createStored();
        throw platform::EInvalidGraphic("Bitmap image is not valid");
    };
    // A leftover under the reading name blocks the first rename: the call fails with 183 when a
    // stored file also exists and with "File not found" otherwise, and the leftover stays. A
    // failed read still moves the file back. Once the install has run, the bitmap stays installed
    // even if the rename back fails, and an exception thrown during install wins over the rename
    // error.
    const struct {
        const char* name;
        bool folder;
        Entry storedBefore;
        Entry readingBefore;
        std::function<void()> duringInstall;
        std::string message;
        Entry storedAfter;
        Entry readingAfter;
        int installedWidth;  // -1: nothing installed
    } cases[] = {
        {"read and renamed back",
         true,
         Entry::File(kPictureFile),
         {},
         {},
         "",
         Entry::File(kPictureFile),
         {},
         3},
        {"empty file is no bitmap",
         true,
         Entry::File({}),
         {},
         {},
         "Bitmap image is not valid",
         Entry::File({}),
         {},
         -1},
        {"missing file", true, {}, {}, {}, "File not found", {}, {}, -1},
        {"missing folder", false, {}, {}, {}, "Invalid filename", {}, {}, -1},
        {"both names present",
         true,
         Entry::File(kPictureFile),
         Entry::File(kOtherPicture),
         {},
         "I/O error 183",
         Entry::File(kPictureFile),
         Entry::File(kOtherPicture),
         -1},
        {"leftover reading name",
         true,
         {},
         Entry::File(kPictureFile),
         {},
         "File not found",
         {},
         Entry::File(kPictureFile),
         -1},
        // A failed read still gives the file its stored name back.
        {"JPEG content",
         true,
         Entry::File(kJpeg),
         {},
         {},
         "Bitmap image is not valid",
         Entry::File(kJpeg),
         {},
         -1},
        {"file cut short",
         true,
         Entry::File(kCutShort),
         {},
         {},
         "Stream read error",
         Entry::File(kCutShort),
         {},
         -1},
        {"file that cannot be opened",
         true,
         Entry::Folder(),
         {},
         {},
         "Cannot open file " + reading,
         Entry::Folder(),
         {},
         -1},
        // The window already holds the new picture when the rename back fails.
        {"rename back fails",
         true,
         Entry::File(kPictureFile),
         {},
         createStored,
         "I/O error 183",
         Entry::File(kOtherPicture),
         Entry::File(kPictureFile),
         3},
        {"step 5 fails and so does the rename back",
         true,
         Entry::File(kPictureFile),
         {},
         createStoredAndThrow,
         "Bitmap image is not valid",
         Entry::File(kOtherPicture),
         Entry::File(kPictureFile),
         3},
    };
    // Every case starts from an empty folder and opens kPicture - 1. It then checks the number,
    // the message, both names and the width of any installed bitmap.
    for (const auto& c : cases) {
        const TempFolder folder;
        const InFolder inside(folder.Root());
        // Without the Graph folder, the call fails with "Invalid filename" and creates nothing.
        if (c.folder) {
            fs::create_directory("Graph");
        }
        Put(stored, c.storedBefore);
        Put(reading, c.readingBefore);

        const Outcome outcome = Open(kPicture - 1, c.duringInstall);

        // Every case advances to kPicture, whether or not the call fails.
        EXPECT_EQ(outcome.pictureNo, kPicture) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
        ExpectEntry(stored, c.storedAfter, c.name);
        ExpectEntry(reading, c.readingAfter, c.name);
        EXPECT_EQ(outcome.installed ? outcome.installed->Width() : -1, c.installedWidth) << c.name;
    }
}

TEST(OpenPicture, InstallsThePicturePixelForPixel) {
    const TempFolder folder;
    const InFolder inside(folder.Root());
    fs::create_directory("Graph");
    Put(pictures::StoredName(1), Entry::File(kPictureFile));
    const Outcome outcome = Open(0);
    ASSERT_TRUE(outcome.installed);
    // The installed bitmap is compared pixel by pixel with a 3x2 bitmap of the solid colour the
    // file was built from.
    EXPECT_EQ(*outcome.installed, TBitmap(3, 2, platform::RGB(0x33, 0x66, 0x99)));
}

TEST(OpenPicture, MovesTheNumberOnBeforeReading) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Each pair is the number passed in and the number actually read. Numbers below 10 go up by
    // one, and 10 and above go back to 1. kMax wraps to kMin, and negative numbers simply count
    // up.
    const struct {
        std::int32_t before;
        std::int32_t after;
    } cases[] = {{0, 1}, {9, 10}, {10, 1}, {57, 1}, {kMax, kMin}, {-3, -2}};
    for (const auto& c : cases) {
        const TempFolder folder;
        const InFolder inside(folder.Root());
        fs::create_directory("Graph");
        // Only the expected number's file exists, so a success proves the call read that number.
        Put(pictures::StoredName(c.after), Entry::File(kPictureFile));

        const Outcome outcome = Open(c.before);

        EXPECT_EQ(outcome.pictureNo, c.after) << "after " << c.before;
        EXPECT_EQ(outcome.message, "") << "after " << c.before;
        EXPECT_TRUE(fs::exists(pictures::StoredName(c.after))) << "after " << c.before;
    }
}

TEST(OpenPicture, ALeftoverIsSkippedAndTheCycleGoesOn) {
    const TempFolder folder;
    const InFolder inside(folder.Root());
    fs::create_directory("Graph");
    // The leftover under picture 1's reading name makes the first call fail. The second call must
    // move on to 2 rather than retry 1.
    Put(pictures::ReadingName(1), Entry::File(kPictureFile));
    Put(pictures::StoredName(2), Entry::File(kPictureFile));
    std::int32_t pictureNo = 0;
    int installs = 0;
    const auto install = [&](TBitmap&&) { ++installs; };
    // The failed call has still advanced pictureNo to 1, and it installed nothing.
    EXPECT_THROW(pictures::OpenPicture(pictureNo, install), platform::EInOutError);
    pictures::OpenPicture(pictureNo, install);
    EXPECT_EQ(pictureNo, 2);
    EXPECT_EQ(installs, 1);
}

// A picture file that is a link to itself: one system refuses to rename it, the other renames
// the link and cannot open it. The player reads the same on both.
TEST(OpenPicture, ALinkToItselfCannotBeOpened) {
    const TempFolder folder;
    const InFolder inside(folder.Root());
    fs::create_directory("Graph");
    std::error_code error;
    // The link's target is its own file name, resolved in the same folder, so the link points at
    // itself.
    fs::create_symlink(std::to_string(kPicture) + ".grl", pictures::StoredName(kPicture), error);
    // Skipped where the file system or the user's rights do not allow symbolic links.
    if (error) {
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    }
    // Whether the rename is refused or the link is renamed and then fails to open, the message
    // names the reading name and the link ends up back under its stored name.
    EXPECT_EQ(Open(kPicture - 1).message, "Cannot open file " + pictures::ReadingName(kPicture));
    EXPECT_TRUE(fs::is_symlink(pictures::StoredName(kPicture)));
    // symlink_status counts a dangling link under the reading name as present, which plain exists
    // would miss.
    EXPECT_FALSE(fs::exists(fs::symlink_status(pictures::ReadingName(kPicture))));
}

// Another game holds the picture under its reading name for the time of its read, under the
// folder's lock: the call waits for it and reads the picture. A holder that keeps the lock past
// the wait is taken for stuck, and the call goes on as without a lock.
TEST(OpenPicture, WaitsForAnotherGameReadingTheSamePicture) {
    const struct {
        const char* name;
        std::chrono::milliseconds reading;
        std::string message;
    } cases[] = {
        {"a read of a moment", std::chrono::milliseconds(300), ""},
        {"a holder that keeps it too long",
         platform::kFolderLockPatience + std::chrono::milliseconds(500), "File not found"},
    };
    for (const auto& c : cases) {
        const TempFolder folder;
        const InFolder inside(folder.Root());
        fs::create_directory("Graph");
        Put(pictures::StoredName(kPicture), Entry::File(kPictureFile));
        // The promise holds the main thread until the other thread has the lock and has moved the
        // file. This way Open always finds the picture under its reading name.
        std::promise<void> renamed;
        std::thread otherGame([&] {
            const platform::TFolderLock lock(pictures::kPictureFolder);
            platform::RenameFile(pictures::StoredName(kPicture), pictures::ReadingName(kPicture));
            renamed.set_value();
            std::this_thread::sleep_for(c.reading);
            platform::RenameFile(pictures::ReadingName(kPicture), pictures::StoredName(kPicture));
        });
        renamed.get_future().wait();

        // With a 300 ms read, Open waits for the lock and finds the file back under its stored
        // name. With a hold past kFolderLockPatience, Open stops waiting, finds no stored name and
        // fails with "File not found".
        const Outcome outcome = Open(kPicture - 1);

        // The thread is joined before the checks, so in both cases the other thread has already
        // moved the file back.
        otherGame.join();
        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_EQ(outcome.installed.has_value(), c.message.empty()) << c.name;
        ExpectEntry(pictures::StoredName(kPicture), Entry::File(kPictureFile), c.name);
        ExpectEntry(pictures::ReadingName(kPicture), Entry::Nothing(), c.name);
    }
}

#ifndef _WIN32
// The system fails under a read: the game's own message, and the file back under its stored name.
TEST(OpenPicture, SystemFailuresLeaveTheFileAsItWas) {
    const std::string stored = pictures::StoredName(kPicture);
    const std::string reading = pictures::ReadingName(kPicture);
    const struct {
        const char* name;
        bool usesUpHandles;
        std::function<bool(const fs::path& root)> fail;
        std::string message;
    } cases[] = {
        {"no file handles left", true,
         [](const fs::path&) { return childtest::UseUpFileHandles(); },
         "Cannot open file " + reading},
        {"rename refused for access", false,
         [](const fs::path& root) {
             // Once the process runs as an ordinary user, the mode bits apply. With Graph at 0500
             // the folder cannot be written, so a rename inside it is refused.
             return childtest::BecomeOrdinaryUser(root) && chmod("Graph", 0500) == 0;
         },
         "File access denied"},
    };
    for (const auto& c : cases) {
        // This case is skipped rather than failed where file handles cannot be used up under the
        // sanitizers.
        if (c.usesUpHandles && !childtest::kFileHandlesCanRunOut) {
            std::cout << "skipped: " << c.name << " (the sanitizers need file handles)\n";
            continue;
        }
        const TempFolder folder;
        const InFolder inside(folder.Root());
        fs::create_directory("Graph");
        Put(stored, Entry::File(kPictureFile));

        // The failure is set up in a child process and Open runs there too, so handle exhaustion
        // and the change of user stay out of the test process. Only the message comes back.
        const auto message = childtest::RunInChild([&] { return c.fail(folder.Root()); },
                                                   [] { return Open(kPicture - 1).message; });

        // The child's chmod changed the real folder, so write access is given back here in the
        // test process after every case.
        chmod("Graph", 0700);
        EXPECT_EQ(message, c.message) << c.name;
        ExpectEntry(stored, Entry::File(kPictureFile), c.name);
        ExpectEntry(reading, Entry::Nothing(), c.name);
    }
}
#endif

}  // namespace
