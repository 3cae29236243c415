/*
 * Emits, moves, ages and removes the particles of an effect, and holds the preset for each kind.
 * Every frame update() calls simulate(), which advances the particles in flight, drops those that
 * ended and only then emits new ones, so a newborn is first drawn at its starting point. A
 * particle is one index across eight parallel arrays, which must grow and shrink together. Bursts
 * through emit() take the same path as the steady stream and obey the same particle limit.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"

namespace plat {

namespace {

constexpr float kGravity = 9.81f;

// The arrays of one system never overlap; saying so lets the loop become
// vector code without run-time overlap checks.
void move(float* __restrict x, float* __restrict y, float* __restrict z, const float* __restrict vx,
          float* __restrict vy, const float* __restrict vz, std::size_t n, float seconds,
          float fall) {
  for (std::size_t i = 0; i < n; ++i) {
    // Velocity changes before position, so the new speed already counts in this step: from rest,
    // 0.1 s at full gravity gives -0.981 m/s and a drop of 0.0981 m.
    vy[i] += fall;
    x[i] += vx[i] * seconds;
    y[i] += vy[i] * seconds;
    z[i] += vz[i] * seconds;
  }
}

// Ages every particle; returns how many reached the end of their lives.
unsigned ageAll(float* __restrict age, const float* __restrict lifetime, std::size_t n,
                float seconds) {
  unsigned ended = 0;
  for (std::size_t i = 0; i < n; ++i) {
    age[i] += seconds;
    // Adding 0 or 1 instead of branching keeps the loop easy to turn into vector code.
    ended += age[i] >= lifetime[i] ? 1u : 0u;
  }
  return ended;
}

// The first particle from `from` on whose life is over, by the test ageAll
// counts with; n when none.
std::size_t firstEnded(const float* __restrict age, const float* __restrict lifetime,
                       std::size_t from, std::size_t n) {
  while (from < n && !(age[from] >= lifetime[from])) ++from;
  return from;
}

}  // namespace

// Fields a preset doesn't name keep the defaults of ParticleEmission.
ParticleEmission particlePreset(ParticleKind kind) {
  switch (kind) {
    case ParticleKind::mudSpray:
      return {.kind = kind,
              .ratePerSecond = 60.0f,
              .lifetimeSeconds = 0.9f,
              .speed = 4.5f,
              .coneAngleDegrees = 35.0f,
              .color = {0.33f, 0.22f, 0.12f, 1.0f},
              .endColor = {0.30f, 0.20f, 0.10f, 0.0f},
              .size = 0.25f,
              .endSize = 0.45f};
    case ParticleKind::waterSplash:
      return {.kind = kind,
              .ratePerSecond = 80.0f,
              .lifetimeSeconds = 0.8f,
              .speed = 5.0f,
              .coneAngleDegrees = 30.0f,
              .color = {0.75f, 0.88f, 1.0f, 0.9f},
              .endColor = {0.85f, 0.95f, 1.0f, 0.0f},
              .size = 0.2f,
              .endSize = 0.5f};
    case ParticleKind::boostFlames:
      return {.kind = kind,
              .ratePerSecond = 90.0f,
              .lifetimeSeconds = 0.35f,
              .speed = 6.0f,
              .coneAngleDegrees = 10.0f,
              .gravityScale = 0.0f,
              .color = {1.0f, 0.85f, 0.3f, 1.0f},
              .endColor = {0.9f, 0.2f, 0.05f, 0.0f},
              .size = 0.3f,
              .endSize = 0.1f,
              .additive = true};
    // A cone of 180° means straight down, not all directions. About 300 × 1.5 = 450 drops are in
    // flight at once, well under the limit of 800.
    case ParticleKind::rain:
      return {.kind = kind,
              .shape = EmitterShape::box,
              .ratePerSecond = 300.0f,
              .lifetimeSeconds = 1.5f,
              .speed = 12.0f,
              .coneAngleDegrees = 180.0f,
              .boxSize = {40.0f, 1.0f, 40.0f},
              .gravityScale = 0.5f,
              .color = {0.7f, 0.75f, 0.9f, 0.6f},
              .endColor = {0.7f, 0.75f, 0.9f, 0.6f},
              .size = 0.05f,
              .endSize = 0.05f,
              .maxParticles = 800};
    // About 150 × 5 = 750 flakes are in flight, close to the limit: a higher rate or longer life
    // needs a larger maxParticles too.
    case ParticleKind::snow:
      return {.kind = kind,
              .shape = EmitterShape::box,
              .ratePerSecond = 150.0f,
              .lifetimeSeconds = 5.0f,
              .speed = 1.5f,
              .coneAngleDegrees = 180.0f,
              .boxSize = {40.0f, 1.0f, 40.0f},
              .gravityScale = 0.05f,
              .color = {1.0f, 1.0f, 1.0f, 0.9f},
              .endColor = {1.0f, 1.0f, 1.0f, 0.0f},
              .size = 0.12f,
              .endSize = 0.12f,
              .maxParticles = 800};
    case ParticleKind::fire:
      return {.kind = kind,
              .ratePerSecond = 50.0f,
              .lifetimeSeconds = 0.8f,
              .speed = 2.0f,
              .coneAngleDegrees = 15.0f,
              .gravityScale = -0.3f,  // hot gas rises
              .color = {1.0f, 0.6f, 0.1f, 1.0f},
              .endColor = {0.6f, 0.1f, 0.0f, 0.0f},
              .size = 0.5f,
              .endSize = 0.2f,
              .additive = true};
    case ParticleKind::coinSparkle:
      return {.kind = kind,
              .ratePerSecond = 25.0f,
              .lifetimeSeconds = 0.6f,
              .speed = 2.0f,
              .coneAngleDegrees = 90.0f,
              .gravityScale = 0.2f,
              .color = {1.0f, 0.95f, 0.4f, 1.0f},
              .endColor = {1.0f, 0.8f, 0.2f, 0.0f},
              .size = 0.15f,
              .endSize = 0.05f,
              .additive = true};
  }
  return {};
}

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::update() {
  simulate(static_cast<float>(Time::deltaTime()));
}

// Particles don't outlast a disabling, so an object switched on again starts with none.
void ParticleSystem::onDisable() {
  clear();
}

// Leaves particles from an earlier play in flight; only the duration starts over.
void ParticleSystem::play() {
  emitting_ = true;
  playedSeconds_ = 0.0f;
}

void ParticleSystem::stop() {
  emitting_ = false;
  // A fraction left here would bring the next play's first particle early.
  emitDebt_ = 0.0f;
}

void ParticleSystem::clear() {
  stop();
  for (auto* array : flight_.all()) array->clear();
}

void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  // Read once for the whole batch, which all starts from the same pose.
  const WorldPose emitter = transform().worldPose();
  for (int i = 0; i < count; ++i) spawnOne(emitter);
}

void ParticleSystem::simulate(float seconds) {
  // A paused game gives a step of 0, which must neither age particles nor emit any.
  if (seconds <= 0.0f) return;
  dropEnded(advance(seconds));

  if (!emitting_) return;
  // Carries fractions between steps, or low rates would never emit: 25 a second in steps of 0.016
  // s adds 0.4 each time, so the third step reaches 1.2, emits one and keeps 0.2.
  emitDebt_ += emission.ratePerSecond * seconds;
  const int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  emit(due);
  playedSeconds_ += seconds;
  // Tested after emitting, so the step that reaches the end of the duration still emits its full
  // share.
  if (!emission.loop && playedSeconds_ >= emission.durationSeconds) stop();
}

unsigned ParticleSystem::advance(float seconds) {
  Flight& f = flight_;
  const std::size_t n = particleCount();
  // The last argument is the change in speed over this step; a negative gravityScale makes it
  // positive, so fire rises.
  move(f.x.data(), f.y.data(), f.z.data(), f.vx.data(), f.vy.data(), f.vz.data(), n, seconds,
       -kGravity * emission.gravityScale * seconds);
  return ageAll(f.age.data(), f.lifetime.data(), n, seconds);
}

// An ended particle's place goes to the last one, so nothing behind it moves.
void ParticleSystem::dropEnded(unsigned ended) {
  Flight& f = flight_;
  // i stays put after a removal, because the particle moved into the gap may have ended as well.
  // With 0 to 4 in flight and 1 and 4 ended, 4 moves into place 1, is found there and gives way to
  // 3, leaving 0, 3, 2. The count from ageAll() ends the search without scanning the rest.
  for (std::size_t i = 0; ended > 0; --ended) {
    i = firstEnded(f.age.data(), f.lifetime.data(), i, particleCount());
    if (i == particleCount()) return;
    for (auto* array : f.all()) {
      (*array)[i] = array->back();
      array->pop_back();
    }
  }
}

// Gathers a copy from the arrays, so changing it doesn't touch the particle in flight; i isn't
// checked.
Particle ParticleSystem::particle(std::size_t i) const {
  const Flight& f = flight_;
  return {{f.x[i], f.y[i], f.z[i]}, {f.vx[i], f.vy[i], f.vz[i]}, f.age[i], f.lifetime[i]};
}

Color ParticleSystem::colorAt(const Particle& p) const {
  const float t = std::clamp(p.lifeFraction(), 0.0f, 1.0f);
  const Color& a = emission.color;
  const Color& b = emission.endColor;
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Runs in a straight line over the particle's life: from 0.25 to 0.45, half way through gives
// 0.35.
float ParticleSystem::sizeAt(const Particle& p) const {
  const float t = std::clamp(p.lifeFraction(), 0.0f, 1.0f);
  return emission.size + (emission.endSize - emission.size) * t;
}

void ParticleSystem::spawnOne(const WorldPose& emitter) {
  // At the limit new particles are dropped, not queued, and no random numbers are drawn for them.
  if (static_cast<int>(particleCount()) >= emission.maxParticles) return;
  const Vec3 position = startPositionWS(emitter);
  const Vec3 velocity = startVelocityWS(emitter);
  // A little spread in lifetime keeps a steady stream from pulsing.
  const float lifetime = std::max(0.01f, emission.lifetimeSeconds * (0.75f + 0.5f * random01()));
  Flight& f = flight_;
  f.x.push_back(position.x);
  f.y.push_back(position.y);
  f.z.push_back(position.z);
  f.vx.push_back(velocity.x);
  f.vy.push_back(velocity.y);
  f.vz.push_back(velocity.z);
  f.age.push_back(0.0f);
  f.lifetime.push_back(lifetime);
}

Vec3 ParticleSystem::startPositionWS(const WorldPose& emitter) {
  if (emission.shape == EmitterShape::cone) return emitter.positionWS;
  // Up to half the box size either way on each axis, then scaled by the object's own scale and
  // turned with it.
  const Vec3 offset{(random01() - 0.5f) * emission.boxSize.x,
                    (random01() - 0.5f) * emission.boxSize.y,
                    (random01() - 0.5f) * emission.boxSize.z};
  return emitter.positionWS + emitter.rotationWS * (transform().localScale() * offset);
}

Vec3 ParticleSystem::startVelocityWS(const WorldPose& emitter) {
  // Uniform direction inside a cone around the object's up axis (down for 180°).
  const float maxAngle = glm::radians(std::clamp(emission.coneAngleDegrees, 0.0f, 180.0f));
  // The angle from the axis is drawn evenly, so directions crowd towards the middle of the cone.
  // From 180° on it is fixed at π, which points every particle down the object's axis.
  const float polar =
      emission.coneAngleDegrees >= 180.0f ? glm::pi<float>() : maxAngle * random01();
  const float azimuth = glm::two_pi<float>() * random01();
  const Vec3 local{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                   std::sin(polar) * std::sin(azimuth)};
  // Between 0.8 and 1.2 times the setting: 5 m/s gives 4 to 6.
  const float speed = emission.speed * (0.8f + 0.4f * random01());
  return emitter.rotationWS * local * speed;
}

// Each call advances the system's own generator, which starts from a fixed seed, so adding or
// reordering draws changes the particles that follow.
float ParticleSystem::random01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

}  // namespace plat
