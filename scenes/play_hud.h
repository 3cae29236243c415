// What the off-road and race scenes' in-play screens share: their colours (the style's), the
// pedal pair that drives carsdrag, and the settings panel.
#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "scenes/kit/ui_style.h"

class carsdrag;
class settingPanel;
class GhostCar;
class HudDisplays;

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

struct BoxStyle {
  std::string title{};
  std::string titleName = "Title";
  plat::Color titleColor = kGold;
  plat::Vec2 size{760.0f, 440.0f};
  plat::Vec2 offset = kBesideMrec;
};
// A hidden veil over the whole window that holds a titled box, its "Window"; returns the box.
plat::GameObject& endBox(plat::GameObject& canvas, const std::string& name, BoxStyle look);

struct PauseChoice {
  const char* name;
  const char* text;
  std::string operation;
  const char* icon;
};
// The pause box of both play scenes: Resume, its main action and back button, above a row of
// the other choices along the bottom. Returns the veil.
plat::GameObject& addPausePanel(plat::GameObject& canvas, const std::string& name, BoxStyle look,
                                const std::string& resumeOperation,
                                const std::vector<PauseChoice>& others);

// The settings panel of both play scenes, hidden: sound, the controls, the ghost and the
// driver displays, with OK and the close button; `settings` gets its ticks.
plat::GameObject& addSettings(plat::GameObject& canvas, settingPanel& settings, GhostCar& ghost,
                              HudDisplays& displays);

}  // namespace play_hud
