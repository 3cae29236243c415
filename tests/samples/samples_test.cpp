// Each sample run headless for as long as its story takes, checking that what
// it says it shows happened: the lines it logs, in order, and the state
// behind them.
#include "samples/samples.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/store/memory_store.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSampleScene = 1;

// Opens one sample as a scene on a headless runtime and hands back what it logged. Each test gets
// a fresh store and runtime, but the log and the listener's volume are shared by the whole
// process, so whatever a test changes there has to be put back.
class SampleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Log::setEcho(false);
    // Provided before a scene opens, so that a sample reading its stored values while being built
    // finds them.
    runtime.services().provide<plat::ProgressStore>(store);
  }
  void TearDown() override { plat::Log::setEcho(true); }

  // The sample's own lines, without its name, from opening it to `seconds` later.
  std::vector<std::string> run(std::string_view name, double seconds = -1.0) {
    // A negative length stands for the sample's own running time plus half a second, which lets
    // its last lines arrive. An unknown name fails the test and gives no lines instead of
    // dereferencing null.
    const samples::Sample* sample = samples::named(name);
    if (!sample) {
      ADD_FAILURE() << "no sample " << name;
      return {};
    }
    // Taken before the scene opens, because a sample may log while it is being built.
    const std::size_t from = plat::Log::count();
    runtime.registerScene(kSampleScene, std::string(name), sample->build);
    runtime.openScene(kSampleScene);
    frames(seconds < 0.0 ? sample->seconds + 0.5 : seconds);
    return linesOf(name, from);
  }
  void frames(double seconds) {
    // Takes seconds, not a number of frames: 0.1 gives about six steps of 1/60 s.
    for (double t = 0.0; t < seconds; t += kFrameSeconds) runtime.frame(kFrameSeconds);
  }
  static std::vector<std::string> linesOf(std::string_view name, std::size_t from) {
    // The colon and space belong to the prefix, so a sample whose name merely begins with this one
    // is not picked up, and the lines come back without it.
    const std::string prefix = std::string(name) + ": ";
    std::vector<std::string> lines;
    for (const plat::LogLine& line : plat::Log::linesSince(from))
      if (line.text.starts_with(prefix)) lines.push_back(line.text.substr(prefix.size()));
    return lines;
  }

  // Order matters here: members are destroyed in reverse, so the store outlives the runtime that
  // was handed it, and the UI and physics, which are built on the runtime, go before it.
  plat::MemoryStore store;
  plat::Runtime runtime;
  plat::UiSystem ui{runtime};
  plat::PhysicsWorld physics{runtime};
};

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

// Every line the sample wrote, each matched whole by its pattern, in order.
void expectLines(const std::vector<std::string>& lines, const std::vector<std::string>& patterns) {
  // Fatal, because the loop below indexes both lists by the same number and would run past the end
  // of a shorter pattern list.
  ASSERT_EQ(lines.size(), patterns.size()) << joined(lines);
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(patterns[i])))
        << "line " << i << ": " << lines[i] << "\nexpected: " << patterns[i] << joined(lines);
}

// The lines are regular expressions, each matched against a whole logged line, so brackets and
// dots meant literally have to be escaped.
struct Story {
  const char* sample;
  std::vector<std::string> lines;
};

// Takes its parameter through WithParamInterface because SampleRun is already a gtest Test;
// TestWithParam would bring in a second Test base.
class SampleStory : public SampleRun, public ::testing::WithParamInterface<Story> {};

TEST_P(SampleStory, LogsItsStepsInOrder) {
  expectLines(run(GetParam().sample), GetParam().lines);
}

// Matches a frame number in brackets, such as "(frame 12)". Being a plain pointer, it can't be
// added to a literal, hence the std::string around the text before it.
const char* kFrame = R"(\(frame \d+\))";

// Numbers that shift by a few frames are matched loosely: 6\d updates accepts 60 to 69. The two
// Ground and Crate patterns accept either object's line first. In the ad story the network fires
// reward and close before the game hears either, so the pair checks that events are delivered
// later and in order.
INSTANTIATE_TEST_SUITE_P(
    Samples, SampleStory,
    ::testing::Values(
        Story{"lifecycle",
              {"awake", "onEnable", "start", "first update", "director: switching Tracked off",
               R"(onDisable after 6\d updates)", "director: switching Tracked on", "onEnable",
               "director: destroying Tracked", R"(onDisable after 1[23]\d updates)", "onDestroy",
               "Tracked reads as gone"}},
        Story{"sequence",
              {R"(1: started \(scaled 0\.0\d s, frame 1\))",
               R"(a delayed call, 0\.5 s after start \(scaled 0\.5\d s, frame \d+\))",
               R"(2: after 1 scaled second \(scaled 1\.0\d s, frame 6\d\))",
               // The scaled clock stood still through the real second.
               R"(3: after 1 real second at time scale 0 \(scaled 1\.0\d s, frame 12\d\))",
               R"(4: the next frame \(scaled 1\.0\d s, frame 12\d\))",
               R"(5: the end of that frame \(scaled 1\.0\d s, frame 12\d\))",
               R"(6: inside a nested sequence, 0\.5 s later \(scaled 1\.5\d s, frame 15\d\))",
               R"(7: back from the nested sequence \(scaled 1\.5\d s, frame 15\d\))"}},
        Story{"triggers",
              {"Volume entered Crate", "Crate entered Volume", "Volume left Crate",
               "Crate left Volume", "(Ground touched Crate|Crate touched Ground)",
               "(Ground touched Crate|Crate touched Ground)"}},
        Story{"ui-panel",
              {"demo presses down", "demo presses down", "demo presses enter", "chose Hard",
               "demo presses up", "demo presses enter", "chose Normal", "demo presses escape",
               "your turn: arrows, Enter and Escape", "panel closed"}},
        Story{"particles",
              {R"(fire playing: fire [1-9]\d*, sparkles 0 in flight)",
               R"(burst: fire [1-9]\d*, sparkles 40 in flight)",
               R"(fire stopped: fire [1-9]\d*, sparkles \d+ in flight)",
               "all gone: fire 0, sparkles 0 in flight"}},
        Story{
            "audio",
            {R"(engine started: engine playing at 0\.80, coin stopped, listener 1\.00)",
             R"(listener halved: engine playing at 0\.40, coin stopped, listener 0\.50)",
             R"(engine stopped, coin played: engine stopped at 0\.40, coin playing, listener 0\.50)",
             R"(coin ended by itself: engine stopped at 0\.40, coin stopped, listener 0\.50)"}},
        Story{"store",
              {"before: no count yet, it reads as 0",
               R"(read back: runs 1, greeting "hello from run 1")"}},
        Story{"ad",
              {"network fires initialisation complete",
               std::string("game hears initialised ") + kFrame, "game asks for a rewarded ad",
               "network fires onAdLoaded", std::string("game hears loaded ") + kFrame,
               "network fires onAdOpening", std::string("game hears opening ") + kFrame,
               "network fires onUserEarnedReward", "network fires onAdClosed",
               std::string("game hears reward: 50 coins ") + kFrame,
               std::string("game hears closed ") + kFrame}}),
    [](const ::testing::TestParamInfo<Story>& param) {
      // gtest allows only letters, digits and underscores in a parameter's name, so "ui-panel"
      // becomes "uipanel".
      std::string name = param.param.sample;
      std::erase(name, '-');
      return name;
    });

TEST_F(SampleRun, LifecycleLeavesTheTrackedObjectGone) {
  run("lifecycle");
  EXPECT_EQ(runtime.find("Tracked"), nullptr);
}

TEST_F(SampleRun, TheCrateComesToRestOnTheGround) {
  run("triggers");
  const plat::GameObject* crate = runtime.find("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_NEAR(crate->transform().position().y, 0.4f, 0.05f);
}

TEST_F(SampleRun, UiPanelOpensAgainOnEnterOnceTheDemoHasClosedIt) {
  run("ui-panel");
  // The demo must have closed its panel already, or the panel found at the end could be the first
  // one.
  ASSERT_FALSE(runtime.find("Panel"));
  // A fresh mark leaves out the demo's own lines, so the list compared below holds only what Enter
  // caused.
  const std::size_t from = plat::Log::count();
  ui.keyPress(plat::Key::enter);
  ui.keyRelease(plat::Key::enter);
  frames(0.1);
  EXPECT_EQ(linesOf("ui-panel", from), std::vector<std::string>{"panel opened"});
  EXPECT_TRUE(runtime.find("Panel"));
}

TEST_F(SampleRun, StoreRaisesTheStoredCountAndReadsBothValuesBack) {
  // With 41 stored the sample takes its other opening line, then counts this run as 42 and uses
  // that number in the greeting too.
  store.setInt("sample.store.runs", 41);
  expectLines(run("store"),
              {"before: a count is stored", R"(read back: runs 42, greeting "hello from run 42")"});
  EXPECT_EQ(store.getInt("sample.store.runs"), 42);
  EXPECT_EQ(store.getString("sample.store.greeting"), "hello from run 42");
}

TEST_F(SampleRun, VehicleGathersSpeedAlongTheGroundAndStaysUpright) {
  const std::vector<std::string> lines = run("vehicle");
  ASSERT_GE(lines.size(), 6u) << joined(lines);
  // Group 1 is the speed and group 2 the distance. "upright" is part of the pattern, so a reading
  // that says otherwise fails the match.
  const std::regex reading(R"((\d+) km/h, ([\d.]+) m along, upright)");
  // Start below zero so that a first reading of 0 m still counts as growth.
  float lastKmh = -1.0f, lastAlongM = -1.0f;
  for (const std::string& line : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, reading)) << line;
    // Distance must grow from each reading to the next; speed may dip on the way, as only the last
    // one is held to more than 40 km/h.
    EXPECT_GT(std::stof(m[2]), lastAlongM) << line;
    lastKmh = std::stof(m[1]);
    lastAlongM = std::stof(m[2]);
  }
  EXPECT_GT(lastKmh, 40.0f);
}

TEST_F(SampleRun, AudioGivesTheListenerItsVolumeBackWhenItsSceneGoes) {
  // 0.9 is neither full volume nor the half that the sample sets, so the check tells a restored
  // volume from one simply reset to 1.
  plat::AudioListener::setVolume(0.9f);
  run("audio");
  runtime.destroyAllObjects();
  EXPECT_FLOAT_EQ(plat::AudioListener::volume(), 0.9f);
  // The listener's volume is static and would otherwise carry over into later tests.
  plat::AudioListener::setVolume(1.0f);
}

TEST(SampleList, EveryNameIsFoundAndAnUnknownOneIsNot) {
  // Compares addresses, so the lookup must give the list's own entry, and two samples sharing a
  // name would fail.
  for (const samples::Sample& sample : samples::all())
    EXPECT_EQ(samples::named(sample.name), &sample);
  EXPECT_EQ(samples::named("nosuch"), nullptr);
}

}  // namespace
