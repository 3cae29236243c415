/*
 * Plays the start of the game through the real scene builders, from the consent popup to the main
 * menu. Scripted services stand in for the store, the networks and the link opener, so the tests
 * can read what the flow did to them. Buttons are found by name and clicked, then frames are
 * stepped until the delays have passed. Two of the tests also watch that a single scheduler lives
 * on across scene changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/VelnorSDK.h"
#include "platform/analytics/event_journal.h"
#include "platform/core/runtime.h"
#include "platform/ui/button.h"
#include "scenes/boot_scene.h"
#include "scenes/menu_scene.h"
#include "tests/analytics/scripted_services.h"

namespace {

constexpr double frameSeconds = 1.0 / 60;

// The real boot and menu scenes, with scripted services.
class BootFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Handed over before a scene opens, so the boot flow finds the scripted services from its
    // first frame.
    services_.handTo(runtime_);
    runtime_.registerScene(0, "boot", buildBootScene);
    // Index 1 must match Loading::menuSceneIndex, which the boot flow requests.
    runtime_.registerScene(1, "menu", buildMenuScene);
  }

  void runFor(double seconds) {
    // Ends with the first frame at or past the target, so it can overrun by up to one frame.
    const double until = runtime_.time().realTime + seconds;
    while (runtime_.time().realTime < until) runtime_.frame(frameSeconds);
  }

  int taskHandlerCount() const {
    int handlers = 0;
    // Goes through the objects instead of looking up a name, so a handler under another name, or a
    // second one on the same object, is counted too.
    for (plat::GameObject* object : runtime_.allObjects())
      handlers += static_cast<int>(object->getBehaviours<TaskHandler>().size());
    return handlers;
  }

  plat::Button& button(const char* name) {
    plat::GameObject* object = runtime_.find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->getBehaviour<plat::Button>();
  }

  ScriptedServices services_;
  plat::Runtime runtime_;
};

TEST_F(BootFlowTest, ConsentButtonsAreBoundByNameAndDeclineLeadsIntoTheMenu) {
  runtime_.openScene(0);
  runtime_.frame(frameSeconds);
  ASSERT_NE(runtime_.find("GDPR_Popup"), nullptr);
  EXPECT_TRUE(button("acceptButton").isBoundTo("Loading.OnUserClickAccept"));
  EXPECT_TRUE(button("privacyPolicyButton").isBoundTo("Loading.OnUserClickPrivacyPolicy"));
  plat::Button& decline = button("cancelButton");
  EXPECT_TRUE(decline.isBoundTo("Loading.OnUserClickCancel"));

  button("privacyPolicyButton").click();
  ASSERT_EQ(services_.openedLinks.size(), 1u);
  EXPECT_TRUE(plat::App::isSafeLink(services_.openedLinks[0])) << services_.openedLinks[0];
  // Declining stores "1" under "npa", withholds consent from AppLovin and moves on to the loading
  // panel, all within the click, as no frame runs before the checks.
  decline.click();
  EXPECT_EQ(services_.store.getString("npa"), "1");
  EXPECT_FALSE(services_.applovin.userConsent);
  EXPECT_NE(runtime_.find("LoadingPanel"), nullptr);

  // Longer than the default loading delay of 2 s, which leaves half a second for the menu to open.
  runFor(2.5);
  EXPECT_EQ(runtime_.activeScene(), 1);
  EXPECT_NE(runtime_.find("firstPanel"), nullptr);
}

TEST_F(BootFlowTest, IdentifierEventsArriveInTheMenuFromTheSchedulerThatOutlivedTheBootScene) {
  // With the accepted answer already stored, the flow reaches the menu without a click.
  services_.store.setString("npa", "0");
  runtime_.openScene(0);
  runtime_.frame(frameSeconds);
  runtime_.frame(frameSeconds);  // the dependency check answers
  // Changed after start-up, so the first event shows that the identifier is read when the event
  // fires: the last seven characters "4567890" and the value 0 give "45678900".
  VelnorSDK::Instance().commonIds.bannerAdmobID = "ca-app-pub-1234567890123456/1234567890";
  const std::size_t mark = plat::analytics::EventJournal::count();

  // The first identifier event is due about 10 s after start-up, so the menu is already open but
  // the journal is still empty.
  runFor(9.5);
  EXPECT_EQ(runtime_.activeScene(), 1);
  EXPECT_TRUE(plat::analytics::EventJournal::namesSince(mark).empty());
  // Brings the total to 17.5 s, just past the eighth and last event at about 17 s.
  runFor(8.0);
  const std::vector<std::string> names = plat::analytics::EventJournal::namesSince(mark);
  ASSERT_EQ(names.size(), 8u);
  EXPECT_EQ(names.front(), "admob_banner_45678900");
  EXPECT_EQ(names.back().rfind("applovin_mrec_", 0), 0u) << names.back();

  // The list of tasks is shared, so a second handler would make a second pass over it in each
  // frame.
  EXPECT_EQ(taskHandlerCount(), 1);
}

TEST_F(BootFlowTest, ReopeningTheBootSceneKeepsASingleScheduler) {
  services_.store.setString("npa", "0");
  runtime_.openScene(0);
  runtime_.frame(frameSeconds);
  // Opens the boot scene again while the first scheduler is alive; only one may remain afterwards.
  runtime_.openScene(0);
  runtime_.frame(frameSeconds);
  EXPECT_EQ(taskHandlerCount(), 1);
}

}  // namespace
