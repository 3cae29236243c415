/*
 * Chooses the lamps' glow anew at each update; an object without a vehicle controller keeps the
 * resting glow.
 */
#include "platform/vehicle/brake_lights.h"

#include "platform/core/game_object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace plat {

void BrakeLights::update() {
  if (!lamps) return;
  const auto* controller = gameObject().getBehaviour<VehicleController>();
  lamps->emissive = controller && controller->braking() ? brakingGlow : restingGlow;
}

}  // namespace plat
