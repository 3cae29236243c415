/*
 * Drives a race from two stored numbers, the vehicle and the track, to the moment an end method
 * takes over. start() prepares the scene and launches versus(), a sequence that holds scaled time
 * at zero, picks and spawns the opponent, plays the countdown and finally sets istime. update()
 * runs beside it each frame, passing istime and isfinish to the shared countdown, which can end
 * the race as a loss. The buttons leave through loadScene(), and what the next scene needs travels
 * in Prefs.
 */
#include "race/racinggamemanager.h"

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
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/vehicle_builder.h"
#include "play/BestRunRecorder.h"
#include "play/play_flow.h"
#include "race/race_lists.h"
#include "rewards/RewardAdWait.h"
#include "shell/ProgressKeys.h"

using plat::Prefs;
using playflow::play;

namespace {

constexpr int kLastRace = 9;
// The high drag holds the spawned opponent back until releaseOpponent() swaps in the low one.
constexpr float kHeldDrag = 5.0f;
constexpr float kRacingDrag = 0.01f;
constexpr double kShuffleStepSeconds = 0.035;

// Adds this class's name to the shared index check, so both stored numbers go through the same
// call with their own list size and key.
int checkedIndex(int stored, std::size_t count, const char* key) {
  return playflow::storedIndex(stored, count, "racinggamemanager", key);
}

}  // namespace

// The first manager to wake keeps the instance; a later one does not replace it while that
// reference is set.
void racinggamemanager::awake() {
  if (!instance) instance = this;
  if (playertext) playertext->text = Prefs::getString(ProgressKeys::playerName, "");
}

// A reward still pending when the manager is disabled is disarmed, so its flags do not stay
// raised.
void racinggamemanager::onDisable() {
  dropEndReward();
}

void racinggamemanager::start() {
  // Both stored numbers are checked first: the versus screen shows the vehicle at once.
  carindex = checkedIndex(Prefs::getInt(ProgressKeys::car), cars.size(), ProgressKeys::car);
  activeLevel = checkedIndex(Prefs::getInt(ProgressKeys::racelevel), Racinglevels.size(),
                             ProgressKeys::racelevel);
  VelnorSDK::Instance().HideMREC();
  startSequence(versus());
  VelnorSDK::Instance().ShowBanner();
  coinsUpdateFuncinlevelscene();
  // Turns minutes into seconds in place, so it must run once only: 2 becomes 120.
  currentTime *= 60.0f;
  // Every track is switched off first, which leaves the stored one as the single active entry
  // whatever the scene had switched on.
  falseAllLevels();
  if (auto* track = race::entry(Racinglevels, activeLevel)) (*track)->setActive(true);
  // Both points are looked up after the track switch. spawnPlayer() needs startPoint right away;
  // enemyposition is needed later, when versus() spawns the opponent.
  startPoint = plat::GameObject::find("spawnpoint");
  enemyposition = plat::GameObject::find("enemyPosition");
  spawnPlayer();
}

// On a missing vehicle or start point this logs and returns with player unassigned, which is why
// respawning and the run recorder test player first.
void racinggamemanager::spawnPlayer() {
  const plat::ObjectTemplate* car = race::entry(cars, carindex);
  if (!car || !startPoint) {
    plat::Log::error("racinggamemanager: no vehicle or \"spawnpoint\" to spawn at");
    return;
  }
  player = gameObject().runtime().instantiate(*car, startPoint->transform().position(),
                                              startPoint->transform().rotation());
}

void racinggamemanager::showPicture(const plat::Ref<plat::Image>& image,
                                    const std::vector<std::string>& pictures, int index) {
  if (!image) return;
  image->picture = race::textAt(pictures, index);
  // The name is stored on the image even when it is empty; the drawing hook is called just for a
  // non-empty name and when one is set.
  if (drawPicture && !image->picture.empty()) drawPicture(image->picture);
}

// Paced on shown time, so the select interstitial over the first race holds the
// screen and the player sees the shuffle once the ad closes.
plat::Sequence racinggamemanager::versus() {
  showPicture(playercarImg, playerCarSprite, carindex);
  // Scaled time stands still for the whole versus screen, so the waits up to the countdown use
  // shown seconds; a scaled wait here would not finish.
  plat::Time::setTimeScale(0.0);
  co_await plat::shownSeconds(2.0);
  int shown = 0;
  randomNum = plat::App::randomRange(0, kOpponents);
  co_await plat::shownSeconds(kShuffleStepSeconds);
  // Shows 30 names, 0.035 s apart, so the shuffle takes about 1.05 s. The exit test sits between
  // showing a name and drawing the next number, so randomNum still matches the last name shown
  // when the opponent is spawned from it.
  while (true) {
    playButtonSound();
    if (enemyText) enemyText->text = race::textAt(enemyName, randomNum);
    if (++shown >= kShuffleSteps) break;
    randomNum = plat::App::randomRange(0, kOpponents);
    co_await plat::shownSeconds(kShuffleStepSeconds);
  }
  spawnOpponent();
  co_await plat::shownSeconds(3.0);
  // A track without a countCam entry, or with an empty one, runs the countdown without a camera
  // change.
  const plat::Ref<plat::GameObject>* cameraEntry = race::entry(countCam, activeLevel);
  plat::GameObject* camera = cameraEntry ? cameraEntry->get() : nullptr;
  if (camera) camera->setActive(true);
  // Must come before the countdown, whose waits are scaled.
  plat::Time::setTimeScale(1.0);
  setActive(vsScreen, false);
  setActive(CountDownscreen, true);
  // The voices fall at 0.3, 1.05, 1.85 and 2.65 s after time resumes; the race timer and the
  // opponent start one second after "go", at 3.65 s.
  co_await plat::seconds(kCountDownSeconds[0]);
  play(threeSound);
  co_await plat::seconds(kCountDownSeconds[1]);
  play(twoSound);
  co_await plat::seconds(kCountDownSeconds[2]);
  play(oneSound);
  co_await plat::seconds(kCountDownSeconds[3]);
  play(goSound);
  co_await plat::seconds(0.5);
  if (camera) camera->setActive(false);
  co_await plat::seconds(0.5);
  setActive(CountDownscreen, false);
  istime = true;
  releaseOpponent();
  // Recording begins together with the race timer and the opponent's release, and needs a vehicle
  // that really spawned.
  if (BestRunRecorder* recorder = BestRunRecorder::instance.get(); recorder && player)
    recorder->beginRun(*player, carindex, activeLevel);
  // Looked up this late, after both vehicles have had their chance to spawn. Pausing and both race
  // ends use the result to silence the vehicle audio.
  rccScounds = plat::GameObject::find(plat::kAudioContainerName);
}

// Uses the number the shuffle stopped on for picture and vehicle alike, so the two lists must keep
// the same order as enemyName.
void racinggamemanager::spawnOpponent() {
  showPicture(enemyCarImg, EnemyCarSprite, randomNum);
  const plat::ObjectTemplate* car = race::entry(enemycars, randomNum);
  if (!car || !enemyposition) {
    plat::Log::error("racinggamemanager: no opponent or \"enemyPosition\" to spawn at");
    return;
  }
  AI = gameObject().runtime().instantiate(*car, enemyposition->transform().position(),
                                          enemyposition->transform().rotation());
  // The computer driver is enabled later, in releaseOpponent(), so the car waits at its start
  // through the countdown.
  if (plat::RigidBody* body = opponentBody()) body->drag = kHeldDrag;
}

// Does nothing when the opponent failed to spawn, as both lookups then give null.
void racinggamemanager::releaseOpponent() {
  if (plat::RigidBody* body = opponentBody()) body->drag = kRacingDrag;
  if (auto* driver = AI ? AI->getBehaviour<plat::ComputerDriver>() : nullptr)
    driver->setEnabled(true);
}

// The label is written after the countdown step, so it shows the time as this frame left it.
void racinggamemanager::update() {
  countDown();
  if (timerText) timerText->text = playflow::timerLabel(currentTime);
}

// A true result from the shared countdown is taken as time running out and ends the race the same
// way as the opponent's win.
void racinggamemanager::countDown() {
  if (playflow::countDown(currentTime, istime, isfinish)) levelfailedFunc();
}

void racinggamemanager::pauseBtnFunc() {
  logEvent("pauseButton");
  playButtonSound();
  setActive(pausePanel, true);
  playflow::freezePlay(rccScounds);
  playflow::showPauseAds();
}

void racinggamemanager::resumebackBtnfunc() {
  logEvent("resumeButton");
  playflow::resumePlay(pausePanel, rccScounds, btnSound);
}

void racinggamemanager::restartBtnFunc() {
  logEvent("restartButton");
  // Scaled time may be stopped when this is pressed, as versus() itself does, so it is set running
  // before the load.
  plat::Time::setTimeScale(1.0);
  playButtonSound();
  loadScene(3);
}

void racinggamemanager::nextLevelFunc() {
  VelnorSDK::Instance().HideMREC();
  logEvent("nextlevel");
  playButtonSound();
  // The next race is passed on through Prefs: restart and next race both load scene 3, and start()
  // reads this number there.
  Prefs::setInt(ProgressKeys::racelevel, playflow::nextLevel(activeLevel, kLastRace));
  loadScene(3);
}

void racinggamemanager::homeBtnFunc() {
  logEvent("homeButton");
  playButtonSound();
  plat::Time::setTimeScale(1.0);
  Prefs::setInt(ProgressKeys::garageBtn, 1);
  loadScene(1);
}

// startPoint doubles as the respawn point, and the checkpoints move it as the player advances.
// Only position and rotation are set here.
void racinggamemanager::RacerespawnBtnFunc() {
  logEvent("respawncar_");
  if (!player || !startPoint) return;
  player->transform().setPositionAndRotation(startPoint->transform().position(),
                                             startPoint->transform().rotation());
}

void racinggamemanager::stopAllbgMusics() {
  playflow::stopAll(bgMusics);
}

void racinggamemanager::changebgMusic() {
  playflow::playNextTrack(bgMusics, musicIndex);
}

void racinggamemanager::falseAllLevels() {
  for (const auto& track : Racinglevels) setActive(track, false);
}

void racinggamemanager::coinsUpdateFuncinlevelscene() {
  playflow::writeCoins(cointextlevels);
}

// The panel goes up before the load sequence starts, so it already covers the screen while the bar
// runs.
void racinggamemanager::loadScene(int id) {
  setActive(fakeAdloaingpanel, true);
  startSequence(sceneload(id));
}

// Not a coroutine itself: it hands back the shared loader's sequence for startSequence() to run.
plat::Sequence racinggamemanager::sceneload(int id) {
  return plat::loadSceneWithBar(gameObject().runtime(), id, loadingScreen, loadingbar);
}

plat::RigidBody* racinggamemanager::opponentBody() const {
  return AI ? AI->getBehaviour<plat::RigidBody>() : nullptr;
}

void racinggamemanager::logEvent(const char* eventWord) const {
  FirebaseManager::Instance().LogFirebaseEvent("racemode_", eventWord, 0);
}

void racinggamemanager::playButtonSound() const {
  play(btnSound);
}

// The strings are the names scripts and buttons use, so renaming a member here does not rename
// what they call; a changed string must be changed on their side too.
void racinggamemanager::registerOperations() {
  using rm = racinggamemanager;
  plat::Operations::add("pauseBtnFunc", &rm::pauseBtnFunc);
  plat::Operations::add("resumebackBtnfunc", &rm::resumebackBtnfunc);
  plat::Operations::add("restartBtnFunc", &rm::restartBtnFunc);
  plat::Operations::add("nextLevelFunc", &rm::nextLevelFunc);
  plat::Operations::add("homeBtnFunc", &rm::homeBtnFunc);
  plat::Operations::add("RacerespawnBtnFunc", &rm::RacerespawnBtnFunc);
  plat::Operations::add("changebgMusic", &rm::changebgMusic);
  plat::Operations::add("stopAllbgMusics", &rm::stopAllbgMusics);
  plat::Operations::add("falseAllLevels", &rm::falseAllLevels);
  plat::Operations::add("coinsUpdateFuncinlevelscene", &rm::coinsUpdateFuncinlevelscene);
  plat::Operations::add("loadScene", &rm::loadScene);
  plat::Operations::add("levelFinishPanelFunc", &rm::levelFinishPanelFunc);
  plat::Operations::add("levelfailedFunc", &rm::levelfailedFunc);
  plat::Operations::add("twoXcoinfunc", &rm::twoXcoinfunc);
  plat::Operations::add("twoxcoincallfunc", &rm::twoxcoincallfunc);
  plat::Operations::add("claimBtnFunc", &rm::claimBtnFunc);
  plat::Operations::add("claimSuccesFunc", &rm::claimSuccesFunc);
  plat::Operations::add("freecarclaimBtnFunc", &rm::freecarclaimBtnFunc);
  plat::Fields::add("istime", &rm::istime);
  plat::Fields::add("isfinish", &rm::isfinish);
  plat::Fields::add("rewardadsShow", &rm::rewardadsShow);
  plat::Fields::add("freeCarbool", &rm::freeCarbool);
  plat::Fields::add("activeLevel", &rm::activeLevel);
  plat::Fields::add("coinDouble", &rm::coinDouble);
  plat::Fields::add("carindex", &rm::carindex);
  plat::Fields::add("musicIndex", &rm::musicIndex);
  plat::Fields::add("currentTime", &rm::currentTime);
  // opponent and giftVehicle are registered through their getters, since the numbers behind them
  // are private.
  plat::Fields::add("opponent", &rm::opponent);
  plat::Fields::add("giftVehicle", &rm::giftVehicle);
  // Names and members alternate in pairs; a new entry needs both, in that order.
  plat::FieldRefs::addObjects<rm>(
      "timerText", &rm::timerText, "levelNum", &rm::levelNum, "coinText", &rm::coinText,
      "startPoint", &rm::startPoint, "enemyposition", &rm::enemyposition, "loadingbar",
      &rm::loadingbar, "canvas", &rm::canvas, "levelfinishPanel", &rm::levelfinishPanel,
      "levelfailedPanel", &rm::levelfailedPanel, "pausePanel", &rm::pausePanel, "player",
      &rm::player, "AI", &rm::AI, "twoXcoinBtn", &rm::twoXcoinBtn, "carClaimImg", &rm::carClaimImg,
      "Videoclaimbutton", &rm::Videoclaimbutton, "winPanel", &rm::winPanel, "losepanel",
      &rm::losepanel, "winplayerCar", &rm::winplayerCar, "levelrewardText", &rm::levelrewardText,
      "freeClaimButton", &rm::freeClaimButton, "loadingScreen", &rm::loadingScreen,
      "fakeAdloaingpanel", &rm::fakeAdloaingpanel, "btnSound", &rm::btnSound, "threeSound",
      &rm::threeSound, "twoSound", &rm::twoSound, "oneSound", &rm::oneSound, "goSound",
      &rm::goSound, "bgMusics", &rm::bgMusics, "Racinglevels", &rm::Racinglevels, "cointextlevels",
      &rm::cointextlevels, "rewardadswait", &rm::rewardadswait, "vsScreen", &rm::vsScreen,
      "CountDownscreen", &rm::CountDownscreen, "playercarImg", &rm::playercarImg, "enemyCarImg",
      &rm::enemyCarImg, "freecarimg", &rm::freecarimg, "playertext", &rm::playertext, "enemyText",
      &rm::enemyText, "waterpanel1", &rm::waterpanel1, "waterPanel2", &rm::waterPanel2, "countCam",
      &rm::countCam, "rccScounds", &rm::rccScounds);
  plat::FieldRefs::addPictures<rm>("playerCarSprite", &rm::playerCarSprite, "EnemyCarSprite",
                                   &rm::EnemyCarSprite);
}
