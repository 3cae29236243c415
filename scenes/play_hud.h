// What the off-road and race scenes' in-play screens share: their colours (the style's), the
// pedal pair that drives carsdrag, and the choices of the settings panel.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "scenes/kit/ui_style.h"

class carsdrag;
class settingPanel;

namespace play_hud {

constexpr plat::Color kGold = kit::style::accent;
constexpr plat::Color kGreen = kit::style::go;
constexpr plat::Color kRed = kit::style::danger;
constexpr plat::Color kBlue = kit::style::primary;
constexpr plat::Color kBar = kit::style::hudBacking;
// Boxes shown with the MREC (bottom-left) stand in the middle of the room right of it.
constexpr plat::Vec2 kBesideMrec{150.0f, 0.0f};

// Gas and brake, by touch, keys or gamepad, call carsdrag's ondown(1), ondown(-1) and onup.
carsdrag& addPedals(plat::GameObject& owner);

// Sound on and off, then touch buttons and wheel, two by two from `top` down the window, each
// with the tick that `settings` shows on the chosen one.
void addSettingChoices(plat::GameObject& window, settingPanel& settings, float top);

}  // namespace play_hud
