/*
 * Turns the vehicle's pose and speed into one pad command per fixed step. fixedUpdate checks that
 * there is something to drive and passes the result of drive to apply. drive aims at the target
 * numbered directionCount, which the checkpoint gates advance, and has three states: pedals
 * lifted, reversing and normal driving, the first two run by countdown timers. chooseDriveMode can
 * start the lift timer, so it is called before the timers are read.
 */
#include "offroad/RouteAutopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "offroad/levelsGameManager.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/toggle.h"

namespace {

// Headings are taken in the ground plane, so height plays no part. The wrap picks the shorter way
// round: from 170 to -170 degrees the raw difference is -340, which becomes 20.
float signedHeadingErrorDeg(plat::Vec3 forwardWS, plat::Vec3 toTargetWS) {
  const float have = std::atan2(forwardWS.x, forwardWS.z);
  const float want = std::atan2(toTargetWS.x, toTargetWS.z);
  float error = glm::degrees(want - have);
  while (error > 180.0f) error -= 360.0f;
  while (error < -180.0f) error += 360.0f;
  return error;
}

}  // namespace

void RouteAutopilot::fixedUpdate() {
  if (!on_) return;
  levelsGameManager* lg = levelsGameManager::instance.get();
  plat::RigidBody* body = lg ? body_.on(lg->player) : nullptr;
  // Comes before the early return below, which would otherwise keep the finish from being logged.
  if (lg) reportProgress(*lg);
  // drive relies on the empty-route test: with no targets its clamp would get an upper bound of
  // -1, below its lower bound of 0.
  if (!body || lg->isfinish || lg->directionobjectslist.empty()) {
    apply({});
    return;
  }
  const double step = gameObject().runtime().config().fixedStepSeconds;
  drivenSeconds_ += step;
  apply(drive(*lg, *body, step));
}

void RouteAutopilot::reportProgress(const levelsGameManager& lg) {
  char line[128];
  if (lg.isfinish && !reportedFinish_) {
    reportedFinish_ = true;
    std::snprintf(line, sizeof line, "autopilot: level %d finished after %.1f s, %.1f s to spare",
                  lg.activeLevel + 1, drivenSeconds_, lg.currentTime);
    plat::Log::info(line);
  }
  if (lg.directionCount != reportedCheckpoints_) {
    reportedCheckpoints_ = lg.directionCount;
    std::snprintf(line, sizeof line, "autopilot: checkpoint %d of %zu after %.1f s",
                  lg.directionCount, lg.directionobjectslist.size() - 1, drivenSeconds_);
    plat::Log::info(line);
  }
}

RouteAutopilot::Command RouteAutopilot::drive(levelsGameManager& lg, plat::RigidBody& body,
                                              double step) {
  const auto& targets = lg.directionobjectslist;
  // The count can pass the last target; with 5 targets and a count of 6 the index stays at 4.
  const auto index = static_cast<std::size_t>(
      std::clamp(lg.directionCount, 0, static_cast<int>(targets.size()) - 1));
  const plat::Transform& car = lg.player->transform();
  const plat::Vec3 forward = car.forward();
  const plat::Vec3 toTarget =
      targets[index] ? targets[index]->transform().position() - car.position() : forward;
  const float error = signedHeadingErrorDeg(forward, toTarget);
  // Signed speed along the nose: rolling backwards gives a negative value, which is why the stuck
  // test takes its absolute value.
  const float speedKmh = glm::dot(body.velocity(), forward) * 3.6f;
  const float pitchDeg = glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
  chooseDriveMode(lg, pitchDeg, speedKmh);

  if (liftFor_ > 0.0) {
    liftFor_ -= step;
    return {0.0f, 0.0f, 0.0f};
  }
  if (reversingFor_ > 0.0) {
    reversingFor_ -= step;
    return {0.0f, 1.0f, reverseSteer_};
  }
  // A held vehicle (the rockfall) is waiting, not stuck.
  stuckFor_ =
      !body.isKinematic() && std::abs(speedKmh) < settings.stuckKmh ? stuckFor_ + step : 0.0;
  if (stuckFor_ > settings.stuckSeconds) {
    stuckFor_ = 0.0;
    reversingFor_ = settings.reverseSeconds;
    reverseSteer_ = error > 0.0f ? -1.0f : 1.0f;  // back out turning the other way
  }
  Command command;
  // With the default settings an error of 15 degrees steers halfway; 45 degrees steers fully and
  // also lowers the wanted speed from 42 to 16.
  command.steer = std::clamp(error / settings.fullSteerErrorDeg, -1.0f, 1.0f);
  float wanted = lg.fbyfBool ? settings.fourWheelCruiseKmh : settings.cruiseKmh;
  if (std::abs(error) > settings.slowTurnErrorDeg) wanted = std::min(wanted, settings.cornerKmh);
  command.throttle = speedKmh < wanted ? 1.0f : 0.0f;
  return command;
}

void RouteAutopilot::chooseDriveMode(levelsGameManager& lg, float pitchDeg, float speedKmh) {
  plat::Toggle* toggle = fourWheelToggle_.on(lg.fbyfToggel);
  if (!toggle || !toggle->acceptsPointer()) return;
  const bool climbing = pitchDeg > settings.climbPitchDeg && speedKmh < settings.climbSlowerKmh;
  // By default, a pitch between 4 and 9 degrees keeps the current mode, so small changes of slope
  // do not flip it back and forth.
  const bool change = toggle->isOn() ? pitchDeg < settings.flatPitchDeg : climbing;
  if (!change) return;
  toggle->setIsOn(!toggle->isOn());
  // The push starts with a press made in four-wheel drive, so the pedals are let go first.
  liftFor_ = settings.pedalLiftSeconds;
}
