// A label's number drawn counting up to the number its text holds, then pulsing once. It is
// drawing only: the label's text holds the final number from the start, for every reader.
#pragma once

#include <string>

namespace plat {

enum class RunUp {
  none,
  // Counts up from 0 when it comes into view, and from the old number when it grows (a reward).
  fromZero,
  // Shows its number at once when it comes into view; counts up when it grows (a balance).
  fromShown,
};

class RunningNumber {
 public:
  static constexpr double kCountSeconds = 0.6;
  static constexpr double kPulseSeconds = 0.3;

  struct Look {
    std::string text;
    float pulse = 0.0f;  // 0 at rest, 1 at the top of the pulse
  };

  // What to draw at that real time of a label that reads `text` now; the first call is the
  // moment it comes into view. A number that shrinks, or a text without one, shows at once.
  Look at(const std::string& text, RunUp mode, double realTimeSeconds);

 private:
  long long shownAt(double realTimeSeconds) const;

  bool seen_ = false;
  std::string text_;
  std::string before_, after_;  // the words around the number
  long long from_ = 0;
  long long to_ = 0;
  bool numeric_ = false;
  bool runs_ = false;  // counting or pulsing; a number that did not grow stands still
  double startS_ = 0.0;
};

}  // namespace plat
