#include "platform/vehicle/vehicle_controller.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/physics/bullet_math.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/input_steps.h"

namespace plat {
namespace {

constexpr float kMsToKmh = 3.6f;
// Below this forward speed the brake pedal reverses instead of braking.
constexpr float kReverseBelowKmh = 1.0f;
constexpr int kWheelCount = 4;

bool isFront(int wheel) {
  return wheel < 2;
}

// A linear ramp from 0 to 1: a headroom of 2 in a band of 5 gives 0.4, and no headroom or a
// negative one gives 0. The floor of 0.1 keeps a zero band from dividing by zero.
float fade(float headroomKmh, float bandKmh) {
  return std::clamp(headroomKmh / std::max(bandKmh, 0.1f), 0.0f, 1.0f);
}

// Interpolates between neighbouring points and holds the end values outside them; an empty curve
// means full force. Points (0, 1) and (1, 0.4) give 0.7 at half speed. The search relies on speeds
// that rise along the list.
float curveAt(const std::vector<EngineCurvePoint>& curve, float speedFraction) {
  if (curve.empty()) return 1.0f;
  if (speedFraction <= curve.front().speedFraction) return curve.front().forceFraction;
  for (std::size_t i = 1; i < curve.size(); ++i) {
    const EngineCurvePoint& a = curve[i - 1];
    const EngineCurvePoint& b = curve[i];
    if (speedFraction <= b.speedFraction) {
      const float span = std::max(b.speedFraction - a.speedFraction, 1e-6f);
      return std::lerp(a.forceFraction, b.forceFraction, (speedFraction - a.speedFraction) / span);
    }
  }
  return curve.back().forceFraction;
}

}  // namespace

// Wheel rays see every solid shape except the vehicle's own chassis; triggers
// are already out of reach of the default query group.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  // Keeps plain references, so it must not outlive the world or the chassis; detach drops it.
  WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    struct SkipChassis : btCollisionWorld::ClosestRayResultCallback {
      SkipChassis(const btVector3& a, const btVector3& b, const btCollisionObject& skip)
          : ClosestRayResultCallback(a, b), skipped(skip) {}
      // Rejecting the chassis here lets the ray go on to the ground below, where a closest hit on
      // the chassis would hide it.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &skipped && object->hasContactResponse() &&
               ClosestRayResultCallback::needsCollision(proxy);
      }
      const btCollisionObject& skipped;
    };
    SkipChassis ray(from, to, chassis_);
    world_.rayTest(from, to, ray);
    // Null tells Bullet that the wheel touches nothing.
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
};

VehicleController::VehicleController(VehicleTuning tuning, WheelLayout layout)
    : tuning_(std::move(tuning)), layout_(layout), maxSpeedKmh_(tuning_.maxSpeedKmh) {}

VehicleController::~VehicleController() = default;

// Zero is a valid limit: engineForceN and steerToward guard their divisions against it, and at
// standstill it leaves no forward drive.
void VehicleController::setMaxSpeedKmh(float kmh) {
  maxSpeedKmh_ = std::max(kmh, 0.0f);
}

// Projecting on the forward axis makes reversing negative and ignores sideways sliding; 10 m/s
// straight ahead is 36 km/h.
float VehicleController::speedKmh() const {
  const RigidBody* body = body_.get();
  return body ? glm::dot(body->velocity(), transform().forward()) * kMsToKmh : 0.0f;
}

void VehicleController::awake() {
  body_ = gameObject().getBehaviour<RigidBody>();
  if (!body_) {
    Log::error("vehicle controller on " + gameObject().name() + " needs a rigid body");
    return;
  }
  body_->addAttachment(*this);
}

// Either reference may already be empty here. The engine sound needs its own destroy because it
// isn't a child of the vehicle.
void VehicleController::onDestroy() {
  if (RigidBody* body = body_.get()) body->removeAttachment(*this);
  if (GameObject* audio = engineAudio.get()) audio->runtime().destroy(*audio);
}

void VehicleController::attach(btDiscreteDynamicsWorld& world, btRigidBody& body) {
  raycaster_ = std::make_unique<WheelRaycaster>(world, body);
  gravityWS_ = toVec3(world.getGravity());
  btRaycastVehicle::btVehicleTuning bulletTuning;
  bulletTuning.m_suspensionStiffness = tuning_.suspensionStiffness;
  bulletTuning.m_suspensionCompression = tuning_.suspensionCompressionDamping;
  bulletTuning.m_suspensionDamping = tuning_.suspensionRelaxationDamping;
  bulletTuning.m_maxSuspensionTravelCm = tuning_.maxSuspensionTravelCm;
  bulletTuning.m_frictionSlip = tuning_.frictionSlip;
  bulletTuning.m_maxSuspensionForce = tuning_.maxSuspensionForceN;
  vehicle_ = std::make_unique<btRaycastVehicle>(bulletTuning, &body, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);
  // Bullet's wheels live in the body's frame, whose origin is the centre of mass.
  for (int i = 0; i < kWheelCount; ++i) {
    btWheelInfo& wheel = vehicle_->addWheel(
        toBullet(layout_.hardPointsOS[static_cast<std::size_t>(i)] - tuning_.centerOfMassOS),
        btVector3(0, -1, 0), btVector3(-1, 0, 0), tuning_.suspensionRestLengthM,
        layout_.wheelRadiusM, bulletTuning, isFront(i));
    wheel.m_rollInfluence = tuning_.rollInfluence;
  }
  if (!body.isStaticOrKinematicObject()) world.addAction(vehicle_.get());
}

// Undoes attach from the outside in: the world lets go of the action first, then the vehicle goes,
// and last the raycaster it points to.
void VehicleController::detach(btDiscreteDynamicsWorld& world) {
  if (vehicle_) world.removeAction(vehicle_.get());
  vehicle_.reset();
  raycaster_.reset();
}

// Switched off, the wheels get neither drive nor brake, so the vehicle rolls.
void VehicleController::fixedUpdate() {
  if (!vehicle_) return;
  const auto seconds = static_cast<float>(gameObject().runtime().config().fixedStepSeconds);
  DrivingInput input = sourcedInput();
  if (!controlEnabled_) input = DrivingInput{};
  if (inputLog) inputLog->push_back(input);
  braking_ = input.brake > 0.0f || input.handbrake;
  steerToward(input.steer, seconds);
  applyToWheels(controlEnabled_ ? pedals(input) : WheelCommand{}, seconds);
  if (controlEnabled_ && parked(input)) holdParked(seconds);
}

bool VehicleController::parked(const DrivingInput& input) const {
  if (input.throttle > 0.0f || input.brake > 0.0f) return false;
  if (std::abs(speedKmh()) >= tuning_.parkedBelowKmh) return false;
  int onGround = 0;
  for (int i = 0; i < kWheelCount; ++i)
    onGround += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
  return onGround >= 3;
}

// Bullet's braked wheels take off only part of a roll each step, so a braked
// vehicle creeps down any slope. The hold instead cancels, along the vehicle's
// axis, this step's roll and gravity's pull, up to its strength: a steeper
// slope or a stronger push still moves the vehicle.
void VehicleController::holdParked(float seconds) {
  RigidBody* body = body_.get();
  if (!body || seconds <= 0.0f) return;
  const Vec3 forward = transform().forward();
  const float rollN = body->massKg() * (glm::dot(body->velocity(), forward) / seconds +
                                        glm::dot(gravityWS_, forward));
  body->addForce(-forward * std::clamp(rollN, -tuning_.parkedHoldN, tuning_.parkedHoldN));
}

DrivingInput VehicleController::sourcedInput() {
  switch (inputSource) {
    case InputSource::controls:
      return quantized(DrivingControls::of(gameObject().runtime()).input());
    case InputSource::replay:
      return replayedInput();
    case InputSource::code:
      break;
  }
  return input_;
}

// Shown on the pad as well, so what watches the controls (the pedal relays)
// sees the pedals move as they did in the recorded run.
DrivingInput VehicleController::replayedInput() {
  const DrivingInput input =
      replayStep_ < replayInputs.size() ? replayInputs[replayStep_++] : DrivingInput{};
  DeviceInput& pad = DrivingControls::of(gameObject().runtime()).devices;
  pad.padThrottle = input.throttle;
  pad.padBrake = input.brake;
  pad.padSteer = input.steer;
  pad.padHandbrake = input.handbrake;
  return input;
}

// Rolling backwards reads the curve at its start. With a limit of 100 and a band of 5, full
// throttle at 98 km/h keeps 0.4 of what the curve gives, and at 100 nothing.
float VehicleController::engineForceN(float throttle, float speedKmh) const {
  const float speedFraction = maxSpeedKmh_ > 0.0f ? std::max(speedKmh, 0.0f) / maxSpeedKmh_ : 1.0f;
  return tuning_.maxEngineForceN * throttle * curveAt(tuning_.engineCurve, speedFraction) *
         fade(maxSpeedKmh_ - speedKmh, tuning_.speedGovernorBandKmh);
}

// Drive fades out just below the speed limit. Past it a limited brake holds
// the vehicle back in proportion to the excess: enough to hold the limit
// downhill, not enough to stop an outside push from going faster.
VehicleController::WheelCommand VehicleController::pedals(const DrivingInput& input) const {
  const float speed = speedKmh();
  const float throttle = std::clamp(input.throttle, 0.0f, 1.0f);
  const float pedal = std::clamp(input.brake, 0.0f, 1.0f);
  const float band = tuning_.speedGovernorBandKmh;
  WheelCommand command;
  command.handbrake = input.handbrake;
  if (throttle > 0.0f) command.engineN = engineForceN(throttle, speed);
  // The same pedal brakes while the vehicle moves forward and drives backwards once it is slower
  // than that. Reverse force is subtracted, so a throttle held at the same time works against it.
  // With a reverse limit of 30 and a band of 5, it fades to 0.4 at -28 km/h.
  if (pedal > 0.0f && speed > kReverseBelowKmh) {
    command.brakeN = pedal * tuning_.brakeForceN;
  } else if (pedal > 0.0f) {
    command.engineN -= tuning_.maxEngineForceN * tuning_.reverseForceFraction * pedal *
                       fade(tuning_.reverseMaxSpeedKmh + speed, band);
  }
  // Covers both directions, as at most one excess is positive. At 103 km/h with limits of 100 and
  // 30 it is max(3, -133) = 3, which in a band of 5 asks for 0.6 of the governor brake. The
  // stronger of this and the pedal wins; they don't add up.
  const float excessKmh = std::max(speed - maxSpeedKmh_, -speed - tuning_.reverseMaxSpeedKmh);
  command.brakeN = std::max(command.brakeN, tuning_.speedGovernorBrakeN * fade(excessKmh, band));
  return command;
}

// Steering eases toward the input, and the lock narrows with speed.
void VehicleController::steerToward(float steerInput, float seconds) {
  // With a lock of 35 degrees and a high-speed fraction of 0.4, half the top speed allows 35 * 0.7
  // = 24.5 degrees. The angle then moves by at most the steering speed times the step, so 100
  // degrees per second over 0.02 s is 2 degrees. A zero speed limit keeps the full lock.
  const float speedShare =
      maxSpeedKmh_ > 0.0f ? std::min(std::abs(speedKmh()) / maxSpeedKmh_, 1.0f) : 0.0f;
  const float limitDeg =
      tuning_.maxSteerDeg * std::lerp(1.0f, tuning_.highSpeedSteerFraction, speedShare);
  const float targetDeg = std::clamp(steerInput, -1.0f, 1.0f) * limitDeg;
  const float stepDeg = tuning_.steerSpeedDegPerS * seconds;
  steerAngleDeg_ += std::clamp(targetDeg - steerAngleDeg_, -stepDeg, stepDeg);
}

// Engine force is split among the driven wheels, so 4000 N gives 1000 N each on four or 2000 N
// each on two, while the brake force goes to each wheel whole. With no driven wheel the division
// is never reached.
void VehicleController::applyToWheels(const WheelCommand& command, float seconds) {
  const int driven = (tuning_.frontWheelDrive ? 2 : 0) + (tuning_.rearWheelDrive ? 2 : 0);
  for (int i = 0; i < kWheelCount; ++i) {
    const bool drivesThis = isFront(i) ? tuning_.frontWheelDrive : tuning_.rearWheelDrive;
    vehicle_->applyEngineForce(drivesThis ? command.engineN / static_cast<float>(driven) : 0.0f, i);
    float brakeN = command.brakeN;
    // The handbrake holds the rear wheels only and never weakens a stronger foot brake.
    if (!isFront(i) && command.handbrake) brakeN = std::max(brakeN, tuning_.handbrakeForceN);
    // Bullet takes a brake as the most impulse a wheel may take in one step.
    vehicle_->setBrake(brakeN * seconds, i);
    if (isFront(i)) vehicle_->setSteeringValue(glm::radians(steerAngleDeg_), i);
  }
}

WheelPose VehicleController::wheelPose(int wheel) const {
  const WorldPose vehicle = transform().worldPose();
  const WheelPoseOS os = wheelPoseOS(wheel, steerRotation());
  return {vehicle.positionWS + vehicle.rotationWS * os.positionOS,
          vehicle.rotationWS * os.rotationOS};
}

Quat VehicleController::steerRotation() const {
  return glm::angleAxis(glm::radians(steerAngleDeg_), kUp);
}

// In the vehicle's own frame; `steer` turns the front wheels.
VehicleController::WheelPoseOS VehicleController::wheelPoseOS(int wheel, Quat steer) const {
  const auto index = static_cast<std::size_t>(std::clamp(wheel, 0, kWheelCount - 1));
  float suspensionM = tuning_.suspensionRestLengthM;
  float spinRad = 0.0f;
  if (vehicle_) {
    const btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(index));
    suspensionM = info.m_raycastInfo.m_suspensionLength;
    spinRad = info.m_rotation;
  }
  const Quat spin = glm::angleAxis(spinRad, kRight);
  return {layout_.hardPointsOS[index] - kUp * suspensionM,
          isFront(static_cast<int>(index)) ? steer * spin : spin};
}

// Wheel objects are drawn where the simulation has them; once per frame is
// enough. A wheel that is the vehicle's child takes its pose in the vehicle's
// frame as it is, with no walk up to the world and back.
void VehicleController::lateUpdate() {
  const Quat steer = steerRotation();
  const WorldPose vehicle = transform().worldPose();
  for (int i = 0; i < kWheelCount; ++i) {
    GameObject* wheel = wheelObjects[static_cast<std::size_t>(i)].get();
    if (!wheel) continue;
    const WheelPoseOS os = wheelPoseOS(i, steer);
    if (wheel->parent() == &gameObject()) {
      wheel->transform().setLocalPoseFromSimulation(os.positionOS, os.rotationOS);
    } else {
      wheel->transform().setPoseFromSimulation(
          vehicle.positionWS + vehicle.rotationWS * os.positionOS,
          vehicle.rotationWS * os.rotationOS);
    }
  }
}

}  // namespace plat
