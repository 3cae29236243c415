/*
 * Plays clips on SDL_mixer channels and identifies each start by a handle that joins the channel
 * with a generation count. startVoice() turns a mono clip into stereo PCM: a one-shot is resampled
 * to its pitch beforehand, while a loop gets an effect callback that refills each buffer from the
 * mono clip at the current pitch. Later calls pass through channelOf(), so a handle whose channel
 * has been reused has no effect. The callbacks run on the audio thread, hence the atomic pitch and
 * the mutex around the observer.
 */
#include "platform/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clips.h"
#include "platform/core/log.h"

namespace plat {

namespace {

// Keeps a zero or negative pitch from dividing by zero in toStereo() or halting a loop; at this
// floor a one-second clip lasts about 20 seconds.
constexpr float kMinPitch = 0.05f;

float sampleAt(const std::vector<std::int16_t>& mono, double position) {
  const auto n = mono.size();
  const auto i = static_cast<std::size_t>(position);
  const float frac = static_cast<float>(position - static_cast<double>(i));
  // Interpolates linearly: position 2.25 lies a quarter of the way from sample 2 to sample 3. The
  // last sample leads back to the first, and the clip must not be empty.
  const float a = mono[i % n];
  const float b = mono[(i + 1) % n];
  return a + (b - a) * frac;
}

// Mono clip at `pitch` → interleaved stereo at the output rate.
std::vector<std::int16_t> toStereo(const std::vector<std::int16_t>& mono, double step) {
  // Pitch 2 halves the length: 22050 samples become 11025 frames.
  const auto frames = static_cast<std::size_t>(static_cast<double>(mono.size()) / step);
  std::vector<std::int16_t> out(frames * MixerDevice::kOutputChannels);
  for (std::size_t f = 0; f < frames; ++f) {
    const auto s = static_cast<std::int16_t>(sampleAt(mono, static_cast<double>(f) * step));
    out[2 * f] = s;
    out[2 * f + 1] = s;
  }
  return out;
}

// The driver is chosen through SDL_AudioInit, not the driver hint: the device
// may be opened on a thread of its own while the window's start-up reads hints.
bool initAudio(const char* driver) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const char* current = SDL_GetCurrentAudioDriver();
  if (!driver || (current && SDL_strcmp(current, driver) == 0)) return true;
  // Swaps only the driver; the subsystem count taken above stays, to be given back by
  // SDL_QuitSubSystem.
  SDL_AudioQuit();
  if (SDL_AudioInit(driver) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

bool openMixer(const AudioOptions& options, const char* driver) {
  if (!initAudio(driver)) return false;
  // No format changes allowed: SDL converts for the hardware, so clips can be built once.
  if (Mix_OpenAudioDevice(options.outputRateHz, AUDIO_S16SYS, MixerDevice::kOutputChannels,
                          options.bufferFrames, nullptr, 0) == 0)
    return true;
  // Gives back the count taken by initAudio(), so that open() can try again with the dummy driver.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(const AudioOptions& options) {
  bool dummy = options.headless;
  if (!openMixer(options, dummy ? "dummy" : nullptr)) {
    if (!dummy)
      Log::warning(std::string("audio: no sound device (") + SDL_GetError() +
                   "), playing silently");
    dummy = true;
    if (!openMixer(options, "dummy")) {
      Log::error(std::string("audio: even the dummy driver failed: ") + SDL_GetError());
      return nullptr;
    }
  }
  Mix_AllocateChannels(kVoices);
  std::unique_ptr<MixerDevice> device(new MixerDevice(dummy));
  // The mixer keeps this raw address until the destructor clears it; handing on the unique_ptr
  // does not move the device.
  Mix_SetPostMix(&MixerDevice::postMix, device.get());
  return device;
}

MixerDevice::MixerDevice(bool dummy) : dummy_(dummy) {}

MixerDevice::~MixerDevice() {
  // Uninstalled first so that sources stop reaching it; then channels halt and the callback is
  // removed before the memory they use is freed.
  if (AudioDevice::installed() == this) AudioDevice::install(nullptr);
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& voice : voices_) releaseChunk(voice);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerDevice::setPostMixObserver(PostMixObserver observer) {
  // Waits for a running observer to return, so an observer must not call this itself.
  std::lock_guard lock(observerMutex_);
  observer_ = std::move(observer);
}

void MixerDevice::postMix(void* self, std::uint8_t* stream, int lengthBytes) {
  auto* device = static_cast<MixerDevice*>(self);
  std::lock_guard lock(device->observerMutex_);
  if (!device->observer_) return;
  const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
  // The length comes in bytes: 4096 bytes are 2048 samples. The span points into the mixer's
  // buffer, so an observer must copy what it keeps.
  device->observer_({samples, static_cast<std::size_t>(lengthBytes) / sizeof(std::int16_t)});
}

void MixerDevice::resampleLoop(int /*channel*/, void* stream, int lengthBytes, void* userData) {
  auto& voice = *static_cast<Voice*>(userData);
  const auto& mono = *voice.loopSource;
  // Read once per buffer, so a pitch change is heard from the next one.
  const double step = std::max(voice.pitch.load(), kMinPitch);
  auto* out = static_cast<std::int16_t*>(stream);
  const auto frames =
      static_cast<std::size_t>(lengthBytes) / (sizeof(std::int16_t) * kOutputChannels);
  const auto length = static_cast<double>(mono.size());
  for (std::size_t f = 0; f < frames; ++f) {
    const auto s = static_cast<std::int16_t>(sampleAt(mono, voice.phase));
    out[2 * f] = s;
    out[2 * f + 1] = s;
    // Wraps without losing the fraction: at length 100, phase 99.5 plus step 1.5 continues at 1.0.
    voice.phase = std::fmod(voice.phase + step, length);
  }
}

int MixerDevice::startVoice(const AudioSource& source) {
  const AudioClip* clip = AudioClips::find(source.clip);
  if (!clip || clip->samples.empty()) return -1;
  int channel = 0;
  while (channel < kVoices && Mix_Playing(channel)) ++channel;
  if (channel == kVoices) {
    Log::warning("audio: every voice is busy, \"" + source.clip + "\" not played");
    return -1;
  }
  Voice& voice = voices_[static_cast<std::size_t>(channel)];
  // A finished voice keeps its samples until its channel is reused here or the device is
  // destroyed.
  releaseChunk(voice);
  ++voice.generation;
  const double pitch = std::max(source.pitch, kMinPitch);
  // A loop's copy only keeps the channel running, as resampleLoop() overwrites it, so its pitch is
  // left at 1.
  voice.pcm = toStereo(clip->samples, source.loop ? 1.0 : pitch);
  // The chunk points into pcm without copying, so pcm must stay unchanged while the chunk exists.
  voice.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(voice.pcm.data()),
                                  static_cast<Uint32>(voice.pcm.size() * sizeof(std::int16_t)));
  voice.loopSource = source.loop ? &clip->samples : nullptr;
  voice.pitch.store(source.pitch);
  voice.phase = 0.0;
  voice.volume = source.volume;
  // Registered on each start, because SDL_mixer drops a channel's effects when it stops, and
  // before playing, so that the first buffer is already resampled.
  if (source.loop) Mix_RegisterEffect(channel, &MixerDevice::resampleLoop, nullptr, &voice);
  applyVolume(channel);
  if (Mix_PlayChannel(channel, voice.chunk, source.loop ? -1 : 0) < 0) {
    Log::warning(std::string("audio: cannot play \"") + source.clip + "\": " + Mix_GetError());
    return -1;
  }
  // Generation 2 on channel 5 gives 69, which channelOf() splits back into 69 / 32 = 2 and 69 % 32
  // = 5.
  return static_cast<int>(voice.generation) * kVoices + channel;
}

int MixerDevice::channelOf(int voice) const {
  // The handle must not be negative, or the index would be too; AudioSource checks this before
  // calling.
  const int channel = voice % kVoices;
  const auto generation = static_cast<std::uint32_t>(voice / kVoices);
  return voices_[static_cast<std::size_t>(channel)].generation == generation ? channel : -1;
}

void MixerDevice::stopVoice(int voice) {
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
}

bool MixerDevice::voicePlaying(int voice) const {
  const int channel = channelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerDevice::updateVoice(int voice, const AudioSource& source) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  Voice& v = voices_[static_cast<std::size_t>(channel)];
  // Reaches loops only; a one-shot's pitch was fixed when it started.
  v.pitch.store(source.pitch);
  v.volume = source.volume;
  applyVolume(channel);
}

void MixerDevice::applyListenerVolume(float effectiveVolume) {
  listenerVolume_ = effectiveVolume;
  for (int channel = 0; channel < kVoices; ++channel) applyVolume(channel);
}

void MixerDevice::applyVolume(int channel) {
  const float volume =
      std::clamp(voices_[static_cast<std::size_t>(channel)].volume, 0.0f, 1.0f) * listenerVolume_;
  // Half source volume at half listener volume gives 0.25 of 128, so 32.
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void MixerDevice::releaseChunk(Voice& voice) {
  // Freed before pcm is cleared, because the chunk still points into it.
  if (voice.chunk) Mix_FreeChunk(voice.chunk);
  voice.chunk = nullptr;
  voice.pcm.clear();
}

}  // namespace plat
