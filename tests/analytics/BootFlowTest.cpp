#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/VelnorSDK.h"
#include "platform/ads/networks.h"
#include "platform/ads/scripted_admob.h"
#include "platform/ads/scripted_applovin.h"
#include "platform/analytics/event_journal.h"
#include "platform/analytics/recording_client.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "scenes/boot_scene.h"
#include "scenes/menu_placeholder_scene.h"
#include "shell/TaskHandler.h"

namespace {

constexpr double frameSeconds = 1.0 / 60;

// The real boot scene and menu placeholder, with scripted services.
class BootFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Log::setEchoLevel(plat::LogLevel::error);
    plat::Prefs::use(&store_);
    plat::analytics::Analytics::use(&client_);
    plat::ads::Networks::use(&admob_, &applovin_);
    plat::App::setLinkOpener([this](const std::string& url) {
      openedLinks_.push_back(url);
      return true;
    });
    TaskHandler::tasks.clear();
    runtime_.registerScene(0, "boot", buildBootScene);
    runtime_.registerScene(1, "menu", buildMenuPlaceholderScene);
  }
  void TearDown() override {
    plat::App::setLinkOpener(nullptr);
    plat::ads::Networks::use(nullptr, nullptr);
    plat::analytics::Analytics::use(nullptr);
    plat::Prefs::use(nullptr);
    TaskHandler::tasks.clear();
  }

  void runFor(double seconds) {
    const double until = runtime_.time().realTime + seconds;
    while (runtime_.time().realTime < until) runtime_.frame(frameSeconds);
  }

  int taskHandlerCount() const {
    int handlers = 0;
    for (plat::GameObject* object : runtime_.allObjects())
      handlers += static_cast<int>(object->getBehaviours<TaskHandler>().size());
    return handlers;
  }

  plat::Button& button(const char* name) {
    plat::GameObject* object = runtime_.find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->getBehaviour<plat::Button>();
  }

  plat::Runtime runtime_;
  plat::MemoryStore store_;
  plat::analytics::RecordingClient client_;
  plat::ads::ScriptedAdmob admob_;
  plat::ads::ScriptedApplovin applovin_;
  std::vector<std::string> openedLinks_;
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
  ASSERT_EQ(openedLinks_.size(), 1u);
  EXPECT_TRUE(plat::App::isSafeLink(openedLinks_[0])) << openedLinks_[0];
  decline.click();
  EXPECT_EQ(store_.getString("npa"), "1");
  EXPECT_FALSE(applovin_.userConsent);
  EXPECT_NE(runtime_.find("LoadingPanel"), nullptr);

  runFor(2.5);
  EXPECT_EQ(runtime_.activeScene(), 1);
  EXPECT_NE(runtime_.find("menuPlaceholderText"), nullptr);
}

TEST_F(BootFlowTest, IdentifierEventsArriveInTheMenuFromTheSchedulerThatOutlivedTheBootScene) {
  store_.setString("npa", "0");
  runtime_.openScene(0);
  runtime_.frame(frameSeconds);
  runtime_.frame(frameSeconds);  // the dependency check answers
  VelnorSDK::Instance().commonIds.bannerAdmobID = "ca-app-pub-1234567890123456/1234567890";
  const std::size_t mark = plat::analytics::EventJournal::count();

  runFor(9.5);
  EXPECT_EQ(runtime_.activeScene(), 1);
  EXPECT_TRUE(plat::analytics::EventJournal::namesSince(mark).empty());
  runFor(8.0);
  const std::vector<std::string> names = plat::analytics::EventJournal::namesSince(mark);
  ASSERT_EQ(names.size(), 8u);
  EXPECT_EQ(names.front(), "admob_banner_45678900");
  EXPECT_EQ(names.back().rfind("applovin_mrec_", 0), 0u) << names.back();

  EXPECT_EQ(taskHandlerCount(), 1);
}

TEST_F(BootFlowTest, ReopeningTheBootSceneKeepsASingleScheduler) {
  store_.setString("npa", "0");
  runtime_.openScene(0);
  runtime_.frame(frameSeconds);
  runtime_.openScene(0);
  runtime_.frame(frameSeconds);
  EXPECT_EQ(taskHandlerCount(), 1);
}

}  // namespace
