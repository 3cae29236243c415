/*
 * Steps a real Runtime in fixed frames and checks a timeline player's clock, the pose it gives its
 * target and the notices it sends. The fixture creates an actor, which the track moves, and a
 * director, which carries the player and a recorder. addPlayer() configures the player and
 * subscribes the recorder; a test then controls the player, advances frames and compares the
 * clock, the actor and the recorded notices.
 */
#include "platform/timeline/timeline_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/runtime.h"

namespace plat {
namespace {

// Ten frames cover the one-second track, so each playing frame moves the actor by 1 in x. Repeated
// sums of 0.1 are not exact, hence the tolerances on times.
constexpr double kFrame = 0.1;

// Records the player's notifications in order.
class Recorder : public Behaviour {
 public:
  std::vector<std::string> calls;
  void onPlayed() { calls.push_back("played"); }
  void onPaused() { calls.push_back("paused"); }
  void onStopped() { calls.push_back("stopped"); }
  void listenTo(TimelinePlayer& player) {
    player.played.add(*this, &Recorder::onPlayed);
    player.paused.add(*this, &Recorder::onPaused);
    player.stopped.add(*this, &Recorder::onStopped);
  }
};

class TimelineTest : public ::testing::Test {
 protected:
  TimelineTest() {
    actor = runtime.createObject("actor");
    director = runtime.createObject("director");
    recorder = &director->addBehaviour<Recorder>();
  }

  // A one-second track from the origin to (10, 0, 0), turning 90 degrees about y.
  TimelinePlayer& addPlayer(TimelineWrap wrap, bool playOnAwake = false) {
    // Held until return, so the player wakes with its flags, track and listeners already set. The
    // play-on-awake test needs this: it expects the very first "played" to reach the recorder.
    Runtime::BuildScope scope(runtime);
    auto& player = director->addBehaviour<TimelinePlayer>();
    player.playOnAwake = playOnAwake;
    player.wrapMode = wrap;
    TransformTrack track;
    track.target = actor;
    track.positionKeys = {{0.0, Vec3{0.0f}}, {1.0, Vec3{10.0f, 0.0f, 0.0f}}};
    track.rotationKeys = {{0.0, identityRotation()}, {1.0, eulerDegrees(0.0f, 90.0f, 0.0f)}};
    player.tracks.push_back(track);
    recorder->listenTo(player);
    return player;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime.frame(kFrame);
  }

  Runtime runtime;
  Ref<GameObject> actor;
  Ref<GameObject> director;
  Recorder* recorder = nullptr;
};

TEST_F(TimelineTest, InterpolatesPositionLinearlyAndRotationBySlerp) {
  auto& player = addPlayer(TimelineWrap::hold);
  // Setting the time poses the target at once, with no frame in between: a quarter of the track
  // gives x = 2.5 and a turn of 22.5 degrees.
  player.setTime(0.25);
  EXPECT_NEAR(actor->transform().position().x, 2.5f, 1e-4f);
  const Quat expected = glm::slerp(identityRotation(), eulerDegrees(0.0f, 90.0f, 0.0f), 0.25f);
  // The dot product of two unit quaternions is 1 when they describe the same rotation.
  EXPECT_NEAR(glm::dot(actor->transform().rotation(), expected), 1.0f, 1e-5f);
}

TEST_F(TimelineTest, PlayingAdvancesInScaledTimeAndFreezesAtTimeScaleZero) {
  auto& player = addPlayer(TimelineWrap::hold);
  player.play();
  frames(3);
  EXPECT_NEAR(player.time(), 0.3, 1e-9);
  EXPECT_NEAR(actor->transform().position().x, 3.0f, 1e-4f);
  runtime.setTimeScale(0.0);
  // Three more frames at scale zero add nothing, so the clock stays at the 0.3 reached before.
  frames(3);
  EXPECT_NEAR(player.time(), 0.3, 1e-9);
}

// Starts a player from the frame's input step, as a button handler would.
struct PlayFromInput : FrameSystem {
  TimelinePlayer* player = nullptr;
  void pollInput() override {
    if (player) player->play();
    // Cleared after use so that later frames do not call play() again.
    player = nullptr;
  }
};

TEST_F(TimelineTest, PlayStartedDuringAFrameCountsFromTheNextFrame) {
  PlayFromInput input;
  runtime.addSystem(input);
  input.player = &addPlayer(TimelineWrap::hold);
  // play() runs inside this frame, whose 0.1 s must not be counted. The two frames that follow
  // bring the clock to 0.2.
  frames(1);
  EXPECT_EQ(director->getBehaviour<TimelinePlayer>()->time(), 0.0);
  frames(2);
  EXPECT_NEAR(director->getBehaviour<TimelinePlayer>()->time(), 0.2, 1e-9);
  // The runtime is a fixture member and outlives the local input, so the system is taken out
  // before it goes out of scope.
  runtime.removeSystem(input);
}

TEST_F(TimelineTest, PlayStartsFromAClockMovedWhileStopped) {
  auto& player = addPlayer(TimelineWrap::hold);
  player.setTime(5.0);  // clamped to the duration
  EXPECT_EQ(player.time(), 1.0);
  player.setTime(0.5);
  player.play();
  // play() keeps the 0.5 set while stopped, so one frame reaches 0.6 and x = 6.
  frames(1);
  EXPECT_NEAR(actor->transform().position().x, 6.0f, 1e-4f);
}

TEST_F(TimelineTest, PauseResumeAndStopNotifyInOrder) {
  auto& player = addPlayer(TimelineWrap::hold);
  player.play();
  frames(2);
  player.pause();
  frames(3);
  EXPECT_EQ(player.state(), TimelineState::paused);
  EXPECT_NEAR(player.time(), 0.2, 1e-9);
  player.pause();  // no second notice
  player.play();   // resumes where it was
  EXPECT_NEAR(player.time(), 0.2, 1e-9);
  player.stop();
  // Stopping a stopped player sends nothing, which is why the expected list ends with a single
  // "stopped".
  player.stop();
  EXPECT_EQ(player.time(), 0.0);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"played", "paused", "played", "stopped"}));
}

TEST_F(TimelineTest, WrapModesAtTheEnd) {
  struct Case {
    TimelineWrap wrap;
    TimelineState stateAfter;
    double timeAfter;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {TimelineWrap::none, TimelineState::stopped, 0.0, {"played", "stopped"}},
      {TimelineWrap::hold, TimelineState::playing, 1.0, {"played"}},
      {TimelineWrap::loop, TimelineState::playing, 0.5, {"played"}},
  };
  for (const auto& c : cases) {
    // Also discards any notice sent when the previous case's player was disabled.
    recorder->calls.clear();
    auto& player = addPlayer(c.wrap);
    player.play();
    // 1.5 s on a one-second track: none stops and rewinds to 0, hold stays at 1.0 and still counts
    // as playing, and loop wraps round to 0.5.
    frames(15);
    EXPECT_EQ(player.state(), c.stateAfter);
    EXPECT_NEAR(player.time(), c.timeAfter, 1e-6);
    EXPECT_EQ(recorder->calls, c.calls);
    // The players of all cases share one director, actor and recorder, so a finished case must not
    // go on moving the actor or reporting.
    player.setEnabled(false);
  }
}

TEST_F(TimelineTest, EndedTimelineLeavesItsTargetsAtTheLastKey) {
  addPlayer(TimelineWrap::none).play();
  // The clock rewinds to 0 when the timeline ends, but the actor must not be posed again at that
  // time: x stays at 10.
  frames(20);
  EXPECT_NEAR(actor->transform().position().x, 10.0f, 1e-4f);
}

TEST_F(TimelineTest, PlayOnAwakeStartsOnEachEnableAndDisablingStops) {
  auto& player = addPlayer(TimelineWrap::hold, true);
  EXPECT_TRUE(player.isPlaying());
  frames(3);
  director->setActive(false);
  EXPECT_EQ(player.state(), TimelineState::stopped);
  // Enabling again starts from zero rather than resuming at the 0.3 reached before.
  director->setActive(true);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.time(), 0.0);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"played", "stopped", "played"}));
}

TEST_F(TimelineTest, DestroyedTargetIsSkipped) {
  auto& player = addPlayer(TimelineWrap::hold);
  // The track still refers to the actor, so the player has to pass over the dead target while its
  // clock runs on to 0.2.
  runtime.destroy(*actor);
  player.play();
  frames(2);
  EXPECT_NEAR(player.time(), 0.2, 1e-9);
}

}  // namespace
}  // namespace plat
