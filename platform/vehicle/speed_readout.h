// A vehicle's speed: a label with the number ("42 km/h", or just "42" beside a
// caption), and, when given, a dial whose arc fills with the speed.
#pragma once

#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/vehicle/vehicle_controller.h"

namespace plat {

class SpeedReadout : public Behaviour {
 public:
  Ref<VehicleController> vehicle;
  // Asked while `vehicle` is none: a play scene's vehicle comes after its HUD.
  std::function<VehicleController*()> findVehicle;
  Ref<Text> label;
  std::string unit = " km/h";
  Ref<Image> dial;  // its fill amount is the speed over fullScaleKmh
  float fullScaleKmh = 160.0f;

 protected:
  void update() override;
};

}  // namespace plat
