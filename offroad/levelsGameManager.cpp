#include "offroad/levelsGameManager.h"

#include <string>

#include "ads/VelnorSDK.h"
#include "analytics/FirebaseManager.h"
#include "platform/core/app_services.h"
#include "platform/core/field_refs.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/prefs.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/BestRunRecorder.h"
#include "play/play_flow.h"
#include "rewards/RewardAdWait.h"
#include "shell/ProgressKeys.h"
#include "shell/muidparticles.h"

using plat::Prefs;

namespace {

constexpr int kLastPlainStartLevel = 7;  // levels after it start at "spawnpoint2"
constexpr int kLastLevel = 9;
constexpr float kCrawlSpeedKmh = 4.0f;
constexpr float kFastPushAboveMps = 6.0f;

int checkedIndex(int stored, std::size_t count, const char* key) {
  return playflow::storedIndex(stored, count, "levelsGameManager", key);
}

}  // namespace

void levelsGameManager::awake() {
  if (!instance) instance = this;
}

void levelsGameManager::onDisable() {
  dropEndReward();
}

void levelsGameManager::start() {
  VelnorSDK::Instance().ShowBanner();
  coinsUpdateFuncinlevelscene();
  plat::Time::setTimeScale(1.0);
  currentTime *= 60.0f;
  falseAllLevels();
  activeLevel = checkedIndex(Prefs::getInt(ProgressKeys::levelnumber), levels.size(),
                             ProgressKeys::levelnumber);
  if (activeLevel < static_cast<int>(levels.size()) && levels[activeLevel])
    levels[activeLevel]->setActive(true);
  startPoint1 = plat::GameObject::find("spawnpoint");
  startPoint2 = plat::GameObject::find("spawnpoint2");
  spawnPlayer();
  if (BestRunRecorder* recorder = BestRunRecorder::instance.get(); recorder && player)
    recorder->beginRun(*player, carindex, activeLevel);
  rccScounds = plat::GameObject::find("All Audio Sources");
  if (auto* controller = playerController()) playerSpeed = controller->maxSpeedKmh();
  if (activeLevel == kLastLevel) {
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
  if (cars.empty() || !point) {
    plat::Log::error("levelsGameManager: no vehicle or start point to spawn at");
    return;
  }
  player = gameObject().runtime().instantiate(cars[carindex], point->transform().position(),
                                              point->transform().rotation());
}

void levelsGameManager::pickRoute() {
  const bool dual = activeLevel == 8 || activeLevel == 9;
  directionsObject = plat::GameObject::find(dual ? "dualdirections" : "directions");
  directionobjectslist.clear();
  if (directionsObject)
    for (const auto& child : directionsObject->children()) directionobjectslist.push_back(child);
}

void levelsGameManager::pickWeather() {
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
  if (auto* body = playerBody())
    body->addRelativeForce(plat::kForward * static_cast<float>(newtonForce) *
                           static_cast<float>(direction) * 1e4f *
                           static_cast<float>(plat::Time::deltaTime()));
}

void levelsGameManager::chooseForce() {
  if (!fbyfBool) return;
  auto* body = playerBody();
  const float speed = body ? glm::length(body->velocity()) : 0.0f;
  newtonForce = speed > kFastPushAboveMps ? 30 : 60;
  plat::Log::info(std::to_string(newtonForce));
}

void levelsGameManager::fyfBtnFunc() {
  auto* toggle = fbyfToggel ? fbyfToggel->getBehaviour<plat::Toggle>() : nullptr;
  if (toggle && toggle->isOn()) {
    plat::Log::info("on");
    fbyfFunc();
  } else {
    plat::Log::info("off");
    tbytFunc();
  }
}

void levelsGameManager::fbyfFunc() {
  setActive(fbyfImg, true);
  setActive(tbytImg, false);
  fbyfBool = true;
  playButtonSound();
  newtonForce = 100;
  if (auto* controller = playerController()) controller->setMaxSpeedKmh(kCrawlSpeedKmh);
}

void levelsGameManager::tbytFunc() {
  setActive(tbytImg, true);
  setActive(fbyfImg, false);
  fbyfBool = false;
  playButtonSound();
  if (auto* controller = playerController()) controller->setMaxSpeedKmh(playerSpeed);
}

void levelsGameManager::AddForceBtnFunc(bool f) {
  force = f;
  for (const auto& flame : playerFlames)
    if (flame) f ? flame->play() : flame->stop();
}

plat::GameObject* levelsGameManager::respawnPoint() const {
  return activeLevel > kLastPlainStartLevel ? startPoint2.get() : startPoint1.get();
}

void levelsGameManager::respawnFunc() {
  logEvent("respawncar_");
  plat::GameObject* point = respawnPoint();
  if (!player || !point) return;
  player->transform().setPosition(point->transform().position());
  player->transform().setRotation(point->transform().rotation());
}

void levelsGameManager::falseAllLevels() {
  for (const auto& level : levels) setActive(level, false);
}

void levelsGameManager::resumeBtnFunc() {
  logEvent("respawnButton");
  playButtonSound();
  setActive(resumePanel, true);
  playflow::showPauseAds();
  playflow::freezePlay(rccScounds);
}

void levelsGameManager::resumebackBtnfunc() {
  logEvent("resumeButton");
  playflow::resumePlay(resumePanel, rccScounds, btnSound);
}

void levelsGameManager::restartBtnFunc() {
  logEvent("restartButton");
  plat::Time::setTimeScale(1.0);
  playButtonSound();
  loadScene(2);
}

void levelsGameManager::nextLevelFunc() {
  VelnorSDK::Instance().HideMREC();
  logEvent("nextlevel");
  playButtonSound();
  Prefs::setInt(ProgressKeys::levelnumber, playflow::nextLevel(activeLevel, kLastLevel));
  loadScene(2);
}

void levelsGameManager::homeBtnFunc() {
  logEvent("HomeButton");
  playButtonSound();
  plat::Time::setTimeScale(1.0);
  Prefs::setInt(ProgressKeys::garageBtn, 1);
  loadScene(1);
}

void levelsGameManager::stopAllbgMusics() {
  playflow::stopAll(bgMusics);
}

void levelsGameManager::changebgMusic() {
  playflow::playNextTrack(bgMusics, musicIndex);
}

void levelsGameManager::coinsUpdateFuncinlevelscene() {
  playflow::writeCoins(cointextlevels);
}

void levelsGameManager::loadScene(int id) {
  setActive(fakeAdloaingpanel, true);
  startSequence(sceneload(id));
}

plat::Sequence levelsGameManager::sceneload(int id) {
  return plat::loadSceneWithBar(gameObject().runtime(), id, loadingScreen, loadingbar);
}

void levelsGameManager::fadePanelFunc() {
  setActive(fadePanel, true);
  startSequence(fadewait());
}

plat::Sequence levelsGameManager::fadewait() {
  co_await plat::seconds(2.0);
  setActive(fadePanel, false);
}

plat::RigidBody* levelsGameManager::playerBody() const {
  return player ? player->getBehaviour<plat::RigidBody>() : nullptr;
}

plat::VehicleController* levelsGameManager::playerController() const {
  return player ? player->getBehaviour<plat::VehicleController>() : nullptr;
}

void levelsGameManager::logEvent(const char* eventWord) const {
  FirebaseManager::Instance().LogFirebaseEvent("levelscene_", eventWord, 0);
}

void levelsGameManager::playButtonSound() const {
  playflow::play(btnSound);
}

void levelsGameManager::registerOperations() {
  using lg = levelsGameManager;
  plat::Operations::add("respawnFunc", &lg::respawnFunc);
  plat::Operations::add("falseAllLevels", &lg::falseAllLevels);
  plat::Operations::add("resumeBtnFunc", &lg::resumeBtnFunc);
  plat::Operations::add("resumebackBtnfunc", &lg::resumebackBtnfunc);
  plat::Operations::add("restartBtnFunc", &lg::restartBtnFunc);
  plat::Operations::add("nextLevelFunc", &lg::nextLevelFunc);
  plat::Operations::add("homeBtnFunc", &lg::homeBtnFunc);
  plat::Operations::add("stopAllbgMusics", &lg::stopAllbgMusics);
  plat::Operations::add("changebgMusic", &lg::changebgMusic);
  plat::Operations::add("coinsUpdateFuncinlevelscene", &lg::coinsUpdateFuncinlevelscene);
  plat::Operations::add("loadScene", &lg::loadScene);
  plat::Operations::add("fyfBtnFunc", &lg::fyfBtnFunc);
  plat::Operations::add("fbyfFunc", &lg::fbyfFunc);
  plat::Operations::add("tbytFunc", &lg::tbytFunc);
  plat::Operations::add("fadePanelFunc", &lg::fadePanelFunc);
  plat::Operations::add("levelfailedFunc", &lg::levelfailedFunc);
  plat::Operations::add("twoxcoincallfunc", &lg::twoxcoincallfunc);
  plat::Operations::add("twoXcoinfunc", &lg::twoXcoinfunc);
  plat::Operations::add("freecarclaimBtnFunc", &lg::freecarclaimBtnFunc);
  plat::Operations::add("claimBtnFunc", &lg::claimBtnFunc);
  plat::Operations::add("claimSuccesFunc", &lg::claimSuccesFunc);
  plat::Operations::add("AddForceBtnFunc", &lg::AddForceBtnFunc);
  registerFields();
}

void levelsGameManager::registerFields() {
  using lg = levelsGameManager;
  for (auto [name, flag] : {std::pair{"istime", &lg::istime},
                            {"isfinish", &lg::isfinish},
                            {"rewardadsShow", &lg::rewardadsShow},
                            {"freeCarbool", &lg::freeCarbool},
                            {"force", &lg::force},
                            {"fbyfBool", &lg::fbyfBool}})
    plat::Fields::add<lg>(name, flag);
  for (auto [name, number] : {std::pair{"newtonForce", &lg::newtonForce},
                              {"direction", &lg::direction},
                              {"activeLevel", &lg::activeLevel},
                              {"coinDouble", &lg::coinDouble},
                              {"carindex", &lg::carindex},
                              {"musicIndex", &lg::musicIndex},
                              {"directionCount", &lg::directionCount}})
    plat::Fields::add<lg>(name, number);
  plat::Fields::add<lg>("currentTime", &lg::currentTime);
  plat::FieldRefs::addObjects<lg>(
      "rccCam", &lg::rccCam, "gamePlayUI", &lg::gamePlayUI, "timerText", &lg::timerText, "levelNum",
      &lg::levelNum, "coinText", &lg::coinText, "startPoint1", &lg::startPoint1, "startPoint2",
      &lg::startPoint2, "loadingbar", &lg::loadingbar, "fadePanel", &lg::fadePanel,
      "fakeAdloaingpanel", &lg::fakeAdloaingpanel, "loadingScreen", &lg::loadingScreen,
      "waterPanelUP", &lg::waterPanelUP, "waterPanelDOWN", &lg::waterPanelDOWN, "mudPanelUP",
      &lg::mudPanelUP, "mudPanelDOWN", &lg::mudPanelDOWN, "winScreen", &lg::winScreen, "loseScreen",
      &lg::loseScreen, "levelfinishPanel", &lg::levelfinishPanel, "resumePanel", &lg::resumePanel,
      "levelfailedPanel", &lg::levelfailedPanel, "level5Things", &lg::level5Things, "level10Things",
      &lg::level10Things, "warningText", &lg::warningText, "treewarningText", &lg::treewarningText,
      "player", &lg::player, "chancepanel", &lg::chancepanel, "twoXcoinBtn", &lg::twoXcoinBtn,
      "videoImg", &lg::videoImg, "carClaimImg", &lg::carClaimImg, "freeclaimfutton",
      &lg::freeclaimfutton, "coinSound", &lg::coinSound, "btnSound", &lg::btnSound, "bgMusics",
      &lg::bgMusics, "levels", &lg::levels, "cointextlevels", &lg::cointextlevels, "rewardadswait",
      &lg::rewardadswait, "rainEffects", &lg::rainEffects, "snowEffects", &lg::snowEffects,
      "rccScounds", &lg::rccScounds, "levelRewardTXt", &lg::levelRewardTXt, "playerActivecarImg",
      &lg::playerActivecarImg, "claimCarImg", &lg::claimCarImg, "fbyfToggel", &lg::fbyfToggel,
      "fbyfImg", &lg::fbyfImg, "tbytImg", &lg::tbytImg, "directionsObject", &lg::directionsObject,
      "directionobjectslist", &lg::directionobjectslist);
  plat::FieldRefs::addPictures<lg>("carsSprite", &lg::carsSprite);
}
