#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A regular file opened for reading only. Opening never waits for the other end of a pipe or a
// device to appear: anything but a regular file (a pipe, a device, a folder) does not open.
// On Windows the name is UTF-8.
class TInputFile {
public:
    explicit TInputFile(const std::string& path);
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    bool IsOpen() const { return open_; }
    // The open failed because there is no such file.
    bool Missing() const { return missing_; }
    // Why the open failed, in the system's words ("Permission denied", "not a regular file");
    // empty when the file is open.
    std::string Problem() const;
    // The size when it was opened.
    std::uint64_t Size() const { return size_; }

    // Up to `count` bytes; fewer only at the end of the file. nullopt when reading fails.
    std::optional<std::size_t> Read(std::uint8_t* into, std::size_t count);

private:
    bool open_ = false;
    bool missing_ = false;
    bool notRegular_ = false;
    int error_ = 0;  // the system's code for a failed open
    std::uint64_t size_ = 0;
    std::intptr_t handle_ = -1;
};

}  // namespace platform
