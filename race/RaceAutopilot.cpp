/*
 * Turns the player car's position, heading and forward speed into one pad command per fixed step.
 * fixedUpdate() picks the lane of the active track, drive() moves next_ along it and chooses
 * steering and pedals, and wantedKmh() looks ahead for turns. next_ and the stuck and reversing
 * timers carry over between steps.
 */
#include "race/RaceAutopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/rigid_body.h"
#include "race/racinggamemanager.h"

namespace {

// Heading on the ground plane: 0 along +z, 90 along +x.
float headingDeg(plat::Vec3 v) {
  return glm::degrees(std::atan2(v.x, v.z));
}

// The difference of two headings can pass half a turn: 340 becomes -20, so the car steers the
// short way round.
float wrapDeg(float deg) {
  while (deg > 180.0f) deg -= 360.0f;
  while (deg < -180.0f) deg += 360.0f;
  return deg;
}

float flatDistance(plat::Vec3 a, plat::Vec3 b) {
  return glm::length(plat::Vec2{a.x - b.x, a.z - b.z});
}

}  // namespace

void RaceAutopilot::fixedUpdate() {
  if (!on_) return;
  racinggamemanager* rm = racinggamemanager::instance.get();
  plat::RigidBody* body = rm && rm->player ? rm->player->getBehaviour<plat::RigidBody>() : nullptr;
  const auto track = static_cast<std::size_t>(rm ? rm->activeLevel : 0);
  if (!body || track >= lanes.size() || lanes[track].empty()) return apply({});
  if (rm->isfinish) return apply({.brake = 1.0f});
  const plat::Transform& car = rm->player->transform();
  // Signed speed along the car's nose, so rolling back is negative; 3.6 turns m/s into km/h.
  const float speedKmh = glm::dot(body->velocity(), car.forward()) * 3.6f;
  apply(drive(lanes[track], car.position(), car.forward(), speedKmh,
              gameObject().runtime().config().fixedStepSeconds));
}

RaceAutopilot::Command RaceAutopilot::drive(const std::vector<plat::Vec3>& lane,
                                            plat::Vec3 positionWS, plat::Vec3 forwardWS,
                                            float speedKmh, double step) {
  // A point counts as passed once reached or once the car is beyond it along the lane.
  while (next_ + 1 < lane.size()) {
    const plat::Vec3 along = lane[next_ + 1] - lane[next_];
    // Lets a car that ran wide of a point by more than reachedM still move on. The last point is
    // never passed, as it has no leg after it.
    const bool beyond = glm::dot(positionWS - lane[next_], along) > 0.0f;
    if (flatDistance(positionWS, lane[next_]) > settings.reachedM && !beyond) break;
    ++next_;
  }
  // While this timer runs the brake is held, which reverses a stopped car, and the stuck timer
  // stands still.
  if (reversingFor_ > 0.0) {
    reversingFor_ -= step;
    return {.brake = 1.0f};
  }
  stuckFor_ = std::abs(speedKmh) < settings.stuckKmh ? stuckFor_ + step : 0.0;
  if (stuckFor_ > settings.stuckSeconds) {
    stuckFor_ = 0.0;
    reversingFor_ = settings.reverseSeconds;
  }
  const float error = wrapDeg(headingDeg(lane[next_] - positionWS) - headingDeg(forwardWS));
  Command command;
  // With the default 25 degrees, an error of 10 steers 0.4 and anything from 25 up is full lock.
  command.steer = std::clamp(error / settings.fullSteerErrorDeg, -1.0f, 1.0f);
  const float wanted = wantedKmh(lane, positionWS);
  // Up to 6 km/h over the wanted speed the car coasts, which keeps it from flicking between
  // pedals. At 60 with 50 wanted, it brakes at 0.5.
  if (speedKmh < wanted)
    command.throttle = 1.0f;
  else if (speedKmh > wanted + 6.0f)
    command.brake = std::clamp((speedKmh - wanted) / 20.0f, 0.0f, 1.0f);
  return command;
}

// The sharpest turn between the lane's legs within the lookahead sets the speed.
float RaceAutopilot::wantedKmh(const std::vector<plat::Vec3>& lane, plat::Vec3 positionWS) const {
  float sharpestDeg = 0.0f;
  float travelled = flatDistance(positionWS, lane[next_]);
  for (std::size_t i = next_; i + 1 < lane.size() && travelled < settings.lookaheadM; ++i) {
    // The first leg starts at the car itself, which also keeps i - 1 valid when next_ is 0.
    const plat::Vec3 from = i == next_ ? positionWS : lane[i - 1];
    const float turn =
        std::abs(wrapDeg(headingDeg(lane[i + 1] - lane[i]) - headingDeg(lane[i] - from)));
    sharpestDeg = std::max(sharpestDeg, turn);
    travelled += flatDistance(lane[i], lane[i + 1]);
  }
  // With the defaults a 45 degree turn gives 57 km/h, halfway between 80 and 34.
  return std::lerp(settings.cruiseKmh, settings.cornerKmh, std::min(sharpestDeg / 90.0f, 1.0f));
}
