/*
 * Windows side of the new-file helpers, working on wide-character paths converted from UTF-8.
 * RefuseTarget reads the target's attributes, then opens the target and the input for identity
 * only to tell whether they are the same file. WriteNewFile creates a hidden temporary beside the
 * target, trying up to 100 names, then writes and flushes it. It then moves the temporary to the
 * target without replacing anything. THandle closes each handle on every return path.
 */
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/WideText.h"
#include "tools/grl/NewFile.h"

namespace grl {

namespace {

using platform::Utf8Text;
using platform::WideText;

constexpr const char* kTaken = "already exists, not overwritten";

// Owns one handle and closes it on destruction or Reset; INVALID_HANDLE_VALUE marks it as empty.
class THandle {
public:
    explicit THandle(HANDLE handle) : handle_(handle) {}
    ~THandle() { Close(); }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;

    void Reset(HANDLE handle) {
        Close();
        handle_ = handle;
    }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    // Closing an empty handle counts as success. The handle is marked empty even when CloseHandle
    // fails, so it is never closed twice.
    bool Close() {
        const bool closed = !Valid() || CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

// Opened for its identity only, so a file another program holds still opens. A link is
// opened itself unless it is to be followed.
HANDLE OpenName(const std::string& path, bool followLink) {
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too.
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return CreateFileW(WideText(path).c_str(), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

// The same file under any name: one volume, one file index.
bool SameFile(HANDLE one, HANDLE other) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    // If either query fails, the files count as different, and the target is then judged by its
    // attributes alone.
    return GetFileInformationByHandle(one, &first) && GetFileInformationByHandle(other, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// Everything before the file's own name: a folder with its separator, a drive, or nothing.
std::string FolderPart(const std::string& path) {
    // "C:\out\a.png" gives "C:\out\", "C:a.png" gives "C:", and "a.png" gives "".
    const auto end = path.find_last_of("/\\:");
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

// Either code means the name is taken, so callers check both.
bool Taken(DWORD error) {
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

DWORD WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile takes a DWORD count, so the bytes go in chunks of at most 1 << 30; a short
        // write just loops with the rest.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
            return GetLastError();
        }
        bytes.remove_prefix(written);
    }
    return ERROR_SUCCESS;
}

}  // namespace

std::string SystemMessage(int code) {
    wchar_t* text = nullptr;
    // FormatMessageW allocates the text itself, and LocalFree releases it; a code it does not know
    // gives length 0.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length == 0 ? std::string() : Utf8Text(std::wstring_view(text, length));
    LocalFree(text);
    // System texts end in a period and a line break, which are trimmed so the message can sit
    // inside a sentence.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    // An empty result, for example for code 1234, reads "system error 1234".
    return message.empty() ? "system error " + std::to_string(code) : message;
}

std::string RefuseTarget(const std::string& target, const std::string& input) {
    const DWORD attributes = GetFileAttributesW(WideText(target).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // A missing folder is reported by the writing, as on any other system.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return {};
        }
        return SystemMessage(static_cast<int>(error));
    }
    // The target is opened as itself, so a link to the input is reported as a link; the input is
    // followed to the file it names.
    const THandle out(OpenName(target, false));
    const THandle in(OpenName(input, true));
    // If either open fails, the identity test is skipped rather than failed.
    if (out.Valid() && in.Valid() && SameFile(out.Get(), in.Get())) {
        return "is the input file, not overwritten";
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return "is a symbolic link, not written through";
    }
    return kTaken;
}

std::string WriteNewFile(const std::string& target, std::string_view bytes) {
    const auto slash = target.find_last_of("/\\:");
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary;
    THandle file(INVALID_HANDLE_VALUE);
    // CREATE_NEW never opens a file that is there, so a name someone else took is passed by.
    for (unsigned attempt = 0; attempt < 100 && !file.Valid(); ++attempt) {
        char suffix[24];
        // The suffix is eight hex digits from the tick count mixed with the process id, followed
        // by the attempt number in two digits.
        std::snprintf(suffix, sizeof suffix, ".%08lx%02x",
                      static_cast<unsigned long>(GetTickCount() ^ (GetCurrentProcessId() << 8)),
                      attempt);
        temporary = FolderPart(target) + "." + base + suffix;
        // A share mode of 0 keeps other programs out of the temporary while it is being written.
        file.Reset(CreateFileW(WideText(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        // Only a taken name is retried. Any other failure, such as a missing folder, ends the loop
        // with its code still in GetLastError; after 100 taken names, the last exists error is
        // reported.
        if (!file.Valid() && !Taken(GetLastError())) {
            break;
        }
    }
    if (!file.Valid()) {
        return SystemMessage(static_cast<int>(GetLastError()));
    }
    // Each step runs only if every step before it succeeded, and the first error is kept.
    DWORD error = WriteAll(file.Get(), bytes);
    if (error == ERROR_SUCCESS && !FlushFileBuffers(file.Get())) {
        error = GetLastError();
    }
    // The handle must be closed before the move, since the file was opened sharing nothing.
    if (!file.Close() && error == ERROR_SUCCESS) {
        error = GetLastError();
    }
    // Without MOVEFILE_REPLACE_EXISTING the move fails on a name taken meanwhile.
    if (error == ERROR_SUCCESS && !MoveFileExW(WideText(temporary).c_str(),
                                               WideText(target).c_str(), MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != ERROR_SUCCESS) {
        // The temporary is removed whether the write, flush, close or move failed.
        DeleteFileW(WideText(temporary).c_str());
        // A taken target gives kTaken, the same text RefuseTarget gives.
        return Taken(error) ? kTaken : SystemMessage(static_cast<int>(error));
    }
    return {};
}

}  // namespace grl
