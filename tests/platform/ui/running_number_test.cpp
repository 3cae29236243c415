// A label's number drawn running up: what is drawn at each real time, while the text holds the
// final number throughout.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/running_number.h"

namespace {

using plat::RunningNumber;
using plat::RunUp;

// The times below are built from the class's own durations, so the tests still fit when these are
// changed.
constexpr double kCount = RunningNumber::kCountSeconds;
constexpr double kPulse = RunningNumber::kPulseSeconds;

// Reads the leading number of the drawn text; std::stoll throws if there is none, so this is for
// labels that show a number.
long long drawnNumber(const RunningNumber::Look& look) {
  return std::stoll(look.text);
}

TEST(RunningNumberTest, ARewardCountsUpFromZeroWhenItComesIntoViewThenPulsesOnce) {
  RunningNumber number;
  // The first call starts the count, and later times are measured from its 10.0. The object keeps
  // that state, so the calls have to stay in order of time.
  EXPECT_EQ(number.at("1500", RunUp::fromZero, 10.0).text, "0");
  const long long halfWay = drawnNumber(number.at("1500", RunUp::fromZero, 10.0 + kCount * 0.5));
  EXPECT_GT(halfWay, 0);
  EXPECT_LT(halfWay, 1500);
  EXPECT_GE(drawnNumber(number.at("1500", RunUp::fromZero, 10.0 + kCount * 0.75)), halfWay);
  const RunningNumber::Look landed = number.at("1500", RunUp::fromZero, 10.0 + kCount);
  EXPECT_EQ(landed.text, "1500");
  // The pulse begins when the count lands, peaks near 1 after half of kPulse and is back at
  // exactly 0 after all of it.
  const RunningNumber::Look top = number.at("1500", RunUp::fromZero, 10.0 + kCount + kPulse / 2);
  EXPECT_EQ(top.text, "1500");
  EXPECT_NEAR(top.pulse, 1.0f, 1e-3f);
  const RunningNumber::Look after = number.at("1500", RunUp::fromZero, 10.0 + kCount + kPulse);
  EXPECT_EQ(after.text, "1500");
  EXPECT_EQ(after.pulse, 0.0f);
}

TEST(RunningNumberTest, ABalanceShowsAtOnceAndCountsOnlyWhenItGrows) {
  RunningNumber number;
  const RunningNumber::Look first = number.at("25000", RunUp::fromShown, 3.0);
  EXPECT_EQ(first.text, "25000");
  EXPECT_EQ(first.pulse, 0.0f);
  // Growth starts a count from the number already shown, so at the moment of the change the label
  // still reads 25000.
  EXPECT_EQ(number.at("26000", RunUp::fromShown, 4.0).text, "25000");
  const long long halfWay = drawnNumber(number.at("26000", RunUp::fromShown, 4.0 + kCount / 2));
  EXPECT_GT(halfWay, 25000);
  EXPECT_LT(halfWay, 26000);
  EXPECT_EQ(number.at("26000", RunUp::fromShown, 4.0 + kCount).text, "26000");
  EXPECT_GT(number.at("26000", RunUp::fromShown, 4.0 + kCount + kPulse / 2).pulse, 0.9f);
}

TEST(RunningNumberTest, AGainDuringACountGoesOnFromTheNumberOnScreen) {
  RunningNumber number;
  number.at("1000", RunUp::fromZero, 0.0);
  const long long shown = drawnNumber(number.at("1000", RunUp::fromZero, kCount / 2));
  // Even with RunUp::fromZero, a new target during a count continues from the number on screen
  // instead of dropping to 0. It then takes a full kCount from this moment.
  EXPECT_EQ(drawnNumber(number.at("2000", RunUp::fromZero, kCount / 2)), shown);
  EXPECT_EQ(number.at("2000", RunUp::fromZero, kCount / 2 + kCount).text, "2000");
}

// What shows at once, with no pulse, in both modes.
TEST(RunningNumberTest, ShrinkingNumbersZeroAndWordsShowAtOnce) {
  struct Case {
    const char* before;  // shown first and settled; empty: none
    const char* now;
    RunUp mode;
  };
  // The last case is about 1e20, while a signed 64-bit integer ends near 9.2e18; such text is
  // shown as it stands.
  const Case cases[] = {
      {"5000", "3000", RunUp::fromShown},  // coins spent
      {"5000", "3000", RunUp::fromZero},
      {"", "0", RunUp::fromZero},
      {"", "Out of time!", RunUp::fromZero},
      {"300", "no coins", RunUp::fromShown},
      {"no coins", "300", RunUp::fromShown},
      {"", "99999999999999999999", RunUp::fromZero},  // past what a count can hold
  };
  for (const Case& c : cases) {
    RunningNumber number;
    // With an empty `before`, `now` is the first text this number gets.
    if (*c.before) number.at(c.before, c.mode, 0.0);
    const RunningNumber::Look look = number.at(c.now, c.mode, 5.0);
    EXPECT_EQ(look.text, c.now) << c.before << " -> " << c.now;
    EXPECT_EQ(look.pulse, 0.0f) << c.before << " -> " << c.now;
  }
}

// Only the digits are replaced during the count: the plus sign and the word stay, giving "+0
// coins" at the start.
TEST(RunningNumberTest, TheWordsAroundTheNumberStayWhileItCounts) {
  RunningNumber number;
  EXPECT_EQ(number.at("+1000 coins", RunUp::fromZero, 0.0).text, "+0 coins");
  EXPECT_EQ(number.at("+1000 coins", RunUp::fromZero, kCount).text, "+1000 coins");
}

}  // namespace
