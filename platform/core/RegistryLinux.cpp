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
    if (!hive->HasKey(path)) {
        if (!canCreate) {
            return false;
        }
        hive->AddKey(path);
        if (!store::ReplaceHive(impl_->HivePath, hive->Format())) {
            return false;
        }
    }
    impl_->OpenKey = path;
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
    std::optional<RegFile> hive;
    if (impl_->OpenKey) {
        hive = store::LoadHive(impl_->HivePath);
    }
    // A key removed since it was opened takes no values, as with a deleted key on Windows.
    if (!hive || !hive->HasKey(*impl_->OpenKey)) {
        throw ERegistryException("Failed to set data for '%s'", name);
    }
    RegValue data{kRegDword, {}};
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        data.Data.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    hive->SetValue(*impl_->OpenKey, name, data);
    if (!store::ReplaceHive(impl_->HivePath, hive->Format())) {
        throw ERegistryException("Failed to set data for '%s'", name);
    }
}

void TRegistry::CloseKey() {
    impl_->OpenKey.reset();
}

}  // namespace platform
