/*
 * Links a trigger volume to two separate effects: overlays held by the race manager and sprays
 * held by the vehicle. Entry and exit mirror each other, each starting a fade sequence and then
 * switching the sprays without waiting for the fade. With no race manager the fade sequence ends
 * at once and just the sprays change.
 */
#include "race/racewaterscreentrigger.h"

#include <algorithm>

#include "play/overlay_fades.h"
#include "race/racinggamemanager.h"
#include "shell/muidparticles.h"

namespace {

constexpr std::size_t kSprays = 4;

void showSprays(plat::GameObject& vehicle, bool on) {
  auto* effects = vehicle.getBehaviour<muidparticles>();
  if (!effects) return;
  // A vehicle with two sprays switches two, one with six switches the first four; empty entries
  // are skipped.
  const std::size_t count = std::min(effects->waterParticles.size(), kSprays);
  for (std::size_t i = 0; i < count; ++i)
    if (effects->waterParticles[i]) effects->waterParticles[i]->setActive(on);
}

}  // namespace

void racewaterscreentrigger::onTriggerEnter(plat::GameObject& other) {
  if (!other.compareTag("Player")) return;
  startSequence(wateractive());
  showSprays(other, true);
}

void racewaterscreentrigger::onTriggerExit(plat::GameObject& other) {
  if (!other.compareTag("Player")) return;
  startSequence(waterInActive());
  showSprays(other, false);
}

plat::Sequence racewaterscreentrigger::wateractive() {
  if (racinggamemanager* rm = racinggamemanager::instance.get())
    co_await playflow::overlayFadeIn(rm->waterpanel1, rm->waterPanel2);
}

plat::Sequence racewaterscreentrigger::waterInActive() {
  if (racinggamemanager* rm = racinggamemanager::instance.get())
    co_await playflow::overlayFadeOut(rm->waterpanel1, rm->waterPanel2);
}
