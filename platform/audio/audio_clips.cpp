/*
 * Synthesises clips as float samples from sine tones and filtered noise, then converts them to
 * 16-bit PCM. One process-wide library maps each name to a recipe. find() runs the recipe on the
 * calling thread through made(), while prepareInBackground() queues entries for a single worker
 * that calls the same made(), so a clip is built once whichever path gets there first. The map
 * gains and loses no entries after construction, which is why lookups take no lock; the mutex
 * guards the queue, the queued flags and the stop flag.
 */
#include "platform/audio/audio_clips.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>
#include <random>
#include <thread>
#include <utility>

namespace plat {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Wave = std::vector<float>;

// Rounds down to whole samples: 0.35 s is 7717.5 samples and gives 7717.
std::size_t sampleCount(double seconds) {
  return static_cast<std::size_t>(seconds * kClipSampleRate);
}

double timeOf(std::size_t i) {
  return static_cast<double>(i) / kClipSampleRate;
}

// A tone with a few harmonics and an exponential decay; decayPerSecond 0 holds.
void addTone(Wave& wave, double startSeconds, double seconds, double hz, float gain,
             double decayPerSecond, int harmonics = 1) {
  const std::size_t start = sampleCount(startSeconds);
  const std::size_t n = sampleCount(seconds);
  // Grows the wave but never shortens it, and the loop below adds to what is there, so tones may
  // overlap, as in go(), or follow one another, as in coin().
  if (wave.size() < start + n) wave.resize(start + n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = timeOf(i);
    const double attack = std::min(1.0, t / 0.005);  // avoids a click at the start
    // Fades the last 10 ms to nothing, so that a tone cut off in mid-cycle ends without a click.
    const double release = std::min(1.0, (seconds - t) / 0.01);
    double v = 0.0;
    // Harmonic h has amplitude 1/h, so three harmonics sum to at most 1.84 and a gain of 0.35
    // stays below 0.65.
    for (int h = 1; h <= harmonics; ++h) v += std::sin(kTwoPi * hz * h * t) / h;
    wave[start + i] +=
        static_cast<float>(gain * v * attack * release * std::exp(-decayPerSecond * t));
  }
}

Wave noiseBurst(double seconds, double decayPerSecond, float gain) {
  // The fixed seed makes the same noise each time.
  std::minstd_rand random(7);
  std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
  Wave wave(sampleCount(seconds));
  float low = 0.0f;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    low += 0.25f * (uniform(random) - low);  // one-pole low-pass: a wash, not a hiss
    wave[i] = gain * low * static_cast<float>(std::exp(-decayPerSecond * timeOf(i)));
  }
  return wave;
}

// A seamless loop: every partial completes whole cycles in the loop length.
Wave engineLoop() {
  // The length must hold whole cycles of the 15 Hz throb as well as of the 55 Hz multiples; a 55.5
  // Hz partial would end half a cycle off and click at each repeat.
  const double seconds = 1.0;
  Wave wave(sampleCount(seconds));
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const double t = timeOf(i);
    const double throb = 0.75 + 0.25 * std::sin(kTwoPi * 15.0 * t);
    double v = 0.0;
    for (int h = 1; h <= 8; ++h) v += std::sin(kTwoPi * 55.0 * h * t) / h;
    wave[i] = static_cast<float>(0.35 * v * throb);
  }
  return wave;
}

double noteHz(int semitonesFromA4) {
  // Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz.
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

struct Tune {
  double beatSeconds;
  std::vector<int> bass;    // one root per bar of four beats, semitones from A4
  std::vector<int> melody;  // one note per beat; 99 rests
};

Wave musicLoop(const Tune& tune) {
  Wave wave;
  for (std::size_t bar = 0; bar < tune.bass.size(); ++bar) {
    const double barStart = static_cast<double>(bar) * 4.0 * tune.beatSeconds;
    // Bass roots sound two octaves below their written value, so root 0 plays at 110 Hz.
    addTone(wave, barStart, 4.0 * tune.beatSeconds, noteHz(tune.bass[bar] - 24), 0.22f, 0.4, 3);
  }
  for (std::size_t beat = 0; beat < tune.melody.size(); ++beat) {
    if (tune.melody[beat] == 99) continue;
    addTone(wave, static_cast<double>(beat) * tune.beatSeconds, tune.beatSeconds,
            noteHz(tune.melody[beat]), 0.16f, 3.0, 2);
  }
  // The melody sets the loop length: 16 beats of 0.5 s make 8 s, the same as four bass bars. A
  // longer bass part would be cut here.
  wave.resize(sampleCount(static_cast<double>(tune.melody.size()) * tune.beatSeconds), 0.0f);
  return wave;
}

Wave tone(double seconds, double hz, float gain, double decay, int harmonics) {
  Wave wave;
  addTone(wave, 0.0, seconds, hz, gain, decay, harmonics);
  return wave;
}

Wave coin() {
  Wave wave;
  addTone(wave, 0.0, 0.08, 987.8, 0.35f, 4.0, 3);
  addTone(wave, 0.08, 0.3, 1318.5, 0.35f, 8.0, 3);
  return wave;
}

Wave go() {
  Wave wave;
  addTone(wave, 0.0, 0.7, 880.0, 0.3f, 2.0, 4);
  addTone(wave, 0.0, 0.7, 1108.7, 0.2f, 2.0, 2);
  return wave;
}

std::vector<std::int16_t> toPcm(const Wave& wave) {
  std::vector<std::int16_t> pcm(wave.size());
  std::transform(wave.begin(), wave.end(), pcm.begin(), [](float v) {
    // Clamped first, because mixed tones can pass 1.0 and converting an out-of-range float to an
    // integer is undefined.
    return static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
  });
  return pcm;
}

using Recipe = Wave (*)();

// Each clip is made the first time it is asked for, or by the warm-up thread,
// whichever comes first; a caller asking meanwhile waits for that one clip.
struct Entry {
  Recipe recipe;
  std::once_flag made;
  AudioClip clip;
  std::atomic<bool> ready{false};
  bool queued = false;  // guarded by the library's mutex
};

using Entries = std::map<std::string, Entry, std::less<>>;

Entries recipes() {
  Entries e;
  // operator[] builds the Entry inside the map, since its once_flag and atomic can be neither
  // copied nor moved.
  const auto add = [&e](const char* name, Recipe recipe) { e[name].recipe = recipe; };
  add("click", [] { return tone(0.04, 1800.0, 0.4f, 60.0, 2); });
  add("coin", coin);
  add("count3", [] { return tone(0.35, 392.0, 0.35f, 4.0, 3); });
  add("count2", [] { return tone(0.35, 440.0, 0.35f, 4.0, 3); });
  add("count1", [] { return tone(0.35, 493.9, 0.35f, 4.0, 3); });
  add("go", go);
  add("engine", engineLoop);
  add("splash", [] { return noiseBurst(0.7, 5.0, 1.2f); });
  add("music1", [] {
    return musicLoop({0.5, {0, -4, -7, -2}, {12, 7, 4, 7, 8, 4, 0, 4, 5, 0, -3, 0, 7, 5, 4, 2}});
  });
  add("music2", [] {
    return musicLoop(
        {0.4, {-5, -9, -2, -7}, {7, 99, 10, 12, 3, 99, 7, 5, 10, 12, 14, 12, 5, 3, 2, 99}});
  });
  add("music3", [] {
    return musicLoop(
        {0.6, {-12, -7, -5, -7}, {0, 3, 7, 3, 5, 9, 12, 9, 7, 11, 14, 11, 5, 9, 12, 9}});
  });
  return e;
}

// One worker makes the clips asked for ahead, in the order asked; it waits
// for more until the process ends.
struct Library {
  Library() : entries(recipes()) {}
  ~Library() {
    {
      // Set under the mutex, so the worker cannot miss the change between testing its condition
      // and going to sleep.
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    // Waits for the clip in progress; clips still queued are not made. The entries must outlive
    // the worker, which holds iterators into them.
    if (worker.joinable()) worker.join();
  }
  Entries entries;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Entries::iterator> queue;  // guarded by mutex
  bool stopping = false;                // guarded by mutex
  std::thread worker;
};

const AudioClip& made(const std::string& name, Entry& entry) {
  // If a recipe throws, the flag stays unset and the next caller tries again.
  std::call_once(entry.made, [&] {
    entry.clip = AudioClip{name, toPcm(entry.recipe())};
    // Stored after the clip is complete, so a thread that reads true from ready() also sees the
    // finished samples.
    entry.ready.store(true);
  });
  return entry.clip;
}

Library& library() {
  static Library lib;
  return lib;
}

void work(Library& lib) {
  std::unique_lock lock(lib.mutex);
  while (true) {
    lib.wake.wait(lock, [&] { return lib.stopping || !lib.queue.empty(); });
    if (lib.stopping) return;
    const auto it = lib.queue.front();
    lib.queue.pop_front();
    // Synthesis runs unlocked, so callers can queue more clips without waiting for it. The
    // iterator stays valid because the map does not change.
    lock.unlock();
    made(it->first, it->second);
    lock.lock();
  }
}

// Queues the clips not yet asked for; the worker starts with the first.
void prepareAhead(Library& lib, const std::vector<Entries::iterator>& clips) {
  {
    const std::lock_guard lock(lib.mutex);
    // The queued flag is not reset, so asking again for the same clip adds nothing to the queue.
    for (const auto& it : clips)
      if (!std::exchange(it->second.queued, true)) lib.queue.push_back(it);
    // Tested under the lock, so two callers cannot both start a worker.
    if (!lib.worker.joinable()) lib.worker = std::thread(work, std::ref(lib));
  }
  lib.wake.notify_one();
}

}  // namespace

const AudioClip* AudioClips::find(std::string_view name) {
  auto& entries = library().entries;
  const auto it = entries.find(name);
  // The pointer stays valid as long as the library, which lives until the process ends.
  return it == entries.end() ? nullptr : &made(it->first, it->second);
}

std::vector<std::string> AudioClips::names() {
  std::vector<std::string> result;
  for (const auto& [name, entry] : library().entries) result.push_back(name);
  return result;
}

void AudioClips::prepareInBackground() {
  Library& lib = library();
  std::vector<Entries::iterator> all;
  for (auto it = lib.entries.begin(); it != lib.entries.end(); ++it) all.push_back(it);
  prepareAhead(lib, all);
}

void AudioClips::prepareInBackground(std::string_view name) {
  Library& lib = library();
  const auto it = lib.entries.find(name);
  // An unknown name is ignored here; find() reports it with nullptr.
  if (it != lib.entries.end()) prepareAhead(lib, {it});
}

bool AudioClips::ready(std::string_view name) {
  const auto& entries = library().entries;
  const auto it = entries.find(name);
  return it != entries.end() && it->second.ready.load();
}

}  // namespace plat
