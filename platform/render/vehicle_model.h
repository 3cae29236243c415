// Vehicles drawn from parts: a chassis, a cabin with windows, bumpers and
// lamps on the body object, and on each wheel object a tyre with a hub whose
// spokes show it turning (the vehicle package places and spins the wheels).
#pragma once

#include <memory>
#include <span>

#include "platform/core/game_object.h"
#include "platform/render/material.h"

namespace plat {

struct VehicleLook {
  float widthM = 1.9f;
  float lengthM = 4.4f;
  float heightM = 1.0f;  // of the chassis
  float wheelRadiusM = 0.42f;
  float wheelWidthM = 0.32f;
  std::shared_ptr<Material> paint;  // shared, so a repaint reaches every copy
  Color trim{0.1f, 0.1f, 0.1f, 1.0f};
};

// body: the chassis object (centred on the chassis box); wheels: any number of
// wheel objects whose local x runs along the axle.
void addVehicleModel(GameObject& body, std::span<GameObject* const> wheels,
                     const VehicleLook& look);

}  // namespace plat
