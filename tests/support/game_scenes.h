// The game's own scenes registered on a runtime with the systems a scene needs,
// over scripted services declared first so they outlive the scene's objects.
#pragma once

#include "platform/core/runtime.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui_system.h"
#include "scenes/registry.h"
#include "tests/analytics/scripted_services.h"

namespace test_support {

struct GameScenes {
  GameScenes() {
    services.handTo(runtime);
    scenes::registerGameScenes(runtime);
  }

  ScriptedServices services;
  plat::Runtime runtime;
  plat::UiSystem ui{runtime};
  plat::PhysicsWorld physics{runtime};
};

}  // namespace test_support
