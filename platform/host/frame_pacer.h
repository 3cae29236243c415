// When the next frame may start under a frame cap. Deadlines advance by whole
// periods from the first frame, so the time a sleep oversleeps is not added to
// every frame; a frame that ran more than a period late starts a new schedule
// instead of rushing to catch up.
#pragma once

#include <chrono>

namespace plat {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // fps 0: no cap.
  explicit FramePacer(int fps = 0);
  bool capped() const { return period_.count() > 0; }
  Clock::duration period() const { return period_; }
  void start(Clock::time_point now) { deadline_ = now; }
  // The deadline of the frame that has just been drawn, given the time now.
  Clock::time_point next(Clock::time_point now);

 private:
  Clock::duration period_{0};
  Clock::time_point deadline_{};
};

}  // namespace plat
