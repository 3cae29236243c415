// Trimming the working set: pages mapped from library files go, and the
// watch trims only once the resident set has grown by its amount.
#include "platform/host/working_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::size_t kMiB = 1u << 20;

TEST(WorkingSetTest, TrimmingLetsGoOfPagesMappedFromLibraries) {
  const std::size_t before = plat::residentBytes();
  ASSERT_GT(before, 0u) << "no resident set reported on this system";
  plat::trimWorkingSet();
  EXPECT_LT(plat::residentBytes() + kMiB / 2, before)
      << "the C and C++ libraries' code alone is more";
}

TEST(WorkingSetTest, TheWatchTrimsOnceTheResidentSetHasGrownByItsAmount) {
  plat::WorkingSetWatch watch(32 * kMiB);
  watch.trimNow();
  EXPECT_FALSE(watch.trimIfGrown());
  const std::vector<char> written(64 * kMiB, 1);  // every page touched
  EXPECT_TRUE(watch.trimIfGrown());
  EXPECT_FALSE(watch.trimIfGrown()) << "the grown set is the new baseline";
  EXPECT_EQ(written.back(), 1);
}

TEST(WorkingSetTest, WhatComesBackByTheFirstCheckAfterATrimIsNotCountedAsGrowth) {
  plat::WorkingSetWatch watch(48 * kMiB);
  watch.trimNow();
  const std::vector<char> inUse(32 * kMiB, 1);
  EXPECT_FALSE(watch.trimIfGrown());
  const std::vector<char> loaded(32 * kMiB, 1);
  EXPECT_FALSE(watch.trimIfGrown()) << "64 MiB over the trim but 32 over what came back";
  const std::vector<char> more(32 * kMiB, 1);
  EXPECT_TRUE(watch.trimIfGrown());
  EXPECT_EQ(inUse.back() + loaded.back() + more.back(), 3);
}

}  // namespace
