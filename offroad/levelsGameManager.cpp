/*
 * Builds the chosen level once in start, then counts down and pushes the vehicle in update. The
 * stored level number decides the start point, route and weather. Other objects work on its public
 * fields: gates advance directionCount, pedals set direction, and the finish trigger sets
 * isfinish. Within a frame the countdown comes before the label, so the label shows the new time,
 * and the push uses the strength that chooseForce picked in an earlier frame.
 */
#include "offroad/levelsGameManager.h"

#include <string>

#include "ads/VelnorSDK.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/BestRunRecorder.h"
#include "play/play_flow.h"
#include "shell/ProgressKeys.h"
#include "shell/muidparticles.h"

using plat::Prefs;

namespace {

constexpr int kLastPlainStartLevel = 7;  // levels after it start at "spawnpoint2"
constexpr float kFastPushAboveMps = 6.0f;

int checkedIndex(int stored, std::size_t count, const char* key) {
  return playflow::storedIndex(stored, count, "levelsGameManager", key);
}

}  // namespace

void levelsGameManager::awake() {
  // A controller already registered keeps its place; a second one does not replace it.
  if (!instance) instance = this;
}

void levelsGameManager::onDisable() {
  // Leaving the scene while an end-of-level ad is pending counts as the ad ending without its
  // reward.
  dropEndReward();
}

// In this order: the level is chosen before the vehicle, whose start point it
// decides; the vehicle is spawned before anything reads its speed, flames or
// camera target.
void levelsGameManager::start() {
  VelnorSDK::Instance().ShowBanner();
  coinsUpdateFuncinlevelscene();
  plat::Time::setTimeScale(1.0);
  // Minutes become seconds here, so a limit of 2.5 turns into 150. This must happen only once per
  // level.
  currentTime *= 60.0f;
  falseAllLevels();
  activeLevel = checkedIndex(Prefs::getInt(ProgressKeys::levelnumber), levels.size(),
                             ProgressKeys::levelnumber);
  // The size test covers an empty level list, for which no index is valid.
  if (activeLevel < static_cast<int>(levels.size()) && levels[activeLevel])
    levels[activeLevel]->setActive(true);
  startPoint1 = plat::GameObject::find("spawnpoint");
  startPoint2 = plat::GameObject::find("spawnpoint2");
  spawnPlayer();
  if (BestRunRecorder* recorder = BestRunRecorder::instance.get(); recorder && player)
    recorder->beginRun(*player, carindex, activeLevel);
  rccScounds = plat::GameObject::find("All Audio Sources");
  if (auto* controller = playerController()) playerSpeed = controller->maxSpeedKmh();
  if (activeLevel == lastLevel) {
    setActive(level5Things, false);
    setActive(level10Things, true);
  }
  pickRoute();
  pickWeather();
  playerFlames.clear();
  if (player)
    if (auto* particles = player->getBehaviour<muidparticles>())
      playerFlames.assign(particles->flames.begin(), particles->flames.end());
  placeCamera();
}

void levelsGameManager::spawnPlayer() {
  carindex = checkedIndex(Prefs::getInt(ProgressKeys::car), cars.size(), ProgressKeys::car);
  plat::GameObject* point =
      activeLevel <= kLastPlainStartLevel ? startPoint1.get() : startPoint2.get();
  // On failure player stays empty; the later steps of start and the per-frame push test for that.
  if (cars.empty() || !point) {
    plat::Log::error("levelsGameManager: no vehicle or start point to spawn at");
    return;
  }
  player = gameObject().runtime().instantiate(cars[carindex], point->transform().position(),
                                              point->transform().rotation());
}

// The children's order is the driving order, since directionCount indexes this list. If the route
// object is missing the list stays empty, and the arrow and autopilot have no target.
void levelsGameManager::pickRoute() {
  const bool dual = activeLevel == 8 || activeLevel == 9;
  directionsObject = plat::GameObject::find(dual ? "dualdirections" : "directions");
  directionobjectslist.clear();
  if (directionsObject)
    for (const auto& child : directionsObject->children()) directionobjectslist.push_back(child);
}

void levelsGameManager::pickWeather() {
  // Snow levels return even when no snow effect is set, so they never fall through to rain.
  if (activeLevel == 8 || activeLevel == 2) {
    if (snowEffects) snowEffects->play();
    return;
  }
  if (!rainEffects) return;
  rainEffects->play();
  if (activeLevel == 0) rainEffects->stop();
}

void levelsGameManager::placeCamera() {
  if (!rccCam) return;
  auto* chase = rccCam->getBehaviour<plat::ChaseCamera>();
  if (!chase) return;
  chase->offset = {0.0f, 2.0f, 1.0f};
  chase->pitchDeg = 20.0f;
  chase->target = player;
  // Called last, once the offset, pitch and target are all in place.
  chase->snap();
}

void levelsGameManager::update() {
  countDown();
  writeTimerLabel();
  pushVehicle();
  chooseForce();
}

void levelsGameManager::countDown() {
  if (playflow::countDown(currentTime, istime, isfinish)) levelfailedFunc();
}

void levelsGameManager::writeTimerLabel() {
  if (timerText) timerText->text = playflow::timerLabel(currentTime);
}

void levelsGameManager::pushVehicle() {
  if (!force) return;
  // With newtonForce 60, direction 1 and a frame of 0.02 s the force is 60 * 10000 * 0.02 = 12000
  // along the vehicle's own forward axis; direction -1 reverses it.
  if (auto* body = playerBody())
    body->addRelativeForce(plat::kForward * static_cast<float>(newtonForce) *
                           static_cast<float>(direction) * 1e4f *
                           static_cast<float>(plat::Time::deltaTime()));
}

void levelsGameManager::chooseForce() {
  if (!fbyfBool) return;
  auto* body = playerBody();
  const float speed = body ? glm::length(body->velocity()) : 0.0f;
  // The push is halved once the vehicle moves: 5 m/s gets 60, 8 m/s gets 30. A missing body counts
  // as standing still and gets 60.
  newtonForce = speed > kFastPushAboveMps ? 30 : 60;
  plat::Log::info(std::to_string(newtonForce));
}

plat::GameObject* levelsGameManager::respawnPoint() const {
  // Gates move this same start point along the route, so it yields the last gate passed, or the
  // level start before the first one.
  return activeLevel > kLastPlainStartLevel ? startPoint2.get() : startPoint1.get();
}

plat::RigidBody* levelsGameManager::playerBody() const {
  return player ? player->getBehaviour<plat::RigidBody>() : nullptr;
}

plat::VehicleController* levelsGameManager::playerController() const {
  return player ? player->getBehaviour<plat::VehicleController>() : nullptr;
}
