/*
 * Tests TRegistry against a TestStore whose stored text each test sets with Put. RunStep reports
 * the error message that a failing call produces. The store is checked after failures to show
 * nothing was written, and across accessors to show that written values persist.
 */
#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/core/Errors.h"
#include "tests/support/TestStore.h"

// The accessor's own behaviour, on whatever store it really uses.
namespace {

using platform::ERegistryException;
using platform::TRegistry;
using progress_test::RunStep;
using progress_test::TestStore;

// Path below the root, without HKEY_CURRENT_USER.
constexpr const char* kKey = "Software\\Pavimo";

// Opening without create on an empty store fails. Later reads and writes then fail with messages
// that name the value, and the store keeps its text.
TEST(Registry, WithoutAnOpenKeyNothingIsReadOrWritten) {
    TestStore store;
    store.Put(std::nullopt);
    TRegistry registry;

    EXPECT_FALSE(registry.OpenKey(kKey, false));
    EXPECT_EQ(RunStep([&] { return registry.ReadInteger("gate"); }).Error,
              "Failed to get data for 'gate'");
    EXPECT_EQ(RunStep([&] {
                  registry.WriteInteger("gate", 1);
                  return 0;
              }).Error,
              "Failed to set data for 'gate'");
    registry.CloseKey();
    EXPECT_EQ(store.Held(), store.Expected(std::nullopt));
}

// Opening with create makes the key. A second accessor sees both integers, including INT32_MIN,
// with key path and value names compared without case. After CloseKey, a read throws
// ERegistryException.
TEST(Registry, CreatedKeyKeepsIntegersAcrossAccessors) {
    TestStore store;
    store.Put(std::nullopt);
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(kKey, true));
        registry.WriteInteger("gate", -7);
        registry.WriteInteger("Lowest", std::numeric_limits<std::int32_t>::min());
        // Value names ignore case, as in the registry.
        EXPECT_EQ(registry.ReadInteger("GATE"), -7);
        registry.CloseKey();
        EXPECT_THROW(registry.ReadInteger("gate"), ERegistryException);
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("software\\pavimo", false));
    EXPECT_EQ(registry.ReadInteger("gate"), -7);
    EXPECT_EQ(registry.ReadInteger("lowest"), std::numeric_limits<std::int32_t>::min());
}

// The key vanishes from the store after it was opened, and the write fails rather than recreating
// the key.
TEST(Registry, KeyRemovedWhileOpenTakesNoValue) {
    TestStore store;
    store.Put("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Pavimo]\n");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kKey, true));
    store.Put(std::nullopt);

    EXPECT_EQ(RunStep([&] {
                  registry.WriteInteger("gate", 4);
                  return 0;
              }).Error,
              "Failed to set data for 'gate'");
    EXPECT_EQ(store.Held(), store.Expected(std::nullopt));
}

// Bytes 2a, 01 read little-endian: 0x2a + 0x01 × 256 = 0x12a.
TEST(Registry, ShortDwordReadsAsTheBytesItHas) {
    TestStore store;
    store.Put("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Pavimo]\n\"gate\"=hex(4):2a,01\n");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kKey, false));
    EXPECT_EQ(registry.ReadInteger("gate"), 0x12a);
}

}  // namespace
