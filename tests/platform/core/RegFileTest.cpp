/*
 * Feeds registry export text to RegFile::Parse and checks what Value, HasKey and Keys then report,
 * and what Format writes after SetValue or AddKey. The helpers build a one-section file, DWORD and
 * string values, and UTF-16LE bytes for the tests to use. Three tables cover accepted value lines,
 * texts that Parse must refuse, and values that are written out and then parsed again. The editing
 * tests require Format to give back the parsed text unchanged, except for the lines of the value
 * that was set. That includes its line endings, its encoding, and a missing final line end.
 */
#include "platform/core/RegFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// The hive file's text, in memory only.
namespace {

using platform::RegFile;
using platform::RegValue;

// The section that Hive writes, so every value line placed in Hive is looked up under this key.
constexpr const char* kKey = "HKEY_CURRENT_USER\\Software\\Pavimo";

// Uses the old header and LF line ends; values may hold several lines, including backslash
// continuations.
std::string Hive(const std::string& values) {
    return "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Pavimo]\n" + values + "\n";
}

// Little-endian bytes, so 42 becomes {0x2a, 0, 0, 0} with type kRegDword.
RegValue Dword(std::uint32_t number) {
    return {platform::kRegDword,
            {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
             static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)}};
}

RegValue Text(const std::string& text) {
    // Bytes of the text without encoding, so non-ASCII text is stored as its raw UTF-8 bytes.
    RegValue value{platform::kRegSz, std::vector<std::uint8_t>(text.begin(), text.end())};
    // String data ends in one zero byte, so Text("") is {0}, which is what Parse gives for "".
    value.Data.push_back(0);
    return value;
}

// UTF-16LE with its byte-order mark, as regedit writes version 5 files.
std::string Utf16Le(const std::u16string& text) {
    // Each UTF-16 unit is written low byte first and nothing is validated, so a lone surrogate
    // passes through into the bytes.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xff);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// name labels the gtest case, line is the value text that goes into Hive, valueName is the lookup
// name, and value is the expected type and bytes.
struct ValueCase {
    const char* name;
    std::string line;
    const char* valueName;
    RegValue value;
};

// Makes gtest print a row by its name rather than as raw bytes.
void PrintTo(const ValueCase& row, std::ostream* out) {
    *out << row.name;
}

class ValueForms : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueForms, ReadAsTheRegistryHoldsThem) {
    const auto hive = RegFile::Parse(Hive(GetParam().line));
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->Value(kKey, GetParam().valueName), GetParam().value);
}

// Short hex such as dword:2A reads as 42, and @ is the value with an empty name. Continued hex
// lines end in a backslash and may indent the next line. hex(7) keeps type 7, while plain hex is
// type 3.
INSTANTIATE_TEST_SUITE_P(
    Lines, ValueForms,
    testing::Values(ValueCase{"Dword", "\"v\"=dword:0000002a", "v", Dword(42)},
                    ValueCase{"ShortDword", "\"v\"=dword:2A", "v", Dword(42)},
                    ValueCase{"Text", R"("v"="a \"q\" \\ b")", "v", Text(R"(a "q" \ b)")},
                    ValueCase{"EmptyText", "\"v\"=\"\"", "v", Text("")},
                    ValueCase{"Binary", "\"v\"=hex:01,ff", "v", {3, {0x01, 0xff}}},
                    ValueCase{"EmptyBinary", "\"v\"=hex:", "v", {3, {}}},
                    ValueCase{"TypedHex", "\"v\"=hex(7):61,00,00", "v", {7, {0x61, 0, 0}}},
                    ValueCase{
                        "WrappedHex", "\"v\"=hex:01,02,\\\n  03,\\\n  04", "v", {3, {1, 2, 3, 4}}},
                    ValueCase{"SpacesAroundEquals", "\"v\" = dword:00000001 ", "v", Dword(1)},
                    ValueCase{"DefaultValue", "@=\"x\"", "", Text("x")},
                    ValueCase{"EscapedName", R"("a\"b\\c"=dword:00000001)", "a\"b\\c", Dword(1)},
                    ValueCase{"NameIgnoresCase", "\"Gate\"=dword:00000001", "gATE", Dword(1)}),
    [](const auto& row) { return std::string(row.param.name); });

// A text that Parse must reject as a whole.
struct RefusedCase {
    const char* name;
    std::string text;
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, IsNoHive) {
    // Parse's result tests false when the text is refused, with no partial result to inspect.
    EXPECT_FALSE(RegFile::Parse(GetParam().text));
}

// The header must come first. UTF-16 text needs the newer header and whole, valid units. Deletions
// and roots other than HKEY_CURRENT_USER are refused, and the root name must match exactly. A
// DWORD allows at most eight hex digits, and each byte at most two. A continuation must have a
// line after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, Refused,
    testing::Values(
        RefusedCase{"Empty", ""}, RefusedCase{"NoHeader", "[HKEY_CURRENT_USER\\Software]\n"},
        RefusedCase{"OtherHeader", "REGEDIT5\n"},
        RefusedCase{"ValueBeforeAnyKey", "REGEDIT4\n\"gate\"=dword:00000001\n"},
        RefusedCase{"KeyDeletion", "REGEDIT4\n[-HKEY_CURRENT_USER\\Software\\Pavimo]\n"},
        RefusedCase{"ValueDeletion", Hive("\"gate\"=-")},
        RefusedCase{"OtherHive", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n"},
        RefusedCase{"HiveNamePrefix", "REGEDIT4\n[HKEY_CURRENT_USERS\\Software]\n"},
        RefusedCase{"UnclosedKey", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\n"},
        RefusedCase{"DwordTooLong", Hive("\"gate\"=dword:000000001")},
        RefusedCase{"DwordNotHex", Hive("\"gate\"=dword:0000000g")},
        RefusedCase{"ByteTooLong", Hive("\"gate\"=hex:100")},
        RefusedCase{"EmptyByte", Hive("\"gate\"=hex:01,,02")},
        RefusedCase{"UnclosedText", Hive("\"gate\"=\"3")},
        RefusedCase{"UnknownEscape", Hive("\"gate\"=\"a\\nb\"")},
        RefusedCase{"TextThenMore", Hive("\"gate\"=\"3\" 4")},
        RefusedCase{"UnknownType", Hive("\"gate\"=qword:1")},
        RefusedCase{"UnquotedName", Hive("gate=dword:00000001")},
        RefusedCase{"WrappedPastTheEnd", "REGEDIT4\n[HKEY_CURRENT_USER\\S]\n\"v\"=hex:01,\\"},
        RefusedCase{"Utf16WithOldHeader", Utf16Le(u"REGEDIT4\r\n")},
        RefusedCase{"Utf16OddLength", Utf16Le(u"Windows Registry Editor Version 5.00\r\n") + "x"},
        RefusedCase{"Utf16LoneSurrogate",
                    Utf16Le(u"Windows Registry Editor Version 5.00\r\n; \xD800 \r\n")}),
    [](const auto& row) { return std::string(row.param.name); });

// Three sections name two distinct keys because key names ignore case, so Keys has 2, and the
// later "GATE" overrides "gate". A parent of a section counts as a key, but only at a backslash
// boundary. SetValue rewrites only the last line for that value. It writes the name as passed and
// leaves the section header's case alone.
TEST(RegFile, LaterPlacesWinAndSettingChangesTheLastOne) {
    const std::string text =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Pavimo]\n\"gate\"=dword:00000001\n\n"
        "[HKEY_CURRENT_USER\\Software\\Pavimo\\Sub]\n\n"
        "[hkey_current_user\\software\\PAVIMO]\n\"GATE\"=dword:00000002\n";
    auto hive = RegFile::Parse(text);
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->Value(kKey, "gate"), Dword(2));
    EXPECT_EQ(hive->Keys().size(), 2u);
    // A key above a section exists, as the import creates it.
    EXPECT_TRUE(hive->HasKey("HKEY_CURRENT_USER\\Software"));
    EXPECT_FALSE(hive->HasKey("HKEY_CURRENT_USER\\Soft"));

    hive->SetValue(kKey, "gate", Dword(3));
    EXPECT_EQ(hive->Format(),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Pavimo]\n\"gate\"=dword:00000001\n\n"
              "[HKEY_CURRENT_USER\\Software\\Pavimo\\Sub]\n\n"
              "[hkey_current_user\\software\\PAVIMO]\n\"gate\"=dword:00000003\n");
}

// The three-line hex value collapses to one DWORD line, while the comments, other values and CRLF
// ends stay byte for byte. A new value goes after the section's last value or comment line and
// before the blank line that precedes the next section.
TEST(RegFile, SettingRewritesOnlyThatValuesLines) {
    const std::string head =
        "REGEDIT4\r\n\r\n; "
        "notes\r\n[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n\"a\"=dword:00000001\r\n";
    const std::string tail =
        "; between\r\n\"z\"=\"last\"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n";
    auto hive = RegFile::Parse(head + "\"gate\"=hex:01,02,\\\r\n  03,04,\\\r\n  05\r\n" + tail);
    ASSERT_TRUE(hive);

    hive->SetValue(kKey, "gate", Dword(7));
    EXPECT_EQ(hive->Format(), head + "\"gate\"=dword:00000007\r\n" + tail);

    hive->SetValue(kKey, "new", Text("n"));
    EXPECT_EQ(hive->Format(), head +
                                  "\"gate\"=dword:00000007\r\n; between\r\n\"z\"=\"last\"\r\n"
                                  "\"new\"=\"n\"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n");
}

// The new line is joined with "\n", and the file still ends without a line end.
TEST(RegFile, FileWithoutFinalLineEndStaysSo) {
    auto hive =
        RegFile::Parse("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Pavimo]\n\"a\"=dword:00000001");
    ASSERT_TRUE(hive);
    hive->SetValue(kKey, "gate", Dword(1));
    EXPECT_EQ(hive->Format(),
              "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Pavimo]\n\"a\"=dword:00000001\n\"gate\"="
              "dword:00000001");
}

// A default RegFile has no keys. SetValue on a key that is absent adds its section at the end.
// Format uses the old header, CRLF ends, and a blank line after each section.
TEST(RegFile, NewFileHasRegeditsLayout) {
    RegFile hive;
    EXPECT_FALSE(hive.HasKey(kKey));
    hive.AddKey(kKey);
    hive.SetValue(kKey, "gate", Dword(0));
    hive.SetValue("HKEY_CURRENT_USER\\Software\\Other", "x", Dword(0xfffffffd));
    EXPECT_EQ(
        hive.Format(),
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n\"gate\"=dword:00000000\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Other]\r\n\"x\"=dword:fffffffd\r\n\r\n");
}

// UTF-16 input formats back as UTF-16 with its byte-order mark, including a character outside the
// BMP in a comment.
TEST(RegFile, UnicodeFilesKeepTheirEncoding) {
    const std::u16string before =
        u"Windows Registry Editor Version 5.00\r\n\r\n; Сохранено \U0001F9E9\r\n"
        u"[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n\"gate\"=dword:00000003\r\n\r\n";
    const std::u16string after =
        u"Windows Registry Editor Version 5.00\r\n\r\n; Сохранено \U0001F9E9\r\n"
        u"[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n\"gate\"=dword:00000004\r\n\r\n";

    auto utf16 = RegFile::Parse(Utf16Le(before));
    ASSERT_TRUE(utf16);
    EXPECT_EQ(utf16->Value(kKey, "gate"), Dword(3));
    utf16->SetValue(kKey, "gate", Dword(4));
    EXPECT_EQ(utf16->Format(), Utf16Le(after));

    // UTF-8 with a byte-order mark is also accepted and kept as it was.
    const std::string utf8 =
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n; \xD0\xAF\n" +
        std::string("[HKEY_CURRENT_USER\\Software\\Pavimo]\n\"gate\"=dword:00000003\n");
    auto hive = RegFile::Parse(utf8);
    ASSERT_TRUE(hive);
    hive->SetValue(kKey, "gate", Dword(4));
    // The last two bytes of utf8 are "3\n", so only the digit changes.
    EXPECT_EQ(hive->Format(), utf8.substr(0, utf8.size() - 2) + "4\n");
}

// name labels the case, valueName and value are set on a fresh RegFile, and line is the exact line
// Format must produce.
struct WrittenCase {
    const char* name;
    const char* valueName;
    RegValue value;
    const char* line;
};

void PrintTo(const WrittenCase& row, std::ostream* out) {
    *out << row.name;
}

class Written : public testing::TestWithParam<WrittenCase> {};

TEST_P(Written, ReadsBackAsItWas) {
    const WrittenCase& c = GetParam();
    RegFile hive;
    hive.SetValue(kKey, c.valueName, c.value);
    const std::string text = hive.Format();
    // Requiring CRLF on both sides matches the whole line, not just part of one.
    EXPECT_NE(text.find(std::string("\r\n") + c.line + "\r\n"), std::string::npos) << text;
    const auto again = RegFile::Parse(text);
    ASSERT_TRUE(again);
    // The written line must parse back to the same type and bytes.
    EXPECT_EQ(again->Value(kKey, c.valueName), c.value);
}

// A string with a line break, or with no final zero, is written as hex(1) so that its bytes
// survive. A DWORD that is not four bytes is written as hex(4), and type 0xb as hex(b). An empty
// name is written as @.
INSTANTIATE_TEST_SUITE_P(
    Values, Written,
    testing::Values(WrittenCase{"Dword", "gate", Dword(0x7fffffff), "\"gate\"=dword:7fffffff"},
                    WrittenCase{"Text", "t", Text("Ann"), "\"t\"=\"Ann\""},
                    WrittenCase{"TextWithLineBreak", "t", Text("a\nb"), "\"t\"=hex(1):61,0a,62,00"},
                    WrittenCase{"TextWithoutZero", "t", {1, {0x61}}, "\"t\"=hex(1):61"},
                    WrittenCase{"Binary", "b", {3, {0, 0xab}}, "\"b\"=hex:00,ab"},
                    WrittenCase{"ShortDword", "d", {4, {1, 2}}, "\"d\"=hex(4):01,02"},
                    WrittenCase{"Qword",
                                "q",
                                {0xb, {1, 0, 0, 0, 0, 0, 0, 0}},
                                "\"q\"=hex(b):01,00,00,00,00,00,00,00"},
                    WrittenCase{"EscapedName", "a\"b\\c", Dword(1), R"("a\"b\\c"=dword:00000001)"},
                    WrittenCase{"DefaultValue", "", Text("x"), "@=\"x\""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
