#include "rewards/RewardedCoinsManager.h"

#include <string>

#include "ads/VelnorSDK.h"
#include "platform/core/field_refs.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "shell/CoinBalance.h"

void RewardedCoinsManager::onEnable() {
  VelnorSDK::Instance().OnRewardAdReward.add(*this, &RewardedCoinsManager::coinsSuccessFun);
}

void RewardedCoinsManager::onDisable() {
  VelnorSDK::Instance().OnRewardAdReward.remove(*this, &RewardedCoinsManager::coinsSuccessFun);
  CoinsRewar = false;
}

void RewardedCoinsManager::addcoinBtn() {
  CoinsRewar = true;
  if (AdsPanel) AdsPanel->ShowAdDialog();
}

void RewardedCoinsManager::coinsSuccessFun() {
  if (CoinsRewar) MagicBool = true;
}

void RewardedCoinsManager::update() {
  if (!CoinsRewar || !MagicBool) return;
  CoinsRewar = false;
  MagicBool = false;
  CoinBalance::add(rewardCoins);
  coinsChanged.invoke();
  plat::Log::info(std::to_string(rewardCoins) + gameObject().name());
}

void RewardedCoinsManager::registerOperations() {
  plat::Operations::add<RewardedCoinsManager>("addcoinBtn", &RewardedCoinsManager::addcoinBtn);
  plat::Operations::add<RewardedCoinsManager>("coinsSuccessFun",
                                              &RewardedCoinsManager::coinsSuccessFun);
  using rc = RewardedCoinsManager;
  plat::FieldRefs::addObjects<rc>("AdsPanel", &rc::AdsPanel);
}
