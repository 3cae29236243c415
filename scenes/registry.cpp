/*
 * Prepares a runtime before any scene is loaded. It first registers the operations and field names
 * that scripts reach behaviours by, then hands over one builder function for each scene index. A
 * separate check compares a table of the expected indices with what the runtime holds and
 * describes the ones that have no builder.
 */
#include "scenes/registry.h"

#include <array>
#include <utility>

#include "ads/VelnorSDK.h"
#include "analytics/FirebaseManager.h"
#include "menu/Gamemanager.h"
#include "menu/carselection.h"
#include "menu/mainmenusettingpanel.h"
#include "menu/orbitcamera.h"
#include "menu/settingPanel.h"
#include "offroad/RewardOnLevelWin.h"
#include "offroad/directionarrow.h"
#include "offroad/fallingStones.h"
#include "offroad/levelmanager.h"
#include "offroad/zeruBrake.h"
#include "play/GhostCar.h"
#include "race/racingfinishtrigger.h"
#include "rewards/Fake_Loading_Ad.h"
#include "rewards/RewardAdWait.h"
#include "rewards/RewardedCoinsManager.h"
#include "scenes/ad_test_scene.h"
#include "scenes/boot_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/offroad_scene.h"
#include "scenes/race_scene.h"
#include "shell/ActivateOnAwake.h"
#include "shell/CutScene.h"
#include "shell/HudDisplays.h"
#include "shell/Loading.h"
#include "shell/muidparticles.h"

namespace scenes {
namespace {

// These indices must match the ones passed to registerScene below, so a new scene needs an entry
// in both places. The names here serve only the report text and differ from the short names given
// to the runtime.
constexpr std::array<std::pair<int, const char*>, 5> kSceneNames{{
    {0, "boot and consent"},
    {1, "main menu and garage"},
    {2, "off-road levels"},
    {3, "race tracks"},
    {4, "ad test harness"},
}};

// Behaviours without operations of their own; the others register their fields
// beside those. The game's own glue (pedal relays, countdown words) exposes none.
void registerFieldNames() {
  // These are static calls, so no instance has to exist yet.
  ActivateOnAwake::registerFields();
  CutScene::registerFields();
  muidparticles::registerFields();
  orbitcamera::registerFields();
  RewardOnLevelWin::registerFields();
  directionarrow::registerFields();
  fallingStones::registerFields();
  levelmanager::registerFields();
  racingfinishtrigger::registerFields();
  Fake_Loading_Ad::registerFields();
}

}  // namespace

// The builders are passed as functions, each tied to a fixed index. Code that loads a scene by
// number, as Loading does for the menu, depends on these indices staying put.
void registerGameScenes(plat::Runtime& runtime) {
  // Scripts may call these operations whichever scene they start in.
  Loading::registerOperations();
  HudDisplays::registerOperations();
  FirebaseManager::registerOperations();
  RewardAdWait::registerOperations();
  RewardedCoinsManager::registerOperations();
  Gamemanager::registerOperations();
  carselection::registerOperations();
  mainmenusettingpanel::registerOperations();
  settingPanel::registerOperations();
  zeruBrake::registerOperations();
  VelnorSDK::registerOperations();
  GhostCar::registerOperations();
  registerFieldNames();
  registerRaceOperations();
  runtime.registerScene(0, "boot", buildBootScene);
  runtime.registerScene(1, "menu", buildMenuScene);
  registerOffroadOperations();
  runtime.registerScene(2, "off-road levels", buildOffroadScene);
  runtime.registerScene(3, "race tracks", buildRaceScene);
  runtime.registerScene(4, "ad test harness", buildAdTestScene);
}

// Lines come out in table order, and the result is empty once every index has a builder. With only
// index 4 absent it holds "scene 4 (ad test harness)".
std::vector<std::string> missingScenes(const plat::Runtime& runtime) {
  std::vector<std::string> missing;
  for (const auto& [index, name] : kSceneNames)
    if (!runtime.hasScene(index))
      missing.push_back("scene " + std::to_string(index) + " (" + name + ")");
  return missing;
}

}  // namespace scenes
