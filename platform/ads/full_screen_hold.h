// Holds the game behind a full-screen ad of the simulated networks, as a phone
// holds an app under the ad's activity: scaled time stands still and the sound
// is muted until the ad closes, then both go on as they were. Real time, and
// with it the ad's own timers, runs on.
#pragma once

#include <memory>

#include "platform/ads/overlay.h"
#include "platform/core/runtime.h"

namespace plat::ads {

class FullScreenHold final : public FrameSystem {
 public:
  FullScreenHold(Runtime& runtime, std::shared_ptr<const Overlay> overlay);
  FullScreenHold(const FullScreenHold&) = delete;
  FullScreenHold& operator=(const FullScreenHold&) = delete;
  ~FullScreenHold() override;

  // What covers the screen as a frame begins decides that frame: an ad shown
  // at any time holds every frame that begins after it, and one closed (by its
  // button, a script or its own timer) frees the next frame to begin.
  void beginFrame() override;

 private:
  void hold(bool held);

  Runtime& runtime_;
  const std::shared_ptr<const Overlay> overlay_;
  bool held_ = false;
};

}  // namespace plat::ads
