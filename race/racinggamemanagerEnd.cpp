// racinggamemanager: the win and lose sequences and the rewards of the win screen.
#include <string>

#include "ads/RewardAsk.h"
#include "ads/VelnorSDK.h"
#include "analytics/FirebaseManager.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "play/BestRunRecorder.h"
#include "play/LevelRewardAmount.h"
#include "play/garage_claim.h"
#include "play/play_flow.h"
#include "race/race_lists.h"
#include "race/racinggamemanager.h"
#include "rewards/RewardAdWait.h"
#include "shell/ProgressKeys.h"

using plat::Prefs;

namespace {

constexpr int kLastGiftRace = 9;

// Odd races offer a vehicle: 1 gives 9, 9 gives 15, the others the race + 7.
int giftFor(int race) {
  if (race <= 1) return race + 8;
  // Race 3 gives 10 and race 7 gives 14; race 9 would give 16 by the same sum and is set to 15
  // instead.
  return race == kLastGiftRace ? 15 : race + 7;
}

}  // namespace

// Expects the caller to have set isfinish; the finish trigger does so just before calling.
void racinggamemanager::levelFinishPanelFunc() {
  logEvent("levelfinish");
  VelnorSDK::Instance().HideBanner();
  setActive(rccScounds, false);
  startSequence(winWait());
}

plat::Sequence racinggamemanager::winWait() {
  // Real seconds keep the sequence moving whatever the time scale. The finish trigger has hidden
  // the canvas, so these five seconds belong to the celebration; coins and the unlock flag follow
  // after seven in total.
  co_await plat::realSeconds(5.0);
  setActive(canvas, true);
  setActive(winPanel, true);
  co_await plat::realSeconds(2.0);
  setActive(winPanel, false);
  VelnorSDK::Instance().ShowInterstitial();
  // Race 3 makes an offer, race 4 and race 11 do not.
  if (activeLevel <= kLastGiftRace && activeLevel % 2 == 1) showGiftOffer();
  showPicture(winplayerCar, playerCarSprite, Prefs::getInt(ProgressKeys::car));
  if (levelrewardText)
    levelrewardText->text = std::to_string(LevelRewardAmount::forLevel(activeLevel));
  addWinReward();
  setActive(levelfinishPanel, true);
  VelnorSDK::Instance().ShowMREC();
  Prefs::setInt(ProgressKeys::racingunlockKey(activeLevel), 1);
}

void racinggamemanager::showGiftOffer() {
  plat::Log::info("free car");
  // Kept in the member because claimSuccesFunc() needs it later, once the ad has paid out.
  giftcarNumber = giftFor(activeLevel);
  setActive(Videoclaimbutton, true);
  showPicture(freecarimg, playerCarSprite, giftcarNumber);
  setActive(carClaimImg, true);
}

// Shared by the win and the double-coins ad: the second call adds the same race's reward again,
// which is what doubles it.
void racinggamemanager::addWinReward() {
  coinDouble = playflow::addLevelReward(activeLevel);
  coinsUpdateFuncinlevelscene();
}

// Reached from the finish trigger when the opponent wins and from countDown() when time runs out.
// The run recording is abandoned rather than finished.
void racinggamemanager::levelfailedFunc() {
  logEvent("levelfail");
  if (BestRunRecorder* recorder = BestRunRecorder::instance.get()) recorder->abandonRun();
  VelnorSDK::Instance().HideBanner();
  setActive(losepanel, true);
  setActive(rccScounds, false);
  startSequence(loseWait());
}

plat::Sequence racinggamemanager::loseWait() {
  co_await plat::realSeconds(2.0);
  setActive(losepanel, false);
  VelnorSDK::Instance().ShowInterstitial();
  setActive(levelfailedPanel, true);
  VelnorSDK::Instance().ShowMREC();
}

// Clears both flags because either ad may be the one that ended.
void racinggamemanager::dropEndReward() {
  rewardadsShow = false;
  freeCarbool = false;
}

void racinggamemanager::twoXcoinfunc() {
  logEvent("doublecoinButton");
  // The ask is registered before the dialog opens, since the dialog may settle it on closing or
  // failing.
  RewardAsk::ask(*this, &racinggamemanager::twoxcoincallfunc, &racinggamemanager::dropEndReward);
  if (rewardadswait) rewardadswait->ShowAdDialog();
  playButtonSound();
  rewardadsShow = true;
}

void racinggamemanager::twoxcoincallfunc() {
  // Pays while the flag is raised and then lowers it, so a repeated call adds nothing.
  if (rewardadsShow) {
    addWinReward();
    playflow::lockRewardButton(twoXcoinBtn);
  }
  rewardadsShow = false;
}

void racinggamemanager::claimBtnFunc() {
  RewardAsk::ask(*this, &racinggamemanager::claimSuccesFunc, &racinggamemanager::dropEndReward);
  freeCarbool = true;
  if (rewardadswait) rewardadswait->ShowAdDialog();
  setActive(carClaimImg, false);
}

void racinggamemanager::claimSuccesFunc() {
  freeCarbool = false;
  // Lives until the method returns, so the claim and both stored numbers are written within its
  // scope.
  const plat::PrefsAction claim;
  playflow::claimVehicle(giftcarNumber);
  Prefs::setInt(ProgressKeys::updatecarslist, 1);
  // Makes the gift the selected vehicle, which start() reads for the next race.
  Prefs::setInt(ProgressKeys::car, giftcarNumber);
}

void racinggamemanager::freecarclaimBtnFunc() {
  FirebaseManager::Instance().LogFirebaseEvent("Racelevelscene_", "freecarclaimButton", 0);
  setActive(carClaimImg, false);
  const plat::PrefsAction claim;
  playflow::claimVehicle(Prefs::getInt(ProgressKeys::car));
  Prefs::setInt(ProgressKeys::updatecarslist, 1);
}
