// levelsGameManager: the operations and fields scripts and buttons reach by name.
#include "offroad/levelsGameManager.h"
#include "platform/core/field_refs.h"
#include "platform/core/fields.h"
#include "platform/core/operations.h"
#include "rewards/RewardAdWait.h"

// Ties each text name to a member function. The names are plain strings that the compiler does not
// compare with the members, so renaming a method leaves its string as it was, and changing a
// string cuts off whatever uses the old one. loseWait, sceneload and fadewait are not listed; they
// are reached through levelfailedFunc, loadScene and fadePanelFunc.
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
  // Takes the scene number as an argument, unlike the button operations around it; restart passes
  // 2 and home passes 1.
  plat::Operations::add("loadScene", &lg::loadScene);
  plat::Operations::add("fyfBtnFunc", &lg::fyfBtnFunc);
  plat::Operations::add("fbyfFunc", &lg::fbyfFunc);
  plat::Operations::add("tbytFunc", &lg::tbytFunc);
  plat::Operations::add("fadePanelFunc", &lg::fadePanelFunc);
  plat::Operations::add("levelfailedFunc", &lg::levelfailedFunc);
  // Reachable by name as well as through RewardAsk; either way it pays only while rewardadsShow is
  // set.
  plat::Operations::add("twoxcoincallfunc", &lg::twoxcoincallfunc);
  plat::Operations::add("twoXcoinfunc", &lg::twoXcoinfunc);
  plat::Operations::add("freecarclaimBtnFunc", &lg::freecarclaimBtnFunc);
  plat::Operations::add("claimBtnFunc", &lg::claimBtnFunc);
  plat::Operations::add("claimSuccesFunc", &lg::claimSuccesFunc);
  // Takes a bool: true plays the flames and sets force, false stops them and clears it.
  plat::Operations::add("AddForceBtnFunc", &lg::AddForceBtnFunc);
  // Fields are registered from here, so one call to registerOperations sets up both tables.
  registerFields();
}

void levelsGameManager::registerFields() {
  using lg = levelsGameManager;
  // The first entry spells out std::pair and thereby fixes the element type of the whole list; the
  // other braces convert to it. A member of a different type than istime therefore does not
  // compile here and needs a list or a call of its own.
  for (auto [name, flag] : {std::pair{"istime", &lg::istime},
                            {"isfinish", &lg::isfinish},
                            {"rewardadsShow", &lg::rewardadsShow},
                            {"freeCarbool", &lg::freeCarbool},
                            {"force", &lg::force},
                            {"fbyfBool", &lg::fbyfBool}})
    plat::Fields::add<lg>(name, flag);
  // Same construction as the flags: newtonForce, as the first entry, decides which member type the
  // list accepts.
  for (auto [name, number] : {std::pair{"newtonForce", &lg::newtonForce},
                              {"direction", &lg::direction},
                              {"activeLevel", &lg::activeLevel},
                              {"coinDouble", &lg::coinDouble},
                              {"carindex", &lg::carindex},
                              {"musicIndex", &lg::musicIndex},
                              {"directionCount", &lg::directionCount}})
    plat::Fields::add<lg>(name, number);
  // Registered by a call of its own, the form to use for a member whose type fits neither list.
  plat::Fields::add<lg>("currentTime", &lg::currentTime);
  // The arguments alternate between a name and its member, so a new field must be added as a pair,
  // and a lost argument would shift all that follow. Single objects and lists such as levels and
  // bgMusics go through the same call. Spellings such as fakeAdloaingpanel, rccScounds and
  // freeclaimfutton are the lookup keys as they stand; correcting one only here would break its
  // match with the data that names it.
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
  // Pictures have their own registration call and do not belong in the object list above.
  plat::FieldRefs::addPictures<lg>("carsSprite", &lg::carsSprite);
}
