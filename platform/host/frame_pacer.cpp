/*
 * Turns a frame cap into a period and moves a deadline on by it per frame, from the time given to
 * start; also reads the cap and vsync from the settings.
 */
#include "platform/host/frame_pacer.h"

#include "platform/ads/settings_file.h"

namespace plat {

FramePacer::FramePacer(int fps) {
  if (fps > 0)
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

FramePacer::Clock::time_point FramePacer::next(Clock::time_point now) {
  deadline_ += period_;
  // With a 20 ms period and the new deadline at 100, a call at 115 keeps 100, while one at 121
  // restarts from 121.
  if (now > deadline_ + period_) deadline_ = now;
  return deadline_;
}

FramePacing readFramePacing(const std::filesystem::path& settingsFile) {
  constexpr double kMaxFpsCap = 1000;
  const ads::SettingsFile settings(settingsFile);
  const FramePacing defaults;
  return {.fpsCap = static_cast<int>(settings.number("fpsCap", defaults.fpsCap, 0, kMaxFpsCap)),
          .vsync = settings.flag("vsync", defaults.vsync)};
}

}  // namespace plat
