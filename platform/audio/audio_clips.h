// The clip library: every sound of the game, synthesised in code (16-bit mono
// PCM) on first use, or earlier on a warm-up thread: all at once so that starting
// needs none, or each as a source that will play it wakes. Names: "click",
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
  // Makes every clip, or the one named, on a worker thread of the library's, so that
  // the first play finds it made; a play before that makes it (or waits for it) itself.
  static void prepareInBackground();
  static void prepareInBackground(std::string_view name);
  // True once the clip is made; neither makes it nor waits.
  static bool ready(std::string_view name);
};

}  // namespace plat
