// Particle effects: the emitter model (what the game plays and stops) and its
// simulation. Particles live in world space and advance in scaled time, so a
// paused game freezes them and headless runs see the same counts as drawn ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace plat {

enum class ParticleKind { mudSpray, waterSplash, boostFlames, rain, snow, fire, coinSparkle };

// Where new particles start: a cone along the object's up axis, or anywhere in
// a box centred on the object (rain and snow fall out of one).
enum class EmitterShape { cone, box };

struct ParticleEmission {
  ParticleKind kind = ParticleKind::mudSpray;
  EmitterShape shape = EmitterShape::cone;
  float ratePerSecond = 40.0f;
  float lifetimeSeconds = 1.0f;
  float speed = 4.0f;  // metres per second at birth
  float coneAngleDegrees = 25.0f;
  Vec3 boxSize{1.0f};
  float gravityScale = 1.0f;
  Color color{0.35f, 0.25f, 0.15f, 1.0f};
  Color endColor{0.35f, 0.25f, 0.15f, 0.0f};  // colour at the end of a particle's life
  float size = 0.25f;                         // metres
  float endSize = 0.25f;
  int maxParticles = 400;
  bool loop = true;
  float durationSeconds = 1.0f;  // emission time of one play when not looping
  bool additive = false;         // flames and sparkles glow instead of covering
};

// Defaults that look like each kind; a scene may change any field afterwards.
ParticleEmission particlePreset(ParticleKind kind);

struct Particle {
  Vec3 positionWS{0.0f};
  Vec3 velocityWS{0.0f};
  float ageSeconds = 0.0f;
  float lifetimeSeconds = 1.0f;

  float lifeFraction() const { return ageSeconds / lifetimeSeconds; }
};

class ParticleSystem : public Behaviour {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleEmission settings) : emission(settings) {}

  ParticleEmission emission;
  bool playOnAwake = false;  // plays each time its object becomes active

  // Starts emitting (again from the start of its duration when not looping).
  void play();
  // Stops emitting; particles already out live to the end of their lifetime.
  void stop();
  // Stops and removes every particle at once.
  void clear();
  bool isPlaying() const { return emitting_; }
  // Playing, or particles still in flight.
  bool isAlive() const { return emitting_ || particleCount() > 0; }

  // Bursts `count` particles now, playing or not (coin pick-ups, splashes).
  void emit(int count);
  // Advances by `seconds`: ages, moves and removes particles, emits new ones.
  void simulate(float seconds);

  std::size_t particleCount() const { return flight_.age.size(); }
  // The i-th particle in flight (i < particleCount()). When one ends, the last
  // takes its place, so the order is not that of birth.
  Particle particle(std::size_t i) const;
  Color colorAt(const Particle& p) const;
  float sizeAt(const Particle& p) const;

 protected:
  void onEnable() override;
  void update() override;
  void onDisable() override;

 private:
  // The particles in flight, one array per quantity, so that a step is a few
  // straight loops over floats the compiler turns into vector code.
  struct Flight {
    std::vector<float> x, y, z, vx, vy, vz, age, lifetime;
    std::array<std::vector<float>*, 8> all() {
      return {&x, &y, &z, &vx, &vy, &vz, &age, &lifetime};
    }
  };

  unsigned advance(float seconds);
  void dropEnded(unsigned ended);
  void spawnOne(const WorldPose& emitter);
  Vec3 startPositionWS(const WorldPose& emitter);
  Vec3 startVelocityWS(const WorldPose& emitter);
  float random01();

  Flight flight_;
  bool emitting_ = false;
  float playedSeconds_ = 0.0f;
  float emitDebt_ = 0.0f;  // fractional particles owed by earlier steps
  std::minstd_rand random_{0x5eed};
};

}  // namespace plat
