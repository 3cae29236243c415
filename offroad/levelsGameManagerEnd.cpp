// levelsGameManager: the failure sequence and the rewards offered at a level's end.
#include <string>

#include "ads/RewardAsk.h"
#include "ads/VelnorSDK.h"
#include "analytics/FirebaseManager.h"
#include "offroad/levelsGameManager.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/BestRunRecorder.h"
#include "play/garage_claim.h"
#include "play/play_flow.h"
#include "rewards/RewardAdWait.h"
#include "shell/ProgressKeys.h"

using plat::Prefs;

// Does the immediate half of a failure: ends the recorded run, hides the banner, silences the
// vehicle sounds object and takes control away. loseWait does the rest after a pause.
void levelsGameManager::levelfailedFunc() {
  logEvent("levelfail");
  if (BestRunRecorder* recorder = BestRunRecorder::instance.get()) recorder->abandonRun();
  VelnorSDK::Instance().HideBanner();
  if (loseScreen) loseScreen->setActive(true);
  if (rccScounds) rccScounds->setActive(false);
  // Left to itself: no drive and no parked hold, so it rolls on where it is.
  if (plat::VehicleController* controller = playerController())
    controller->setControlEnabled(false);
  startSequence(loseWait());
}

// Keeps loseScreen up for two seconds of real time, so a changed time scale does not stretch the
// wait. The interstitial call is not awaited: the failed panel and the MREC are put up straight
// after it.
plat::Sequence levelsGameManager::loseWait() {
  co_await plat::realSeconds(2.0);
  VelnorSDK::Instance().ShowInterstitial();
  if (loseScreen) loseScreen->setActive(false);
  if (levelfailedPanel) levelfailedPanel->setActive(true);
  VelnorSDK::Instance().ShowMREC();
}

// Reward callback of twoXcoinfunc. It pays only while rewardadsShow is set and clears the flag on
// the way out, so a second call for the same request adds nothing.
void levelsGameManager::twoxcoincallfunc() {
  if (rewardadsShow) {
    coinDouble = playflow::addLevelReward(activeLevel);
    coinsUpdateFuncinlevelscene();
    playflow::lockRewardButton(twoXcoinBtn);
    playflow::stopTweens(videoImg);
  }
  rewardadsShow = false;
}

// The claim without an ad: it stores the choice directly, where claimBtnFunc goes through
// RewardAsk and claimSuccesFunc.
void levelsGameManager::freecarclaimBtnFunc() {
  logEvent("freecarclaimButton");
  Prefs::setInt(ProgressKeys::car, activeLevel);
  if (carClaimImg) carClaimImg->setActive(false);
}

void levelsGameManager::claimSuccesFunc() {
  freeCarbool = false;
  // A scope object: it lives until the function returns and so spans the claim and both preference
  // writes below.
  const plat::PrefsAction claim;
  playflow::claimVehicle(Prefs::getInt(ProgressKeys::levelnumber));
  Prefs::setInt(ProgressKeys::updatecarslist, 1);
  Prefs::setInt(ProgressKeys::car, activeLevel);
}

// The other callback given to RewardAsk::ask by both reward buttons. With rewardadsShow cleared, a
// later twoxcoincallfunc pays nothing.
void levelsGameManager::dropEndReward() {
  rewardadsShow = false;
  freeCarbool = false;
}

void levelsGameManager::twoXcoinfunc() {
  logEvent("coinsDouble");
  // Both outcomes are registered before the dialog opens, so an answer finds its callback in
  // place.
  RewardAsk::ask(*this, &levelsGameManager::twoxcoincallfunc, &levelsGameManager::dropEndReward);
  if (rewardadswait) rewardadswait->ShowAdDialog();
  playButtonSound();
  // Arms twoxcoincallfunc, which does nothing without this flag.
  rewardadsShow = true;
}

void levelsGameManager::claimBtnFunc() {
  logEvent("ADcarclaimButton");
  RewardAsk::ask(*this, &levelsGameManager::claimSuccesFunc, &levelsGameManager::dropEndReward);
  freeCarbool = true;
  if (rewardadswait) rewardadswait->ShowAdDialog();
  if (carClaimImg) carClaimImg->setActive(false);
}
