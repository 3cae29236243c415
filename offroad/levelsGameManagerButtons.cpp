// levelsGameManager: the in-play buttons (drive mode, respawn, pause, restart,
// next level, home, music) and the scene loads and fades they start.
#include <string>

#include "ads/VelnorSDK.h"
#include "analytics/FirebaseManager.h"
#include "offroad/levelsGameManager.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/play_flow.h"
#include "shell/ProgressKeys.h"

using plat::Prefs;

namespace {

// Cap that fbyfFunc puts on the vehicle; tbytFunc lifts it again by setting playerSpeed.
constexpr float kCrawlSpeedKmh = 4.0f;

}  // namespace

// The mode follows the toggle's state at the moment of the call. A missing toggle object, or one
// without a Toggle behaviour, counts as off and so leads to tbytFunc.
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
  // Empty entries in the list are skipped, so a vehicle may have fewer flames than slots.
  for (const auto& flame : playerFlames)
    if (flame) f ? flame->play() : flame->stop();
}

void levelsGameManager::respawnFunc() {
  logEvent("respawncar_");
  plat::GameObject* point = respawnPoint();
  // The event above is logged even when there is no player or no respawn point and nothing moves.
  if (!player || !point) return;
  player->transform().setPosition(point->transform().position());
  player->transform().setRotation(point->transform().rotation());
}

// Leaves no level active, so a caller that wants one must switch it on afterwards.
void levelsGameManager::falseAllLevels() {
  for (const auto& level : levels) setActive(level, false);
}

// Despite its name this opens the pause: it shows resumePanel and freezes play. resumebackBtnfunc
// is the way back and hands the same panel and sounds object to resumePlay.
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
  // The time scale is static, not part of this object, so it is set to normal here before the load
  // begins.
  plat::Time::setTimeScale(1.0);
  playButtonSound();
  loadScene(2);
}

void levelsGameManager::nextLevelFunc() {
  // loseWait puts an MREC up, and it has to come down before the next level loads.
  VelnorSDK::Instance().HideMREC();
  logEvent("nextlevel");
  playButtonSound();
  // Restart loads the same scene 2; the difference is the level number, which is stored before the
  // load starts.
  Prefs::setInt(ProgressKeys::levelnumber, playflow::nextLevel(activeLevel, lastLevel));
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

// Returns as soon as the load sequence is started; the panel goes up first so that it is already
// showing while the load runs.
void levelsGameManager::loadScene(int id) {
  setActive(fakeAdloaingpanel, true);
  startSequence(sceneload(id));
}

// Not a coroutine itself: it has no co_await and passes on the sequence that loadSceneWithBar
// builds.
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

// Callers give only the event word; the levelscene_ prefix is added here for all of them.
void levelsGameManager::logEvent(const char* eventWord) const {
  FirebaseManager::Instance().LogFirebaseEvent("levelscene_", eventWord, 0);
}

void levelsGameManager::playButtonSound() const {
  playflow::play(btnSound);
}
