/*
 * Acts on the player's entry while a level controller exists, and ends by switching the gate off
 * so that it does not pay again. The run recorder is optional.
 */
#include "offroad/checkpointsManger.h"

#include "offroad/levelsGameManager.h"
#include "play/BestRunRecorder.h"
#include "play/play_flow.h"
#include "shell/CoinBalance.h"

namespace {

constexpr int kGateCoins = 100;

}  // namespace

void checkpointsManger::onTriggerEnter(plat::GameObject& other) {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (!other.compareTag("Player") || !lg) return;
  if (BestRunRecorder* recorder = BestRunRecorder::instance.get()) recorder->checkpointPassed();
  if (lg->coinSound) lg->coinSound->play();
  checkcoins = CoinBalance::add(kGateCoins);
  lg->coinsUpdateFuncinlevelscene();
  // Has to match the controller's choice of start point: level 7 moves startPoint1, level 8 moves
  // startPoint2.
  plat::GameObject* point = lg->activeLevel > 7 ? lg->startPoint2.get() : lg->startPoint1.get();
  if (point) playflow::moveRespawnTo(*point, gameObject());
  lg->directionCount += 1;
  gameObject().setActive(false);
}
