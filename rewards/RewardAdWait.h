// The rewarded-ad wait dialog: loads a rewarded ad while it counts down five
// seconds, then shows the ad or a failure message with a close button. It
// grants nothing itself; the feature that opened it has asked for the reward
// (RewardAsk), and a dialog that closes or fails before showing an ad disarms it.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/ui/graphic.h"

class RewardAdWait : public plat::Behaviour {
 public:
  static constexpr int countdownSeconds = 5;

  // Scene data.
  plat::Ref<plat::Text> counterText;
  plat::Ref<plat::GameObject> loadFailedText;
  plat::Ref<plat::GameObject> crossButton;

  void ShowAdDialog();
  void CancelDialog();

  static void registerOperations();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  plat::Sequence waitForAd();

  // Set as the dialog closes itself to show the ad, which then settles the ask.
  bool showingAd_ = false;
};
