// Audio sources and the listener: what the game plays, stops and how loud.
// The model keeps play state itself, so headless runs (no device) see the same
// isPlaying() as a real one; a playback device, when one is open, makes it heard.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/app_hold.h"
#include "platform/core/behaviour.h"

namespace plat {

class AudioSource;

// The listener volume (0..1) scales every source. While anything holds the app
// (the window hidden or unfocused, a full-screen ad up) everything is silent,
// without losing the volume the player chose. The listener and the installed
// device belong to the current runtime; without one, nothing is heard.
class AudioListener {
 public:
  static float volume();
  static void setVolume(float volume);
  // Muted while any cause is.
  static bool muted();
  static void setMuted(AppHold cause, bool muted);
  // Volume as heard: 0 while muted.
  static float effectiveVolume();
};

// Implemented by the playback backend; at most one is installed in a runtime.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts the source's clip; returns a voice handle, or -1 when it cannot play.
  virtual int startVoice(const AudioSource& source) = 0;
  virtual void stopVoice(int voice) = 0;
  virtual bool voicePlaying(int voice) const = 0;
  // Applies the source's current volume and pitch to a playing voice.
  virtual void updateVoice(int voice, const AudioSource& source) = 0;
  virtual void applyListenerVolume(float effectiveVolume) = 0;

  static AudioDevice* installed();
  static void install(AudioDevice* device);
};

class AudioSource : public Behaviour {
 public:
  std::string clip;  // name of a clip in the clip library (audio_clips.h)
  bool loop = false;
  bool playOnAwake = false;  // plays each time its object becomes active
  float volume = 1.0f;       // 0..1, before the listener volume
  float pitch = 1.0f;        // playback speed; 2 is an octave up

  void play();
  void stop();
  bool isPlaying() const;
  // Every start takes the next number of one count shared by all sources, so
  // "started since" is a comparison; 0: never started.
  std::uint64_t startSerial() const { return startSerial_; }
  static std::uint64_t latestStartSerial();
  // Volume as mixed: the source's own times the listener's.
  float effectiveVolume() const;

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool playing_ = false;
  double playedSeconds_ = 0.0;  // position in the clip, for headless timing
  int voice_ = -1;
  bool awaitingDevice_ = false;  // started before any device was installed
  std::uint64_t startSerial_ = 0;
};

}  // namespace plat
