// The rewarded-ad wait dialog: loads a rewarded ad while it counts down five
// seconds, then shows the ad or a failure message with a close button. It
// grants nothing itself; the feature that opened it listens for the reward.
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

 private:
  plat::Sequence waitForAd();
};
