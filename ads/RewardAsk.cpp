#include "ads/RewardAsk.h"

std::optional<RewardAsk::Ask>& RewardAsk::open() {
  static std::optional<Ask> ask;
  return ask;
}

void RewardAsk::settle(bool earned) {
  std::optional<Ask> settled = std::exchange(open(), std::nullopt);
  if (!settled) return;
  const auto asker = settled->asker.lock();
  if (!asker || asker->isDestroyed()) return;
  const std::function<void()>& run = earned ? settled->grant : settled->disarm;
  if (run) run();
}
