// What the off-road and race scenes' in-play screens share: their colours and
// the pedal pair that drives carsdrag.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace play_hud {

constexpr plat::Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
constexpr plat::Color kGreen{0.2f, 0.62f, 0.25f, 1.0f};
constexpr plat::Color kRed{0.78f, 0.2f, 0.18f, 1.0f};
constexpr plat::Color kBlue{0.2f, 0.45f, 0.75f, 1.0f};
constexpr plat::Color kBar{0.05f, 0.06f, 0.08f, 0.6f};

// Gas and brake, by touch, keys or gamepad, call carsdrag's ondown(1), ondown(-1) and onup.
void addPedals(plat::GameObject& owner);

}  // namespace play_hud
