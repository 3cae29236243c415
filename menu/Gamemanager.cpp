/*
 * Runs the main menu from values kept in Prefs: awake and start read them to fill labels, pictures
 * and panels, and the button handlers write them back and switch panels. The handlers are
 * registered by name in registerOperations, and those that take a button's name turn it into a
 * number with buttonNumber. enterMode stores the chosen mode, which awake reads the next time the
 * menu loads to pick the garage vehicle. The garage is reached through carselection::instance,
 * which may be absent, so its uses are guarded. Timed notices and scene loads run as sequences, so
 * their handlers return at once.
 */
#include "menu/Gamemanager.h"

#include <string>

#include "ads/VelnorSDK.h"
#include "analytics/FirebaseManager.h"
#include "menu/ButtonNumber.h"
#include "menu/carselection.h"
#include "platform/core/app_services.h"
#include "platform/core/field_refs.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/runtime.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/outline.h"
#include "shell/ProgressKeys.h"

namespace {

constexpr double noticeSeconds = 2.0;

}  // namespace

void Gamemanager::awake() {
  // The first live controller keeps the slot; a second one does not replace it.
  if (!instance) instance = this;
  // The flag is stored as soon as the name screen is shown, not when a name is confirmed, so the
  // screen opens by itself only once per set of stored preferences.
  if (plat::Prefs::getInt(ProgressKeys::namescreen) == 0) {
    setActive(nameScreen, true);
    plat::Prefs::setInt(ProgressKeys::namescreen, 1);
  }
  if (mainPlayerNametxt)
    mainPlayerNametxt->text =
        plat::Prefs::getString(ProgressKeys::playerName, ProgressKeys::playerNameDefault);
  showStoredAvatar();
  showStoredGarageVehicle();
}

// An empty list returns early because entryOrFirst falls back to index 0, which must exist. With 5
// pictures, a stored 7 shows picture 0 and logs an error.
void Gamemanager::showStoredAvatar() {
  if (!playerAvatarImg || playerAvatarList.empty()) return;
  const int stored = plat::Prefs::getInt(ProgressKeys::playerAvatar);
  playerAvatarImg->picture =
      playerAvatarList[entryOrFirst(stored, playerAvatarList.size(), "stored \"playerAvatar\"")];
}

// Modes other than 0 and 1 leave the garage as it is. The choice reaches activecarFunc through
// `index`, so that is set first.
void Gamemanager::showStoredGarageVehicle() {
  const int mode = plat::Prefs::getInt(ProgressKeys::mode);
  if ((mode != 0 && mode != 1) || !carselection::instance) return;
  carselection::instance->index = mode == 0 ? 0 : carselection::firstRaceVehicle;
  carselection::instance->activecarFunc();
}

void Gamemanager::start() {
  coinsUpdateFunc();
  VelnorSDK& ads = VelnorSDK::Instance();
  // Later menu loads in the same run find 1 here and skip the ad. onApplicationQuit and quitFunc
  // put the flag back to 0 for the next run.
  if (plat::Prefs::getInt(ProgressKeys::appOpen) == 0) {
    ads.ShowAppOpenAd();
    plat::Prefs::setInt(ProgressKeys::appOpen, 1);
  }
  ads.HideBanner();
  ads.HideMREC();
  // Each update call fills the list that the unlock call after it reads, so the pairs must stay in
  // this order.
  updatelevelunlocklistfunc();
  levelunlockfunc();
  updateRacinglevelunlocklistfunc();
  racinglevelunlockfunc();
  // A one-time request to open the menu at the garage. It is cleared once served, so the next load
  // starts on the first panel again.
  if (plat::Prefs::getInt(ProgressKeys::garageBtn) == 1) {
    setActive(garagePanel, true);
    setActive(firstPanel, false);
    plat::Prefs::setInt(ProgressKeys::garageBtn, 0);
  }
}

void Gamemanager::onApplicationQuit() {
  plat::Prefs::setInt(ProgressKeys::appOpen, 0);
}

void Gamemanager::playClick() {
  if (btnSound) btnSound->play();
}

// Stores the choice and outlines the avatar whose object name equals `button`, removing the
// outline from the others. The large avatar picture does not change here; nameScreenStartBtnFunc
// refreshes it when the player confirms.
void Gamemanager::playerAvatarImgfunc(const std::string& button) {
  plat::Prefs::setInt(ProgressKeys::playerAvatar, buttonNumber(button));
  playClick();
  for (const auto& avatar : avatarBtns)
    if (avatar)
      if (auto* outline = avatar->getBehaviour<plat::Outline>())
        outline->setEnabled(avatar->name() == button);
}

// An empty or absent input field gives the name "Sam". The name is stored before the label is
// filled, because the label reads it back from Prefs.
void Gamemanager::nameScreenStartBtnFunc() {
  std::string name = playerNametxt ? playerNametxt->text() : std::string();
  if (name.empty()) {
    plat::Log::info("empty");
    name = "Sam";
  }
  plat::Prefs::setString(ProgressKeys::playerName, name);
  playClick();
  if (mainPlayerNametxt)
    mainPlayerNametxt->text =
        plat::Prefs::getString(ProgressKeys::playerName, ProgressKeys::playerNameDefault);
  showStoredAvatar();
  setActive(nameScreen, false);
}

void Gamemanager::playButtonClick() {
  VelnorSDK::Instance().ShowBanner();
  FirebaseManager::Instance().LogFirebaseEvent("MainMenu_", "PlayButtonClick_", 0);
}

// Shared by both mode buttons: 0 is off-road and 1 is racing, and the same number is stored under
// the mode key. The ad locks of the chosen family are refreshed before its panel opens, so levels
// already unlocked by an ad do not show a lock.
void Gamemanager::enterMode(int mode) {
  const bool racing = mode == 1;
  playClick();
  VelnorSDK::Instance().ShowInterstitial();
  if (racing)
    updateRacingadunlockfunc();
  else
    updateadunlockfunc();
  setActive(modeSelection, false);
  setActive(buyBtn, false);
  setActive(selectBtn, true);
  setActive(racing ? racingLevelselectionPanel : offroadLevelselectionPanel, true);
  carselection* garage = carselection::instance.get();
  if (garage && !garage->isDestroyed()) garage->falseAllcars();
  plat::Prefs::setInt(ProgressKeys::mode, mode);
  // Without a garage the panels and the stored mode have still changed; only the vehicle steps are
  // skipped.
  if (!garage || garage->isDestroyed()) return;
  garage->index = racing ? carselection::firstRaceVehicle : 0;
  // Both paint panels follow the vehicle now shown, so neither stays up over another vehicle.
  garage->zeruColorscreen();
  garage->activecarFunc();
}

void Gamemanager::offroadModeBtnFunc() {
  enterMode(0);
}

void Gamemanager::racingModeBtnFunc() {
  enterMode(1);
}

void Gamemanager::coinsUpdateFunc() {
  for (const auto& label : coinstext)
    if (label) label->text = std::to_string(plat::Prefs::getInt(ProgressKeys::coins));
}

// Restarting the tween replays the notice from its beginning on a repeated press. Hiding the panel
// is left to the sequence.
void Gamemanager::buycoinpanelFunc() {
  setActive(buyCoinImgPanel, true);
  if (buyCoinImg)
    if (auto* tween = buyCoinImg->getBehaviour<plat::Tween>()) tween->restart();
  startSequence(closebuycoinImg());
}

// Suspends for noticeSeconds without blocking frames, then hides the panel.
plat::Sequence Gamemanager::closebuycoinImg() {
  co_await plat::seconds(noticeSeconds);
  setActive(buyCoinImgPanel, false);
}

void Gamemanager::ratusbtnFunc() {
  playClick();
  setActive(rateusPanel, true);
}

// Lights the stars below the chosen count: button "3" lights indexes 0 to 2 and turns the rest
// black. A name that is not a number gives 0, so none are lit. The count stays in starbtn for
// ratBtn.
void Gamemanager::rateusStarBtn(const std::string& button) {
  playClick();
  starbtn = buttonNumber(button);
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i])
      if (auto* image = stars[i]->getBehaviour<plat::Image>())
        image->picture = static_cast<int>(i) < starbtn ? starsImg : blackstarIMg;
}

// Four or more stars open the store page; fewer only reset the pictures, and the dialog closes
// either way. The reset leaves out the last star: with five stars, a rating of 3 or less has not
// lit it.
void Gamemanager::ratBtn() {
  playClick();
  if (starbtn > 3) {
    privacyPolicyButton(storePageLink);
  } else {
    for (std::size_t i = 0; i + 1 < stars.size(); ++i)
      if (stars[i])
        if (auto* image = stars[i]->getBehaviour<plat::Image>()) image->picture = blackstarIMg;
  }
  setActive(rateusPanel, false);
}

// The check is an exact, case-sensitive prefix match. A link with any other beginning is logged
// and dropped, though the click sound has already played. ratBtn sends the store page through here
// too, so the same rule covers it.
void Gamemanager::privacyPolicyButton(const std::string& strLink) {
  playClick();
  if (!strLink.starts_with("https://")) {
    plat::Log::warning("refused to open a link that is not https: \"" + strLink + "\"");
    return;
  }
  plat::App::openLink(strLink);
}

// The flag is cleared here as well as in onApplicationQuit, so the app-open ad is due again on the
// next start.
void Gamemanager::quitFunc() {
  playClick();
  plat::App::quit();
  plat::Prefs::setInt(ProgressKeys::appOpen, 0);
}

void Gamemanager::loadScene(int id) {
  startSequence(sceneload(id));
}

// Not a coroutine itself: it hands back the sequence made by loadSceneWithBar, which loadScene
// then starts.
plat::Sequence Gamemanager::sceneload(int id) {
  return plat::loadSceneWithBar(gameObject().runtime(), id, loadingScreen, loadingbar);
}

// Ties fields and handlers to the strings they are looked up by. The strings are separate from the
// C++ names, so renaming a member must leave its string alone unless the data using it changes
// too. A new button handler has to be added here to be reachable by name.
void Gamemanager::registerOperations() {
  using plat::Operations;
  using G = Gamemanager;
  plat::Fields::add("levelnum", &G::levelnum);
  plat::Fields::add("starbtn", &G::starbtn);
  plat::Fields::add("leveladnum", &G::leveladnum);
  plat::Fields::add("levelbtnadbool", &G::levelbtnadbool);
  plat::Fields::add("racinglevelbtnadbool", &G::racinglevelbtnadbool);
  plat::Fields::add("magicbool", &G::magicbool);
  plat::Fields::add("playbtnbool", &G::playbtnbool);
  plat::Fields::add("levelplayedImg", &G::levelplayedImg);
  Operations::add<G>("nameScreenStartBtnFunc", &G::nameScreenStartBtnFunc);
  Operations::add<G>("playerAvatarImgfunc", &G::playerAvatarImgfunc);
  Operations::add<G>("playButtonClick", &G::playButtonClick);
  Operations::add<G>("offroadModeBtnFunc", &G::offroadModeBtnFunc);
  Operations::add<G>("racingModeBtnFunc", &G::racingModeBtnFunc);
  Operations::add<G>("coinsUpdateFunc", &G::coinsUpdateFunc);
  Operations::add<G>("buycoinpanelFunc", &G::buycoinpanelFunc);
  Operations::add<G>("ratusbtnFunc", &G::ratusbtnFunc);
  Operations::add<G>("rateusStarBtn", &G::rateusStarBtn);
  Operations::add<G>("ratBtn", &G::ratBtn);
  Operations::add<G>("privacyPolicyButton", &G::privacyPolicyButton);
  Operations::add<G>("quitFunc", &G::quitFunc);
  Operations::add<G>("loadScene", &G::loadScene);
  Operations::add<G>("updatelevelunlocklistfunc", &G::updatelevelunlocklistfunc);
  Operations::add<G>("levelunlockfunc", &G::levelunlockfunc);
  Operations::add<G>("updateRacinglevelunlocklistfunc", &G::updateRacinglevelunlocklistfunc);
  Operations::add<G>("racinglevelunlockfunc", &G::racinglevelunlockfunc);
  Operations::add<G>("updateadunlockfunc", &G::updateadunlockfunc);
  Operations::add<G>("updateRacingadunlockfunc", &G::updateRacingadunlockfunc);
  Operations::add<G>("levelselectionfunc", &G::levelselectionfunc);
  Operations::add<G>("racingselectionBtnfunc", &G::racingselectionBtnfunc);
  Operations::add<G>("levelAdBtn", &G::levelAdBtn);
  Operations::add<G>("racinglevelAdBtn", &G::racinglevelAdBtn);
  Operations::add<G>("levelADbtnfunc", &G::levelADbtnfunc);
  Operations::add<G>("playBtnFunc", &G::playBtnFunc);
  Operations::add<G>("levelSelectionBackBtnFunc", &G::levelSelectionBackBtnFunc);
  Operations::add<G>("comingsoonbtnfunc", &G::comingsoonbtnfunc);
  Operations::add<G>("offroadlevelselectFunc", &G::offroadlevelselectFunc);
  Operations::add<G>("zeruCutsceneFunc", &G::zeruCutsceneFunc);
  plat::FieldRefs::addObjects<G>(
      "maincam", &G::maincam, "nameScreen", &G::nameScreen, "garageOrbitcam", &G::garageOrbitcam,
      "firstPanel", &G::firstPanel, "modeSelection", &G::modeSelection, "garagePanel",
      &G::garagePanel, "offroadLevelselectionPanel", &G::offroadLevelselectionPanel,
      "racingLevelselectionPanel", &G::racingLevelselectionPanel, "buyCoinImgPanel",
      &G::buyCoinImgPanel, "buyCoinImg", &G::buyCoinImg, "selectBtn", &G::selectBtn, "buyBtn",
      &G::buyBtn, "comingsoonpanel", &G::comingsoonpanel, "rateusPanel", &G::rateusPanel,
      "loadingScreen", &G::loadingScreen, "loadingbar", &G::loadingbar, "unlocklevelsBtn",
      &G::unlocklevelsBtn, "racingunlocklevelsBtn", &G::racingunlocklevelsBtn, "adbtn", &G::adbtn,
      "racingAdBtn", &G::racingAdBtn, "stars", &G::stars, "coinstext", &G::coinstext, "btnSound",
      &G::btnSound, "rewardAdswaitobj", &G::rewardAdswaitobj, "leveladbtnobject",
      &G::leveladbtnobject, "playerNametxt", &G::playerNametxt, "mainPlayerNametxt",
      &G::mainPlayerNametxt, "playerAvatarImg", &G::playerAvatarImg, "avatarBtns", &G::avatarBtns,
      "zeruCutScene", &G::zeruCutScene, "skipBtn", &G::skipBtn);
  // These members hold pictures as strings, not object references, so they are registered apart
  // from the objects above.
  plat::FieldRefs::addPictures<G>("levelplayedImg", &G::levelplayedImg, "starsImg", &G::starsImg,
                                  "blackstarIMg", &G::blackstarIMg, "playerAvatarList",
                                  &G::playerAvatarList);
}
