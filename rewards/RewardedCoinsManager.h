// The add-coins button: 1000 coins for a watched rewarded ad, granted in the
// frame after the reward arrives and only for a request of its own.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "rewards/RewardAdWait.h"

class RewardedCoinsManager : public plat::Behaviour {
 public:
  static constexpr int rewardCoins = 1000;

  // Scene data.
  plat::Ref<RewardAdWait> AdsPanel;
  // Refreshes the scene's coin labels (the menu's coinsUpdateFunc).
  plat::EventList coinsChanged;

  void addcoinBtn();
  void coinsSuccessFun();

  static void registerOperations();

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  bool CoinsRewar = false;
  bool MagicBool = false;
};
