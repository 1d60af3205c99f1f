/*
 * Reads the version resource of each shipped program and checks its string table and fixed version
 * block against expected constants. The fixture loads the whole resource into a buffer once per
 * test in SetUp. Text and the test body then query that buffer with VerQueryValueW. The suite runs
 * once for each Program value.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Expected.h"
#include "platform/core/WideText.h"

namespace {

struct Program {
    const char* name;
    const char* file;
    const char* description;
};

// gtest calls this to print a parameter, so failure messages show the program's name instead of
// its raw bytes.
void PrintTo(const Program& program, std::ostream* out) {
    *out << program.name;
}

class VersionResource : public testing::TestWithParam<Program> {
protected:
    void SetUp() override {
        const std::wstring file = platform::WideText(GetParam().file);
        DWORD ignored = 0;
        // A size of zero means the file is missing or has no version resource, and the ASSERT ends
        // the test before the buffer is used.
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
        ASSERT_NE(size, 0u) << GetParam().file << " has no version resource";
        info_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, size, info_.data()));
    }

    // A value of the US English, Unicode string table, as the file's properties list it.
    std::string Text(const char* name) {
        const std::wstring path = L"\\StringFileInfo\\040904B0\\" + platform::WideText(name);
        void* value = nullptr;
        UINT length = 0;
        // Returning a marker instead of failing lets each EXPECT_EQ report a missing entry with a
        // readable value, and the remaining entries are still checked.
        if (VerQueryValueW(info_.data(), path.c_str(), &value, &length) == 0 || length == 0) {
            return "(none)";
        }
        // The value is read as a wide string up to its terminating null, then converted to UTF-8
        // for comparison.
        return platform::Utf8Text(static_cast<const wchar_t*>(value));
    }

    std::vector<char> info_;
};

TEST_P(VersionResource, NamesTheProductItsVersionAndItsMaker) {
    EXPECT_EQ(Text("ProductName"), kProductName);
    EXPECT_EQ(Text("ProductVersion"), kVersion);
    EXPECT_EQ(Text("FileVersion"), kVersion);
    EXPECT_EQ(Text("FileDescription"), GetParam().description);
    EXPECT_EQ(Text("LegalCopyright"), kCopyright);
    EXPECT_EQ(Text("CompanyName"), kVendor);

    void* value = nullptr;
    UINT length = 0;
    // The root path yields the fixed-size VS_FIXEDFILEINFO block rather than a string.
    ASSERT_NE(VerQueryValueW(info_.data(), L"\\", &value, &length), 0);
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // The major version sits in the high 16 bits and the minor in the low 16, so version 1.2 gives
    // 0x00010002. The low word of zero requires the last two version parts to be zero.
    EXPECT_EQ(fixed->dwProductVersionMS, (kVersionMajor << 16) | kVersionMinor);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionResource,
                         testing::Values(Program{"Game", kGameFile, kGameDescription},
                                         Program{"PictureTool", kToolFile, kToolDescription}),
                         [](const testing::TestParamInfo<Program>& program) {
                             // Each test is named by its parameter's name field, for example
                             // NamesTheProductItsVersionAndItsMaker/Game.
                             return std::string(program.param.name);
                         });

}  // namespace
