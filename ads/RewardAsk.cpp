#include "ads/RewardAsk.h"

#include "platform/core/runtime.h"

// The ask of the current runtime, so a test or run never settles another's.
struct RewardAsk::OpenAsk {
  std::optional<Ask> ask;
};

std::optional<RewardAsk::Ask>& RewardAsk::open() {
  return plat::Runtime::current().services().ensure<OpenAsk>().ask;
}

void RewardAsk::settle(bool earned) {
  std::optional<Ask> settled = std::exchange(open(), std::nullopt);
  if (!settled) return;
  const auto asker = settled->asker.lock();
  if (!asker || asker->isDestroyed()) return;
  const std::function<void()>& run = earned ? settled->grant : settled->disarm;
  if (run) run();
}
