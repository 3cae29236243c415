/*
 * Applies a patch's effects to a vehicle: drag on its rigid body, then the effects listed in its
 * muidparticles. Drag is set first and separately, so a vehicle without muidparticles still gets
 * it.
 */
#include "offroad/terrain_patch.h"

#include <algorithm>

#include "platform/physics/rigid_body.h"
#include "shell/muidparticles.h"

namespace offroad {
namespace {

void setDrag(plat::GameObject& vehicle, bool inside) {
  if (auto* body = vehicle.getBehaviour<plat::RigidBody>())
    body->drag = inside ? kPatchDrag : kOpenGroundDrag;
}

// A template because mud entries are particle systems and water entries are game objects.
template <class List, class Apply>
void forFirstFour(const List& list, Apply apply) {
  // A list of two gives 2 and a list of six gives 4. Null entries are skipped but still use up a
  // place.
  const std::size_t n = std::min<std::size_t>(list.size(), kPatchEffectCount);
  for (std::size_t i = 0; i < n; ++i)
    if (list[i]) apply(*list[i]);
}

}  // namespace

void setMudOn(plat::GameObject& vehicle, bool inside) {
  setDrag(vehicle, inside);
  if (auto* effects = vehicle.getBehaviour<muidparticles>())
    forFirstFour(effects->mudParticles,
                 [inside](plat::ParticleSystem& spray) { inside ? spray.play() : spray.stop(); });
}

void setWaterOn(plat::GameObject& vehicle, bool inside) {
  setDrag(vehicle, inside);
  if (auto* effects = vehicle.getBehaviour<muidparticles>())
    forFirstFour(effects->waterParticles,
                 [inside](plat::GameObject& splash) { splash.setActive(inside); });
}

}  // namespace offroad
