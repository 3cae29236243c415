// The stored form of a best run: what goes in comes out (inputs and times
// exactly, poses to the millimetre), a three-minute race stays small, and a
// record that is not whole is refused with a reason instead of half read.
#include "play/BestRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "play/ByteCoding.h"

namespace {

using bestrun::BestRun;

// A vehicle weaving along a bumpy road at 20 m/s with a twitchy steering hand.
BestRun drivenRun(int seconds) {
  BestRun run;
  run.vehicle = 7;
  run.finishMs = seconds * 1000;
  // These times are the same for any length, so in a short run some lie after the finish. The
  // round trip compares them as plain numbers.
  run.checkpointMs = {12340, 45670, 99990};
  // One input for each step of 0.02 s: 20 s make 1000 inputs and three minutes 9000.
  const int steps = seconds * 50;
  for (int s = 0; s < steps; ++s) {
    const float t = static_cast<float>(s) * 0.02f;
    // The slow wave weaves, and the fast one changes the value at nearly every step, which makes
    // the inputs hard to pack. Together they stay within 790 either way.
    const int steer =
        static_cast<int>(std::lround(700.0 * std::sin(t * 1.3) + 90.0 * std::sin(t * 17.0)));
    // The pedals repeat every 400 steps (8 s): 300 of throttle, 60 of coasting, 40 of braking. The
    // handbrake is on for the last nine of every 1000 steps, so a run needs 20 s to contain it.
    run.inputs.push_back({.throttle = s % 400 < 300 ? 1024 : 0,
                          .brake = s % 400 >= 360 ? 512 : 0,
                          .steer = steer,
                          .handbrake = s % 1000 > 990});
    if (s % bestrun::kStepsPerPose == 0)
      run.poses.push_back(
          {{20.0f * t, 3.0f * std::sin(t) + 0.05f * std::sin(t * 9.0f), 40.0f * std::sin(t * 0.1f)},
           glm::normalize(plat::Quat(std::cos(t * 0.2f), 0.02f * std::sin(t * 5.0f),
                                     std::sin(t * 0.2f), 0.01f))});
  }
  return run;
}

TEST(BestRunTest, ARecordReadsBackWithItsInputsAndTimesExactAndItsPosesToTheMillimetre) {
  const BestRun run = drivenRun(20);
  std::string whyNot;
  const auto back = bestrun::decodeBestRun(bestrun::encodeBestRun(run), whyNot);
  ASSERT_TRUE(back) << whyNot;
  EXPECT_EQ(back->vehicle, 7);
  EXPECT_EQ(back->finishMs, 20000);
  EXPECT_EQ(back->checkpointMs, run.checkpointMs);
  EXPECT_EQ(back->inputs, run.inputs);
  ASSERT_EQ(back->poses.size(), run.poses.size());
  for (std::size_t i = 0; i < run.poses.size(); ++i) {
    // Rounding each axis to the nearest millimetre is off by at most 0.5 mm, or 0.87 mm over three
    // axes, which fits this limit. The rotation check takes the absolute value because a
    // quaternion and its negative mean the same turn.
    EXPECT_LE(glm::length(back->poses[i].positionWS - run.poses[i].positionWS), 0.001f) << i;
    EXPECT_GT(std::abs(glm::dot(back->poses[i].rotationWS, run.poses[i].rotationWS)), 0.99999f)
        << i;
  }
  // The finish time can also be read by itself, without the caller handling a whole run, and must
  // agree with the full decoding.
  EXPECT_EQ(bestrun::decodeFinishMs(bestrun::encodeBestRun(run)), 20000);
}

TEST(BestRunTest, AThreeMinuteRaceIsKeptInUnder64KiB) {
  const std::size_t size = bestrun::encodeBestRun(drivenRun(180)).size();
  // The limit is on the encoded text: 65,536 characters for 9000 steps leave about seven a step,
  // poses included, so inputs cannot be written out as plain numbers.
  EXPECT_LE(size, 64u * 1024u);
  std::printf("a three-minute record: %zu bytes\n", size);
}

TEST(BestRunTest, AnEmptyRunRoundTrips) {
  std::string whyNot;
  const auto back = bestrun::decodeBestRun(bestrun::encodeBestRun({}), whyNot);
  ASSERT_TRUE(back) << whyNot;
  EXPECT_TRUE(back->poses.empty());
  EXPECT_TRUE(back->inputs.empty());
}

TEST(BestRunTest, ARecordThatIsNotWholeIsRefusedWithAReason) {
  const std::string good = bestrun::encodeBestRun(drivenRun(5));
  BestRun wild = drivenRun(1);
  // The encoder takes this value as it is, so the refusal has to come from the decoder.
  wild.inputs.front().steer = 5000;  // beyond full lock: no true record holds it
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"another version", "2:" + good.substr(2)},
      {"not base64", "1:@@@@"},
      {"cut short", good.substr(0, good.size() / 2 / 4 * 4)},
      {"one byte past a whole empty run", "1:" + bestrun::toBase64({0, 0, 0, 0, 0, 0, 0, 0, 0, 7})},
      {"an input out of range", bestrun::encodeBestRun(wild)},
  };
  for (const auto& c : cases) {
    // Fresh for each row, so the reason left by one row cannot pass for that of the next.
    std::string whyNot;
    EXPECT_FALSE(bestrun::decodeBestRun(c.text, whyNot)) << c.what;
    EXPECT_FALSE(whyNot.empty()) << c.what;
  }
  EXPECT_FALSE(bestrun::decodeFinishMs("1:@@@@"));
}

TEST(BestRunTest, TimesReadAsRaceClocksAndSplits) {
  // The clock cuts off tenths while the split rounds them: 83460 ms reads 1:23.4 but +83.5 s, and
  // 9999 ms reads 0:09.9 but +10.0 s. A clock does not go below zero, and a split that rounds to
  // zero gets a plus, so -40 ms is +0.0 s.
  const struct {
    int ms;
    const char* clock;
    const char* split;
  } cases[] = {
      {0, "0:00.0", "+0.0 s"},     {83460, "1:23.4", "+83.5 s"}, {-1440, "0:00.0", "-1.4 s"},
      {9999, "0:09.9", "+10.0 s"}, {-40, "0:00.0", "+0.0 s"},    {600000, "10:00.0", "+600.0 s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bestrun::clockLabel(c.ms), c.clock) << c.ms;
    EXPECT_EQ(bestrun::splitLabel(c.ms), c.split) << c.ms;
  }
}

}  // namespace
