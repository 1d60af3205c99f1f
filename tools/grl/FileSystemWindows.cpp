/*
 * Windows versions of the system-dependent file calls. Names are passed as wide text built by
 * WideText, each failure is reported through GetLastError and SystemMessage, and the player's
 * folder is the relative name "Graph".
 */
#include <windows.h>

#include <algorithm>

#include "platform/core/WideText.h"
#include "tools/grl/FileSystem.h"
#include "tools/grl/NewFile.h"

namespace grl {

namespace {

using platform::WideText;

// Must run right after the failing call, before another call can replace the thread's last error.
std::string LastError() {
    return SystemMessage(static_cast<int>(GetLastError()));
}

}  // namespace

// The game reads Graph\N.grl from the folder it is started in.
const char* const kPlayerFolderHelp = "Graph in the current folder, where the game reads them";
const char* const kNoPlayerFolder = "none known";

bool ReadWholeFile(const std::string& file, std::vector<std::uint8_t>& bytes,
                   std::string& message) {
    // FILE_SHARE_READ lets other readers open the file while it is read, but not writers.
    const HANDLE handle = CreateFileW(WideText(file).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        message = LastError();
        return false;
    }
    bytes.clear();
    bool ok = true;
    std::uint8_t chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle, chunk, sizeof chunk, &got, nullptr)) {
            message = LastError();
            ok = false;
            break;
        }
        // A successful read of zero bytes means end of file.
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // The handle is closed on both the success and the error path; a read error's message was
    // taken before this call.
    CloseHandle(handle);
    return ok;
}

bool NameTaken(const std::string& path) {
    return GetFileAttributesW(WideText(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string RenameWithoutReplacing(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails on an existing name.
    if (!MoveFileExW(WideText(from).c_str(), WideText(to).c_str(), 0)) {
        return LastError();
    }
    return {};
}

std::string FolderProblem(const std::string& folder) {
    const DWORD attributes = GetFileAttributesW(WideText(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return LastError();
    }
    // A name that exists but is not a folder gets the system's text for ERROR_DIRECTORY.
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? std::string()
                                                        : SystemMessage(ERROR_DIRECTORY);
}

std::string InFolder(const std::string& folder, const std::string& name) {
    // No separator is added after a trailing slash, backslash or drive colon, so "C:" and "x" give
    // "C:x", and an empty folder returns the name unchanged.
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/' || folder.back() == ':') {
        return folder + name;
    }
    return folder + "\\" + name;
}

std::string PlayerFolder() {
    // Relative, so it resolves against the current folder, as kPlayerFolderHelp says; it is never
    // empty.
    return "Graph";
}

}  // namespace grl
