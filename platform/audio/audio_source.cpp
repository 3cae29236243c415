#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clips.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace plat {

namespace {

// The listener and the device of one runtime. Main thread only, as sources play.
struct AudioState {
  float listenerVolume = 1.0f;
  std::uint8_t mutes = 0;  // holdBit of each cause muting
  AudioDevice* device = nullptr;
  std::uint64_t starts = 0;
};

// Without a current runtime there is no listener: nothing to hear, nothing installed.
AudioState* audio() {
  return Runtime::hasCurrent() ? &Runtime::current().services().ensure<AudioState>() : nullptr;
}

AudioState& audioOfCurrentRuntime() {
  return Runtime::current().services().ensure<AudioState>();
}

AudioDevice* device() {
  AudioState* state = audio();
  return state ? state->device : nullptr;
}

void pushListenerVolume() {
  if (AudioDevice* d = device()) d->applyListenerVolume(AudioListener::effectiveVolume());
}

}  // namespace

float AudioListener::volume() {
  AudioState* state = audio();
  return state ? state->listenerVolume : 1.0f;
}

void AudioListener::setVolume(float volume) {
  audioOfCurrentRuntime().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  pushListenerVolume();
}

bool AudioListener::muted() {
  AudioState* state = audio();
  return state && state->mutes != 0;
}

void AudioListener::setMuted(AppHold cause, bool muted) {
  std::uint8_t& mutes = audioOfCurrentRuntime().mutes;
  if (muted)
    mutes |= holdBit(cause);
  else
    mutes &= static_cast<std::uint8_t>(~holdBit(cause));
  pushListenerVolume();
}

float AudioListener::effectiveVolume() {
  return muted() ? 0.0f : volume();
}

AudioDevice* AudioDevice::installed() {
  return device();
}

void AudioDevice::install(AudioDevice* device) {
  audioOfCurrentRuntime().device = device;
  pushListenerVolume();
}

// A source wakes with its scene, long before most of its plays: its clip is made
// meanwhile off this thread, so a first play (the first coin picked up) is not held up.
void AudioSource::awake() {
  if (!playOnAwake) AudioClips::prepareInBackground(clip);
}

// Each time its object becomes active again (a pause ending), as the first time.
void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::play() {
  const AudioClip* found = AudioClips::find(clip);
  if (!found) {
    Log::warning("audio: no clip named \"" + clip + "\" on " + gameObject().name());
    return;
  }
  stop();
  playing_ = true;
  startSerial_ = ++audioOfCurrentRuntime().starts;
  playedSeconds_ = 0.0;
  AudioDevice* const dev = device();
  awaitingDevice_ = !dev;
  if (dev) voice_ = dev->startVoice(*this);
}

std::uint64_t AudioSource::latestStartSerial() {
  AudioState* state = audio();
  return state ? state->starts : 0;
}

void AudioSource::stop() {
  AudioDevice* const dev = device();
  if (voice_ >= 0 && dev) dev->stopVoice(voice_);
  voice_ = -1;
  playing_ = false;
  awaitingDevice_ = false;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  AudioDevice* const dev = device();
  if (voice_ >= 0 && dev) return dev->voicePlaying(voice_);
  return true;
}

float AudioSource::effectiveVolume() const {
  return std::clamp(volume, 0.0f, 1.0f) * AudioListener::effectiveVolume();
}

void AudioSource::update() {
  if (!playing_) return;
  AudioDevice* const dev = device();
  // The device opens while the game starts: what already plays is heard from then on.
  if (awaitingDevice_ && dev) {
    awaitingDevice_ = false;
    voice_ = dev->startVoice(*this);
  }
  if (voice_ >= 0 && dev) {
    if (dev->voicePlaying(voice_)) {
      dev->updateVoice(voice_, *this);
    } else {
      playing_ = false;
      voice_ = -1;
    }
    return;
  }
  // No device: the clip's length, in real time at its pitch, decides when it ends.
  playedSeconds_ += Time::unscaledDeltaTime() * std::max(pitch, 0.01f);
  const AudioClip* found = AudioClips::find(clip);
  if (!loop && (!found || playedSeconds_ >= found->durationSeconds())) playing_ = false;
}

void AudioSource::onDisable() {
  stop();
}

void AudioSource::onDestroy() {
  stop();
}

}  // namespace plat
