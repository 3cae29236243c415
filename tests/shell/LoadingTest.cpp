/*
 * Runs a small boot scene over scripted services, from its opening until the menu scene is active.
 * With no stored "npa" answer, the popup shows, time stands still and no service starts. An
 * answer, or one stored earlier, lets time run, starts the ads and then the analytics check, and
 * shows the loading panel; the menu follows after a delay in scaled time. The rig builds the
 * scene, and its frame loop measures real seconds, so waiting can be tested even while the game
 * clock is frozen.
 */
#include "shell/Loading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "scenes/boot_scene.h"
#include "tests/analytics/scripted_services.h"

namespace {

constexpr double frameSeconds = 1.0 / 60;
constexpr const char* privacyLink = "https://example.org/privacy";

// A boot scene reduced to what Loading touches.
struct BootRig {
  // The services go to the runtime before any scene opens, so they are there when Loading starts.
  // Scene 1 needs no more than an object, as the tests only look at which scene is active.
  BootRig() {
    services.handTo(runtime);
    runtime.registerScene(0, "boot", [this](plat::Runtime& rt) { build(rt); });
    runtime.registerScene(1, "menu", [](plat::Runtime& rt) { rt.createObject("menu"); });
  }

  // Popup and panel start inactive, so finding either one active later means that something
  // switched it on. The fields are filled while the scene is being built, before its first frame.
  void build(plat::Runtime& rt) {
    popup = rt.createObject("GDPR_Popup");
    popup->setActive(false);
    panel = rt.createObject("LoadingPanel");
    panel->setActive(false);
    loading = &rt.createObject("Loading")->addBehaviour<Loading>();
    loading->GDPR_Popup = popup;
    loading->LoadingPanel = panel;
    loading->privacyPolicyLink = privacyLink;
    addServiceStart(*loading);
  }

  // Opens the boot scene and runs its first frame.
  void boot() {
    runtime.openScene(0);
    runtime.frame(frameSeconds);
  }

  // Real seconds run until scene 1 is active; nullopt when it is not within `limit`.
  std::optional<double> secondsUntilMenu(double limit) {
    // Adds up the frame lengths passed in, not the game clock. With the time scale at 0 the loop
    // therefore still ends at the limit.
    double elapsed = 0.0;
    while (runtime.activeScene() != 1 && elapsed < limit) {
      runtime.frame(frameSeconds);
      elapsed += frameSeconds;
    }
    if (runtime.activeScene() != 1) return std::nullopt;
    return elapsed;
  }

  // Declared before the runtime so that they are destroyed after it, since the runtime is handed
  // them.
  ScriptedServices services;
  plat::Runtime runtime;
  plat::Ref<plat::GameObject> popup, panel;
  Loading* loading = nullptr;
};

TEST(LoadingTest, FirstRunAsksWithTimeFrozenAndStartsNothingWhateverThePrivacyLinkDoes) {
  BootRig rig;
  rig.boot();
  EXPECT_TRUE(rig.popup->activeSelf());
  EXPECT_EQ(plat::Time::timeScale(), 0.0);
  for (int press = 0; press < 3; ++press) rig.loading->OnUserClickPrivacyPolicy();

  // Five seconds of frames pass without an answer, so no delay may be running behind the popup.
  EXPECT_EQ(rig.secondsUntilMenu(5.0), std::nullopt);
  EXPECT_EQ(rig.services.openedLinks, std::vector<std::string>(3, privacyLink));
  EXPECT_TRUE(rig.popup->activeSelf());
  EXPECT_FALSE(rig.panel->activeSelf());
  EXPECT_EQ(plat::Time::timeScale(), 0.0);
  EXPECT_FALSE(rig.services.store.hasKey("npa"));
  EXPECT_FALSE(rig.services.adManagerStarted());
  EXPECT_EQ(rig.services.admob.initializeCalls + rig.services.applovin.initializeCalls, 0);
  EXPECT_EQ(rig.services.client.checksStarted, 0);
}

// One button and its results: the text stored under "npa", the consent flag set beforehand, and
// the flag expected when the analytics check starts.
struct AnswerCase {
  void (Loading::*press)();
  const char* stored;
  bool consentBeforeAnswer;
  bool consentWhenServicesStart;
};

// Accepting starts from a cleared flag, so that setting it would show.
TEST(LoadingTest, AnswerIsStoredAndOnlyDeclineTouchesConsentBeforeTheServicesStart) {
  const AnswerCase cases[] = {{&Loading::OnUserClickAccept, "0", false, false},
                              {&Loading::OnUserClickCancel, "1", true, false}};
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.stored);
    BootRig rig;
    rig.services.applovin.userConsent = c.consentBeforeAnswer;
    // Stays empty if the check never starts. A plain bool starting as false would match the
    // expected value without the callback having run.
    std::optional<bool> consentWhenStarting;
    rig.services.client.onCheckStarted = [&] {
      consentWhenStarting = rig.services.applovin.userConsent;
    };
    rig.boot();
    ASSERT_TRUE(rig.popup->activeSelf());

    (rig.loading->*c.press)();
    EXPECT_EQ(rig.services.store.getString("npa"), c.stored);
    EXPECT_FALSE(rig.popup->activeSelf());
    // No frame is run between the press and these checks, so the answer has to take full effect
    // within the call itself.
    EXPECT_EQ(plat::Time::timeScale(), 1.0);
    EXPECT_TRUE(rig.services.adManagerStarted());
    EXPECT_EQ(rig.services.client.checksStarted, 1);
    EXPECT_EQ(consentWhenStarting, c.consentWhenServicesStart);
    EXPECT_EQ(rig.services.applovin.userConsent, c.consentWhenServicesStart);
    EXPECT_TRUE(rig.panel->activeSelf());
  }
}

TEST(LoadingTest, StoredAnswerSkipsThePopupAndStartsAdsThenAnalyticsBeforeThePanel) {
  // "yes" is not a value either button stores. It shows that the presence of an answer is what
  // skips the popup, and that the text is left as it was.
  for (const char* stored : {"0", "1", "yes"}) {
    SCOPED_TRACE(stored);
    BootRig rig;
    rig.services.store.setString("npa", stored);
    // Both flags start at the opposite of what is expected, so the test fails if the callback
    // never runs.
    bool adsStartedFirst = false;
    bool panelShownEarly = true;
    rig.services.client.onCheckStarted = [&] {
      adsStartedFirst = rig.services.adManagerStarted();
      panelShownEarly = rig.panel->activeSelf();
    };
    rig.boot();

    EXPECT_FALSE(rig.popup->activeSelf());
    EXPECT_EQ(plat::Time::timeScale(), 1.0);
    EXPECT_EQ(rig.services.client.checksStarted, 1);
    EXPECT_TRUE(adsStartedFirst);
    EXPECT_FALSE(panelShownEarly);
    EXPECT_TRUE(rig.panel->activeSelf());
    EXPECT_EQ(rig.services.store.getString("npa"), stored);
  }
}

TEST(LoadingTest, MenuIsRequestedAfterTheDelayInScaledTimeCountedFromTheAnswer) {
  BootRig rig;
  rig.boot();
  // Three seconds go by before the answer and must not count towards the delay.
  EXPECT_EQ(rig.secondsUntilMenu(3.0), std::nullopt);
  rig.loading->loadingDelay = 2.0f;
  rig.loading->OnUserClickAccept();
  // Set after the answer, because answering puts the time scale back to 1. At half speed the delay
  // of 2 takes 2 / 0.5 = 4 real seconds.
  rig.runtime.setTimeScale(0.5);  // four real seconds make the two scaled ones

  const std::optional<double> waited = rig.secondsUntilMenu(10.0);
  ASSERT_TRUE(waited);
  // The load itself takes a few frames after the request.
  const double loadSeconds = (rig.runtime.config().sceneLoadFrames + 2) * frameSeconds;
  // One frame of slack below for where the frames fall, and the load's own frames above. With 3
  // load frames, the upper bound would be 4 + 5/60 seconds.
  EXPECT_GE(*waited, 4.0 - frameSeconds);
  EXPECT_LE(*waited, 4.0 + loadSeconds);
}

}  // namespace
