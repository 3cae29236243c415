#include "platform/audio/audio_source.h"

#include <algorithm>
#include <atomic>

#include "platform/audio/audio_clips.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace plat {

namespace {

std::atomic<float> gListenerVolume{1.0f};
std::atomic<std::uint8_t> gMutes{0};  // holdBit of each cause muting
AudioDevice* gDevice = nullptr;
std::uint64_t gStarts = 0;  // sources play on the main thread only

void pushListenerVolume() {
  if (gDevice) gDevice->applyListenerVolume(AudioListener::effectiveVolume());
}

}  // namespace

float AudioListener::volume() {
  return gListenerVolume.load();
}

void AudioListener::setVolume(float volume) {
  gListenerVolume.store(std::clamp(volume, 0.0f, 1.0f));
  pushListenerVolume();
}

bool AudioListener::muted() {
  return gMutes.load() != 0;
}

void AudioListener::setMuted(AppHold cause, bool muted) {
  if (muted)
    gMutes.fetch_or(holdBit(cause));
  else
    gMutes.fetch_and(static_cast<std::uint8_t>(~holdBit(cause)));
  pushListenerVolume();
}

float AudioListener::effectiveVolume() {
  return muted() ? 0.0f : volume();
}

AudioDevice* AudioDevice::installed() {
  return gDevice;
}

void AudioDevice::install(AudioDevice* device) {
  gDevice = device;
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
  startSerial_ = ++gStarts;
  playedSeconds_ = 0.0;
  awaitingDevice_ = !gDevice;
  if (gDevice) voice_ = gDevice->startVoice(*this);
}

std::uint64_t AudioSource::latestStartSerial() {
  return gStarts;
}

void AudioSource::stop() {
  if (voice_ >= 0 && gDevice) gDevice->stopVoice(voice_);
  voice_ = -1;
  playing_ = false;
  awaitingDevice_ = false;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (voice_ >= 0 && gDevice) return gDevice->voicePlaying(voice_);
  return true;
}

float AudioSource::effectiveVolume() const {
  return std::clamp(volume, 0.0f, 1.0f) * AudioListener::effectiveVolume();
}

void AudioSource::update() {
  if (!playing_) return;
  // The device opens while the game starts: what already plays is heard from then on.
  if (awaitingDevice_ && gDevice) {
    awaitingDevice_ = false;
    voice_ = gDevice->startVoice(*this);
  }
  if (voice_ >= 0 && gDevice) {
    if (gDevice->voicePlaying(voice_)) {
      gDevice->updateVoice(voice_, *this);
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
