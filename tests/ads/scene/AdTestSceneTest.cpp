/*
 * Clicks the buttons of the ad test scene and checks that each click reaches the manager or a
 * network. A case names a button, prepares the networks where needed and gives a predicate for the
 * expected effect; the parameterized test prepares, presses, runs two frames and then asks the
 * predicate. The networks are already started by then, so the expected counts include what
 * start-up has loaded.
 */
#include <functional>

#include "../AdsFixture.h"
#include "ads/Sample.h"
#include "platform/core/operations.h"
#include "platform/ui/button.h"
#include "scenes/ad_test_scene.h"

namespace {

// What a button case may prepare and look at.
struct Rig {
  // The references point into the fixture, so a Rig is usable only while its test runs.
  plat::ads::ScriptedAdmob& admob;
  plat::ads::ScriptedApplovin& applovin;
  VelnorSDK& sdk;
  std::function<void()> frame;
  // Filled by the prepare step of ShowAppOpen and kept here so that its predicate can read the
  // show count later. It stays null in the other cases.
  std::shared_ptr<plat::ads::ScriptedAppOpenAd> appOpen;

  int bannersFor(const std::string& id) const {
    int n = 0;
    // The comparison adds 1 for a view with this id and 0 for another.
    for (const auto& view : admob.banners) n += view->adUnitId == id;
    return n;
  }
};

struct ButtonCase {
  const char* button;
  std::function<void(Rig&)> prepare;
  std::function<bool(Rig&)> happened;
};

void nothing(Rig&) {}

// Start-up has already made one app-open load and one Applovin interstitial load, so a press
// brings those counts to 2, while the first rewarded load gives 1. The Mrec buttons expect the
// same effect as their Banner counterparts.
const ButtonCase cases[] = {
    {"RequestBanner", nothing, [](Rig& r) { return r.bannersFor("rel-banner") == 1; }},
    {"RequestMrec", nothing, [](Rig& r) { return r.bannersFor("rel-banner") == 1; }},
    {"ShowBanner", nothing, [](Rig& r) { return r.bannersFor("rel-priority-banner") == 1; }},
    {"ShowMrec", nothing, [](Rig& r) { return r.bannersFor("rel-priority-banner") == 1; }},
    {"HideBanner", nothing, [](Rig& r) { return VelnorSDKProbe::bannerHideCalled(r.sdk); }},
    {"HideMrec", nothing, [](Rig& r) { return VelnorSDKProbe::bannerHideCalled(r.sdk); }},
    {"RequestAppOpen", nothing, [](Rig& r) { return r.admob.appOpenLoads.size() == 2; }},
    {"ShowAppOpen",
     [](Rig& r) {
       r.appOpen = std::make_shared<plat::ads::ScriptedAppOpenAd>();
       // The last load is the one made at start-up. Answering it and running a frame gives the
       // manager an ad to show.
       r.admob.appOpenLoads.back().onLoaded(r.appOpen, std::nullopt);
       r.frame();
     },
     [](Rig& r) { return r.appOpen->shows == 1; }},
    {"RequestInter", nothing, [](Rig& r) { return r.applovin.interstitialLoads.size() == 2; }},
    {"ShowInter", [](Rig& r) { r.applovin.readyInterstitials.insert("max-inter"); },
     [](Rig& r) { return r.applovin.interstitialShows.size() == 1; }},
    {"RequestReward", nothing, [](Rig& r) { return r.applovin.rewardedLoads.size() == 1; }},
    {"ShowReward",
     [](Rig& r) {
       // No Admob rewarded ad is loaded here, so the show goes to Applovin, which needs both the
       // ready list and the handled loaded callback.
       r.applovin.readyRewardedAds.insert("max-reward");
       r.applovin.rewarded.onAdLoaded("max-reward", {});
       r.frame();
     },
     [](Rig& r) { return r.applovin.rewardedShows.size() == 1; }},
};

class AdTestSceneTest : public AdsTest, public ::testing::WithParamInterface<ButtonCase> {
 protected:
  AdTestSceneTest() {
    runtime.registerScene(4, "Sample", buildAdTestScene);
    runtime.openScene(4);
    startNetworks();
  }
  // A failed ASSERT leaves only this function; the test that called it goes on and checks its
  // predicate.
  void press(const std::string& name) {
    plat::GameObject* object = runtime.find(name);
    ASSERT_NE(object, nullptr) << name;
    auto* button = object->getBehaviour<plat::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isBoundTo("Sample." + name));
    button->click();
  }
};

TEST_P(AdTestSceneTest, ButtonReachesItsManagerOperation) {
  Rig rig{admob, applovin, *sdk, [this] { frames(1); }, nullptr};
  GetParam().prepare(rig);
  press(GetParam().button);
  frames(2);
  EXPECT_TRUE(GetParam().happened(rig));
}

// The button name becomes part of the test name, so it must be unique among the cases and hold
// only characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(TwelveButtons, AdTestSceneTest, ::testing::ValuesIn(cases),
                         [](const auto& param) { return std::string(param.param.button); });

// A plain TEST_F has no parameter, so GetParam must not be called here although the fixture offers
// it.
TEST_F(AdTestSceneTest, ScriptsCanCallTheHarnessAndStartTheManager) {
  for (const auto& entry : Sample::operations)
    EXPECT_TRUE(plat::Operations::has(std::string("Sample.") + entry.name)) << entry.name;
  std::string error;
  EXPECT_TRUE(plat::Operations::call(runtime, "VelnorSDK.ServerInitialized", "", error)) << error;
  // The fixture's start accounts for the first initialization, and the operation called by name
  // for the second.
  EXPECT_EQ(admob.initializeCalls, 2);
}

}  // namespace
