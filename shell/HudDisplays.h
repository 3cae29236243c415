// The speed dial and the minimap of a play scene's HUD, shown unless the
// player switched them off in the scene's settings. The choice is the game's
// own stored key "hideSpeedAndMap" (1: hidden), so every scene starts with it.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/toggle.h"

class HudDisplays : public plat::Behaviour {
 public:
  static constexpr const char* hiddenKey = "hideSpeedAndMap";

  std::vector<plat::Ref<plat::GameObject>> displays;
  plat::Ref<plat::Toggle> toggle;  // the settings' switch, which shows the stored choice

  // Bound to the switch.
  void showDisplays(bool shown);

  static void registerOperations();

 protected:
  void start() override;

 private:
  void apply(bool shown);
};
