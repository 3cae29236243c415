/*
 * Finds gains by comparing the stored coin balance with the one seen a frame earlier, so code that
 * grants coins need not report them. update() starts a flight on a rise and fly() places the text
 * from the time elapsed. The skipped-ad notice is raised by an SDK event and timed out in
 * update().
 */
#include "rewards/RewardFeedback.h"

#include <algorithm>
#include <string>

#include "ads/VelnorSDK.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_rect.h"
#include "shell/ProgressKeys.h"

namespace {

constexpr plat::Vec2 kFlightStart{640.0f, 330.0f};

double realNow(const plat::Behaviour& b) {
  return b.gameObject().runtime().time().realTime;
}

}  // namespace

void RewardFeedback::onEnable() {
  // Starts from the present balance, so coins gained while this was disabled are not shown as a
  // new gain.
  balance_ = plat::Prefs::getInt(ProgressKeys::coins);
  VelnorSDK::Instance().OnRewardAdSkipped.add(*this, &RewardFeedback::rewardSkipped);
}

void RewardFeedback::onDisable() {
  VelnorSDK::Instance().OnRewardAdSkipped.remove(*this, &RewardFeedback::rewardSkipped);
}

void RewardFeedback::rewardSkipped() {
  skippedAtS_ = realNow(*this);
  if (nothingEarnedNotice) nothingEarnedNotice->setActive(true);
}

void RewardFeedback::update() {
  const double now = realNow(*this);
  const int balance = plat::Prefs::getInt(ProgressKeys::coins);
  // From 100 to 150 shows "+50". A second gain in mid-flight restarts the flight with its own
  // amount; spending just lowers the balance to compare with.
  if (balance > balance_ && gainText) {
    gainText->text = "+" + std::to_string(balance - balance_);
    gainText->gameObject().setActive(true);
    gainAtS_ = now;
  }
  balance_ = balance;
  fly(now);
  if (nothingEarnedNotice && nothingEarnedNotice->activeSelf() &&
      now - skippedAtS_ > kNoticeSeconds)
    nothingEarnedNotice->setActive(false);
}

// Eased towards the counter, fading over the last third of the way.
void RewardFeedback::fly(double now) {
  if (!gainText || !gainText->gameObject().activeSelf()) return;
  // The far-past initial time clamps to 1, so a text left active in the scene is hidden on the
  // first update.
  const float t = static_cast<float>(std::clamp((now - gainAtS_) / kFlightSeconds, 0.0, 1.0));
  if (t >= 1.0f) {
    gainText->gameObject().setActive(false);
    return;
  }
  // Fast first, slow at the end: halfway through the time the text has covered 0.75 of the way.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  // Without a counter the target is the start, so the text fades in place.
  const plat::Vec2 target = coinCounter ? plat::canvasRectOf(*coinCounter).center() : kFlightStart;
  auto* rect = gainText->gameObject().getBehaviour<plat::UiRect>();
  const plat::Vec2 origin = plat::parentCanvasRect(gainText->gameObject()).min;
  if (rect) rect->place(kFlightStart + (target - kFlightStart) * eased - origin, rect->size);
  // Stays opaque until t passes two thirds; at t = 0.8 the alpha is 0.6.
  gainText->color.a = std::min(1.0f, 3.0f * (1.0f - t));
}
