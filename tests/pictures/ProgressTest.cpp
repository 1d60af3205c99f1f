/*
 * A parameterised table of the progress store. Each row seeds a TestStore with hive text, or with
 * no hive at all. It then runs ReadProgress or SaveProgress through RunStepWith under one injected
 * Trouble. Afterwards it checks the reported error, the number read, the hive text afterwards, and
 * that no stray files are left. Rows carry their own reason to be skipped on Windows, and rows
 * that starve file handles are skipped under the address sanitizer.
 */
#include "pictures/Progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/RegistryStore.h"
#include "tests/support/TestStore.h"

// Reading the progress at start-up and saving it after a solved board, against the store the
// accessor really uses. Rows give the hive before and after as its file's text.
namespace {

using progress_test::Outcome;
using progress_test::TestStore;
using progress_test::Trouble;

// Sentinels for row text: kNoHive stands for no hive file at all, and kUnchanged as the after text
// means the hive must still equal the row's before text.
constexpr const char* kNoHive = "(no hive)";
constexpr const char* kUnchanged = "(unchanged)";

// Turns a row's text into what TestStore::Put and Expected take, with kNoHive becoming
// std::nullopt.
std::optional<std::string> AsHive(const std::string& text) {
    if (text == kNoHive) {
        return std::nullopt;
    }
    return text;
}

// The game's key holding these value lines.
std::string Hive(const std::string& values) {
    // LF line endings; the appended newline leaves a blank line after the values, as a key ends in
    // these files.
    return "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Pavimo]\n" + values + "\n";
}

// What a first run writes: the game's key with gate 0, in CR LF line endings, followed by a blank
// line.
const std::string kFirstHive =
    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n\"gate\"=dword:00000000\r\n\r\n";

// A hive without the game's key. The first-run row expects the key to be appended after it in the
// file's own LF endings.
const std::string kOtherKey =
    "REGEDIT4\n\n; edited by "
    "hand\n[HKEY_CURRENT_USER\\Software\\PavimoTest]\n\"zoom\"=dword:00000002\n";

// Comments, a key before the game's, a wrapped value, the default value, escapes, CR LF.
std::string Mixed(const char* gate) {
    // gate is spliced in as eight hex digits, so the save row can compare the whole text byte for
    // byte against Mixed of the new value.
    return std::string(
               "REGEDIT4\r\n\r\n; Pavimo keeps its progress here.\r\n"
               "[HKEY_CURRENT_USER\\Software\\PavimoTest]\r\n"
               "@=\"default\"\r\n"
               "\"blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,"
               "\\\r\n"
               "  16,17\r\n\r\n"
               "[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n"
               "\"Sound\"=dword:00000001\r\n"
               "; the last solved picture\r\n\"gate\"=dword:") +
           gate + "\r\n\"name\"=\"Ann \\\"the\\\" player \\\\ 2\"\r\n\r\n";
}

// A dword with a non-hex digit makes the whole file unparseable. Rows expect kSetFailed both at
// start-up and at a save, with the text left as it was.
const std::string kUnparseable = Hive("\"gate\"=dword:0000003x\n");

// A well-formed hive, holding the game's key, beyond what the store reads.
std::string TooLarge() {
    // Comments are added until they alone pass kMaxHiveBytes; the <= makes the result strictly
    // larger than the limit, even before the key is prepended.
    std::string comments;
    while (comments.size() <= platform::store::kMaxHiveBytes) {
        comments += "; a long time ago\n";
    }
    return Hive("\"gate\"=dword:00000003\n") + comments;
}

// Reasons shown when a row is skipped on Windows, where the real registry has no file to corrupt,
// fill or starve.
constexpr const char* kNoFolder =
    "the registry has no folder; its keys' permissions are no file system's";
constexpr const char* kNoFile = "the registry is no file that could fail to parse";
constexpr const char* kNoRoom = "the registry cannot be made to run out of room here";
constexpr const char* kNoHandles = "the registry's calls take none of the game's file handles";

// Which of the game's two calls a row runs.
enum class Step { StartUp, Save };

// A row's defaults are a start-up run, no trouble, no error, picture 0 and the hive unchanged, so
// most rows name only what differs.
struct ProgressCase {
    std::string name{};
    std::string before{};
    Step step = Step::StartUp;
    std::int32_t saved = 0;  // what the save stores
    Trouble trouble = Trouble::None;
    std::int32_t pictureNo = 0;  // what start-up reads, when it reads
    std::string error{};
    std::string after = kUnchanged;
    const char* notOnWindows = nullptr;  // why the row does not apply to the real registry
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const ProgressCase& row, std::ostream* out) {
    *out << row.name;
}

class ProgressTable : public testing::TestWithParam<ProgressCase> {};

// One row: seed, run one step under its trouble, then compare the error, the value, the hive and
// the folder.
TEST_P(ProgressTable, ReadsAndStoresAsTheGameNeeds) {
    const ProgressCase& row = GetParam();
#ifdef _WIN32
    if (row.notOnWindows != nullptr) {
        GTEST_SKIP() << row.notOnWindows;
    }
#endif
#ifdef __SANITIZE_ADDRESS__
    if (row.trouble == Trouble::NoFileHandles) {
        GTEST_SKIP() << "the sanitizers' runtime needs file handles of its own while it checks";
    }
#endif
    // The store is seeded before the step, so a row's before text is exactly what ReadProgress or
    // SaveProgress first meets.
    TestStore store;
    store.Put(AsHive(row.before));

    // Both branches return an int so that the Outcome type is the same; a save's 0 is only a
    // placeholder.
    const Outcome outcome = progress_test::RunStepWith(row.trouble, store, [&] {
        if (row.step == Step::StartUp) {
            return pictures::ReadProgress();
        }
        pictures::SaveProgress(row.saved);
        return 0;
    });

    // An empty error means the step reported nothing.
    EXPECT_EQ(outcome.Error, row.error);
    // The number is checked only for start-ups that succeeded; a failed start-up's value and a
    // save's placeholder carry nothing.
    if (row.step == Step::StartUp && row.error.empty()) {
        EXPECT_EQ(outcome.Value, row.pictureNo);
    }
    // Both the held text and the expected text go through the store, so kNoHive compares as no
    // file and kUnchanged as the row's own before text.
    EXPECT_EQ(store.Held(),
              store.Expected(AsHive(row.after == kUnchanged ? row.before : row.after)));
    // No files other than the store may be left in its folder, for example a half-written
    // temporary.
    EXPECT_THAT(store.Strays(), testing::IsEmpty());
}

// Start-up also writes, since it creates the key on a first run, so rows expect its store failures
// to be reported with kSetFailed.
const std::string kGetFailed = "Failed to get data for 'gate'";
const std::string kSetFailed = "Failed to set data for 'gate'";

// Each row becomes a test named by its name field; gtest requires these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Hives, ProgressTable,
    testing::Values(
        ProgressCase{
            .name = "StartUpFirstRunCreatesTheKey", .before = kNoHive, .after = kFirstHive},
        ProgressCase{
            .name = "StartUpFirstRunKeepsOtherKeys",
            .before = kOtherKey,
            .after = kOtherKey +
                     "\n[HKEY_CURRENT_USER\\Software\\Pavimo]\n\"gate\"=dword:00000000\n\n"},
        ProgressCase{.name = "StartUpGate0", .before = Hive("\"gate\"=dword:00000000\n")},
        ProgressCase{
            .name = "StartUpGate3", .before = Hive("\"gate\"=dword:00000003\n"), .pictureNo = 3},
        ProgressCase{
            .name = "StartUpGate10", .before = Hive("\"gate\"=dword:0000000a\n"), .pictureNo = 10},
        // The game stores only 0..10; anything else starts over, and the next save replaces it.
        ProgressCase{.name = "StartUpGate11", .before = Hive("\"gate\"=dword:0000000b\n")},
        ProgressCase{.name = "StartUpGateMaximum", .before = Hive("\"gate\"=dword:7fffffff\n")},
        ProgressCase{.name = "StartUpGateMinus1", .before = Hive("\"gate\"=dword:ffffffff\n")},
        ProgressCase{.name = "StartUpGateMinimum", .before = Hive("\"gate\"=dword:80000000\n")},
        ProgressCase{.name = "StartUpDwordWrittenAsHex",
                     .before = Hive("\"gate\"=hex(4):03,00,00,00\n"),
                     .pictureNo = 3},
        ProgressCase{.name = "StartUpValueMissing",
                     .before = Hive("\"sound\"=dword:00000001\n"),
                     .error = kGetFailed},
        ProgressCase{.name = "StartUpStringOfOneDigit",
                     .before = Hive("\"gate\"=\"3\"\n"),
                     .error = "Invalid data type for 'gate'"},
        ProgressCase{.name = "StartUpStringOfFiveDigits",
                     .before = Hive("\"gate\"=\"12345\"\n"),
                     .error = kGetFailed},
        ProgressCase{.name = "StartUpBinaryOfFiveBytes",
                     .before = Hive("\"gate\"=hex:03,00,00,00,00\n"),
                     .error = kGetFailed},
        ProgressCase{.name = "StartUpFolderReadOnly",
                     .before = Hive("\"gate\"=dword:00000003\n"),
                     .trouble = Trouble::FolderReadOnly,
                     .error = kSetFailed,
                     .notOnWindows = kNoFolder},
        ProgressCase{.name = "StartUpUnparseable",
                     .before = kUnparseable,
                     .error = kSetFailed,
                     .notOnWindows = kNoFile},
        ProgressCase{.name = "StartUpEmptyStoreCreatesTheKey",
                     .before = "",
                     .after = kFirstHive,
                     .notOnWindows = kNoFile},
        ProgressCase{.name = "StartUpStoreTooLarge",
                     .before = TooLarge(),
                     .error = kSetFailed,
                     .notOnWindows = kNoFile},
        ProgressCase{.name = "StartUpAmongOtherKeysAndComments",
                     .before = Mixed("00000005"),
                     .pictureNo = 5},

        ProgressCase{.name = "SaveReplacesTheValue",
                     .before = Hive("\"gate\"=dword:00000003\n"),
                     .step = Step::Save,
                     .saved = 4,
                     .after = Hive("\"gate\"=dword:00000004\n")},
        ProgressCase{.name = "SaveKeepsOtherKeysAndCommentsByteForByte",
                     .before = Mixed("00000005"),
                     .step = Step::Save,
                     .saved = 6,
                     .after = Mixed("00000006")},
        ProgressCase{.name = "SaveAddsAMissingValue",
                     .before = Hive("\"sound\"=dword:00000001\n"),
                     .step = Step::Save,
                     .saved = 4,
                     .after = Hive("\"sound\"=dword:00000001\n\"gate\"=dword:00000004\n")},
        ProgressCase{.name = "SaveOverAString",
                     .before = Hive("\"gate\"=\"3\"\n"),
                     .step = Step::Save,
                     .saved = 4,
                     .after = Hive("\"gate\"=dword:00000004\n")},
        ProgressCase{.name = "SaveNegative",
                     .before = Hive("\"gate\"=dword:00000003\n"),
                     .step = Step::Save,
                     .saved = -2147483647 - 1,
                     .after = Hive("\"gate\"=dword:80000000\n")},
        ProgressCase{.name = "SaveKeyRemoved", .before = kOtherKey, .step = Step::Save, .saved = 4},
        ProgressCase{.name = "SaveNoHive", .before = kNoHive, .step = Step::Save, .saved = 4},
        ProgressCase{.name = "SaveEmptyStore",
                     .before = "",
                     .step = Step::Save,
                     .saved = 4,
                     .notOnWindows = kNoFile},
        // The key is there but cannot be opened with full access: the save is lost, and said so.
        ProgressCase{.name = "SaveFolderReadOnly",
                     .before = Hive("\"gate\"=dword:00000003\n"),
                     .step = Step::Save,
                     .saved = 4,
                     .trouble = Trouble::FolderReadOnly,
                     .error = kSetFailed,
                     .notOnWindows = kNoFolder},
        ProgressCase{.name = "SaveFolderReadOnlyKeyAbsent",
                     .before = kOtherKey,
                     .step = Step::Save,
                     .saved = 4,
                     .trouble = Trouble::FolderReadOnly,
                     .notOnWindows = kNoFolder},
        ProgressCase{.name = "SaveStoreTooLarge",
                     .before = TooLarge(),
                     .step = Step::Save,
                     .saved = 4,
                     .error = kSetFailed,
                     .notOnWindows = kNoFile},
        // The system fails under the save: the game's own message, and the hive as it was.
        ProgressCase{.name = "StartUpNoFileHandles",
                     .before = Hive("\"gate\"=dword:00000003\n"),
                     .trouble = Trouble::NoFileHandles,
                     .error = kSetFailed,
                     .notOnWindows = kNoHandles},
        ProgressCase{.name = "SaveNoFileHandles",
                     .before = Hive("\"gate\"=dword:00000003\n"),
                     .step = Step::Save,
                     .saved = 4,
                     .trouble = Trouble::NoFileHandles,
                     .error = kSetFailed,
                     .notOnWindows = kNoHandles},
        // A folder gone with its hive holds no key: nothing is saved or made anew.
        ProgressCase{.name = "SaveFolderGone",
                     .before = Hive("\"gate\"=dword:00000003\n"),
                     .step = Step::Save,
                     .saved = 4,
                     .trouble = Trouble::FolderGone,
                     .after = kNoHive,
                     .notOnWindows = kNoFolder},
        ProgressCase{.name = "SaveWriteFails",
                     .before = Hive("\"gate\"=dword:00000003\n"),
                     .step = Step::Save,
                     .saved = 4,
                     .trouble = Trouble::WriteFails,
                     .error = kSetFailed,
                     .notOnWindows = kNoRoom},
        ProgressCase{.name = "SaveUnparseable",
                     .before = kUnparseable,
                     .step = Step::Save,
                     .saved = 4,
                     .error = kSetFailed,
                     .notOnWindows = kNoFile}),
    [](const testing::TestParamInfo<ProgressCase>& row) { return row.param.name; });

}  // namespace
