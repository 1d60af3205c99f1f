/*
 * Implements TRegistry on the Windows registry under HKEY_CURRENT_USER. Impl owns at most one open
 * HKEY. OpenKey swaps in a new handle, and CloseKey and the destructor release it. ReadInteger and
 * WriteInteger act on that handle and throw ERegistryException when there is none.
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstring>

#include "platform/core/Errors.h"
#include "platform/core/Registry.h"

// The registry accessor over the real registry.
namespace platform {

struct TRegistry::Impl {
    HKEY Key = nullptr;
};

TRegistry::TRegistry() : impl_(std::make_unique<Impl>()) {}

TRegistry::~TRegistry() {
    CloseKey();
}

// RegCreateKeyExA opens a key that already exists as well as creating one. The old key is closed
// only after the new one opens, so a failed open leaves the previous key open.
bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    HKEY opened = nullptr;
    const LONG status =
        canCreate
            ? RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &opened, nullptr)
            : RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &opened);
    if (status != ERROR_SUCCESS) {
        return false;
    }
    CloseKey();
    impl_->Key = opened;
    return true;
}

// Asks only for read rights, so a key that refuses full access still counts as present. Only
// ERROR_FILE_NOT_FOUND means absent; access denied or any other failure means the key may exist.
bool TRegistry::KeyMayExist(const std::string& key) {
    HKEY opened = nullptr;
    const LONG status =
        RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, STANDARD_RIGHTS_READ, &opened);
    if (status == ERROR_SUCCESS) {
        RegCloseKey(opened);
    }
    return status != ERROR_FILE_NOT_FOUND;
}

std::int32_t TRegistry::ReadInteger(const std::string& name) {
    // Zeroed, so a REG_DWORD of fewer than 4 bytes reads as the number they start.
    BYTE data[4] = {};
    // A value longer than 4 bytes makes the query fail (ERROR_MORE_DATA), which throws the
    // get-data error before the type is checked.
    DWORD size = sizeof data;
    DWORD type = REG_NONE;
    if (impl_->Key == nullptr ||
        RegQueryValueExA(impl_->Key, name.c_str(), nullptr, &type, data, &size) != ERROR_SUCCESS) {
        throw ERegistryException("Failed to get data for '%s'", name);
    }
    if (type != REG_DWORD) {
        throw ERegistryException("Invalid data type for '%s'", name);
    }
    std::int32_t value = 0;
    // Bytes are taken in the machine's order, so the stored bytes 01 00 read as 1.
    std::memcpy(&value, data, sizeof value);
    return value;
}

void TRegistry::WriteInteger(const std::string& name, std::int32_t value) {
    // The bit pattern is kept unchanged: -1 is stored as 0xFFFFFFFF.
    DWORD data = static_cast<DWORD>(value);
    if (impl_->Key == nullptr ||
        RegSetValueExA(impl_->Key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                       sizeof data) != ERROR_SUCCESS) {
        throw ERegistryException("Failed to set data for '%s'", name);
    }
}

void TRegistry::CloseKey() {
    if (impl_->Key != nullptr) {
        RegCloseKey(impl_->Key);
        impl_->Key = nullptr;
    }
}

}  // namespace platform
