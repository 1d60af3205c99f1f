/*
 * Tests platform::RenameFile and, outside Windows, the pieces it is built from. Each rename either
 * moves the file or throws platform::EInOutError carrying a Windows-style code, and CodeOf folds
 * both outcomes into one int so the tables can compare them. The POSIX part checks three more
 * things: the mapping from errno to code, the move through a link, and the fallback taken when
 * platform::RenameNoReplace fails with EINVAL or ENOSYS. FlagRefused forces that failure for as
 * long as it is in scope. Every failing case also checks that neither file's bytes changed.
 */
#include "platform/core/FileRename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/core/Errors.h"
#include "tests/pictures/TempFolder.h"

#ifndef _WIN32
#include <cerrno>

#include "platform/core/FileRenamePosix.h"
#include "platform/core/NewFile.h"
#endif

namespace {

using filetest::ReadAll;
using filetest::TempFolder;
namespace fs = std::filesystem;

// The Windows code of a failed rename, or 0 when it succeeded.
int CodeOf(const std::string& from, const std::string& to) {
    try {
        platform::RenameFile(from, to);
        return 0;
    } catch (const platform::EInOutError& error) {
        return error.ErrorCode();
    }
}

TEST(RenameFile, MovesTheFileInPlace) {
    const TempFolder folder;
    const std::string from = folder.File("a.grl", {1, 2, 3});
    EXPECT_EQ(CodeOf(from, folder.Path("a.bmp")), 0);
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(ReadAll(folder.Path("a.bmp")), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(RenameFile, FailsWithTheWindowsCodeAndTouchesNothing) {
    const TempFolder folder;
    const std::string source = folder.File("a.grl", {1});
    const std::string existing = folder.File("a.bmp", {2});
    // One source and one existing target serve every case, so the reads after each call also prove
    // that a failed call left both files intact for the next case.
    const struct {
        const char* name;
        std::string from;
        std::string to;
        int code;
    } cases[] = {
        {"existing target", source, existing, 183},
        {"missing source", folder.Path("b.grl"), folder.Path("b.bmp"), 2},
        {"missing folder", folder.Path("none/a.grl"), folder.Path("none/a.bmp"), 3},
        {"missing target folder", source, folder.Path("none/a.bmp"), 3},
    };
    // A missing folder on either side gives 3, even when the source itself exists. A missing
    // source file in an existing folder gives 2, and an existing target gives 183.
    for (const auto& c : cases) {
        EXPECT_EQ(CodeOf(c.from, c.to), c.code) << c.name;
        EXPECT_EQ(ReadAll(source), std::vector<std::uint8_t>{1}) << c.name;
        EXPECT_EQ(ReadAll(existing), std::vector<std::uint8_t>{2}) << c.name;
    }
    // The same number also appears as text in the exception's message, which is what callers that
    // print Message() see.
    try {
        platform::RenameFile(source, existing);
        ADD_FAILURE() << "renamed onto an existing file";
    } catch (const platform::EInOutError& error) {
        EXPECT_EQ(error.Message(), "I/O error 183");
    }
}

#ifndef _WIN32

TEST(WindowsErrorForRename, MapsSystemErrorsToWindowsCodes) {
    // The RenameSource flags change the answer only for ENOENT: {true, false} gives 2, while
    // {false, false} and {true, true} give 3. An errno without a mapping, such as ENOLINK, comes
    // back unchanged.
    const platform::RenameSource missingFile{true, false};
    const platform::RenameSource missingFolder{false, false};
    const platform::RenameSource present{true, true};
    const struct {
        int systemError;
        platform::RenameSource source;
        int code;
    } cases[] = {
        {ENOENT, missingFile, 2},     {ENOENT, missingFolder, 3},  {ENOENT, present, 3},
        {ENOTDIR, present, 3},        {EMFILE, present, 4},        {ENFILE, present, 4},
        {EACCES, present, 5},         {EPERM, present, 5},         {EROFS, present, 5},
        {EEXIST, present, 183},       {ENOTEMPTY, present, 183},   {EBUSY, present, 32},
        {EXDEV, present, 17},         {ENOSPC, present, 112},      {EIO, present, 1117},
        {ENAMETOOLONG, present, 206}, {ENOLINK, present, ENOLINK},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::WindowsErrorForRename(c.systemError, c.source), c.code)
            << "errno " << c.systemError;
    }
}

TEST(RenameByLink, MovesWithoutReplacing) {
    const TempFolder folder;
    const std::string from = folder.File("a.grl", {1});
    const std::string existing = folder.File("b.bmp", {2});
    // RenameByLink reports an errno value instead of throwing, with 0 on success. On EEXIST it has
    // neither removed the source nor touched the target.
    EXPECT_EQ(platform::RenameByLink(from, existing), EEXIST);
    EXPECT_EQ(ReadAll(from), std::vector<std::uint8_t>{1});
    EXPECT_EQ(ReadAll(existing), std::vector<std::uint8_t>{2});
    EXPECT_EQ(platform::RenameByLink(folder.Path("none.grl"), folder.Path("x.bmp")), ENOENT);

    EXPECT_EQ(platform::RenameByLink(from, folder.Path("a.bmp")), 0);
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(ReadAll(folder.Path("a.bmp")), std::vector<std::uint8_t>{1});
}

// A file system that refuses renameat2's flag, as some network and user-space ones do, played by
// a stand-in for the call for as long as it lives.
class FlagRefused {
public:
    // Saves the current RenameNoReplace so the destructor can put it back. The replacing lambda
    // captures nothing, so the errno it sets and its call count live in the static members below.
    explicit FlagRefused(int error) : saved_(platform::RenameNoReplace) {
        refusal = error;
        platform::RenameNoReplace = [](const char*, const char*) {
            ++calls;
            errno = refusal;
            return -1;
        };
    }
    ~FlagRefused() { platform::RenameNoReplace = saved_; }
    // Copying is deleted because a copy's destructor would restore the saved call a second time.
    FlagRefused(const FlagRefused&) = delete;
    FlagRefused& operator=(const FlagRefused&) = delete;

    static inline int refusal = 0;
    static inline int calls = 0;

private:
    platform::RenameNoReplaceCall saved_;
};

// The game's rename and the picture tool's new files both fall back to a link there, and still
// never replace a file.
TEST(RenameWithoutReplacing, FallsBackWhereTheFlagIsRefused) {
    // A new folder and a new FlagRefused are made on each pass, and calls is zeroed only after
    // construction.
    for (const int refusal : {EINVAL, ENOSYS}) {
        SCOPED_TRACE(refusal);
        const TempFolder folder;
        const FlagRefused refused(refusal);
        FlagRefused::calls = 0;
        const std::string source = folder.File("a.grl", {1});
        const std::string existing = folder.File("a.bmp", {2});

        // Onto an existing file, RenameFile and WriteNewFile still refuse through the fallback,
        // with 183 and with the tool's message, and both files keep their bytes.
        EXPECT_EQ(CodeOf(source, existing), 183);
        EXPECT_EQ(platform::WriteNewFile(existing, "new"), "already exists, not overwritten");
        EXPECT_EQ(ReadAll(source), std::vector<std::uint8_t>{1});
        EXPECT_EQ(ReadAll(existing), std::vector<std::uint8_t>{2});

        // Onto free names, both operations succeed through the fallback.
        EXPECT_EQ(CodeOf(source, folder.Path("b.grl")), 0);
        EXPECT_EQ(ReadAll(folder.Path("b.grl")), std::vector<std::uint8_t>{1});
        EXPECT_EQ(platform::WriteNewFile(folder.Path("out.png"), "new"), "");
        EXPECT_EQ(ReadAll(folder.Path("out.png")), (std::vector<std::uint8_t>{'n', 'e', 'w'}));

        std::vector<std::string> names;
        // Listing the folder shows that the fallback left no temporary or extra name behind: only
        // these three files remain.
        for (const auto& entry : fs::directory_iterator(folder.Root())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"a.bmp", "b.grl", "out.png"}));
        // The refused call was reached four times over the four operations, so the fallback really
        // ran.
        EXPECT_EQ(FlagRefused::calls, 4);
    }
}

#endif

}  // namespace
