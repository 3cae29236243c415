/*
 * Turns a label's text and the time into what to draw. A changed text is parsed once and starts a
 * new run or stands still; calls with the same text only read the stored run, so the caller must
 * ask again each frame to see it move.
 */
#include "platform/ui/running_number.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

namespace {

constexpr std::size_t kMaxDigits = 15;  // exact in a double, far beyond any balance

struct Parsed {
  bool numeric = false;
  std::string before, after;
  long long value = 0;
};

// The first run of digits, with the words around it.
Parsed parse(const std::string& text) {
  const std::size_t first = text.find_first_of("0123456789");
  if (first == std::string::npos) return {};
  std::size_t end = text.find_first_not_of("0123456789", first);
  if (end == std::string::npos) end = text.size();
  // A longer run counts as no number, which also keeps stoll in range.
  if (end - first > kMaxDigits) return {};
  return {.numeric = true,
          .before = text.substr(0, first),
          .after = text.substr(end),
          .value = std::stoll(text.substr(first, end - first))};
}

}  // namespace

long long RunningNumber::shownAt(double realTimeSeconds) const {
  const double t = std::clamp((realTimeSeconds - startS_) / kCountSeconds, 0.0, 1.0);
  const double eased = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
  // From 100 to 200 at 0.3 s: t = 0.5, eased = 0.875, floor(87.5) = 87, so 187 shows.
  return from_ + static_cast<long long>(std::floor(static_cast<double>(to_ - from_) * eased));
}

RunningNumber::Look RunningNumber::at(const std::string& text, RunUp mode, double realTimeSeconds) {
  if (!seen_ || text != text_) {
    const Parsed next = parse(text);
    const bool grows = next.numeric && (seen_ ? numeric_ && next.value > to_
                                              : mode == RunUp::fromZero && next.value > 0);
    // A count caught half way goes on from the number on screen.
    from_ = grows ? (seen_ ? shownAt(realTimeSeconds) : 0) : next.value;
    // Set only after from_, because shownAt reads the old from_, to_ and startS_ to find the
    // number on screen.
    to_ = next.value;
    runs_ = grows;
    before_ = next.before;
    after_ = next.after;
    text_ = text;
    numeric_ = next.numeric;
    seen_ = true;
    startS_ = realTimeSeconds;
  }
  if (!runs_) return {.text = text_};
  const double sinceEnd = realTimeSeconds - startS_ - kCountSeconds;
  if (sinceEnd < 0.0) return {.text = before_ + std::to_string(shownAt(realTimeSeconds)) + after_};
  // Half a sine wave: 0 as the count ends, 1 after 0.15 s, 0 again from 0.3 s.
  const double p = sinceEnd / kPulseSeconds;
  const float pulse = p < 1.0 ? static_cast<float>(std::sin(std::numbers::pi * p)) : 0.0f;
  return {.text = text_, .pulse = pulse};
}

}  // namespace plat
