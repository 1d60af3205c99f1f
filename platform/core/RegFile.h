#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Value types as the registry numbers them.
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;

// A value as the registry holds it: a REG_SZ includes its terminating zero.
struct RegValue {
    std::uint32_t Type = 0;
    std::vector<std::uint8_t> Data;
    friend bool operator==(const RegValue&, const RegValue&) = default;
};

// The current user's hive in the registry editor's export format, so a player can read and edit
// it and it imports on Windows as it is. The file is kept as its lines: setting a value rewrites
// that value's line only, and comments, other keys, line ends and the encoding stay as they were.
// Pure text in, text out; reading and writing the file is someone else's job.
//
// Key paths are full ("HKEY_CURRENT_USER\Software\Pavimo"); keys and value names are compared
// ignoring ASCII case, as the registry does.
class RegFile {
public:
    // A new file: the header line alone.
    RegFile();

    // nullopt for anything that is not such a file. Nothing is guessed: a file we do not fully
    // understand must be left alone, not rewritten with parts missing.
    static std::optional<RegFile> Parse(std::string_view bytes);
    std::string Format() const;

    // A key exists when it has a section of its own or lies above one, as on import.
    bool HasKey(std::string_view key) const;
    void AddKey(std::string_view key);

    // When a value is given more than once, the last one counts, as on import.
    std::optional<RegValue> Value(std::string_view key, std::string_view name) const;
    // Adds the key when it has no section of its own.
    void SetValue(std::string_view key, std::string_view name, const RegValue& value);

    // Keys with a section, in the order of their first section.
    std::vector<std::string> Keys() const;
    // The values of a key as they count, in the order each first appears.
    std::vector<std::pair<std::string, RegValue>> Values(std::string_view key) const;

private:
    enum class Encoding { Bytes, Utf8WithMark, Utf16Le };

    // A line is a stretch of text_, which edits only ever add to: a file of many short lines then
    // costs a few bytes a line, not a string or two each.
    struct Line {
        std::uint32_t Start = 0;
        std::uint32_t Length = 0;
        std::uint8_t EndLength = 0;  // of "\r\n", "\n", or none on a last line without one
    };

    struct Entry {
        std::string Name;
        RegValue Value;
        std::size_t FirstLine = 0;
        std::size_t LastLine = 0;  // a hex list may go on over several lines
    };

    struct Section {
        std::string Key;
        std::size_t LastLine = 0;  // of its last value, or its header
        std::vector<Entry> Entries;
    };

    bool Index();
    std::string_view TextOf(const Line& line) const;
    std::string_view EndOf(const Line& line) const;
    Line Append(std::string_view text, std::string_view end);
    std::string_view LineEnd() const;
    void Insert(std::size_t position, std::string_view text);
    void AddSection(std::string_view key);

    Encoding encoding_ = Encoding::Bytes;
    std::string text_;
    std::vector<Line> lines_;
    std::vector<Section> sections_;
};

}  // namespace platform
