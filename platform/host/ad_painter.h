// Draws the simulated networks' ads over the game as test ads look: the
// game's house-ad creative for that format (or a plain panel while it has
// none), a small "Test Ad" tag naming the network and the format, and on
// full-screen ads a close button in the top-right corner.
#pragma once

#include "platform/ads/overlay.h"
#include "platform/render/font.h"
#include "platform/render/sprite_batch.h"

namespace plat {

// font may be null: the words are left out.
void paintAds(SpriteBatch& batch, const Font* font, const ads::Overlay& overlay, Vec2 sizePx);

}  // namespace plat
