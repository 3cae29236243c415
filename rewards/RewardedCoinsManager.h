// The add-coins button: 1000 coins for a watched rewarded ad, granted in the
// frame after the reward arrives and only for a request of its own; an ad that
// ends without its reward drops the request.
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
  void update() override;

 private:
  void dropCoinRequest();
  void grantCoins();

  bool CoinsRewar = false;
  bool MagicBool = false;
};
