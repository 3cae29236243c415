// The particle model without drawing: counts rise while playing and fall after stop.
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/runtime.h"

namespace {

using plat::ParticleKind;
using plat::ParticleSystem;

// Runs the particle system through the runtime's own frames, as a game would. The member order
// matters: `system` is made from `runtime` in its initialiser, so `runtime` has to be declared
// first.
struct ParticleSystemTest : ::testing::Test {
  plat::Runtime runtime;
  ParticleSystem& system = runtime.createObject("spray")->addBehaviour<ParticleSystem>(
      plat::particlePreset(ParticleKind::mudSpray));

  void runSeconds(double seconds) {
    // Turns seconds into whole frames at 60 a second, rounding to the nearest: 0.4 s gives 24.5,
    // cut to 24 frames. Without the added half, a product that lands just under a whole number
    // would lose a frame.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.frame(1.0 / 60.0);
  }
};

TEST_F(ParticleSystemTest, CountRisesWhilePlayingAndFallsToZeroAfterStop) {
  runSeconds(0.5);
  EXPECT_EQ(system.particleCount(), 0u) << "nothing before play";
  system.play();
  runSeconds(0.5);
  const auto early = system.particleCount();
  const float rate = system.emission.ratePerSecond;
  // The tolerance is a fifth of the expected count: a rate of 100 would allow 40 to 60 after half
  // a second.
  EXPECT_NEAR(static_cast<float>(early), rate * 0.5f, rate * 0.1f);
  system.stop();
  EXPECT_FALSE(system.isPlaying());
  EXPECT_TRUE(system.isAlive());
  runSeconds(0.4);
  EXPECT_LT(system.particleCount(), early);
  EXPECT_GT(system.particleCount(), 0u) << "stopping lets particles live out their lives";
  // Lifetimes vary around `lifetimeSeconds`, so waiting exactly that long would leave the
  // longer-lived particles behind.
  runSeconds(system.emission.lifetimeSeconds * 1.3);
  EXPECT_EQ(system.particleCount(), 0u);
  EXPECT_FALSE(system.isAlive());
}

TEST_F(ParticleSystemTest, PausedTimeFreezesParticlesAndTheCapHolds) {
  system.emission.maxParticles = 10;
  system.play();
  runSeconds(1.0);
  EXPECT_EQ(system.particleCount(), 10u);
  runtime.setTimeScale(0.0);
  // Held by value, so it still has the old position when the frames below run with time stopped.
  const auto position = system.particle(0).positionWS;
  runSeconds(1.0);
  EXPECT_EQ(system.particle(0).positionWS, position);
  EXPECT_EQ(system.particleCount(), 10u);
}

TEST_F(ParticleSystemTest, OneShotStopsAfterItsDurationAndBurstsNeedNoPlay) {
  system.emission.loop = false;
  system.emission.durationSeconds = 0.25f;
  system.play();
  runSeconds(0.5);
  EXPECT_FALSE(system.isPlaying());
  // Empties what the half second of playing left, so the count below is the burst's alone.
  system.clear();
  system.emit(12);
  EXPECT_EQ(system.particleCount(), 12u);
}

TEST_F(ParticleSystemTest, PlayOnAwakeFollowsActivationAndDeactivationClears) {
  system.playOnAwake = true;
  // `playOnAwake` is set after the behaviour was added to its object, so the object is switched
  // off and on again to give the setting an activation to act on.
  system.gameObject().setActive(false);
  EXPECT_EQ(system.particleCount(), 0u);
  system.gameObject().setActive(true);
  EXPECT_TRUE(system.isPlaying());
  runSeconds(0.2);
  EXPECT_GT(system.particleCount(), 0u);
  system.gameObject().setActive(false);
  EXPECT_EQ(system.particleCount(), 0u);
}

TEST(ParticleFlightTest, EndedParticlesLeaveAndEverySurvivorKeepsItsOwnState) {
  plat::Runtime runtime;
  auto& spray = runtime.createObject("spray")->addBehaviour<ParticleSystem>(
      plat::particlePreset(ParticleKind::mudSpray));
  spray.emit(200);
  std::vector<float> outliving;
  const float elapsed = spray.emission.lifetimeSeconds;  // about half the lifetimes are shorter
  for (std::size_t i = 0; i < spray.particleCount(); ++i)
    if (spray.particle(i).lifetimeSeconds > elapsed)
      outliving.push_back(spray.particle(i).lifetimeSeconds);
  // Both groups must be well filled, or the comparison of survivors would show little: some
  // particles have to end and some have to outlive `elapsed`.
  ASSERT_GT(outliving.size(), 20u);
  ASSERT_LT(outliving.size(), 180u);
  // Halving a float and adding the halves gives back the same value, which is why the ages can be
  // compared exactly below.
  spray.simulate(elapsed * 0.5f);
  spray.simulate(elapsed * 0.5f);
  std::vector<float> left;
  for (std::size_t i = 0; i < spray.particleCount(); ++i) {
    const plat::Particle p = spray.particle(i);
    left.push_back(p.lifetimeSeconds);
    EXPECT_EQ(p.ageSeconds, elapsed);
    // Born at the origin; only height feels gravity.
    EXPECT_NEAR(p.positionWS.x, p.velocityWS.x * elapsed, 1e-4f);
    EXPECT_NEAR(p.positionWS.z, p.velocityWS.z * elapsed, 1e-4f);
  }
  // Sorted because removing ended particles may reorder the rest; what counts is that the same
  // lifetimes remain.
  std::ranges::sort(outliving);
  std::ranges::sort(left);
  EXPECT_EQ(left, outliving);
}

TEST(ParticlePresetTest, EveryKindEmitsAndAgesItsColourAndSize) {
  for (auto kind :
       {ParticleKind::mudSpray, ParticleKind::waterSplash, ParticleKind::boostFlames,
        ParticleKind::rain, ParticleKind::snow, ParticleKind::fire, ParticleKind::coinSparkle}) {
    const auto e = plat::particlePreset(kind);
    EXPECT_EQ(e.kind, kind);
    EXPECT_GT(e.ratePerSecond, 0.0f);
    EXPECT_GT(e.lifetimeSeconds, 0.0f);
    EXPECT_GT(e.size, 0.0f);
  }
  plat::Runtime runtime;
  auto& fire = runtime.createObject("fire")->addBehaviour<ParticleSystem>(
      plat::particlePreset(ParticleKind::fire));
  fire.emit(1);
  const plat::Particle born = fire.particle(0);
  // Stops just short of the end: at its full lifetime the particle would be gone and could not be
  // read back.
  fire.simulate(born.lifetimeSeconds * 0.99f);
  const plat::Particle old = fire.particle(0);
  EXPECT_GT(fire.colorAt(born).a, 0.9f);
  EXPECT_LT(fire.colorAt(old).a, 0.05f);
  EXPECT_GT(old.positionWS.y, born.positionWS.y) << "fire rises";
}

}  // namespace
