// What the off-road and race scenes' in-play screens share: their colours, the
// pedal pair that drives carsdrag, and the choices of the settings panel.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"

class settingPanel;

namespace play_hud {

constexpr plat::Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
constexpr plat::Color kGreen{0.2f, 0.62f, 0.25f, 1.0f};
constexpr plat::Color kRed{0.78f, 0.2f, 0.18f, 1.0f};
constexpr plat::Color kBlue{0.2f, 0.45f, 0.75f, 1.0f};
constexpr plat::Color kBar{0.05f, 0.06f, 0.08f, 0.6f};
// Boxes shown with the MREC (bottom-left) stand in the middle of the room right of it.
constexpr plat::Vec2 kBesideMrec{150.0f, 0.0f};

// Gas and brake, by touch, keys or gamepad, call carsdrag's ondown(1), ondown(-1) and onup.
void addPedals(plat::GameObject& owner);

// Sound on and off, then touch buttons and wheel, two by two from `top` down the window, each
// with the tick that `settings` shows on the chosen one.
void addSettingChoices(plat::GameObject& window, settingPanel& settings, float top);

}  // namespace play_hud
