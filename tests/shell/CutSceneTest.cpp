/*
 * Checks that CutScene passes on what the timeline player on its own object does, as start, pause
 * and ended events. The fixture opens a scene whose one-second timeline plays by itself, and
 * HeardEvents writes one word for each event, so the tests compare both content and order. The
 * relay takes effect only with the first frame, so the tests run a frame before they drive the
 * player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/timeline/timeline_player.h"
#include "shell/CutScene.h"
#include "tests/shell/heard_events.h"

namespace {

class CutSceneTest : public ::testing::Test {
 protected:
  CutSceneTest() {
    plat::Log::setEchoLevel(plat::LogLevel::warning);
    // Runs inside openScene at the end of the constructor, and fills the references that the tests
    // use.
    runtime.registerScene(0, "cutScene", [this](plat::Runtime& r) {
      // The relay comes first, so the player starts playing after the relay's creation step.
      auto object = r.createObject("cutScene");
      cutScene = &object->addBehaviour<CutScene>();
      player = &object->addBehaviour<plat::TimelinePlayer>();
      player->durationSeconds = 1.0;
      player->playOnAwake = true;
      heard.wire(cutScene->events.onCutSceneStart, "start");
      heard.wire(cutScene->events.onCutScenePause, "pause");
      heard.wire(cutScene->events.onCutSceneEnded, "ended");
    });
    runtime.openScene(0);
  }

  // Declared before the runtime: its teardown stops the timeline, which is relayed.
  HeardEvents heard;
  plat::Runtime runtime;
  plat::Ref<plat::TimelinePlayer> player;
  plat::Ref<CutScene> cutScene;
};

TEST_F(CutSceneTest, FindsThePlayerOnItsObject) {
  EXPECT_EQ(cutScene->director.get(), player.get());
}

TEST_F(CutSceneTest, PlayBeforeFirstRunIsNotRelayedLaterNotificationsAre) {
  ASSERT_TRUE(player->isPlaying());
  runtime.frame(0.25);
  EXPECT_TRUE(heard.words.empty());

  // Resuming is relayed as a start, the same as a fresh play, so a listener cannot tell the two
  // apart.
  player->pause();
  player->resume();
  player->stop();
  player->play();
  const std::vector<std::string> expected{"pause", "start", "ended", "start"};
  EXPECT_EQ(heard.words, expected);
}

TEST_F(CutSceneTest, TimelineReachingItsEndRaisesEnded) {
  // Eight frames of 0.25 make two seconds, twice the length of the timeline, so a second "ended"
  // would show.
  for (int i = 0; i < 8; ++i) runtime.frame(0.25);
  EXPECT_EQ(heard.words, std::vector<std::string>{"ended"});
}

TEST_F(CutSceneTest, ListenersAddedThroughEventsAreCalled) {
  runtime.frame(0.25);
  int starts = 0;
  cutScene->Events().onCutSceneStart.add([&starts] { ++starts; });
  // The timeline is already playing, so it is stopped first; the play that follows then raises one
  // start.
  player->stop();
  player->play();
  EXPECT_EQ(starts, 1);
}

}  // namespace
