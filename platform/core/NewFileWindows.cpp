#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/core/FileRename.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NewFile.h"
#include "platform/core/WideText.h"

namespace platform {

namespace {

// Longer than any write of ours takes, so that a younger temporary file may be one in progress.
constexpr ULONGLONG kStaleAfter = 60ull * 60 * 10'000'000;  // in 100 ns, as file times count

constexpr const char* kTaken = "already exists, not overwritten";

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
    return GetFileInformationByHandle(one, &first) && GetFileInformationByHandle(other, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// Everything before the file's own name: a folder with its separator, a drive, or nothing.
std::string FolderPart(const std::string& path) {
    const auto end = path.find_last_of("/\\:");
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

bool Taken(DWORD error) {
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

DWORD WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
            return GetLastError();
        }
        bytes.remove_prefix(written);
    }
    return ERROR_SUCCESS;
}

// Six letters or digits, different for each attempt and each process.
std::string RandomLetters(unsigned attempt) {
    constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    unsigned long long seed =
        (ULONGLONG{GetTickCount()} << 32 | GetCurrentProcessId()) * 0x9e3779b97f4a7c15ull +
        attempt * 0x2545f4914f6cdd1dull;
    std::string letters;
    for (int i = 0; i < 6; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        letters += kLetters[(seed >> 33) % 36];
    }
    return letters;
}

}  // namespace

void RemoveStaleTemporaries(const std::string& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(WideText(InFolder(folder, ".*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return ULONGLONG{time.dwHighDateTime} << 32 | time.dwLowDateTime;
    };
    do {
        const std::string name = Utf8Text(found.cFileName);
        if (IsTemporaryName(name) &&
            (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
                0 &&
            ticks(now) - ticks(found.ftLastWriteTime) > kStaleAfter) {
            DeleteFileW(WideText(InFolder(folder, name)).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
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
    const THandle out(OpenName(target, false));
    const THandle in(OpenName(input, true));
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
    const std::string folder = FolderPart(target);
    RemoveStaleTemporaries(folder.empty() ? "." : folder);
    std::string temporary;
    THandle file(INVALID_HANDLE_VALUE);
    // CREATE_NEW never opens a file that is there, so a name someone else took is passed by.
    for (unsigned attempt = 0; attempt < 100 && !file.Valid(); ++attempt) {
        temporary = folder + "." + base + ".pavimo-" + RandomLetters(attempt);
        file.Reset(CreateFileW(WideText(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.Valid() && !Taken(GetLastError())) {
            break;
        }
    }
    if (!file.Valid()) {
        return SystemMessage(static_cast<int>(GetLastError()));
    }
    DWORD error = WriteAll(file.Get(), bytes);
    if (error == ERROR_SUCCESS && !FlushFileBuffers(file.Get())) {
        error = GetLastError();
    }
    if (!file.Close() && error == ERROR_SUCCESS) {
        error = GetLastError();
    }
    if (error == ERROR_SUCCESS) {
        error = static_cast<DWORD>(RenameWithoutReplacing(temporary, target));
    }
    if (error != ERROR_SUCCESS) {
        DeleteFileW(WideText(temporary).c_str());
        return Taken(error) ? kTaken : SystemMessage(static_cast<int>(error));
    }
    return {};
}

}  // namespace platform
