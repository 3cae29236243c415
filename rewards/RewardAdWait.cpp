/*
 * Gives a rewarded ad a fixed time to load, then either shows it or reports failure.
 * ShowAdDialog() activates the object, which resets it through onEnable(), and starts the
 * countdown sequence. The reward ask is shared with the opening feature, and showingAd_ tells
 * onDisable() whether the ad or the dialog must settle it.
 */
#include "rewards/RewardAdWait.h"

#include <string>

#include "ads/RewardAsk.h"
#include "ads/VelnorSDK.h"
#include "platform/core/field_refs.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/runtime.h"

void RewardAdWait::ShowAdDialog() {
  VelnorSDK& ads = VelnorSDK::Instance();
  ads.HideMREC();
  gameObject().setActive(true);
  ads.LoadRewardedAd();
  startSequence(waitForAd());
}

void RewardAdWait::CancelDialog() {
  gameObject().setActive(false);
}

// Closed before its ad was shown (by the player, or with its screen), the dialog leaves the
// feature that opened it unarmed; after a failure that is done already.
void RewardAdWait::onDisable() {
  if (!showingAd_) RewardAsk::settle(false);
  showingAd_ = false;
}

void RewardAdWait::onEnable() {
  // The countdown waits in scaled seconds, so opened over a stopped game it would never advance
  // without this.
  plat::Time::setTimeScale(1.0);
  if (crossButton) crossButton->setActive(false);
  if (loadFailedText) loadFailedText->setActive(false);
}

plat::Sequence RewardAdWait::waitForAd() {
  // The loaded state is checked after the full count, so an ad that is ready in one second still
  // waits for five.
  for (int n = countdownSeconds; n >= 1; --n) {
    if (counterText) counterText->text = std::to_string(n);
    co_await plat::seconds(1.0);
  }
  VelnorSDK& ads = VelnorSDK::Instance();
  plat::Log::info(std::string("Rewarded Status:") + (ads.isRewardAdLoaded() ? "True" : "False"));
  if (ads.isRewardAdLoaded()) {
    ads.ShowRewardedAd();
    // Must be set before the object is switched off: onDisable() reads it, and would otherwise
    // settle the ask as unrewarded while the ad is still to play.
    showingAd_ = true;
    gameObject().setActive(false);
    co_return;
  }
  // On failure the ask is settled at once, but the dialog stays open with its message until it is
  // closed.
  RewardAsk::settle(false);
  if (crossButton) crossButton->setActive(true);
  if (loadFailedText) loadFailedText->setActive(true);
}

void RewardAdWait::registerOperations() {
  plat::Operations::add<RewardAdWait>("ShowAdDialog", &RewardAdWait::ShowAdDialog);
  plat::Operations::add<RewardAdWait>("CancelDialog", &RewardAdWait::CancelDialog);
  using rw = RewardAdWait;
  plat::FieldRefs::addObjects<rw>("counterText", &rw::counterText, "loadFailedText",
                                  &rw::loadFailedText, "crossButton", &rw::crossButton);
}
