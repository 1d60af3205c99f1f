/*
 * Reads and rewrites registry-editor export text for the current user's hive, keeping the file as
 * a list of Line slices into one buffer, text_, that only grows. Parse picks the encoding from the
 * byte-order mark, turns UTF-16 LE into UTF-8, cuts the text into lines that each keep their own
 * line end, checks the header, then calls Index to build sections and entries that record line
 * numbers. Queries only walk sections_. SetValue, AddKey and AddSection append new text to text_
 * and replace or insert Line records, so Index has to run again after each edit before line
 * numbers can be trusted. Format joins the lines in list order and encodes them back as the file
 * came.
 */
#include "platform/core/RegFile.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

constexpr std::string_view kHeader4 = "REGEDIT4";
constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHive = "HKEY_CURRENT_USER";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr char kHexDigits[] = "0123456789abcdef";

// Only space and tab count as blank. A carriage return never reaches a line's text, because Parse
// splits it off with the line end.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// ASCII only. Bytes of a multi-byte UTF-8 character pass through unchanged, so non-ASCII letters
// must match exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The four-iterator std::equal returns false when the lengths differ, so a shorter name never
// matches a longer one.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

// Case-insensitive, so "DWORD:" and "HEX(" are accepted as well as lower case.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

// True when `key` is `parent` itself or lies below it.
bool AtOrBelow(std::string_view key, std::string_view parent) {
    // The byte after the prefix must be a backslash: "HKEY_CURRENT_USER\Software" is below the
    // hive, but "HKEY_CURRENT_USERX" is not.
    return StartsWith(key, parent) && (key.size() == parent.size() || key[parent.size()] == '\\');
}

int HexValue(char c) {
    c = Lower(c);
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::optional<std::uint32_t> ParseHexNumber(std::string_view digits, std::size_t maxDigits) {
    // An empty text fails. With at most 8 digits the value fits 32 bits and cannot overflow.
    // Signs, spaces and "0x" fail as non-digits.
    if (digits.empty() || digits.size() > maxDigits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int digit = HexValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// "01,ff,0a" as regedit writes it; an empty list is no bytes.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view list) {
    std::vector<std::uint8_t> bytes;
    // Each item is trimmed and may have one or two digits, so "1" gives 0x01. "01,,02" fails on
    // its empty item, while "01,ff," gives two bytes because nothing is left after the last comma.
    list = Trim(list);
    while (!list.empty()) {
        // When there is no comma, substr(0, npos) takes the whole rest as the last item.
        const std::size_t comma = list.find(',');
        const auto byte = ParseHexNumber(Trim(list.substr(0, comma)), 2);
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(*byte));
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
        // A trailing comma is how a wrapped list ends its line.
        list = Trim(list);
    }
    return bytes;
}

// A quoted name or text at the start of `text`, with the \\ and \" escapes. Returns the unquoted
// text and moves `text` past the closing quote.
std::optional<std::string> ParseQuoted(std::string_view& text) {
    if (text.empty() || text.front() != '"') {
        return std::nullopt;
    }
    std::string result;
    // Scanning starts after the opening quote. If no closing quote is found, nullopt is returned
    // and `text` is left as it was.
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return result;
        }
        if (c == '\\') {
            if (i + 1 == text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) {
                return std::nullopt;
            }
            ++i;
        }
        result += text[i];
    }
    return std::nullopt;
}

// The inverse of ParseQuoted: it escapes only quote and backslash, so ParseQuoted(Quote(s)) gives
// back s.
std::string Quote(std::string_view text) {
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            result += '\\';
        }
        result += c;
    }
    return result + '"';
}

// Printable ASCII ending in its zero: written as a quoted string, readable in any encoding.
bool IsPlainText(const std::vector<std::uint8_t>& data) {
    // Only bytes 0x20 to 0x7e may come before the final zero. A string with a zero inside it or
    // any non-ASCII byte is written in hex(1) form instead.
    return !data.empty() && data.back() == 0 &&
           std::all_of(data.begin(), data.end() - 1,
                       [](std::uint8_t b) { return b >= 0x20 && b < 0x7f; });
}

// The digits are lower case, and width is a minimum. HexNumber(0x1a, 8) gives "0000001a", and
// width 1 adds no padding. The do-while makes zero give "0".
std::string HexNumber(std::uint32_t value, int width) {
    std::string digits;
    do {
        digits.insert(digits.begin(), kHexDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return digits;
}

std::string FormatValue(std::string_view name, const RegValue& value) {
    // An empty name is the key's default value, written as @.
    std::string line = name.empty() ? "@" : Quote(name);
    line += '=';
    // Example: Data {'a','b',0} is written as "ab", and the stored zero is dropped from the
    // quotes.
    if (value.Type == kRegSz && IsPlainText(value.Data)) {
        line += Quote(std::string(value.Data.begin(), value.Data.end() - 1));
    } else if (value.Type == kRegDword && value.Data.size() == 4) {
        std::uint32_t number = 0;
        // The bytes are read as little-endian: {0x78,0x56,0x34,0x12} becomes 0x12345678, written
        // "dword:12345678".
        for (std::size_t i = 4; i-- > 0;) {
            number = number << 8 | value.Data[i];
        }
        line += "dword:" + HexNumber(number, 8);
    } else {
        // Every other type, and any REG_SZ or dword that failed the checks above, becomes a hex
        // list on one line with no backslash wrapping. Type 2 gives "hex(2):".
        line += value.Type == kRegBinary ? "hex:" : "hex(" + HexNumber(value.Type, 1) + "):";
        for (std::size_t i = 0; i < value.Data.size(); ++i) {
            line += (i > 0 ? "," : "") + HexNumber(value.Data[i], 2);
        }
    }
    return line;
}

// The data after "name=": a string, a dword, or a hex list already joined from its lines.
std::optional<RegValue> ParseData(std::string_view data) {
    if (!data.empty() && data.front() == '"') {
        auto text = ParseQuoted(data);
        // After the closing quote, nothing but blanks may follow.
        if (!text || !Trim(data).empty()) {
            return std::nullopt;
        }
        RegValue value{kRegSz, std::vector<std::uint8_t>(text->begin(), text->end())};
        // Adds back the terminating zero that RegValue keeps for REG_SZ and that FormatValue
        // strips off.
        value.Data.push_back(0);
        return value;
    }
    if (StartsWith(data, "dword:")) {
        // Skips the six characters of "dword:". A dword with more than 8 digits is refused, not
        // cut short.
        const auto number = ParseHexNumber(Trim(data.substr(6)), 8);
        if (!number) {
            return std::nullopt;
        }
        RegValue value{kRegDword, {}};
        // Stored low byte first, to match the order FormatValue reads.
        for (int shift = 0; shift < 32; shift += 8) {
            value.Data.push_back(static_cast<std::uint8_t>(*number >> shift));
        }
        return value;
    }
    std::uint32_t type = kRegBinary;
    // "hex(" is tested before plain "hex" because the shorter prefix also matches it. For
    // "hex(2):01", close is 5 and the digits are data.substr(4, 1), "2".
    if (StartsWith(data, "hex(")) {
        const std::size_t close = data.find(')');
        const auto number = close == std::string_view::npos
                                ? std::nullopt
                                : ParseHexNumber(data.substr(4, close - 4), 8);
        if (!number) {
            return std::nullopt;
        }
        type = *number;
        data.remove_prefix(close + 1);
    } else if (StartsWith(data, "hex")) {
        data.remove_prefix(3);
    } else {
        return std::nullopt;
    }
    // Both forms need the colon. This also refuses "hexa:" and similar.
    if (data.empty() || data.front() != ':') {
        return std::nullopt;
    }
    auto bytes = ParseHexBytes(data.substr(1));
    if (!bytes) {
        return std::nullopt;
    }
    return RegValue{type, std::move(*bytes)};
}

// The caller passes no surrogates and nothing above 0x10FFFF. Example: 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3f));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// Unpaired surrogates have no UTF-8 form and could not be written back: such a file is refused.
std::optional<std::string> Utf16LeToUtf8(std::string_view bytes) {
    // UTF-16 comes in two-byte units, so an odd byte count cannot be decoded.
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto unit = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i]) |
                                          static_cast<std::uint8_t>(bytes[i + 1]) << 8);
    };
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t code = unit(i);
        // A low surrogate that comes first, without a high one before it, is unpaired.
        if (code >= 0xdc00 && code < 0xe000) {
            return std::nullopt;
        }
        if (code >= 0xd800 && code < 0xdc00) {
            // A high surrogate must be followed at once by a low one, and the pair must not be cut
            // off by the end of the text.
            if (i + 2 >= bytes.size() || unit(i + 2) < 0xdc00 || unit(i + 2) >= 0xe000) {
                return std::nullopt;
            }
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xd800) << 10) + (unit(i + 2) - 0xdc00);
            i += 2;
        }
        AppendUtf8(out, code);
    }
    return out;
}

// The text came from Utf16LeToUtf8 or is ASCII of our own, so it is valid UTF-8.
std::string Utf8ToUtf16Le(std::string_view text) {
    std::string out;
    const auto put = [&](std::uint32_t unit) {
        out += static_cast<char>(unit & 0xff);
        out += static_cast<char>(unit >> 8);
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        // The lead byte gives the sequence length. 0x7f >> length keeps the payload bits of the
        // lead byte: 0x1f for two bytes, 0x0f for three, 0x07 for four.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        std::uint32_t code = length == 1 ? lead : lead & (0x7fu >> length);
        // The i + k bound stops at the end of the text even if a sequence is cut short there.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            code = code << 6 | (static_cast<std::uint8_t>(text[i + k]) & 0x3fu);
        }
        i += length;
        // Code points above the BMP go out as a surrogate pair, the reverse of Utf16LeToUtf8.
        if (code >= 0x10000) {
            put(0xd800 + ((code - 0x10000) >> 10));
            put(0xdc00 + ((code - 0x10000) & 0x3ff));
        } else {
            put(code);
        }
    }
    return out;
}

}  // namespace

RegFile::RegFile() {
    // The text starts as the header and one blank line, both ending in CR LF. The encoding stays
    // Bytes, and Index finds no sections.
    lines_.push_back(Append(kHeader4, "\r\n"));
    lines_.push_back(Append("", "\r\n"));
    Index();
}

std::optional<RegFile> RegFile::Parse(std::string_view bytes) {
    RegFile file;
    std::string text;
    if (bytes.starts_with(kUtf16LeMark)) {
        // For a UTF-16 file, text_ holds the UTF-8 form from here on. Only Format converts it
        // back.
        file.encoding_ = Encoding::Utf16Le;
        auto decoded = Utf16LeToUtf8(bytes.substr(kUtf16LeMark.size()));
        if (!decoded) {
            return std::nullopt;
        }
        text = std::move(*decoded);
    } else if (bytes.starts_with(kUtf8Mark)) {
        file.encoding_ = Encoding::Utf8WithMark;
        text = bytes.substr(kUtf8Mark.size());
    } else {
        file.encoding_ = Encoding::Bytes;
        text = bytes;
    }

    // Lines keep 32-bit places in the text; no store comes anywhere near that.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max() / 2) {
        return std::nullopt;
    }
    file.text_ = std::move(text);
    file.lines_.clear();
    // Room for the lines a save adds, so that adding them does not move them all.
    constexpr std::size_t kAddedLines = 8;
    file.lines_.reserve(
        static_cast<std::size_t>(std::count(file.text_.begin(), file.text_.end(), '\n')) + 1 +
        kAddedLines);
    const std::string_view all = file.text_;
    std::size_t start = 0;
    // Empty input gives no lines at all and is refused below.
    while (start < all.size()) {
        const std::size_t newline = all.find('\n', start);
        const std::size_t next = newline == std::string_view::npos ? all.size() : newline + 1;
        // A CR counts as part of the line end only when it comes just before the newline. "a\r\nb"
        // gives {0,1,2} and {3,1,0}.
        const bool crlf =
            newline != std::string_view::npos && newline > start && all[newline - 1] == '\r';
        const std::size_t endLength = newline == std::string_view::npos ? 0 : crlf ? 2 : 1;
        file.lines_.push_back({static_cast<std::uint32_t>(start),
                               static_cast<std::uint32_t>(next - start - endLength),
                               static_cast<std::uint8_t>(endLength)});
        start = next;
    }
    if (file.lines_.empty()) {
        return std::nullopt;
    }

    // The single-byte header belongs to single-byte files; regedit writes UTF-16 with version 5.
    const std::string_view header = Trim(file.TextOf(file.lines_.front()));
    const bool headerFits =
        header == kHeader5 || (header == kHeader4 && file.encoding_ != Encoding::Utf16Le);
    if (!headerFits || !file.Index()) {
        return std::nullopt;
    }
    return file;
}

bool RegFile::Index() {
    sections_.clear();
    for (std::size_t i = 1; i < lines_.size(); ++i) {
        const std::string_view line = Trim(TextOf(lines_[i]));
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            // "[-key]" deletes a key on import: an order, not a state a store can hold.
            const std::string_view key = line.substr(1, line.size() - 2);
            if (line.back() != ']' || !AtOrBelow(key, kHive)) {
                return false;
            }
            // A new section's LastLine is its header line until it gets values, so a first value
            // goes straight after the header.
            sections_.push_back({std::string(key), i, {}});
            continue;
        }
        // A value line before any key line cannot be placed, so the file is refused.
        if (sections_.empty()) {
            return false;
        }

        std::string_view rest = line;
        std::string name;
        if (rest.front() == '@') {
            rest.remove_prefix(1);
        } else {
            auto quoted = ParseQuoted(rest);
            if (!quoted) {
                return false;
            }
            name = std::move(*quoted);
        }
        rest = Trim(rest);
        if (rest.empty() || rest.front() != '=') {
            return false;
        }
        std::string data(Trim(rest.substr(1)));
        const std::size_t first = i;
        // A hex list goes on to the next line after a backslash; a quoted text never does.
        if (!data.starts_with('"')) {
            // Example: "hex:01,\" followed by "  02" joins to "hex:01,02". i moves on, so the
            // entry covers both lines.
            while (!data.empty() && data.back() == '\\') {
                data.pop_back();
                // A backslash on the file's last line has nothing to continue with.
                if (++i == lines_.size()) {
                    return false;
                }
                data += Trim(TextOf(lines_[i]));
            }
        }
        auto value = ParseData(data);
        if (!value) {
            return false;
        }
        Section& section = sections_.back();
        section.Entries.push_back({std::move(name), std::move(*value), first, i});
        // The section's end moves past each value, continuation lines included, so SetValue
        // inserts after all of them.
        section.LastLine = i;
    }
    return true;
}

std::string RegFile::Format() const {
    std::string text;
    text.reserve(text_.size());
    // Text left in text_ by earlier edits is not in lines_ and so is never written out.
    for (const Line& line : lines_) {
        text += TextOf(line);
        text += EndOf(line);
    }
    switch (encoding_) {
        case Encoding::Utf16Le:
            return std::string(kUtf16LeMark) + Utf8ToUtf16Le(text);
        case Encoding::Utf8WithMark:
            return std::string(kUtf8Mark) + text;
        case Encoding::Bytes:
            break;
    }
    return text;
}

bool RegFile::HasKey(std::string_view key) const {
    // Any section at or below `key` counts: a section "HKEY_CURRENT_USER\Software\Pavimo" makes
    // HasKey of "HKEY_CURRENT_USER\Software" true.
    return std::any_of(sections_.begin(), sections_.end(),
                       [&](const Section& section) { return AtOrBelow(section.Key, key); });
}

void RegFile::AddKey(std::string_view key) {
    // Only an exact section counts here. A key that exists only through a child still gets a
    // section of its own.
    const bool hasSection =
        std::any_of(sections_.begin(), sections_.end(),
                    [&](const Section& section) { return SameName(section.Key, key); });
    if (!hasSection) {
        AddSection(key);
        Index();
    }
}

std::optional<RegValue> RegFile::Value(std::string_view key, std::string_view name) const {
    std::optional<RegValue> result;
    // Every section for the key is scanned, and later matches overwrite earlier ones, so the last
    // entry wins.
    for (const Section& section : sections_) {
        if (!SameName(section.Key, key)) {
            continue;
        }
        for (const Entry& entry : section.Entries) {
            if (SameName(entry.Name, name)) {
                result = entry.Value;
            }
        }
    }
    return result;
}

void RegFile::SetValue(std::string_view key, std::string_view name, const RegValue& value) {
    // Formatted first, because `found` and `last` below point into sections_ and are only valid
    // until the next Index.
    std::string text = FormatValue(name, value);
    // The last place a value is given is the one that counts, so that is the one to change.
    const Entry* found = nullptr;
    const Section* last = nullptr;
    for (const Section& section : sections_) {
        if (!SameName(section.Key, key)) {
            continue;
        }
        last = &section;
        for (const Entry& entry : section.Entries) {
            if (SameName(entry.Name, name)) {
                found = &entry;
            }
        }
    }
    if (found != nullptr) {
        const auto first = static_cast<std::ptrdiff_t>(found->FirstLine);
        const auto end = static_cast<std::ptrdiff_t>(found->LastLine) + 1;
        // The first line gets the new text and keeps the line end of the old last line.
        // Continuation lines are then removed, which moves every later line number.
        lines_[found->FirstLine] = Append(text, EndOf(lines_[found->LastLine]));
        lines_.erase(lines_.begin() + first + 1, lines_.begin() + end);
    } else {
        if (last == nullptr) {
            AddSection(key);
            Index();
            // Index has rebuilt sections_, so the old pointer is gone. The new section is the last
            // one, and its LastLine is its header.
            last = &sections_.back();
        }
        // Example: a header at 5 with values on 6 and 7 puts the new value at 8, before any blank
        // line that follows.
        Insert(last->LastLine + 1, text);
    }
    // Entries and sections hold line numbers that the replace or insert above has moved.
    Index();
}

std::vector<std::string> RegFile::Keys() const {
    std::vector<std::string> keys;
    for (const Section& section : sections_) {
        // Duplicates are found ignoring case, and the spelling of the first section is kept.
        const bool seen = std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
            return SameName(key, section.Key);
        });
        if (!seen) {
            keys.push_back(section.Key);
        }
    }
    return keys;
}

std::vector<std::pair<std::string, RegValue>> RegFile::Values(std::string_view key) const {
    std::vector<std::pair<std::string, RegValue>> values;
    for (const Section& section : sections_) {
        if (!SameName(section.Key, key)) {
            continue;
        }
        for (const Entry& entry : section.Entries) {
            // The first place of a name fixes its position, and each later entry replaces its
            // value, as Value does.
            auto known = std::find_if(values.begin(), values.end(), [&](const auto& value) {
                return SameName(value.first, entry.Name);
            });
            if (known == values.end()) {
                values.emplace_back(entry.Name, entry.Value);
            } else {
                known->second = entry.Value;
            }
        }
    }
    return values;
}

std::string_view RegFile::TextOf(const Line& line) const {
    // Start and Length always lie within text_, because text_ only grows.
    return std::string_view(text_).substr(line.Start, line.Length);
}

std::string_view RegFile::EndOf(const Line& line) const {
    return std::string_view(text_).substr(line.Start + line.Length, line.EndLength);
}

RegFile::Line RegFile::Append(std::string_view text, std::string_view end) {
    // Both may point into text_, which the append can move.
    std::string piece(text);
    piece += end;
    // Start is the size before the append, and Length covers the text without its end.
    const Line line{static_cast<std::uint32_t>(text_.size()),
                    static_cast<std::uint32_t>(text.size()), static_cast<std::uint8_t>(end.size())};
    text_ += piece;
    return line;
}

// New lines follow the file's first line end; a file of our own uses regedit's CR LF.
std::string_view RegFile::LineEnd() const {
    // lines_ is never empty here: Parse refuses empty input and the constructor adds two lines.
    const std::string_view first = EndOf(lines_.front());
    return first.empty() ? "\r\n" : first;
}

void RegFile::Insert(std::size_t position, std::string_view text) {
    std::string end(LineEnd());
    // Only an insert at the very end, after a last line with no line end, takes this branch. That
    // line gets an end, and the new line gets none.
    if (position == lines_.size() && lines_.back().EndLength == 0) {
        // The file ended without a line end: it still does, after the new line.
        lines_.back() = Append(TextOf(lines_.back()), end);
        end.clear();
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), Append(text, end));
}

// Regedit's layout: a blank line, the key, its values, a blank line.
void RegFile::AddSection(std::string_view key) {
    const std::string end(LineEnd());
    // Otherwise the new header would be joined to the last line.
    if (lines_.back().EndLength == 0) {
        lines_.back() = Append(TextOf(lines_.back()), end);
    }
    // One blank line separates sections. A new file's trailing blank line already does that, so
    // none is added.
    if (!Trim(TextOf(lines_.back())).empty()) {
        lines_.push_back(Append("", end));
    }
    lines_.push_back(Append("[" + std::string(key) + "]", end));
    lines_.push_back(Append("", end));
}

}  // namespace platform
