// The SDL2_mixer backend on the dummy driver: what reaches the final mix.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/mixer_device.h"
#include "platform/core/runtime.h"

namespace {

using namespace std::chrono_literals;

struct MixerDeviceTest : ::testing::Test {
  plat::Runtime runtime;
  std::unique_ptr<plat::MixerDevice> device;
  // These are written from the mixer's audio thread and read by the test thread.
  std::atomic<int> peak{0};
  std::atomic<int> buffers{0};
  std::atomic<long> crossings{0};
  std::atomic<long> frames{0};

  void SetUp() override {
    device = plat::MixerDevice::open({.headless = true});
    ASSERT_NE(device, nullptr);
    plat::AudioDevice::install(device.get());
    // Runs once for each mixed buffer and adds up what the tests wait for. The peak keeps the
    // highest value until a test clears it.
    device->setPostMixObserver([this](std::span<const std::int16_t> mix) {
      int p = 0;
      for (auto s : mix) p = std::max(p, std::abs(static_cast<int>(s)));
      peak.store(std::max(peak.load(), p));
      long c = 0;
      // The samples alternate between left and right, so a step of 2 compares the left channel
      // with itself. For the same reason a buffer has half as many frames as samples.
      for (std::size_t i = 2; i < mix.size(); i += 2) c += (mix[i - 2] < 0) != (mix[i] < 0);
      crossings += c;
      frames += static_cast<long>(mix.size() / 2);
      ++buffers;
    });
  }
  void TearDown() override {
    plat::AudioListener::setVolume(1.0f);
    plat::AudioListener::setMuted(plat::AppHold::background, false);
  }

  // Peak of the mix over the next few buffers, after the ones already queued.
  int peakOfNextMix() {
    waitBuffers(2);
    peak = 0;
    waitBuffers(3);
    return peak.load();
  }
  // Zero crossings per frame of the next few buffers: doubles when the pitch does.
  double crossingRateOfNextMix() {
    waitBuffers(2);
    crossings = 0;
    frames = 0;
    waitBuffers(4);
    return static_cast<double>(crossings.load()) / static_cast<double>(frames.load());
  }
  void waitBuffers(int count) {
    // Relative to the buffers already seen, so the helper can be called repeatedly. The deadline
    // turns a stalled driver into a failure and not a hang.
    const int target = buffers.load() + count;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (buffers.load() < target && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(5ms);
    // A fatal assertion leaves just this helper, which is why it returns void; the calling test
    // goes on.
    ASSERT_GE(buffers.load(), target) << "the dummy driver stopped mixing";
  }

  // Creates a new looping source on every call and leaves it to the caller to start it.
  plat::AudioSource& engine() {
    auto& source = runtime.createObject("engine")->addBehaviour<plat::AudioSource>();
    source.clip = "engine";
    source.loop = true;
    return source;
  }
};

TEST_F(MixerDeviceTest, ListenerVolumeZeroSilencesTheMix) {
  EXPECT_TRUE(device->usingDummyDriver());
  engine().play();
  EXPECT_GT(peakOfNextMix(), 2000);

  // Takes effect without a frame being stepped, unlike a source's own volume below.
  plat::AudioListener::setVolume(0.0f);
  EXPECT_EQ(peakOfNextMix(), 0);

  plat::AudioListener::setVolume(1.0f);
  EXPECT_GT(peakOfNextMix(), 2000);

  plat::AudioListener::setMuted(plat::AppHold::background, true);
  EXPECT_EQ(peakOfNextMix(), 0);
}

TEST_F(MixerDeviceTest, ListenerVolumeAlsoScalesSourcesStartedLater) {
  plat::AudioListener::setVolume(0.0f);
  // The volume is already 0 when the voice starts, so a new voice has to pick up the current
  // setting.
  engine().play();
  EXPECT_EQ(peakOfNextMix(), 0);
}

TEST_F(MixerDeviceTest, SourceVolumeScalesAndStopSilences) {
  auto& source = engine();
  source.play();
  const int full = peakOfNextMix();
  source.volume = 0.25f;
  // Changes to a source reach its voice when a frame runs.
  runtime.frame(1.0 / 60.0);
  const int quarter = peakOfNextMix();
  // Allows a tenth of the full peak either way: with a full peak of 8000, anything from 1200 to
  // 2800 passes.
  EXPECT_NEAR(quarter, full / 4, full / 10);
  source.stop();
  EXPECT_EQ(peakOfNextMix(), 0);
}

TEST_F(MixerDeviceTest, LoopPitchFollowsTheSourceWhilePlaying) {
  auto& source = engine();
  source.play();
  const double normal = crossingRateOfNextMix();
  source.pitch = 2.0f;
  runtime.frame(1.0 / 60.0);
  const double doubled = crossingRateOfNextMix();
  // Twice the pitch gives twice the crossings per frame, and a ratio from 1.75 to 2.25 is accepted
  // because just a few buffers are measured.
  EXPECT_NEAR(doubled / normal, 2.0, 0.25);
}

TEST_F(MixerDeviceTest, OneShotVoiceEndsOnTheDevice) {
  auto& source = runtime.createObject("click")->addBehaviour<plat::AudioSource>();
  source.clip = "click";
  source.play();
  EXPECT_TRUE(source.isPlaying());
  // No frames are stepped here, so the source can only learn that it has ended from the device,
  // which plays in real time.
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (source.isPlaying() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
