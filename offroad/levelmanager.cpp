/*
 * Carries out the whole finish from one trigger: the run is recorded, the vehicle parked, the
 * coins paid and the controller's isfinish set, then levelendwait shows the win screen and the
 * finish panel. The finish flag lets only the first entry through. Other code learns of the end
 * from isfinish, on which the autopilot stops driving. levelendwait fetches the controller again
 * after each wait and gives up if it is gone.
 */
#include "offroad/levelmanager.h"

#include <string>

#include "ads/VelnorSDK.h"
#include "analytics/FirebaseManager.h"
#include "offroad/directionarrow.h"
#include "offroad/levelsGameManager.h"
#include "platform/core/field_refs.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/BestRunRecorder.h"
#include "play/LevelRewardAmount.h"
#include "shell/CoinBalance.h"
#include "shell/ProgressKeys.h"

namespace {

constexpr float kFinishDrag = 0.01f;
constexpr float kSettleDrag = 50.0f;

}  // namespace

int levelmanager::finishCoins(int level) {
  if (level == 0) return 500;
  if (level >= 1 && level <= 3) return 1000;
  if (level >= 4 && level <= 6) return 1500;
  if (level >= 7 && level <= 9) return 2000;
  return 0;
}

void levelmanager::onTriggerEnter(plat::GameObject& other) {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (!other.compareTag("Player") || !finish || !lg) return;
  // Called while the vehicle is still at the finish line; parkOnStand moves it away just after.
  if (BestRunRecorder* recorder = BestRunRecorder::instance.get()) recorder->finishRun();
  lg->fadePanelFunc();
  parkOnStand(*lg);
  setActive(lg->gamePlayUI, false);
  finish = false;
  if (auto* body = other.getBehaviour<plat::RigidBody>()) body->drag = kFinishDrag;
  payFinish(*lg);
  lg->isfinish = true;
  if (lg->player)
    if (auto* controller = lg->player->getBehaviour<plat::VehicleController>())
      controller->setControlEnabled(false);
  setActive(rccamera, false);
  setActive(camrotate, true);
  setActive(fires, true);
  // Levels count from 0, so the offer comes on the second, fourth and further even-placed levels.
  if (lg->activeLevel % 2 == 1) freeCarFunc();
  startSequence(levelendwait());
}

// Without a stand the vehicle stays where it is, but its route arrow is still hidden.
void levelmanager::parkOnStand(levelsGameManager& lg) {
  if (!lg.player) return;
  if (carStand) {
    lg.player->transform().setPosition(carStand->transform().position());
    lg.player->transform().setRotation(carStand->transform().rotation());
  }
  if (auto* arrow = lg.player->getBehaviour<directionarrow>(); arrow && arrow->arrow)
    arrow->arrow->setActive(false);
}

void levelmanager::payFinish(levelsGameManager& lg) {
  level = plat::Prefs::getInt(ProgressKeys::levelnumber);
  plat::Prefs::setInt(ProgressKeys::unlockKey(level), 1);
  // Read before the payment, so coinsNow holds the old balance: with 700 coins on level 2 it is
  // 700, and 1000 are then added.
  coinsNow = plat::Prefs::getInt(ProgressKeys::coins);
  if (const int coins = finishCoins(lg.activeLevel); coins > 0) CoinBalance::add(coins);
  lg.coinsUpdateFuncinlevelscene();
}

void levelmanager::freeCarFunc() {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (!lg) return;
  // The level number doubles as the number of the offered vehicle: level 3 shows carsSprite[3].
  // The size test skips the picture when the list is too short.
  const auto car = static_cast<std::size_t>(lg->activeLevel);
  if (lg->claimCarImg && car < lg->carsSprite.size()) {
    lg->claimCarImg->picture = lg->carsSprite[car];
    if (lg->drawPicture) lg->drawPicture(lg->carsSprite[car]);
  }
  setActive(lg->carClaimImg, true);
}

plat::Sequence levelmanager::levelendwait() {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (!lg) co_return;
  if (lg->player)
    if (auto* body = lg->player->getBehaviour<plat::RigidBody>()) body->drag = kSettleDrag;
  FirebaseManager::Instance().LogFirebaseEvent("levelscene_", "levelfinish", 0);
  // The win screen appears 5 scaled seconds after the finish and gives way to the finish panel 2
  // seconds later.
  co_await plat::seconds(5.0);
  if (!(lg = levelsGameManager::instance.get())) co_return;
  if (lg->levelRewardTXt)
    lg->levelRewardTXt->text = std::to_string(LevelRewardAmount::forLevel(lg->activeLevel));
  VelnorSDK::Instance().HideBanner();
  setActive(lg->rccScounds, false);
  setActive(lg->winScreen, true);
  plat::Log::info("winnnnn");
  co_await plat::seconds(2.0);
  if (!(lg = levelsGameManager::instance.get())) co_return;
  VelnorSDK::Instance().ShowInterstitial();
  setActive(lg->winScreen, false);
  setActive(lg->levelfinishPanel, true);
  VelnorSDK::Instance().ShowMREC();
}

void levelmanager::registerFields() {
  using self = levelmanager;
  plat::FieldRefs::addObjects<self>("camrotate", &self::camrotate, "rccamera", &self::rccamera,
                                    "carStand", &self::carStand, "fires", &self::fires);
}
