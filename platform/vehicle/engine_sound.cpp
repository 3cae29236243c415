/*
 * Turns the vehicle's speed, forward or reverse, into the pitch of the audio source.
 */
#include "platform/vehicle/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"

namespace plat {

void EngineSound::update() {
  if (!source_) source_ = gameObject().getBehaviour<AudioSource>();
  AudioSource* source = source_.get();
  if (!vehicle || !source) return;
  // Half of top speed gives 0.7 + 1.3 * 0.5 = 1.35 with the defaults; the floor of 1 prevents
  // division by zero.
  const float share =
      std::min(std::abs(vehicle->speedKmh()) / std::max(vehicle->maxSpeedKmh(), 1.0f), 1.0f);
  source->pitch = pitch.idle + pitch.risePerTopSpeed * share;
}

}  // namespace plat
