// A label that shows a vehicle's speed as "42 km/h".
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/vehicle/vehicle_controller.h"

namespace plat {

class SpeedReadout : public Behaviour {
 public:
  Ref<VehicleController> vehicle;
  Ref<Text> label;

 protected:
  void update() override;
};

}  // namespace plat
