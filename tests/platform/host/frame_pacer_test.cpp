// The frame cap's schedule, on made-up clock readings.
#include <gtest/gtest.h>

#include "platform/host/frame_pacer.h"

namespace {

using plat::FramePacer;
using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(FramePacer, DeadlinesStayOnTheScheduleWhateverEachFrameTookOrOverslept) {
  FramePacer pacer(60);
  ASSERT_TRUE(pacer.capped());
  const FramePacer::Clock::time_point start{milliseconds(1000)};
  pacer.start(start);
  auto deadline = start;
  // Frames of varied work that each wake a little after their deadline.
  for (int frame = 1; frame <= 120; ++frame) {
    const auto now = deadline + microseconds(300 + 7000 * (frame % 3));
    deadline = pacer.next(now);
    ASSERT_NEAR(std::chrono::duration<double>(deadline - start).count(), frame / 60.0, 1e-5)
        << "frame " << frame;
  }
}

TEST(FramePacer, AFrameMoreThanAPeriodLateStartsANewScheduleInsteadOfRushing) {
  FramePacer pacer(60);
  const FramePacer::Clock::time_point start{milliseconds(0)};
  pacer.start(start);
  const auto period = pacer.period();
  ASSERT_NEAR(std::chrono::duration<double>(period).count(), 1.0 / 60, 1e-6);
  const auto late = start + milliseconds(200);
  EXPECT_EQ(pacer.next(late), late);
  EXPECT_EQ(pacer.next(late + milliseconds(5)), late + period);
  // Late by less than a period: the next frame is due at once, the schedule kept.
  const auto slightly = late + 2 * period + milliseconds(10);
  EXPECT_EQ(pacer.next(slightly), late + 2 * period);
}

TEST(FramePacer, NoCapMeansNoWait) {
  EXPECT_FALSE(FramePacer(0).capped());
  EXPECT_FALSE(FramePacer().capped());
}

}  // namespace
