// The particle model without drawing: counts rise while playing and fall after stop.
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"

namespace {

using plat::ParticleKind;
using plat::ParticleSystem;

struct ParticleSystemTest : ::testing::Test {
  plat::Runtime runtime;
  // Initialised from the runtime, which must therefore be declared first. The preset does not
  // start playing by itself, so each test chooses when emission begins.
  ParticleSystem& system = runtime.createObject("spray")->addBehaviour<ParticleSystem>(
      plat::particlePreset(ParticleKind::mudSpray));

  void runSeconds(double seconds) {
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
  // Half a second of emission with a margin of a tenth of a second's worth; it also relies on
  // hardly any particle dying that early.
  EXPECT_NEAR(static_cast<float>(early), rate * 0.5f, rate * 0.1f);
  system.stop();
  EXPECT_FALSE(system.isPlaying());
  // Playing means emitting, while alive also covers particles left over after the stop.
  EXPECT_TRUE(system.isAlive());
  runSeconds(0.4);
  EXPECT_LT(system.particleCount(), early);
  EXPECT_GT(system.particleCount(), 0u) << "stopping lets particles live out their lives";
  // Running 1.3 lifetimes beyond the 0.4 s already passed leaves a margin for the last particle
  // emitted.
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
  // A copy, so the later comparison is with the old value and not with the particle itself.
  const auto position = system.particles().front().positionWS;
  runSeconds(1.0);
  EXPECT_EQ(system.particles().front().positionWS, position);
  EXPECT_EQ(system.particleCount(), 10u);
}

TEST_F(ParticleSystemTest, OneShotStopsAfterItsDurationAndBurstsNeedNoPlay) {
  system.emission.loop = false;
  system.emission.durationSeconds = 0.25f;
  system.play();
  runSeconds(0.5);
  EXPECT_FALSE(system.isPlaying());
  // Removes what the one-shot left behind, so the burst's count is exactly 12; no frame runs
  // before it is read.
  system.clear();
  system.emit(12);
  EXPECT_EQ(system.particleCount(), 12u);
}

TEST_F(ParticleSystemTest, PlayOnAwakeFollowsActivationAndDeactivationClears) {
  // The system is already active when this is set, so it takes switching the object off and on to
  // start it.
  system.playOnAwake = true;
  system.gameObject().setActive(false);
  EXPECT_EQ(system.particleCount(), 0u);
  system.gameObject().setActive(true);
  EXPECT_TRUE(system.isPlaying());
  runSeconds(0.2);
  EXPECT_GT(system.particleCount(), 0u);
  system.gameObject().setActive(false);
  // Deactivation empties the system at once, without a frame, whereas stop lets the particles age
  // out.
  EXPECT_EQ(system.particleCount(), 0u);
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
  // Copied because simulate ages the stored particle in place; the reference taken afterwards
  // shows the same particle when old.
  const plat::Particle born = fire.particles().front();
  // Stops at 99% of this particle's own lifetime, when it should be almost transparent but not yet
  // removed, since front() needs a particle to return.
  fire.simulate(fire.particles().front().lifetimeSeconds * 0.99f);
  const plat::Particle& old = fire.particles().front();
  EXPECT_GT(fire.colorAt(born).a, 0.9f);
  EXPECT_LT(fire.colorAt(old).a, 0.05f);
  EXPECT_GT(old.positionWS.y, born.positionWS.y) << "fire rises";
}

}  // namespace
