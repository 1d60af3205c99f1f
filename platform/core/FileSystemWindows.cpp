/*
 * Answers the shared file calls on Windows through the wide-character API, turning UTF-8 names
 * into wide text and the system's messages back into UTF-8.
 */
#include <windows.h>

#include "platform/core/FileSystem.h"
#include "platform/core/WideText.h"

namespace platform {

std::string SystemMessage(int code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length == 0 ? std::string() : Utf8Text(std::wstring_view(text, length));
    LocalFree(text);
    // Trailing line breaks, spaces and periods are cut, so "Access is denied.\r\n" comes back as
    // "Access is denied".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    // A code the system has no text for, or whose text is cut to nothing, reads as "system error
    // 1234".
    return message.empty() ? "system error " + std::to_string(code) : message;
}

bool NameTaken(const std::string& path) {
    return GetFileAttributesW(WideText(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FolderProblem(const std::string& folder) {
    const DWORD attributes = GetFileAttributesW(WideText(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return SystemMessage(static_cast<int>(GetLastError()));
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? std::string()
                                                        : SystemMessage(ERROR_DIRECTORY);
}

std::string InFolder(const std::string& folder, const std::string& name) {
    // A folder ending in a separator or a drive colon takes the name directly: "C:" and "x" give
    // "C:x", and an empty folder gives the bare name.
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/' || folder.back() == ':') {
        return folder + name;
    }
    return folder + "\\" + name;
}

}  // namespace platform
