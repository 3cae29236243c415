// Gamemanager's level selection: the two level panels, their ad locks, the
// played pictures, coming-soon levels and the first-time hero cut-scene.
#include <string>

#include "ads/RewardAsk.h"
#include "ads/VelnorSDK.h"
#include "analytics/FirebaseManager.h"
#include "menu/ButtonNumber.h"
#include "menu/Gamemanager.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/graphic.h"
#include "shell/ProgressKeys.h"

namespace {

constexpr int levelCount = ProgressKeys::levelFamilyCount;
constexpr double noticeSeconds = 2.0;
constexpr const char* levelScene = "levelselection_";

// Reads one flag per level, with `key` choosing the family, so four families share this loop. The
// result has exactly levelCount entries, which markFinished and hideAdUnlocked rely on when they
// index it without a size check.
std::vector<int> readFamily(std::string (*key)(int)) {
  std::vector<int> flags;
  for (int n = 0; n < levelCount; ++n) flags.push_back(plat::Prefs::getInt(key(n)));
  return flags;
}

// Finished levels show the played picture and open the level after them.
void markFinished(const std::vector<int>& finished, const Gamemanager::ObjectList& buttons,
                  const Gamemanager::ObjectList& locks, const std::string& playedPicture) {
  // `b` counts levels from 1 while the lists count from 0. If level 3 is finished, finished[2] is
  // 1, buttons[2] gets the played picture and locks[3], the lock of level 4, is hidden. The last
  // level has no lock after it, and lists shorter than levelCount are tolerated.
  for (int b = 1; b <= levelCount; ++b) {
    if (finished[b - 1] != 1) continue;
    if (b - 1 < static_cast<int>(buttons.size()) && buttons[b - 1])
      if (auto* image = buttons[b - 1]->getBehaviour<plat::Image>()) image->picture = playedPicture;
    if (b < levelCount && b < static_cast<int>(locks.size())) setActive(locks[b], false);
  }
}

// Only hides locks; a flag that is not 1 leaves its lock as it was.
void hideAdUnlocked(const std::vector<int>& unlocked, const Gamemanager::ObjectList& locks) {
  for (int n = 0; n < levelCount && n < static_cast<int>(locks.size()); ++n)
    if (unlocked[n] == 1) setActive(locks[n], false);
}

}  // namespace

void Gamemanager::updatelevelunlocklistfunc() {
  levelunlocklist = readFamily(&ProgressKeys::unlockKey);
}

// Needs updatelevelunlocklistfunc first: levelunlocklist starts empty, and markFinished indexes it
// up to levelCount.
void Gamemanager::levelunlockfunc() {
  markFinished(levelunlocklist, unlocklevelsBtn, adbtn, levelplayedImg);
}

void Gamemanager::updateRacinglevelunlocklistfunc() {
  racinglevelUnlockList = readFamily(&ProgressKeys::racingunlockKey);
}

void Gamemanager::racinglevelunlockfunc() {
  markFinished(racinglevelUnlockList, racingunlocklevelsBtn, racingAdBtn, levelplayedImg);
}

void Gamemanager::updateadunlockfunc() {
  adunlocklist = readFamily(&ProgressKeys::adunlockKey);
  hideAdUnlocked(adunlocklist, adbtn);
}

void Gamemanager::updateRacingadunlockfunc() {
  racingadunlocklist = readFamily(&ProgressKeys::racingadunlockKey);
  hideAdUnlocked(racingadunlocklist, racingAdBtn);
}

void Gamemanager::levelselectionfunc(const std::string& button) {
  playClick();
  levelnum = buttonNumber(button);
  if (levelnum > levelCount) {
    // The panel stays open under the notice: closing it would leave an empty screen.
    FirebaseManager::Instance().LogFirebaseEvent(levelScene, "comingsoon", 0);
    showComingSoon();
    return;
  }
  FirebaseManager::Instance().LogFirebaseEvent(levelScene, "levelselectbutton_", levelnum);
  // Levels are stored from 0, so button "5" stores 4.
  plat::Prefs::setInt(ProgressKeys::levelnumber, levelnum - 1);
  offroadlevelselectFunc();
}

// Racing goes straight to the garage, without the cut-scene step that off-road levels pass
// through.
void Gamemanager::racingselectionBtnfunc(const std::string& button) {
  playClick();
  levelnum = buttonNumber(button);
  FirebaseManager::Instance().LogFirebaseEvent(levelScene, "levelselectbutton_", levelnum);
  plat::Prefs::setInt(ProgressKeys::racelevel, levelnum - 1);
  setActive(racingLevelselectionPanel, false);
  setActive(garagePanel, true);
  setActive(garageOrbitcam, true);
}

// The first off-road pick plays the cut-scene in place of opening the garage. The stored flag then
// sends later picks straight to the garage.
void Gamemanager::offroadlevelselectFunc() {
  setActive(offroadLevelselectionPanel, false);
  setActive(racingLevelselectionPanel, false);
  if (plat::Prefs::getInt(ProgressKeys::zerucutscene) != 0) {
    setActive(garageOrbitcam, true);
    setActive(garagePanel, true);
    return;
  }
  setActive(skipBtn, true);
  zeruCutsceneFunc();
  plat::Prefs::setInt(ProgressKeys::zerucutscene, 1);
}

void Gamemanager::zeruCutsceneFunc() {
  setActive(maincam, false);
  setActive(zeruCutScene, true);
}

// Records which level and lock the reward is for, then asks for the ad. An unknown name changes
// nothing and returns false, so the callers leave their family flag unset. If several locks share
// the name, the last one is used.
bool Gamemanager::waitForLevelReward(const std::string& button, const ObjectList& locks) {
  plat::Ref<plat::GameObject> lock;
  for (const auto& candidate : locks)
    if (candidate && candidate->name() == button) lock = candidate;
  if (!lock) {
    plat::Log::warning("no level lock named \"" + button + "\"");
    return false;
  }
  leveladnum = buttonNumber(button);
  leveladbtnobject = lock;
  // The play button may only start this level once its own unlock is applied.
  playbtnbool = false;
  RewardAsk::ask(*this, &Gamemanager::levelADbtnfunc, &Gamemanager::dropLevelReward);
  if (rewardAdswaitobj) rewardAdswaitobj->ShowAdDialog();
  playClick();
  return true;
}

void Gamemanager::levelAdBtn(const std::string& button) {
  if (waitForLevelReward(button, adbtn)) levelbtnadbool = true;
}

void Gamemanager::racinglevelAdBtn(const std::string& button) {
  if (waitForLevelReward(button, racingAdBtn)) racinglevelbtnadbool = true;
}

// Only marks the reward as earned; update applies it later. The family flag, set after
// waitForLevelReward returns, is therefore in place even if the reward arrives during the ask.
void Gamemanager::levelADbtnfunc() {
  magicbool = true;
}

// With both family flags down, a reward that still arrives unlocks nothing: applyLevelReward just
// clears magicbool.
void Gamemanager::dropLevelReward() {
  levelbtnadbool = false;
  racinglevelbtnadbool = false;
}

void Gamemanager::onDisable() {
  dropLevelReward();
}

void Gamemanager::update() {
  if (magicbool) applyLevelReward();
}

// Unlocks one level for one reward, in the family whose flag is set, with off-road checked first.
// For lock "4", leveladnum is 4 and the key for index 3 is stored. Only the off-road branch arms
// playbtnbool, which playBtnFunc uses to select that level.
void Gamemanager::applyLevelReward() {
  if (levelbtnadbool) {
    setActive(leveladbtnobject, false);
    plat::Prefs::setInt(ProgressKeys::adunlockKey(leveladnum - 1), 1);
    levelbtnadbool = false;
    playbtnbool = true;
  } else if (racinglevelbtnadbool) {
    setActive(leveladbtnobject, false);
    plat::Prefs::setInt(ProgressKeys::racingadunlockKey(leveladnum - 1), 1);
    racinglevelbtnadbool = false;
  }
  magicbool = false;
}

void Gamemanager::playBtnFunc() {
  FirebaseManager::Instance().LogFirebaseEvent(levelScene, "levelselectplayButton_", 0);
  VelnorSDK::Instance().ShowInterstitial();
  playClick();
  // A level just unlocked by an ad becomes the selected one, once. Otherwise the level number
  // already stored stands.
  if (playbtnbool) {
    plat::Prefs::setInt(ProgressKeys::levelnumber, leveladnum - 1);
    playbtnbool = false;
  }
  offroadlevelselectFunc();
}

void Gamemanager::levelSelectionBackBtnFunc() {
  playClick();
  setActive(offroadLevelselectionPanel, false);
  setActive(racingLevelselectionPanel, false);
  setActive(modeSelection, true);
}

void Gamemanager::comingsoonbtnfunc() {
  showComingSoon();
}

// The panel is shown at once, and the sequence hides it after noticeSeconds.
void Gamemanager::showComingSoon() {
  setActive(comingsoonpanel, true);
  startSequence(comingsoonfunc());
}

plat::Sequence Gamemanager::comingsoonfunc() {
  co_await plat::seconds(noticeSeconds);
  setActive(comingsoonpanel, false);
}
