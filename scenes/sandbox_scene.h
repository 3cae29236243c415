// The driving sandbox: a vehicle on generated terrain with the chase camera,
// the on-screen controls (touch buttons or steering wheel), keys and gamepad,
// a speed readout, and the off-road mud and water patches.
// Needs a physics world alive in the runtime.
#pragma once

#include <cstdint>

#include "platform/core/runtime.h"
#include "platform/vehicle/vehicle_definitions.h"

struct SandboxOptions {
  int vehicleNumber = 0;  // an unknown number falls back to the first vehicle
  std::uint32_t terrainSeed = 7;
  bool music = true;
};

void buildSandboxScene(plat::Runtime& runtime, const SandboxOptions& options = {});
plat::SceneBuilder sandboxScene(SandboxOptions options = {});
