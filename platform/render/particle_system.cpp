/*
 * Simulates particle effects on the CPU and supplies ready-made settings for each kind. While the
 * object is active, update() passes scaled frame time to simulate(), which moves and expires old
 * particles before emitting new ones. Bursts and steady emission both go through spawnOne(), so
 * they share one particle limit. Settings in `emission` are read live: changing gravity, colours
 * or sizes affects particles already flying, while speed and lifetime are fixed at birth.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"

namespace plat {

namespace {

constexpr float kGravity = 9.81f;

// Sets what every preset specifies; fields a preset leaves alone keep the ParticleEmission
// defaults, such as a cone shape, full gravity, looping and a limit of 400.
ParticleEmission makeEmission(ParticleKind kind, Color start, Color end, float size,
                              float endSize) {
  ParticleEmission e;
  e.kind = kind;
  e.color = start;
  e.endColor = end;
  e.size = size;
  e.endSize = endSize;
  return e;
}

}  // namespace

ParticleEmission particlePreset(ParticleKind kind) {
  switch (kind) {
    case ParticleKind::mudSpray: {
      auto e = makeEmission(kind, {0.33f, 0.22f, 0.12f, 1.0f}, {0.30f, 0.20f, 0.10f, 0.0f}, 0.25f,
                            0.45f);
      e.ratePerSecond = 60.0f;
      e.lifetimeSeconds = 0.9f;
      e.speed = 4.5f;
      e.coneAngleDegrees = 35.0f;
      return e;
    }
    case ParticleKind::waterSplash: {
      auto e =
          makeEmission(kind, {0.75f, 0.88f, 1.0f, 0.9f}, {0.85f, 0.95f, 1.0f, 0.0f}, 0.2f, 0.5f);
      e.ratePerSecond = 80.0f;
      e.lifetimeSeconds = 0.8f;
      e.speed = 5.0f;
      e.coneAngleDegrees = 30.0f;
      return e;
    }
    case ParticleKind::boostFlames: {
      auto e = makeEmission(kind, {1.0f, 0.85f, 0.3f, 1.0f}, {0.9f, 0.2f, 0.05f, 0.0f}, 0.3f, 0.1f);
      e.ratePerSecond = 90.0f;
      e.lifetimeSeconds = 0.35f;
      e.speed = 6.0f;
      e.coneAngleDegrees = 10.0f;
      e.gravityScale = 0.0f;
      e.additive = true;
      return e;
    }
    case ParticleKind::rain: {
      auto e =
          makeEmission(kind, {0.7f, 0.75f, 0.9f, 0.6f}, {0.7f, 0.75f, 0.9f, 0.6f}, 0.05f, 0.05f);
      e.shape = EmitterShape::box;
      e.boxSize = {40.0f, 1.0f, 40.0f};
      e.ratePerSecond = 300.0f;
      e.lifetimeSeconds = 1.5f;
      e.speed = 12.0f;
      // At 180 degrees startVelocityWS() sends drops straight along the object's down axis instead
      // of scattering them. An average drop travels about 18 m from its speed plus 5.5 m from
      // gravity in 1.5 s, which tells how high the emitter can sit.
      e.coneAngleDegrees = 180.0f;
      e.gravityScale = 0.5f;
      // About 300 * 1.5 = 450 drops are in the air at once, more than the default limit of 400
      // would allow.
      e.maxParticles = 800;
      return e;
    }
    case ParticleKind::snow: {
      auto e = makeEmission(kind, {1.0f, 1.0f, 1.0f, 0.9f}, {1.0f, 1.0f, 1.0f, 0.0f}, 0.12f, 0.12f);
      e.shape = EmitterShape::box;
      e.boxSize = {40.0f, 1.0f, 40.0f};
      e.ratePerSecond = 150.0f;
      e.lifetimeSeconds = 5.0f;
      e.speed = 1.5f;
      e.coneAngleDegrees = 180.0f;
      e.gravityScale = 0.05f;
      // 150 flakes a second living 5 s on average make about 750 at once, just under this limit.
      e.maxParticles = 800;
      return e;
    }
    case ParticleKind::fire: {
      auto e = makeEmission(kind, {1.0f, 0.6f, 0.1f, 1.0f}, {0.6f, 0.1f, 0.0f, 0.0f}, 0.5f, 0.2f);
      e.ratePerSecond = 50.0f;
      e.lifetimeSeconds = 0.8f;
      e.speed = 2.0f;
      e.coneAngleDegrees = 15.0f;
      e.gravityScale = -0.3f;  // hot gas rises
      e.additive = true;
      return e;
    }
    case ParticleKind::coinSparkle: {
      auto e =
          makeEmission(kind, {1.0f, 0.95f, 0.4f, 1.0f}, {1.0f, 0.8f, 0.2f, 0.0f}, 0.15f, 0.05f);
      e.ratePerSecond = 25.0f;
      e.lifetimeSeconds = 0.6f;
      e.speed = 2.0f;
      e.coneAngleDegrees = 90.0f;
      e.gravityScale = 0.2f;
      e.additive = true;
      return e;
    }
  }
  // Reached only for a value outside the enumerators; the result is then the default emission.
  return {};
}

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::update() {
  simulate(static_cast<float>(Time::deltaTime()));
}

// Drops particles in flight too, so an object enabled again starts empty.
void ParticleSystem::onDisable() {
  clear();
}

// Particles already out are kept, and calling this while playing restarts the duration of a
// non-looping effect.
void ParticleSystem::play() {
  emitting_ = true;
  playedSeconds_ = 0.0f;
}

void ParticleSystem::stop() {
  emitting_ = false;
  // Forgets the fraction owed, so the next play() doesn't inherit it.
  emitDebt_ = 0.0f;
}

void ParticleSystem::clear() {
  stop();
  particles_.clear();
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleSystem::simulate(float seconds) {
  // A paused game passes zero time, which must neither age nor emit anything.
  if (seconds <= 0.0f) return;
  const Vec3 gravity{0.0f, -kGravity * emission.gravityScale, 0.0f};
  for (auto& p : particles_) {
    p.ageSeconds += seconds;
    // Velocity is updated before position, so this step's gravity already counts in the move.
    p.velocityWS += gravity * seconds;
    p.positionWS += p.velocityWS * seconds;
  }
  // Expired particles leave before new ones arrive, making room under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.ageSeconds >= p.lifetimeSeconds; });

  if (!emitting_) return;
  // Carries fractions between steps so the rate holds at any frame rate. At 60 per second and 0.02
  // s steps, 1.2 are due: one is spawned and 0.2 carried over, giving 6 in five steps. Particles
  // refused by the limit are not owed later.
  emitDebt_ += emission.ratePerSecond * seconds;
  const int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  emit(due);
  playedSeconds_ += seconds;
  if (!emission.loop && playedSeconds_ >= emission.durationSeconds) stop();
}

Color ParticleSystem::colorAt(const Particle& p) const {
  const float t = std::clamp(p.lifeFraction(), 0.0f, 1.0f);
  const Color& a = emission.color;
  const Color& b = emission.endColor;
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Interpolates by age over lifetime: a mudSpray particle grows from 0.25 to 0.45 m and measures
// 0.35 m halfway.
float ParticleSystem::sizeAt(const Particle& p) const {
  const float t = std::clamp(p.lifeFraction(), 0.0f, 1.0f);
  return emission.size + (emission.endSize - emission.size) * t;
}

void ParticleSystem::spawnOne() {
  // At the limit the new particle is dropped; older ones are not replaced.
  if (static_cast<int>(particles_.size()) >= emission.maxParticles) return;
  // Lifetime varies from 0.75 to 1.25 times the setting, so 0.8 s becomes 0.6 to 1.0 s. The 0.01 s
  // floor keeps lifeFraction() from dividing by zero.
  Particle p;
  p.positionWS = startPositionWS();
  p.velocityWS = startVelocityWS();
  // A little spread in lifetime keeps a steady stream from pulsing.
  p.lifetimeSeconds = std::max(0.01f, emission.lifetimeSeconds * (0.75f + 0.5f * random01()));
  particles_.push_back(p);
}

Vec3 ParticleSystem::startPositionWS() {
  const Transform& t = transform();
  if (emission.shape == EmitterShape::cone) return t.position();
  const Vec3 offset{(random01() - 0.5f) * emission.boxSize.x,
                    (random01() - 0.5f) * emission.boxSize.y,
                    (random01() - 0.5f) * emission.boxSize.z};
  return t.transformPoint(offset);
}

Vec3 ParticleSystem::startVelocityWS() {
  // Uniform direction inside a cone around the object's up axis (down for 180°).
  const float maxAngle = glm::radians(std::clamp(emission.coneAngleDegrees, 0.0f, 180.0f));
  // The cone angle is measured from the axis to the edge, so 90 degrees covers the whole upper
  // half. Polar angles are spread evenly, which gathers directions near the axis.
  const float polar =
      emission.coneAngleDegrees >= 180.0f ? glm::pi<float>() : maxAngle * random01();
  const float azimuth = glm::two_pi<float>() * random01();
  const Vec3 local{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                   std::sin(polar) * std::sin(azimuth)};
  // Varies speed by up to 20 percent either way: a setting of 5 gives 4 to 6 m/s.
  const float speed = emission.speed * (0.8f + 0.4f * random01());
  return transform().transformDirection(local) * speed;
}

// The generator has a fixed seed, so the same calls in the same order repeat the same effect;
// adding or reordering draws changes it.
float ParticleSystem::random01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

}  // namespace plat
