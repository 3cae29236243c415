// Small pictures of the levels and tracks for their buttons, drawn from the
// level files as a map seen from above: the ground in the level's own colour,
// shaded by its hills, its water and mud, the route from the start flag to the
// chequered finish and its checkpoints, framed in the colour of its air. Each
// is drawn once, when first asked for, and kept as the texture levelCardName names.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/texture.h"
#include "scenes/kit/level_file.h"

namespace kit {

inline constexpr int kLevelCardWidthPx = 140;
inline constexpr int kLevelCardHeightPx = 76;

// "levelCard-N" for off-road level N (from 0), "trackCard-N" for race track N.
std::string levelCardName(bool track, int index);

std::shared_ptr<plat::Texture> drawLevelCard(const LevelDescription& level);

// The card's texture name; drawn from `file` first unless a card of that name exists.
std::string drawLevelCardOnce(bool track, int index, const std::filesystem::path& file);

// The card over most of a level button, with the button's number (its "Text") moved onto a
// badge at its corner; the button's own picture frames both and shows whether it was played.
void addLevelCard(plat::GameObject& button, const std::string& card);
// Draws the cards of the first `count` levels (or tracks), on a worker, when the panel first
// opens.
void drawLevelCardsWhenOpened(plat::GameObject& panel, bool tracks, int count);

}  // namespace kit
