// Switches on a set of scene objects when its own object is created.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class ActivateOnAwake : public plat::Behaviour {
 public:
  std::vector<plat::Ref<plat::GameObject>> Enviro;

  // Names scripts reach what its fields hold by.
  static void registerFields();

 protected:
  void awake() override;
};
