/*
 * Backs the same store with the registry under HKEY_CURRENT_USER instead of a file. Put parses
 * hive text with RegFile and writes its keys and values. Held walks the two test keys into a
 * Listing, and Expected turns hive text into the same Listing, so both render to the same
 * lower-case text when the registry matches. Each store, both when it is made and when it is
 * destroyed, wipes both test keys. A global test environment saves the game key's values before
 * any test runs and writes them back after all tests. Path and Strays have nothing to report here,
 * and RunStepWith accepts only Trouble::None.
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>

#include "platform/core/RegFile.h"
#include "tests/support/TestStore.h"

namespace progress_test {

namespace {

// Hive paths begin with this prefix; Put strips exactly its length to get a path relative to
// HKEY_CURRENT_USER.
constexpr std::string_view kRoot = "HKEY_CURRENT_USER\\";
constexpr const char* kGameKey = "Software\\Pavimo";
// The keys the tests may write: the game's own and one standing for another program's.
constexpr const char* kTestKeys[] = {kGameKey, "Software\\PavimoTest"};

// Only ASCII letters are lowered. Registry names match without regard to case, so both sides are
// lowered before they are compared.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

// key (lower case) -> value name (lower case) -> "type:bytes"
using Listing = std::map<std::string, std::map<std::string, std::string>>;

// For example, type 4 with the bytes 01 00 00 00 becomes "4:01000000".
std::string Describe(const platform::RegValue& value) {
    std::string text = std::to_string(value.Type) + ":";
    for (const std::uint8_t byte : value.Data) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

// std::map keeps keys and names sorted, so two listings of the same contents render to identical
// text.
std::string Render(const Listing& listing) {
    std::string text;
    for (const auto& [key, values] : listing) {
        text += "[" + key + "]\n";
        for (const auto& [name, value] : values) {
            text += name + "=" + value + "\n";
        }
    }
    return text;
}

// Walks a key and all of its subkeys depth first; a key that cannot be opened adds nothing.
void ListKey(HKEY parent, const std::string& path, Listing& listing) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    // The entry is created even when the key has no values, so an empty key still renders as its
    // "[key]" line.
    auto& values = listing[Lower(std::string(kRoot) + path)];
    for (DWORD index = 0;; ++index) {
        char name[16384];
        DWORD nameSize = sizeof name;
        DWORD type = 0;
        // The first call passes no data buffer and only learns the type and the size in bytes.
        DWORD size = 0;
        if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS) {
            break;
        }
        platform::RegValue value{type, std::vector<std::uint8_t>(size)};
        // The first call replaced nameSize with the name's length, so the full buffer size must be
        // given again.
        nameSize = sizeof name;
        RegEnumValueA(key, index, name, &nameSize, nullptr, &type, value.Data.data(), &size);
        // The second call may report fewer bytes than the first did.
        value.Data.resize(size);
        values[Lower(name)] = Describe(value);
    }
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        // Each subkey is opened again from the same parent, by its full path.
        ListKey(parent, path + "\\" + name, listing);
    }
    RegCloseKey(key);
}

// A boundary check on top of the prefix: "...\\software\\pavimotest" is not below
// "...\\software\\pavimo", because the next character is not a backslash.
bool AtOrBelowTestKey(const std::string& lowerKey) {
    return std::any_of(std::begin(kTestKeys), std::end(kTestKeys), [&](const char* test) {
        const std::string testKey = Lower(std::string(kRoot) + test);
        return lowerKey.starts_with(testKey) &&
               (lowerKey.size() == testKey.size() || lowerKey[testKey.size()] == '\\');
    });
}

void Remove() {
    for (const char* key : kTestKeys) {
        // RegDeleteTreeA removes the key with all its subkeys; a key that is absent is simply left
        // alone.
        RegDeleteTreeA(HKEY_CURRENT_USER, key);
    }
}

// A test run must not cost a player their progress: the game's key is put back as it was.
class PlayerProgressGuard : public testing::Environment {
public:
    void SetUp() override {
        HKEY key = nullptr;
        existed_ = RegOpenKeyExA(HKEY_CURRENT_USER, kGameKey, 0, KEY_READ, &key) == ERROR_SUCCESS;
        // The loop runs only when the key opened. Only values are saved, not subkeys, and
        // enumeration stops at the first call that fails.
        for (DWORD index = 0; existed_; ++index) {
            char name[16384];
            DWORD nameSize = sizeof name;
            DWORD type = 0;
            BYTE data[65536];
            DWORD size = sizeof data;
            if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &size) !=
                ERROR_SUCCESS) {
                break;
            }
            saved_.push_back({name, {type, std::vector<std::uint8_t>(data, data + size)}});
        }
        if (existed_) {
            RegCloseKey(key);
        }
    }

    void TearDown() override {
        // Both test keys go first; the game key is then recreated only if it existed before the
        // run.
        Remove();
        HKEY key = nullptr;
        if (existed_ &&
            RegCreateKeyExA(HKEY_CURRENT_USER, kGameKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS) {
            for (const auto& [name, value] : saved_) {
                RegSetValueExA(key, name.c_str(), 0, value.Type, value.Data.data(),
                               static_cast<DWORD>(value.Data.size()));
            }
            RegCloseKey(key);
        }
    }

private:
    bool existed_ = false;
    std::vector<std::pair<std::string, platform::RegValue>> saved_;
};

// Registering during static initialisation makes the guard cover every test in the program; Google
// Test takes ownership of the environment.
const testing::Environment* const kGuard =
    testing::AddGlobalTestEnvironment(new PlayerProgressGuard);

}  // namespace

TestStore::TestStore() {
    Remove();
}

TestStore::~TestStore() {
    Remove();
}

std::string TestStore::Path() const {
    // The registry has no file to point to.
    return {};
}

void TestStore::Put(const std::optional<std::string>& text) {
    Remove();
    if (!text) {
        return;
    }
    // On a parse failure, ASSERT_TRUE returns from Put and leaves the registry empty.
    const auto hive = platform::RegFile::Parse(*text);
    ASSERT_TRUE(hive) << "not a hive:\n" << *text;
    for (const std::string& path : hive->Keys()) {
        HKEY key = nullptr;
        const std::string relative = path.substr(kRoot.size());
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, relative.c_str(), 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS)
            << path;
        for (const auto& [name, value] : hive->Values(path)) {
            EXPECT_EQ(RegSetValueExA(key, name.c_str(), 0, value.Type, value.Data.data(),
                                     static_cast<DWORD>(value.Data.size())),
                      ERROR_SUCCESS)
                << path << " " << name;
        }
        RegCloseKey(key);
    }
}

std::optional<std::string> TestStore::Held() const {
    Listing listing;
    for (const char* key : kTestKeys) {
        ListKey(HKEY_CURRENT_USER, key, listing);
    }
    return Render(listing);
}

// Every key of the text, and the keys between it and the test keys, which the registry creates
// on the way.
std::optional<std::string> TestStore::Expected(const std::optional<std::string>& text) const {
    Listing listing;
    // A nullopt text, like one that fails to parse, yields an empty listing, which matches an
    // empty registry.
    const auto hive = text ? platform::RegFile::Parse(*text) : std::nullopt;
    if (text && !hive) {
        ADD_FAILURE() << "not a hive:\n" << *text;
    }
    for (const std::string& path : hive ? hive->Keys() : std::vector<std::string>{}) {
        std::string key = Lower(path);
        auto& values = listing[key];
        for (const auto& [name, value] : hive->Values(path)) {
            values[Lower(name)] = Describe(value);
        }
        // Walks up through the parents, for example from "...\\pavimo\\a\\b" to "...\\pavimo\\a"
        // and then "...\\pavimo", and stops at "...\\software", which lies above the test keys.
        // listing[key] adds each such key as an empty entry, the way ListKey records every key it
        // opens.
        for (std::size_t slash; (slash = key.rfind('\\')) != std::string::npos;) {
            key.resize(slash);
            if (!AtOrBelowTestKey(key)) {
                break;
            }
            listing[key];
        }
    }
    return Render(listing);
}

std::vector<std::string> TestStore::Strays() const {
    return {};
}

Outcome RunStepWith(Trouble trouble, const TestStore&, const std::function<std::int32_t()>& step) {
    // No trouble can be simulated here, so any other value fails the test, and the step still runs
    // without one.
    EXPECT_EQ(trouble, Trouble::None) << "the registry has no such trouble";
    return RunStep(step);
}

}  // namespace progress_test
