// A menu scene reduced to what the menu behaviours touch, built by hand with
// every object named after its field, against the scripted services, a
// started ad manager and the recording analytics client.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/VelnorSDK.h"
#include "analytics/FirebaseManager.h"
#include "menu/Gamemanager.h"
#include "menu/carselection.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/tween/tween.h"
#include "platform/ui/outline.h"
#include "platform/ui/slider.h"
#include "rewards/RewardAdWait.h"
#include "tests/analytics/scripted_services.h"

// Fixture base that owns the runtime and the scripted services, and rebuilds the menu each time
// scene 1 is loaded. Tests call openMenu first, then press buttons through gm and garage. The
// paint materials and textures belong to the rig, not to the scene, so they can be compared across
// visits.
class MenuRig : public ::testing::Test {
 protected:
  static constexpr int vehicleCount = 12;
  static constexpr const char* storeLink = "https://store.example/offroad";

  MenuRig() {
    // The services go in before the ad manager is fetched and started. The ad networks then report
    // that they are ready, and three frames run before a test begins.
    services.handTo(runtime);
    // The log is static, so lines from earlier tests would otherwise be found by logged.
    plat::Log::clear();
    runtime.registerScene(1, "menu", [this](plat::Runtime&) { build(); });
    runtime.registerScene(2, "offroad", [](plat::Runtime& rt) { rt.createObject("level"); });
    runtime.registerScene(3, "race", [](plat::Runtime& rt) { rt.createObject("race"); });
    sdk = &VelnorSDK::Instance();
    sdk->ServerInitialized();
    services.admob.completeInitialization();
    services.applovin.onSdkInitialized({});
    frames(3);
  }

  // Loads the menu and runs its first frame.
  void openMenu() {
    // Runs build through the registered scene function, so gm, garage, dialog and coinLabel point
    // into the new scene after the frame.
    runtime.loadScene(1);
    frames(1);
  }
  void frames(int count = 1) {
    for (int i = 0; i < count; ++i) runtime.frame(1.0 / 60);
  }
  // Rounds to the nearest frame, so a product slightly below a whole number does not lose one: 5.1
  // seconds give 306 frames.
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  plat::Ref<plat::GameObject> make(const std::string& name, plat::GameObject* parent = nullptr,
                                   bool active = true) {
    auto object = runtime.createObject(name, parent);
    object->setActive(active);
    return object;
  }
  // Children are named from 1 while the list counts from 0, so the object named 1 is at index 0.
  Gamemanager::ObjectList numbered(const char* list, int count, bool active) {
    auto parent = make(list);
    Gamemanager::ObjectList objects;
    for (int b = 1; b <= count; ++b) {
      auto button = make(std::to_string(b), parent.get(), active);
      button->addBehaviour<plat::Image>().picture = "level";
      objects.push_back(button);
    }
    return objects;
  }

  // Scene objects whose lists the garage walks, then the menu controller.
  void build() {
    buildGarage();
    buildDialog();
    auto object = make("Gamemanager");
    gm = &object->addBehaviour<Gamemanager>();
    // These panels start hidden. They have to exist before the lines below, which use some of them
    // as parents.
    for (auto* field : {&gm->nameScreen, &gm->buyCoinImgPanel, &gm->comingsoonpanel,
                        &gm->rateusPanel, &gm->loadingScreen, &gm->zeruCutScene, &gm->skipBtn,
                        &gm->garageOrbitcam, &gm->garagePanel, &gm->modeSelection,
                        &gm->offroadLevelselectionPanel, &gm->racingLevelselectionPanel})
      *field = make("panel", nullptr, false);
    gm->maincam = make("maincam");
    gm->firstPanel = make("firstPanel");
    gm->selectBtn = make("selectBtn");
    gm->buyBtn = make("buyBtn");
    gm->buyCoinImg = make("buyCoinImg", gm->buyCoinImgPanel.get());
    // Switched off before the first frame, so the tween does not start by itself.
    gm->buyCoinImg->addBehaviour<plat::Tween>().autoPlay = false;
    auto bar = make("loadingbar", gm->loadingScreen.get());
    gm->loadingbar = &bar->addBehaviour<plat::Slider>();
    gm->unlocklevelsBtn = numbered("offroadButtons", 10, true);
    gm->racingunlocklevelsBtn = numbered("raceButtons", 10, true);
    gm->adbtn = numbered("adbtn", 10, true);
    gm->racingAdBtn = numbered("racingAdBtn", 10, true);
    // The first entry of both lists starts without its ad button.
    gm->adbtn[0]->setActive(false);
    gm->racingAdBtn[0]->setActive(false);
    gm->stars = numbered("stars", 5, true);
    gm->starsImg = "star_lit";
    gm->blackstarIMg = "star_dark";
    gm->levelplayedImg = "played";
    gm->storePageLink = storeLink;
    auto coins = make("coinstext");
    coinLabel = &coins->addBehaviour<plat::Text>();
    gm->coinstext = {coinLabel};
    auto sound = make("btnSound");
    gm->btnSound = &sound->addBehaviour<plat::AudioSource>();
    // Needs buildDialog to have run in this same build; otherwise it would hold null or the dialog
    // of an earlier scene.
    gm->rewardAdswaitobj = dialog;
    auto field = make("playerNametxt", gm->nameScreen.get());
    gm->playerNametxt = &field->addBehaviour<plat::InputField>();
    auto name = make("mainPlayerNametxt");
    gm->mainPlayerNametxt = &name->addBehaviour<plat::Text>();
    auto avatar = make("playerAvatarImg");
    gm->playerAvatarImg = &avatar->addBehaviour<plat::Image>();
    gm->playerAvatarList = {"avatar0", "avatar1", "avatar2", "avatar3"};
    // Button names 0 to 3 match the positions in playerAvatarList, and their outlines start
    // disabled.
    for (int a = 0; a < 4; ++a) {
      auto button = make(std::to_string(a), gm->nameScreen.get());
      button->addBehaviour<plat::Outline>().setEnabled(false);
      gm->avatarBtns.push_back(button);
    }
  }

  void buildGarage() {
    auto object = make("carselection");
    garage = &object->addBehaviour<carselection>();
    // All vehicles start hidden, so the one a test sees was shown by the garage.
    for (int i = 0; i < vehicleCount; ++i) garage->cars.push_back(make("car", nullptr, false));
    // One price per vehicle, vehicleCount in total. The zeros at 0 and 8 make the first vehicle of
    // the offroad range and of the racing range owned from the start.
    garage->carPrices = {0, 3000, 5000, 6000, 7000, 8000, 9000, 10000, 0, 4000, 6000, 8000};
    auto price = make("priceText");
    garage->priceText = &price->addBehaviour<plat::Text>();
    garage->zeruColorsImg = make("zeruColorsImg", nullptr, false);
    garage->twozeruColorsImg = make("twozeruColorsImg", nullptr, false);
    garage->zeruMaterial = zeruMaterial;
    garage->twoZerumaterial = twoMaterial;
    garage->yellowTexture = yellow;
    garage->redTexture = red;
    garage->blackTexture = black;
    garage->twoyellowTexture = yellow;
    garage->tworedTexture = red;
    garage->twoblackTexture = black;
    // The ad badges start visible, so a hidden badge proves that the garage found or made an
    // unlock.
    garage->redADImg = make("redADImg");
    garage->blackAdImg = make("blackAdImg");
    garage->twoyYellowADImg = make("twoyYellowADImg");
    garage->twoBlackAdImg = make("twoBlackAdImg");
  }

  void buildDialog() {
    auto object = make("rewardAdswaitobj", nullptr, false);
    dialog = &object->addBehaviour<RewardAdWait>();
  }

  // The rewarded ad the open dialog asked for, loaded, shown and watched.
  void watchRewardedAd() {
    // Gives the dialog a frame to request its ad; back() on an empty list would be undefined.
    frames(1);
    services.admob.rewardedAds.back()->onAdLoaded();
    // Runs past the dialog's countdown, after which the loaded ad must have been shown exactly
    // once.
    seconds(5.1);
    auto& ad = *services.admob.rewardedAds.back();
    // A failure here returns from this helper alone; the calling test goes on.
    ASSERT_EQ(ad.shows, 1);
    // The reward comes before the close, and two frames then let the game handle both.
    ad.onUserEarnedReward({"coins", 1});
    ad.onAdClosed();
    frames(2);
  }
  // The dialog's countdown runs out with no ad, and the player closes it.
  void closeDialogWithoutAd() {
    frames(1);
    services.admob.rewardedAds.back()->onAdFailedToLoad({"no fill", 3});
    seconds(5.1);
    dialog->CancelDialog();
    frames(1);
  }

  bool logged(const std::string& text) const {
    for (const auto& line : plat::Log::linesSince(0))
      if (line.text == text) return true;
    return false;
  }
  // Counts exact matches since the rig was created, across menu visits, because the client belongs
  // to the services and not to the scene.
  int events(const std::string& name) const {
    int n = 0;
    for (const auto& e : services.client.events) n += e == name;
    return n;
  }

  // Declared before runtime, so the services are destroyed after the runtime that uses them.
  ScriptedServices services;
  plat::Runtime runtime;
  VelnorSDK* sdk = nullptr;
  // These scene pointers are null until the first openMenu and are replaced on each later one.
  Gamemanager* gm = nullptr;
  carselection* garage = nullptr;
  RewardAdWait* dialog = nullptr;
  plat::Text* coinLabel = nullptr;
  std::shared_ptr<plat::Texture> yellow = plat::Texture::solid({1, 1, 0, 1});
  std::shared_ptr<plat::Texture> red = plat::Texture::solid({1, 0, 0, 1});
  std::shared_ptr<plat::Texture> black = plat::Texture::solid({0, 0, 0, 1});
  std::shared_ptr<plat::Material> zeruMaterial = plat::Material::make({1, 1, 1, 1});
  std::shared_ptr<plat::Material> twoMaterial = plat::Material::make({1, 1, 1, 1});
};
