// The coin balance: every change to "coins" goes through here. Sums saturate at the
// bounds of a 32-bit integer, so that no run of rewards can wrap the balance around.
#pragma once

namespace CoinBalance {

// `balance` + `amount`, held within the 32-bit range.
int added(int balance, long long amount);

// Reads "coins", adds `amount` (negative to spend) and writes the sum back; returns the
// balance read.
int add(long long amount);

}  // namespace CoinBalance
