/*
 * Provides scratch folders for tests: TempFolder creates a uniquely named folder under the system
 * temporary folder, hands out paths and files in it and deletes the whole tree when destroyed, and
 * ReadAll and ReadText read files back. InFolder switches the process's current folder for its
 * lifetime and restores it on destruction.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace filetest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        // create_directory returns false when the name is taken, so new random names are tried
        // until one is free; other failures throw.
        do {
            root_ = base / ("pavimo-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(root_));
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code form keeps the destructor from throwing if removal fails.
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would remove the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::string Path(const std::string& name) const { return (root_ / name).string(); }

    std::string File(const std::string& name, const std::vector<std::uint8_t>& content) const {
        const std::string path = Path(name);
        std::ofstream out(path, std::ios::binary);
        // Overwrites any file of that name; write failures go unreported.
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
        return path;
    }

private:
    std::filesystem::path root_;
};

inline std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file yields an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadAll(path);
    return {bytes.begin(), bytes.end()};
}

// Works inside a folder for as long as it lives; the game's file names are
// relative to the current folder.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder)
        : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(saved_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path saved_;
};

}  // namespace filetest
