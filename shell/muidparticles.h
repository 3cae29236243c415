// The effect lists every drivable vehicle carries: mud sprays and water objects
// for the terrain triggers (which use the first four of each), and the boost flames.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/particle_system.h"

class muidparticles : public plat::Behaviour {
 public:
  std::vector<plat::Ref<plat::ParticleSystem>> mudParticles;
  std::vector<plat::Ref<plat::GameObject>> waterParticles;
  std::vector<plat::Ref<plat::ParticleSystem>> flames;

  // Names scripts reach what its fields hold by.
  static void registerFields();
};
