/*
 * Checks that adding to a coin balance stops at the limits of int instead of wrapping round, first
 * on the bare sum and then on the balance held in the progress store.
 */
#include "shell/CoinBalance.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/store/prefs.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct SumCase {
  int balance;
  long long amount;
  int expected;
};

TEST(CoinBalance, SumsSaturateAtTheBoundsOfA32BitInteger) {
  // The amount is wider than the balance and may itself lie outside int: kMax plus 5000000000
  // gives kMax, and kMin + 5 minus 10 stops at kMin.
  const SumCase cases[] = {
      {0, 1, 1},
      {1100, -1100, 0},
      {kMax - 100, 100, kMax},
      {kMax - 100, 101, kMax},
      {2147483000, 1000, kMax},
      {kMax, kMax, kMax},
      {kMax, 5000000000LL, kMax},
      {kMin + 5, -10, kMin},
      {kMax, -(static_cast<long long>(kMax)), 0},
      {-20, 5000, 4980},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CoinBalance::added(c.balance, c.amount), c.expected)
        << c.balance << " + " << c.amount;
}

TEST(CoinBalance, AddWritesTheSaturatedSumAndReturnsTheBalanceBefore) {
  plat::MemoryStore store;
  plat::Runtime runtime;
  runtime.services().provide<plat::ProgressStore>(store);
  store.setInt("coins", kMax - 1);
  // The return value is the old balance, so the capped sum shows only in the store.
  EXPECT_EQ(CoinBalance::add(1000), kMax - 1);
  EXPECT_EQ(store.getInt("coins"), kMax);
  EXPECT_EQ(CoinBalance::add(1), kMax);
  EXPECT_EQ(store.getInt("coins"), kMax);
}

}  // namespace
