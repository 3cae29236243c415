/*
 * Checks when timed tasks run, using a handler placed in a scene and frames of a quarter second.
 * Tasks go into a static list that the handler examines on each frame against the scaled game
 * clock. Each test adds tasks whose callbacks note their name and the time, steps the clock, then
 * compares the notes and what is left in the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "shell/TaskHandler.h"

namespace {

// Which task ran, at which game clock.
using TaskRun = std::pair<std::string, double>;

class TaskHandlerTest : public ::testing::Test {
 protected:
  TaskHandlerTest() {
    plat::Log::setEchoLevel(plat::LogLevel::warning);
    runtime.registerScene(0, "withHandler", [](plat::Runtime& r) {
      r.createObject("TaskHandler")->addBehaviour<TaskHandler>();
    });
    runtime.openScene(0);
  }

  // Frame lengths that are exact in binary keep the clock free of rounding.
  void runUntil(double clock, double frameSeconds = 0.25) {
    while (plat::Time::time() < clock) runtime.frame(frameSeconds);
  }
  // The callback writes to this fixture, so it must not run after the fixture is gone.
  std::function<void()> record(std::string name) {
    return [this, name] { runs.emplace_back(name, plat::Time::time()); };
  }

  plat::Runtime runtime;
  std::vector<TaskRun> runs;
};

TEST_F(TaskHandlerTest, OneShotRunsOnceInFirstFrameAtOrAfterItsDelayThenLeaves) {
  runUntil(3.0);
  // Added at 3.0 with a delay of 10, so it is due at 13.0; 12.75 is the last frame before that.
  TaskHandler::AddTask(10.0f, false, record("once"));
  runUntil(12.75);
  EXPECT_TRUE(runs.empty());

  runUntil(20.0);
  EXPECT_EQ(runs, (std::vector<TaskRun>{{"once", 13.0}}));
  EXPECT_TRUE(TaskHandler::tasks().empty());
}

TEST_F(TaskHandlerTest, RepeatingTaskCountsItsDelayFromTheFrameItLastRan) {
  TaskHandler::AddTask(0.625f, true, record("tick"));
  runUntil(2.25);
  // Due at 0.625, it runs on the frame at 0.75. The next is due at 0.75 + 0.625 = 1.375 and runs
  // at 1.5, then 2.125 gives 2.25. Counting from the due time instead would put the second run at
  // 1.25.
  const std::vector<TaskRun> expected{{"tick", 0.75}, {"tick", 1.5}, {"tick", 2.25}};
  EXPECT_EQ(runs, expected);
  ASSERT_EQ(TaskHandler::tasks().size(), 1u);
  EXPECT_FALSE(TaskHandler::tasks()[0].IsExecuted);
}

TEST_F(TaskHandlerTest, TimeScaleZeroFreezesTasks) {
  TaskHandler::AddTask(0.5f, false, record("paused"));
  runtime.setTimeScale(0.0);
  for (int i = 0; i < 120; ++i) runtime.frame(0.25);
  EXPECT_TRUE(runs.empty());

  runtime.setTimeScale(1.0);
  // The frozen frames added nothing, so two frames of 0.25 are needed to make up the 0.5.
  runtime.frame(0.25);
  runtime.frame(0.25);
  EXPECT_EQ(runs.size(), 1u);
}

TEST_F(TaskHandlerTest, TasksDueInTheSameFrameRunInListOrder) {
  TaskHandler::AddTask(0.25f, false, record("first"));
  // Its delay is shorter than that of "first", yet it runs second: the place in the list decides,
  // not the due time.
  TaskHandler::AddTask(0.0f, false, record("second"));
  TaskHandler::AddTask(0.25f, false, record("third"));
  runtime.frame(0.25);
  const std::vector<TaskRun> expected{{"first", 0.25}, {"second", 0.25}, {"third", 0.25}};
  EXPECT_EQ(runs, expected);
  EXPECT_TRUE(TaskHandler::tasks().empty());
}

TEST_F(TaskHandlerTest, TaskAddedDuringPassIsExaminedInTheSamePass) {
  // The callback adds to the list while the handler is going through it, so the pass has to cope
  // with a list that grows under it.
  TaskHandler::AddTask(0.0f, false, [this] {
    record("outer")();
    TaskHandler::AddTask(0.0f, false, record("added now"));
    TaskHandler::AddTask(5.0f, false, record("added later"));
  });
  runtime.frame(0.25);
  EXPECT_EQ(runs, (std::vector<TaskRun>{{"outer", 0.25}, {"added now", 0.25}}));
  EXPECT_EQ(TaskHandler::tasks().size(), 1u);
}

TEST_F(TaskHandlerTest, SharedTaskDescriptionIsReadAtEachPass) {
  auto task = std::make_shared<TimerTask>(TimerTask{100.0f, false, record("edited")});
  TaskHandler::AddTask(task);
  runtime.frame(0.25);
  // The handler and the test share one task object, so cutting the delay from 100 to 0 makes it
  // due on the next frame.
  task->Delay = 0.0f;
  runtime.frame(0.25);
  EXPECT_EQ(runs.size(), 1u);
}

TEST_F(TaskHandlerTest, PendingTasksWaitWithoutHandlerAndKeepTheirElapsedTime) {
  runtime.registerScene(1, "noHandler", [](plat::Runtime&) {});
  runtime.loadScene(1);
  TaskHandler::AddTask(1.0f, false, record("late"));
  runUntil(3.0);
  EXPECT_TRUE(runs.empty());

  runtime.loadScene(0);
  // One frame is enough because the waiting time was kept. Had it started afresh with the new
  // handler, 0.25 would fall short of the delay of 1.
  runtime.frame(0.25);
  EXPECT_EQ(runs.size(), 1u);
}

}  // namespace
