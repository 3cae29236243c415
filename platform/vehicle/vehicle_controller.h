// The vehicle controller: a four-wheel raycast vehicle on the rigid body of
// its object. Each fixed step it turns a driving input into engine force,
// brakes and steering, caps the speed at its maximum (downhill too), and
// places the wheel objects for drawing once per frame. The speed cap holds
// the vehicle's own drive and a downhill roll; a strong outside push (the
// rigid body's force) can still take it beyond.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_tuning.h"

class btRaycastVehicle;

namespace plat {

class WheelRaycaster;

enum class InputSource { controls, code, replay };

struct WheelPose {
  Vec3 positionWS{0.0f};
  Quat rotationWS = identityRotation();  // local x along the axle
};

class VehicleController : public Behaviour, public BodyAttachment {
 public:
  VehicleController(VehicleTuning tuning, WheelLayout layout);
  ~VehicleController() override;

  float maxSpeedKmh() const { return maxSpeedKmh_; }
  void setMaxSpeedKmh(float kmh);
  // Off: no drive input at all, the vehicle rolls freely.
  bool controlEnabled() const { return controlEnabled_; }
  void setControlEnabled(bool on) { controlEnabled_ = on; }
  // Signed speed along the vehicle's forward axis.
  float speedKmh() const;

  // controls: the on-screen controls, keys and gamepad (the player's vehicle);
  // code: whatever setInput was last given (the computer driver);
  // replay: replayInputs, one a fixed step from the first, then none, shown on
  // the gamepad's axes too.
  InputSource inputSource = InputSource::controls;
  void setInput(const DrivingInput& input) { input_ = input; }
  const DrivingInput& input() const { return input_; }
  std::vector<DrivingInput> replayInputs;
  // While set, every fixed step appends the input it applied.
  std::shared_ptr<std::vector<DrivingInput>> inputLog;

  const VehicleTuning& tuning() const { return tuning_; }
  const WheelLayout& layout() const { return layout_; }
  WheelPose wheelPose(int wheel) const;
  float steerAngleDeg() const { return steerAngleDeg_; }
  // The last step's input pressed the brake or pulled the handbrake.
  bool braking() const { return braking_; }

  // Drawn with the wheel poses; children of the vehicle, no colliders.
  std::array<Ref<GameObject>, 4> wheelObjects;
  // The engine's sound, a child of the "All Audio Sources" container.
  Ref<GameObject> engineAudio;

  void attach(btDiscreteDynamicsWorld& world, btRigidBody& body) override;
  void detach(btDiscreteDynamicsWorld& world) override;

 protected:
  void awake() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  struct WheelCommand {
    float engineN = 0.0f;  // shared by the driven wheels; negative reverses
    float brakeN = 0.0f;   // per wheel
    bool handbrake = false;
  };
  DrivingInput sourcedInput();
  DrivingInput replayedInput();
  WheelCommand pedals(const DrivingInput& input) const;
  // No pedal below walking pace, on its wheels.
  bool parked(const DrivingInput& input) const;
  void holdParked(float seconds);
  float engineForceN(float throttle, float speedKmh) const;
  void steerToward(float steerInput, float seconds);
  void applyToWheels(const WheelCommand& command, float seconds);
  struct WheelPoseOS {
    Vec3 positionOS{0.0f};
    Quat rotationOS = identityRotation();
  };
  Quat steerRotation() const;
  WheelPoseOS wheelPoseOS(int wheel, Quat steer) const;

  VehicleTuning tuning_;
  WheelLayout layout_;
  float maxSpeedKmh_;
  bool controlEnabled_ = true;
  DrivingInput input_;
  std::size_t replayStep_ = 0;
  float steerAngleDeg_ = 0.0f;
  bool braking_ = false;
  Ref<RigidBody> body_;
  Vec3 gravityWS_{0.0f};
  std::unique_ptr<WheelRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace plat
