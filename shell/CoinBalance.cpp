#include "shell/CoinBalance.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/store/prefs.h"
#include "shell/ProgressKeys.h"

namespace CoinBalance {

int added(int balance, long long amount) {
  constexpr long long low = std::numeric_limits<std::int32_t>::min();
  constexpr long long high = std::numeric_limits<std::int32_t>::max();
  // Held to twice the range first, so that the sum itself never wraps.
  const long long sum = static_cast<long long>(balance) + std::clamp(amount, 2 * low, 2 * high);
  return static_cast<int>(std::clamp(sum, low, high));
}

int add(long long amount) {
  const int before = plat::Prefs::getInt(ProgressKeys::coins);
  plat::Prefs::setInt(ProgressKeys::coins, added(before, amount));
  return before;
}

}  // namespace CoinBalance
