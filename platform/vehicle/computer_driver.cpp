/*
 * Turns the way to the next waypoint into driving input at each fixed step: reach check first,
 * then heading error, desired speed, and from these steering and pedals. awake() has to find a
 * VehicleController and switch it to input from code; until then fixedUpdate does nothing. Setting
 * waypoints restarts progress and laps. Once an open route is finished, the remaining steps just
 * brake.
 */
#include "platform/vehicle/computer_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/vehicle/vehicle_controller.h"

namespace plat {
namespace {

constexpr float kHalfPi = 1.57079632679f;

float turnAngleRad(Vec3 from, Vec3 corner, Vec3 to) {
  const Vec2 a{corner.x - from.x, corner.z - from.z};
  const Vec2 b{to.x - corner.x, to.z - corner.z};
  const float lengths = glm::length(a) * glm::length(b);
  if (lengths <= 0.0f) return 0.0f;
  // Rounding can push the quotient slightly past 1, where acos would return NaN.
  return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f));
}

}  // namespace

ComputerDriver::ComputerDriver(ComputerDriverSettings driverSettings) : settings(driverSettings) {}

void ComputerDriver::setWaypoints(std::vector<Vec3> waypointsWS) {
  waypoints_ = std::move(waypointsWS);
  next_ = 0;
  laps_ = 0;
  finished_ = false;
}

void ComputerDriver::setWaypoints(const GameObject& route) {
  std::vector<Vec3> points;
  // Positions are copied, so moving the children later does not change the route.
  for (const auto& child : route.children()) points.push_back(child->transform().position());
  setWaypoints(std::move(points));
}

void ComputerDriver::awake() {
  controller_ = gameObject().getBehaviour<VehicleController>();
  if (!controller_) {
    Log::error("computer driver on " + gameObject().name() + " needs a vehicle controller");
    return;
  }
  controller_->inputSource = InputSource::code;
}

void ComputerDriver::onDisable() {
  if (controller_) controller_->setInput(DrivingInput{});
}

// A lap counts on reaching the last waypoint, not on returning to the first. An open route keeps
// next_ on its last waypoint, so it stays a valid index.
void ComputerDriver::advanceWaypoint() {
  const int count = static_cast<int>(waypoints_.size());
  if (++next_ < count) return;
  if (settings.closedLoop) {
    next_ = 0;
    ++laps_;
  } else {
    next_ = count - 1;
    finished_ = true;
  }
}

// The slower of two limits: the turn at the coming waypoint, eased in over
// the lookahead distance, and the heading error right now.
float ComputerDriver::desiredSpeedKmh(Vec3 positionWS, float headingErrorRad) const {
  const int count = static_cast<int>(waypoints_.size());
  // A loop of two points would read as a full reversal at both ends, so it needs three to have a
  // turn.
  const bool hasTurn = settings.closedLoop ? count >= 3 : next_ + 1 < count;
  float cornerLimit = settings.targetSpeedKmh;
  if (hasTurn) {
    const Vec3 corner = waypoints_[static_cast<std::size_t>(next_)];
    const Vec3 before = waypoints_[static_cast<std::size_t>((next_ + count - 1) % count)];
    const Vec3 after = waypoints_[static_cast<std::size_t>((next_ + 1) % count)];
    const float sharpness = std::min(turnAngleRad(before, corner, after) / kHalfPi, 2.0f);
    // With the default speeds a 45° turn gives sharpness 0.5 and 41 km/h, a right angle 22, and a
    // full reversal 22 / 2 = 11.
    const float turnSpeed = std::max(
        std::lerp(settings.targetSpeedKmh, settings.cornerSpeedKmh, std::min(sharpness, 1.0f)) /
            std::max(sharpness, 1.0f),
        0.4f * settings.cornerSpeedKmh);
    const float distance = glm::length(corner - positionWS);
    // By default 0 from 31 m outwards, 0.5 at 18.5 m and 1 within the 6 m radius.
    const float nearness =
        1.0f -
        std::clamp((distance - settings.waypointRadiusM) / settings.cornerLookaheadM, 0.0f, 1.0f);
    cornerLimit = std::lerp(settings.targetSpeedKmh, turnSpeed, nearness);
  }
  const float headingLimit = std::lerp(settings.targetSpeedKmh, settings.cornerSpeedKmh,
                                       std::min(std::abs(headingErrorRad) / kHalfPi, 1.0f));
  return std::min(cornerLimit, headingLimit);
}

void ComputerDriver::fixedUpdate() {
  if (!controller_ || waypoints_.empty()) return;
  const Transform& t = transform();
  const Vec3 position = t.position();
  Vec3 toTarget = waypoints_[static_cast<std::size_t>(next_)] - position;
  // Height is ignored, so a waypoint above or below the vehicle still counts as reached.
  toTarget.y = 0.0f;
  if (!finished_ && glm::length(toTarget) < settings.waypointRadiusM) advanceWaypoint();
  if (finished_) {
    controller_->setInput(DrivingInput{.brake = controller_->speedKmh() > 1.0f ? 1.0f : 0.0f});
    return;
  }
  // Read again because advanceWaypoint() may have moved next_. In the vehicle's frame a positive x
  // means the waypoint lies to the right.
  const Vec3 local =
      glm::inverse(t.rotation()) * (waypoints_[static_cast<std::size_t>(next_)] - position);
  const float headingError = std::atan2(local.x, local.z);
  const float maxSteer = glm::radians(std::max(controller_->tuning().maxSteerDeg, 1.0f));
  const float speed = controller_->speedKmh();
  const float desired = desiredSpeedKmh(position, headingError);
  DrivingInput input;
  // Full lock once the error reaches the steering limit; with a 30° limit, an error of 15° gives
  // 0.5.
  input.steer = std::clamp(headingError / maxSteer, -1.0f, 1.0f);
  // Between desired and 3 km/h above it neither pedal is used, so the two do not alternate. For a
  // desired 60, a speed of 56 gives throttle 0.5 and 66 gives brake 0.4.
  if (speed < desired) {
    input.throttle = std::clamp((desired - speed) / 8.0f, 0.15f, 1.0f);
  } else if (speed > desired + 3.0f) {
    input.brake = std::clamp((speed - desired) / 15.0f, 0.0f, 1.0f);
  }
  controller_->setInput(input);
}

}  // namespace plat
