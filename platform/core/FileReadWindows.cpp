/*
 * Opens and reads a regular file through a Windows handle: the UTF-8 path is converted to wide
 * text, only disk files stay open, and Read fills the buffer with ReadFile calls until the count
 * is reached or the file ends.
 */
#include <windows.h>

#include <algorithm>

#include "platform/core/FileRead.h"
#include "platform/core/WideText.h"

namespace platform {

namespace {

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

TInputFile::TInputFile(const std::string& path) {
    // A folder does not open without backup semantics; pipes and devices are told by their type.
    const HANDLE file = CreateFileW(WideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        error_ = static_cast<int>(error);
        // A missing file and a missing folder on the path both count as missing.
        missing_ = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return;
    }
    LARGE_INTEGER size{};
    // Anything that is not a disk file, such as a pipe or console, is closed and marked not
    // regular.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        notRegular_ = true;
        CloseHandle(file);
        return;
    }
    if (!GetFileSizeEx(file, &size)) {
        error_ = static_cast<int>(GetLastError());
        CloseHandle(file);
        return;
    }
    open_ = true;
    size_ = static_cast<std::uint64_t>(size.QuadPart);
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

TInputFile::~TInputFile() {
    if (open_) {
        CloseHandle(AsHandle(handle_));
    }
}

std::optional<std::size_t> TInputFile::Read(std::uint8_t* into, std::size_t count) {
    if (!open_) {
        return std::nullopt;
    }
    std::size_t done = 0;
    while (done < count) {
        // ReadFile takes a DWORD count, so large requests are split into pieces of at most 1 GiB.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(AsHandle(handle_), into + done, chunk, &got, nullptr)) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

}  // namespace platform
