/*
 * Pins the exact text of the stored-progress keys and the defaults read from an empty store. A
 * changed key would no longer find values saved under the old text, so the expectations are
 * spelled out as literals.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/store/memory_store.h"
#include "shell/ProgressKeys.h"

namespace {

struct FamilyCase {
  std::string (*build)(int);
  int n;
  const char* expected;
};

TEST(ProgressKeys, FamiliesAppendDecimalDigitsWithoutSeparator) {
  // The two-digit numbers show that a trailing zero is kept: 10 gives purchased10.
  const FamilyCase cases[] = {
      {ProgressKeys::unlockKey, 0, "unlock0"},
      {ProgressKeys::unlockKey, 9, "unlock9"},
      {ProgressKeys::racingunlockKey, 3, "racingunlock3"},
      {ProgressKeys::adunlockKey, 7, "adunlock7"},
      {ProgressKeys::racingadunlockKey, 0, "racingadunlock0"},
      {ProgressKeys::purchasedKey, 12, "purchased12"},
      {ProgressKeys::purchasedKey, 10, "purchased10"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.build(c.n), c.expected);
}

TEST(ProgressKeys, KeepTheirExactCase) {
  // EXPECT_STREQ compares characters; EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(ProgressKeys::playerName, "playerName");
  EXPECT_STREQ(ProgressKeys::playerAvatar, "playerAvatar");
  EXPECT_STREQ(ProgressKeys::garageBtn, "garageBtn");
  EXPECT_STREQ(ProgressKeys::appOpen, "appOpen");
  EXPECT_STREQ(ProgressKeys::twozerucolor, "twozerucolor");
  EXPECT_STREQ(ProgressKeys::twobuyyellow, "twobuyyellow");
}

TEST(ProgressKeys, FreshStoreReadsTheDefaults) {
  plat::MemoryStore store;
  EXPECT_EQ(store.getString(ProgressKeys::npa, ProgressKeys::npaBootDefault), "-1");
  // The same key is read again with another default. A read that stored its default would make
  // this one return "-1".
  EXPECT_EQ(store.getString(ProgressKeys::npa, ProgressKeys::npaAdManagerDefault), "0");
  EXPECT_EQ(store.getString(ProgressKeys::playerName, ProgressKeys::playerNameDefault), "");
  EXPECT_EQ(store.getInt(ProgressKeys::coins), 0);
  EXPECT_EQ(store.getInt(ProgressKeys::unlockKey(0)), 0);
}

}  // namespace
