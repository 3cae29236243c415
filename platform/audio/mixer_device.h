// The SDL2_mixer playback backend: opens the audio device (the dummy driver
// when headless or when no device opens), plays clip voices on mixer channels
// and lets a test watch the final mix.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/audio_source.h"

struct Mix_Chunk;

namespace plat {

struct AudioOptions {
  bool headless = false;  // use the dummy driver: the same mixing, nothing heard
  int outputRateHz = 22050;
  int bufferFrames = 1024;
};

class MixerDevice final : public AudioDevice {
 public:
  static constexpr int kOutputChannels = 2;  // interleaved stereo S16
  static constexpr int kVoices = 32;

  // Opens the device, on any thread; nullptr when even the dummy driver fails
  // (the game then plays silently on the model alone). Installed on the main
  // thread (AudioDevice::install), every AudioSource plays through it.
  static std::unique_ptr<MixerDevice> open(const AudioOptions& options);
  ~MixerDevice() override;
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  bool usingDummyDriver() const { return dummy_; }

  // Called on the audio thread with each finished mix buffer (interleaved S16).
  using PostMixObserver = std::function<void(std::span<const std::int16_t>)>;
  void setPostMixObserver(PostMixObserver observer);

  int startVoice(const AudioSource& source) override;
  void stopVoice(int voice) override;
  bool voicePlaying(int voice) const override;
  void updateVoice(int voice, const AudioSource& source) override;
  void applyListenerVolume(float effectiveVolume) override;

 private:
  // One mixer channel's voice. Loops are resampled live so their pitch can
  // follow the game (engine by speed); one-shots are resampled once at start.
  struct Voice {
    std::uint32_t generation = 0;
    std::vector<std::int16_t> pcm;  // interleaved stereo, owned while the channel plays
    Mix_Chunk* chunk = nullptr;
    const std::vector<std::int16_t>* loopSource = nullptr;  // mono clip for live resampling
    std::atomic<float> pitch{1.0f};
    double phase = 0.0;  // audio thread only
    float volume = 1.0f;
  };

  explicit MixerDevice(bool dummy);
  static void postMix(void* self, std::uint8_t* stream, int lengthBytes);
  static void resampleLoop(int channel, void* stream, int lengthBytes, void* voice);
  int channelOf(int voice) const;
  void applyVolume(int channel);
  void releaseChunk(Voice& voice);

  bool dummy_ = false;
  float listenerVolume_ = 1.0f;
  std::array<Voice, kVoices> voices_;
  std::mutex observerMutex_;
  PostMixObserver observer_;
};

}  // namespace plat
