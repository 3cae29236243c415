// The garage's drag-to-orbit camera: while the primary pointer is held, the
// camera sits 13.3 m behind and 1.1 m above the target and turns about the
// vertical by 100 degrees per screen width dragged.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

class orbitcamera : public plat::Behaviour {
 public:
  static constexpr float degreesPerScreenWidth = -100.0f;
  static constexpr plat::Vec3 orbitOffset{0.0f, 1.1f, -13.3f};

  // Scene data.
  plat::Ref<plat::Camera> cam;
  plat::Ref<plat::GameObject> target;
  // Runtime state.
  plat::Vec3 previousposition{0.0f};
  plat::Vec3 campreviousposition{0.0f};

  // Names scripts reach what its fields hold by.
  static void registerFields();

 protected:
  void update() override;
};
