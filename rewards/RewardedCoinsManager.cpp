/*
 * Pays for a rewarded ad through two flags: addcoinBtn marks a request as owed, coinsSuccessFun
 * marks its reward as arrived, and update pays once both are set. A reward with no owed request is
 * ignored.
 */
#include "rewards/RewardedCoinsManager.h"

#include <string>

#include "ads/RewardAsk.h"
#include "platform/core/field_refs.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "shell/CoinBalance.h"

void RewardedCoinsManager::addcoinBtn() {
  RewardAsk::ask(*this, &RewardedCoinsManager::coinsSuccessFun,
                 &RewardedCoinsManager::dropCoinRequest);
  CoinsRewar = true;
  if (AdsPanel) AdsPanel->ShowAdDialog();
}

// A request stays owed while its ad plays, also when the button's screen is left meanwhile.
void RewardedCoinsManager::coinsSuccessFun() {
  if (!CoinsRewar) return;
  MagicBool = true;
  // With the button's screen left, update would not run to pay, so the coins are granted here.
  if (!isActiveAndEnabled()) grantCoins();
}

void RewardedCoinsManager::dropCoinRequest() {
  CoinsRewar = false;
  MagicBool = false;
}

void RewardedCoinsManager::update() {
  if (CoinsRewar && MagicBool) grantCoins();
}

void RewardedCoinsManager::grantCoins() {
  // Both flags are cleared before paying, so the next update or a repeated reward callback cannot
  // pay the same request twice.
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
