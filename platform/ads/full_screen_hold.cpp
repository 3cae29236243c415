/*
 * Checks the overlay as each frame begins and passes a change on to the runtime's clock and the
 * audio listener.
 */
#include "platform/ads/full_screen_hold.h"

#include "platform/audio/audio_source.h"

namespace plat::ads {

FullScreenHold::FullScreenHold(Runtime& runtime, std::shared_ptr<const Overlay> overlay)
    : runtime_(runtime), overlay_(std::move(overlay)) {
  runtime_.addSystem(*this);
}

FullScreenHold::~FullScreenHold() {
  runtime_.removeSystem(*this);
  // Destroyed while an ad is up, it must let go here, or time and sound would stay held.
  hold(false);
}

void FullScreenHold::beginFrame() {
  hold(overlay_->coversScreen());
}

void FullScreenHold::hold(bool held) {
  // Only a change gets through, so each hold is matched by one release.
  if (held == held_) return;
  held_ = held;
  runtime_.holdTime(AppHold::fullScreenAd, held);
  AudioListener::setMuted(AppHold::fullScreenAd, held);
}

}  // namespace plat::ads
