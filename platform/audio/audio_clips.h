// The clip library: every sound of the game, synthesised in code (16-bit mono
// PCM) on first use, or earlier on a warm-up thread so that starting needs none. Names: "click",
// "coin", "count3", "count2", "count1", "go", "engine", "splash", "music1", "music2", "music3".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr int kClipSampleRate = 22050;

struct AudioClip {
  std::string name;
  std::vector<std::int16_t> samples;
  double durationSeconds() const { return static_cast<double>(samples.size()) / kClipSampleRate; }
};

class AudioClips {
 public:
  // nullptr for an unknown name.
  static const AudioClip* find(std::string_view name);
  static std::vector<std::string> names();
  // Makes every clip on a thread of its own; once per process.
  static void prepareInBackground();
};

}  // namespace plat
