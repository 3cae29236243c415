// The audio model without a device: play state follows each clip's length.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace {

using plat::AudioSource;

struct AudioModelTest : ::testing::Test {
  // Must come before the source, which is created from it and belongs to it.
  plat::Runtime runtime;
  AudioSource& source = runtime.createObject("speaker")->addBehaviour<AudioSource>();

  void runSeconds(double seconds) {
    // Rounded to the nearest frame, so that 0.1 seconds gives 6 frames even if the product falls
    // just under 6.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0)); ++i)
      runtime.frame(1.0 / 60.0);
  }
};

TEST_F(AudioModelTest, OneShotEndsAfterItsClipAndLoopKeepsGoing) {
  source.clip = "coin";
  source.play();
  EXPECT_TRUE(source.isPlaying());
  // Takes the length from the clip itself, with a tenth of a second to spare, so changing the
  // sound does not break the test.
  runSeconds(plat::AudioClips::find("coin")->durationSeconds() + 0.1);
  EXPECT_FALSE(source.isPlaying());

  source.clip = "engine";
  source.loop = true;
  source.play();
  runSeconds(3.0);
  EXPECT_TRUE(source.isPlaying());
  // A looping source has no end of its own; it plays until it is stopped.
  source.stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioModelTest, PlaysInRealTimeWhilePausedAndStopsWhenDeactivated) {
  source.clip = "music1";
  source.play();
  // Scaled time stands still from here, so the clip can only run out by real time.
  runtime.setTimeScale(0.0);
  runSeconds(plat::AudioClips::find("music1")->durationSeconds() + 0.1);
  EXPECT_FALSE(source.isPlaying());

  source.play();
  // Deactivating the object ends the sound at once, without waiting for a frame.
  source.gameObject().setActive(false);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioModelTest, UnknownClipWarnsAndDoesNotPlay) {
  const auto mark = plat::Log::count();
  source.clip = "no-such-clip";
  source.play();
  EXPECT_FALSE(source.isPlaying());
  const auto lines = plat::Log::linesSince(mark);
  // Must stop the test when nothing was logged, because the next line reads the last entry.
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().text.find("no-such-clip"), std::string::npos);
}

TEST(AudioListenerTest, VolumeIsClampedAndEachMuteKeepsItTillTheLastEnds) {
  using plat::AppHold;
  using plat::AudioListener;
  plat::Runtime runtime;
  // Above the range, so it is held to 1.0.
  AudioListener::setVolume(1.7f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::setVolume(0.4f);
  // Tries the two causes one at a time: a mute brings the effective volume to 0, and lifting it
  // brings back the 0.4 set before.
  for (AppHold cause : {AppHold::background, AppHold::fullScreenAd}) {
    AudioListener::setMuted(cause, true);
    EXPECT_FLOAT_EQ(AudioListener::effectiveVolume(), 0.0f);
    AudioListener::setMuted(cause, false);
    EXPECT_FLOAT_EQ(AudioListener::effectiveVolume(), 0.4f);
  }
  // Now the two mutes overlap. Ending the background one must not bring the sound back while the
  // ad still holds its own, and the set volume stays 0.4 throughout.
  AudioListener::setMuted(AppHold::fullScreenAd, true);
  AudioListener::setMuted(AppHold::background, true);
  AudioListener::setMuted(AppHold::background, false);
  EXPECT_TRUE(AudioListener::muted()) << "the ad still mutes";
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
  AudioListener::setMuted(AppHold::fullScreenAd, false);
  EXPECT_FLOAT_EQ(AudioListener::effectiveVolume(), 0.4f);
  AudioListener::setVolume(1.0f);
}

// A run that ends muted or quiet leaves the next runtime's listener at full volume.
TEST(AudioListenerTest, EachRuntimeHasItsOwnListener) {
  using plat::AudioListener;
  {
    plat::Runtime first;
    AudioListener::setVolume(0.2f);
    AudioListener::setMuted(plat::AppHold::background, true);
  }
  // The runtime is gone here, and the mute it was left with has gone too.
  EXPECT_FALSE(AudioListener::muted()) << "no runtime, no listener";
  plat::Runtime second;
  EXPECT_FALSE(AudioListener::muted());
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_EQ(plat::AudioDevice::installed(), nullptr);
}

// Zero crossings per second give a clip's pitch closely enough to tell tones apart.
double crossingsPerSecond(const plat::AudioClip& clip) {
  int crossings = 0;
  // Starts at 1 because each sample is compared with the one before it. Zero counts as positive,
  // and a plain tone crosses twice per cycle, so 100 Hz gives about 200.
  for (std::size_t i = 1; i < clip.samples.size(); ++i)
    if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
  return crossings / clip.durationSeconds();
}

TEST(AudioClipsTest, EveryClipIsAudibleAndCountdownVoicesDiffer) {
  for (const auto& name : plat::AudioClips::names()) {
    const auto* clip = plat::AudioClips::find(name);
    ASSERT_NE(clip, nullptr);
    int peak = 0;
    // Takes the loudest sample on either side of zero, so one clear peak is enough to call a clip
    // audible.
    for (auto s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << name;
  }
  const double three = crossingsPerSecond(*plat::AudioClips::find("count3"));
  const double two = crossingsPerSecond(*plat::AudioClips::find("count2"));
  const double one = crossingsPerSecond(*plat::AudioClips::find("count1"));
  const double go = crossingsPerSecond(*plat::AudioClips::find("go"));
  // The pitch must rise through three, two, one and go, so that the steps can be told apart by
  // ear.
  EXPECT_LT(three, two);
  EXPECT_LT(two, one);
  EXPECT_LT(one, go);
}

// A source that does not play as it wakes has its clip made meanwhile on the library's
// worker, so its first play finds it ready: nothing here asks for the clip itself.
TEST(AudioClipsTest, AWakingSourcesClipIsMadeInTheBackgroundBeforeItsFirstPlay) {
  const std::string clip = "splash";
  // Finished clips are kept for the whole process, so if another test has already used this one
  // there is no background work left to see.
  if (plat::AudioClips::ready(clip)) GTEST_SKIP() << "an earlier test of this process made it";
  plat::Runtime runtime;
  {
    // Holds back waking until the scope ends, which leaves time to set the clip after the source
    // has been added.
    plat::Runtime::BuildScope build(runtime);
    runtime.createObject("speaker")->addBehaviour<AudioSource>().clip = clip;
    EXPECT_FALSE(plat::AudioClips::ready(clip)) << "asked for as the source wakes, not before";
  }
  // The worker runs on wall-clock time and not on frames, so the test sleeps and polls, with a
  // generous limit in case it never finishes.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!plat::AudioClips::ready(clip) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(plat::AudioClips::ready(clip));
}

}  // namespace

// Counts the voices it is asked to start; each plays until stopped.
struct CountingDevice : plat::AudioDevice {
  std::vector<std::string> started;
  int startVoice(const AudioSource& source) override {
    started.push_back(source.clip);
    // The voice's number is its index in the list, so the first voice is 0.
    return static_cast<int>(started.size()) - 1;
  }
  void stopVoice(int) override {}
  // Reporting a voice as still playing keeps the model from treating the sound as ended.
  bool voicePlaying(int) const override { return true; }
  void updateVoice(int, const AudioSource&) override {}
  void applyListenerVolume(float) override {}
};

TEST_F(AudioModelTest, SoundsStartedBeforeTheDeviceOpensAreHeardOnceItIs) {
  source.clip = "music1";
  source.loop = true;
  source.play();
  // Started and stopped again before there is a device, so it must not be heard when one opens.
  AudioSource& stopped = runtime.createObject("stopped")->addBehaviour<AudioSource>();
  stopped.clip = "click";
  stopped.play();
  stopped.stop();
  runSeconds(0.1);

  CountingDevice device;
  plat::AudioDevice::install(&device);
  // Several frames run with the device in place, yet the looping sound may be started just once.
  runSeconds(0.1);
  // The device is a local of this test and the runtime outlives it, so it has to be uninstalled
  // first.
  plat::AudioDevice::install(nullptr);
  EXPECT_EQ(device.started, std::vector<std::string>{"music1"});
}
