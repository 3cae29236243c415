// Tail lamps that glow brighter while their vehicle brakes. The lamps'
// material is the vehicle's own, so one vehicle's braking lights no other's.
#pragma once

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"

namespace plat {

class BrakeLights : public Behaviour {
 public:
  std::shared_ptr<Material> lamps;
  Color restingGlow{0.19f, 0.02f, 0.02f, 1.0f};
  Color brakingGlow{1.0f, 0.12f, 0.08f, 1.0f};

 protected:
  void update() override;
};

}  // namespace plat
