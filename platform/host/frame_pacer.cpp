/*
 * Steps a frame deadline forward by a fixed period.
 */
#include "platform/host/frame_pacer.h"

namespace plat {

FramePacer::FramePacer(int fps) {
  if (fps > 0)
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

FramePacer::Clock::time_point FramePacer::next(Clock::time_point now) {
  deadline_ += period_;
  // At 50 fps, 45 ms late restarts from now; 15 ms late keeps the schedule.
  if (now > deadline_ + period_) deadline_ = now;
  return deadline_;
}

}  // namespace plat
