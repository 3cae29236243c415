/*
 * Tests the analytics manager against a client that records what it is sent. InstantiateFirebase()
 * asks for a dependency check, whose answer takes effect when a frame runs. A good answer turns
 * collection on and schedules eight events that name the ad identifiers, run later by the
 * TaskHandler the fixture adds. Events logged directly go to the client whatever the check says.
 * Tests that need to control the answer clear the automatic status and finish the check
 * themselves.
 */
#include "analytics/FirebaseManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ads/VelnorSDK.h"
#include "platform/core/runtime.h"
#include "tests/analytics/scripted_services.h"

namespace {

using plat::analytics::DependencyStatus;
constexpr double frameSeconds = 1.0 / 60;

class FirebaseManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services_.handTo(runtime_);
    // The identifier events are scheduled tasks, and without a handler in the runtime nothing
    // would run them.
    runtime_.createObject("TaskHandler")->addBehaviour<TaskHandler>();
  }

  // Start-up as most games see it: the check is requested and one frame lets its automatic answer
  // reach the manager.
  FirebaseManager& startManager() {
    FirebaseManager& manager = FirebaseManager::Instance();
    manager.InstantiateFirebase();
    runtime_.frame(frameSeconds);
    return manager;
  }

  // Filters by level, so a test can claim that exactly one error or warning was written while
  // other lines are ignored.
  std::vector<std::string> logTexts(std::size_t from, plat::LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& line : plat::Log::linesSince(from))
      if (line.level == level) texts.push_back(line.text);
    return texts;
  }

  // Measures scaled game time, the clock the scheduler counts delays in.
  void runFor(double seconds) {
    const double until = runtime_.time().time + seconds;
    while (runtime_.time().time < until) runtime_.frame(frameSeconds);
  }

  ScriptedServices services_;
  // Refers into services_, so it must be declared after it; both come before the runtime and
  // outlive it.
  plat::analytics::RecordingClient& client_ = services_.client;
  plat::Runtime runtime_;
};

// One row: the three arguments, the event name the client should receive, and the warning expected
// in a development build. The warning swaps the first two parts and leaves out the value.
struct EventCase {
  const char* scene;
  const char* eventLog;
  int value;
  const char* name;
  const char* devWarning;
};

TEST_F(FirebaseManagerTest, EventNameJoinsSceneEventAndValueAndDevBuildsWarnEventThenScene) {
  // The rows cover zero, positive and negative values and empty parts. INT_MIN is the hardest
  // number to print, as its positive counterpart does not fit in an int.
  const EventCase cases[] = {
      {"racemode_", "pauseButton", 0, "racemode_pauseButton0", "pauseButtonracemode_"},
      {"carSelection_", "CarPurchased_", 12, "carSelection_CarPurchased_12",
       "CarPurchased_carSelection_"},
      {"levelselection_", "levelselectbutton_", -3, "levelselection_levelselectbutton_-3",
       "levelselectbutton_levelselection_"},
      {"", "admob_banner_1234567", 0, "admob_banner_12345670", "admob_banner_1234567"},
      {"x_", "", INT_MIN, "x_-2147483648", "x_"},
  };
  // Set before the events, because the warnings belong to development builds; the next test
  // expects none.
  plat::App::setDevelopmentBuild(true);
  FirebaseManager& manager = FirebaseManager::Instance();
  for (const EventCase& c : cases) {
    // Emptied for each row, so the comparison also proves that one call sends one event.
    client_.events.clear();
    const std::size_t mark = plat::Log::count();
    manager.LogFirebaseEvent(c.scene, c.eventLog, c.value);
    EXPECT_EQ(client_.events, std::vector<std::string>{c.name});
    EXPECT_EQ(logTexts(mark, plat::LogLevel::warning), std::vector<std::string>{c.devWarning});
  }
}

TEST_F(FirebaseManagerTest, ReleaseBuildsWriteNoWarningForEvents) {
  FirebaseManager& manager = FirebaseManager::Instance();
  const std::size_t mark = plat::Log::count();
  manager.LogFirebaseEvent("MainMenu_", "PlayButtonClick_", 0);
  EXPECT_EQ(client_.events, std::vector<std::string>{"MainMenu_PlayButtonClick_0"});
  EXPECT_TRUE(plat::Log::linesSince(mark).empty());
}

TEST_F(FirebaseManagerTest, IdentifierWordKeepsTheLastSevenCharactersOrAllOfAShorterOne) {
  EXPECT_EQ(FirebaseManager::StringConcat("admob_", "banner_", "ca-app-pub-0000/1234567"),
            "admob_banner_1234567");
  EXPECT_EQ(FirebaseManager::StringConcat("applovin_", "mrec_", "abc"), "applovin_mrec_abc");
  // An empty identifier leaves just the two prefixes, so the event is still sent under a usable
  // name.
  EXPECT_EQ(FirebaseManager::StringConcat("applovin_", "inter_", ""), "applovin_inter_");
  // Seven characters, not bytes: a cut through "é" or "🚙" would leave broken UTF-8.
  EXPECT_EQ(FirebaseManager::StringConcat("admob_", "inter_", "ca-app/12é34🚙56"),
            "admob_inter_2é34🚙56");
  // Four characters in eight bytes: counting bytes would find more than seven and cut the first
  // letter in half.
  EXPECT_EQ(FirebaseManager::StringConcat("admob_", "inter_", "éééé"), "admob_inter_éééé");
}

TEST_F(FirebaseManagerTest, EventsSentBeforeTheCheckAnswersOrAfterItFailedStillReachTheClient) {
  // With no automatic status the check stays open until finishDependencyCheck(), so the first
  // event is sent while the answer is still unknown.
  client_.automaticStatus.reset();
  FirebaseManager& manager = FirebaseManager::Instance();
  manager.InstantiateFirebase();
  manager.LogFirebaseEvent("levelscene_", "levelfail", 0);
  client_.finishDependencyCheck(DependencyStatus::unavailableMissing);
  // Lets the failed answer arrive before the second event is logged.
  runtime_.frame(frameSeconds);
  manager.LogFirebaseEvent("levelscene_", "levelfinish", 0);
  EXPECT_EQ(client_.events,
            (std::vector<std::string>{"levelscene_levelfail0", "levelscene_levelfinish0"}));
}

TEST_F(FirebaseManagerTest, FailedCheckWritesOneErrorLineAndStartsNothing) {
  client_.automaticStatus = DependencyStatus::unavailableUpdaterequired;
  const std::size_t mark = plat::Log::count();
  FirebaseManager& manager = startManager();
  // Runs past 17 s, when the last identifier event would have fired, so an event scheduled by
  // mistake would show up.
  runFor(20.0);

  EXPECT_EQ(logTexts(mark, plat::LogLevel::error),
            std::vector<std::string>{
                "Could not resolve all Firebase dependencies: unavailableUpdaterequired"});
  EXPECT_EQ(manager.getDependencyStatus(), DependencyStatus::unavailableUpdaterequired);
  EXPECT_FALSE(manager.isFirebaseInitialized());
  EXPECT_FALSE(client_.collectionEnabled);
  EXPECT_FALSE(client_.sessionTimeout);
  EXPECT_TRUE(client_.events.empty());
  // Nothing may be waiting in the scheduler either, as the events are added only after a good
  // answer.
  EXPECT_TRUE(TaskHandler::tasks().empty());
}

TEST_F(FirebaseManagerTest, ManagerReadsAsUnavailableUntilItsCheckAnswers) {
  client_.automaticStatus.reset();
  FirebaseManager& manager = FirebaseManager::Instance();
  manager.InstantiateFirebase();
  runtime_.frame(frameSeconds);
  // Checks only that the state is not "available", as the exact value before the answer does not
  // matter here.
  EXPECT_NE(manager.getDependencyStatus(), DependencyStatus::available);
  client_.finishDependencyCheck(DependencyStatus::available);
  // The answer has been given, but the manager takes it up in a frame.
  runtime_.frame(frameSeconds);
  EXPECT_EQ(manager.getDependencyStatus(), DependencyStatus::available);
  EXPECT_TRUE(manager.isFirebaseInitialized());
  EXPECT_EQ(client_.collectionEnabled, true);
  EXPECT_EQ(client_.sessionTimeout, std::chrono::minutes(30));
}

TEST_F(FirebaseManagerTest, IdentifierEventsFireTenToSeventeenSecondsAfterStartUpWithIdsReadThen) {
  startManager();
  // Read after the frame that delivered the answer, which is the moment the event delays start
  // from.
  const double startedAt = runtime_.time().time;
  DataCountainer& ids = VelnorSDK::Instance().commonIds;
  // The identifiers are set after the events were scheduled, so the expected names can come out
  // only if each event reads its identifier as it fires.
  ids.bannerAdmobID = "ca-app-pub-1111111111111111/1111111111";
  ids.interAdmobID = "ca-app-pub-2222222222222222/2222222222";
  ids.rewardAdmobID = "ca-app-pub-3333333333333333/3333333333";
  // Five characters, fewer than the seven kept, so the whole word appears in the name.
  ids.appOpenAdmobID = "short";
  ids.bannerApplovinID = "banner-4444444";
  ids.interApplovinID = "inter-5555555";
  ids.rewardApplovinID = "reward-6666666";
  ids.mrecApplovinID = "";

  // Each name is network, ad kind, last seven characters and the value 0: "2222222" becomes
  // "22222220", and the empty identifier leaves only the 0.
  const std::vector<std::string> expected = {"admob_banner_11111110",    "admob_inter_22222220",
                                             "admob_reward_33333330",    "admob_appopen_short0",
                                             "applovin_banner_44444440", "applovin_inter_55555550",
                                             "applovin_reward_66666660", "applovin_mrec_0"};
  std::vector<double> firedAfter;
  while (runtime_.time().time - startedAt < 18.0) {
    const std::size_t before = client_.events.size();
    runtime_.frame(frameSeconds);
    // Adds one time per frame that sent something, so two events in the same frame would give a
    // single entry.
    if (client_.events.size() > before) firedAfter.push_back(runtime_.time().time - startedAt);
  }
  EXPECT_EQ(client_.events, expected);
  // Eight times for eight events show that each one fired in a frame of its own.
  ASSERT_EQ(firedAfter.size(), expected.size());
  // Event i is due 10 + i seconds after the start, from 10 s to 17 s. A due task is noticed only
  // when a frame runs, hence the tolerance of one and a half frames, 0.025 s.
  for (std::size_t i = 0; i < firedAfter.size(); ++i)
    EXPECT_NEAR(firedAfter[i], 10.0 + static_cast<double>(i), 1.5 * frameSeconds) << i;
}

TEST_F(FirebaseManagerTest, MessagingHandlersNoteArrivalsWithoutTheToken) {
  FirebaseManager::Instance();
  // The manager subscribes its messaging handlers in its first step, so a frame must pass before
  // messages are raised.
  runtime_.frame(frameSeconds);
  const std::size_t mark = plat::Log::count();
  client_.raiseTokenReceived({"secret-token"});
  client_.raiseMessageReceived({"push-server", "body"});
  // The token's line ends after the colon, and the message's line names the sender but not the
  // body.
  EXPECT_EQ(logTexts(mark, plat::LogLevel::info),
            (std::vector<std::string>{"Received Registration Token: ",
                                      "Received a new message from: push-server"}));
}

// A duplicate that ran its first step would subscribe the handlers a second time.
TEST_F(FirebaseManagerTest, DuplicateManagerRemovesItselfWithoutSecondMessagingHandlers) {
  FirebaseManager& first = FirebaseManager::Instance();
  runtime_.frame(frameSeconds);
  plat::Ref<plat::GameObject> duplicate = runtime_.createObject("sceneManager");
  duplicate->addBehaviour<FirebaseManager>();
  // Gives the duplicate the frame in which it finds the first manager and removes its object.
  runtime_.frame(frameSeconds);
  // A Ref tests false once its object is gone.
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(&FirebaseManager::Instance(), &first);

  const std::size_t mark = plat::Log::count();
  client_.raiseMessageReceived({"push-server", "body"});
  // A second subscription would write this line twice.
  EXPECT_EQ(logTexts(mark, plat::LogLevel::info),
            std::vector<std::string>{"Received a new message from: push-server"});
}

}  // namespace
