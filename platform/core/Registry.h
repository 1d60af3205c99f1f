#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The registry accessor: root HKEY_CURRENT_USER, every key opened (and created) with full access.
// On Windows it is the real registry. Elsewhere the hive is a file in the registry editor's
// export format, ${XDG_STATE_HOME:-$HOME/.local/state}/pavimo/HKEY_CURRENT_USER.reg, found anew
// by each accessor; full access there means the file and its folder can be written.
//
// Key paths are relative to the root, with backslashes: "Software\Pavimo".
class TRegistry {
public:
    TRegistry();
    // Closes the open key, if any.
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // True when the key exists (or, with canCreate, was created) and opened with full access; it
    // then becomes the open key in place of any other. False otherwise, and nothing is opened.
    bool OpenKey(const std::string& key, bool canCreate);

    // False only when the key is known to be absent. A key that exists, whatever access it allows,
    // and any key of a registry that cannot be read to tell, may exist. Opens nothing.
    bool KeyMayExist(const std::string& key);

    // At most 4 bytes of a REG_DWORD value of the open key. Throws ERegistryException
    // "Failed to get data for '<name>'" when there is no such value, it holds more than 4 bytes or
    // no key is open, then "Invalid data type for '<name>'" when it is of another type.
    std::int32_t ReadInteger(const std::string& name);

    // Sets a REG_DWORD value of the open key. Throws ERegistryException
    // "Failed to set data for '<name>'" when that fails, also when no key is open.
    void WriteInteger(const std::string& name, std::int32_t value);

    // Does nothing when no key is open.
    void CloseKey();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
