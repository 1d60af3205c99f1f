#include <optional>

#include "platform/core/Errors.h"
#include "platform/core/RegFile.h"
#include "platform/core/Registry.h"
#include "platform/core/RegistryStore.h"

// The registry accessor over the hive file. Every call reads the file afresh, as every call to
// the real registry sees its current state: a key removed by someone else is gone at once.
namespace platform {

namespace {

constexpr const char* kRoot = "HKEY_CURRENT_USER";

}  // namespace

struct TRegistry::Impl {
    std::string HivePath = store::HivePath();
    std::optional<std::string> OpenKey;  // full path, with the root
    // A key this accessor created reaches the file together with its first value (or alone at
    // the close), so that another game never finds it without one.
    bool Pending = false;

    // Writes the hive with the open key, and with `name` set when given. Only a pending key is
    // added; an open key that someone else removed takes no value.
    bool Store(const std::string* name, const RegValue& value) {
        std::optional<RegFile> hive = store::LoadHive(HivePath);
        if (!hive || !(Pending || hive->HasKey(*OpenKey))) {
            return false;
        }
        if (name != nullptr) {
            hive->SetValue(*OpenKey, *name, value);
        } else {
            hive->AddKey(*OpenKey);
        }
        if (!store::ReplaceHive(HivePath, hive->Format())) {
            return false;
        }
        Pending = false;
        return true;
    }
};

TRegistry::TRegistry() : impl_(std::make_unique<Impl>()) {}

TRegistry::~TRegistry() {
    CloseKey();
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    if (key.empty()) {
        return false;
    }
    const std::string path = std::string(kRoot) + "\\" + key;
    std::optional<RegFile> hive = store::LoadHive(impl_->HivePath);
    // An unreadable hive is never written over, so nothing in it can be opened with full access.
    if (!hive || !store::CanWriteHive(impl_->HivePath)) {
        return false;
    }
    const bool create = !hive->HasKey(path);
    if (create && !canCreate) {
        return false;
    }
    CloseKey();
    impl_->OpenKey = path;
    impl_->Pending = create;
    return true;
}

bool TRegistry::KeyMayExist(const std::string& key) {
    const std::optional<RegFile> hive = store::LoadHive(impl_->HivePath);
    return !hive || hive->HasKey(std::string(kRoot) + "\\" + key);
}

std::int32_t TRegistry::ReadInteger(const std::string& name) {
    std::optional<RegValue> value;
    if (impl_->OpenKey) {
        if (const auto hive = store::LoadHive(impl_->HivePath)) {
            value = hive->Value(*impl_->OpenKey, name);
        }
    }
    // The query asks for 4 bytes: anything longer fails before its type is looked at.
    if (!value || value->Data.size() > 4) {
        throw ERegistryException("Failed to get data for '%s'", name);
    }
    if (value->Type != kRegDword) {
        throw ERegistryException("Invalid data type for '%s'", name);
    }
    std::uint32_t number = 0;
    for (std::size_t i = value->Data.size(); i-- > 0;) {
        number = number << 8 | value->Data[i];
    }
    return static_cast<std::int32_t>(number);
}

void TRegistry::WriteInteger(const std::string& name, std::int32_t value) {
    RegValue data{kRegDword, {}};
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        data.Data.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    // A key removed since it was opened takes no values, as with a deleted key on Windows.
    if (!impl_->OpenKey || !impl_->Store(&name, data)) {
        throw ERegistryException("Failed to set data for '%s'", name);
    }
}

void TRegistry::CloseKey() {
    // A created key that never took a value is still created, as it would have been at once on
    // Windows; the close has no one to tell when that fails.
    if (impl_->OpenKey && impl_->Pending) {
        impl_->Store(nullptr, {});
    }
    impl_->OpenKey.reset();
    impl_->Pending = false;
}

}  // namespace platform
