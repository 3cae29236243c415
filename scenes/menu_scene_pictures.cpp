/*
 * Makes the menu's own pictures in code and registers them under the names the menu uses. Shapes
 * such as the star, the tick and the faces are functions that give a colour for a point, and
 * drawn() samples them pixel by pixel into a texture. buildMenuUi() calls addMenuPictures() before
 * it builds a panel, and avatarPicture() gives the name screen the same names that were registered
 * here.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/render/texture.h"
#include "scenes/kit/ui_style.h"
#include "scenes/menu_scene_parts.h"

namespace menu_scene {
namespace {

using plat::Color;
using plat::Texture;

constexpr int iconPx = 64;
constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};

// A square picture from a function of the point (-1..1 across, y up).
std::shared_ptr<Texture> drawn(const std::function<Color(float x, float y)>& at) {
  auto texture = std::make_shared<Texture>(iconPx, iconPx, clear);
  for (int py = 0; py < iconPx; ++py)
    for (int px = 0; px < iconPx; ++px) {
      // Samples at the pixel's centre, which keeps the picture symmetric: px 0 gives -0.984 and px
      // 63 gives 0.984. Rows run downwards while y runs up, hence the reversed sign for y.
      const float x = (static_cast<float>(px) + 0.5f) / iconPx * 2.0f - 1.0f;
      const float y = 1.0f - (static_cast<float>(py) + 0.5f) / iconPx * 2.0f;
      texture->setPixel(px, py, at(x, y));
    }
  texture->markChanged();
  return texture;
}

bool inStar(float x, float y) {
  constexpr float pi = 3.14159265f;
  const float r = std::hypot(x, y);
  const float a = std::atan2(x, y);
  // Folds the angle, measured from straight up, into -pi/5 to pi/5 around the nearest point of the
  // star. Adding 2 pi keeps fmod's argument positive, as atan2 can return -pi. Straight up folds
  // to 0 and allows r up to 0.95.
  const float sector = std::fmod(a + 2.0f * pi + pi / 5.0f, 2.0f * pi / 5.0f) - pi / 5.0f;
  // Between the outer point (0.95) and the inner corner (0.4), linear in angle.
  return r < 0.4f + 0.55f * (1.0f - std::abs(sector) / (pi / 5.0f));
}

Color star(float x, float y, Color fill) {
  return inStar(x, y) ? fill : clear;
}

Color tickMark(float x, float y) {
  const bool disc = std::hypot(x, y) < 0.95f;
  const bool tickShort = std::abs((y + 0.25f) + (x + 0.25f)) < 0.17f && x > -0.55f && x < -0.1f;
  const bool tickLong = std::abs((y + 0.25f) - 1.2f * (x + 0.25f)) < 0.2f && x > -0.3f && x < 0.6f;
  // Tested before the disc, because the long stroke's tip runs past the disc's edge and stays
  // white there.
  if (tickShort || tickLong) return {1.0f, 1.0f, 1.0f, 1.0f};
  return disc ? Color{0.15f, 0.65f, 0.25f, 1.0f} : clear;
}

// A green level tile with a tick in its top-right corner, leaving the number readable.
Color played(float x, float y) {
  // Shrinks the badge to a third around (0.62, 0.62): its radius becomes 0.95 / 3 = 0.32, so it
  // ends at about 0.94, inside the tile.
  const Color tick = tickMark((x - 0.62f) * 3.0f, (y - 0.62f) * 3.0f);
  return tick.a > 0.0f ? tick : Color{0.15f, 0.6f, 0.25f, 1.0f};
}

// A round face in the avatar's colour.
Color avatar(float x, float y, Color skin) {
  const float r = std::hypot(x, y);
  const bool eye = std::hypot(std::abs(x) - 0.3f, y - 0.2f) < 0.1f;
  // The lower arc of a ring, cut off at y = -0.2 to leave a smile.
  const bool mouth = std::abs(std::hypot(x, y + 0.05f) - 0.45f) < 0.06f && y < -0.2f;
  if (r > 0.95f) return clear;
  return eye || mouth ? Color{0.1f, 0.1f, 0.12f, 1.0f} : skin;
}

constexpr Color avatarColors[avatarCount] = {{0.95f, 0.75f, 0.55f, 1.0f},
                                             {0.55f, 0.75f, 0.95f, 1.0f},
                                             {0.6f, 0.9f, 0.55f, 1.0f},
                                             {0.95f, 0.6f, 0.75f, 1.0f}};

}  // namespace

std::string avatarPicture(int avatar) {
  return "menu_avatar" + std::to_string(avatar);
}

void addMenuPictures() {
  // One name stands for the whole set: once the level tile is registered, a second call adds
  // nothing.
  if (plat::Textures::find(levelPicture)) return;
  plat::Textures::add(levelPicture, Texture::solid({0.2f, 0.45f, 0.75f, 1.0f}));
  plat::Textures::add(playedPicture, drawn(played));
  plat::Textures::add(starLitPicture, drawn([](float x, float y) {
                        return star(x, y, {1.0f, 0.8f, 0.1f, 1.0f});
                      }));
  plat::Textures::add(starDarkPicture, drawn([](float x, float y) {
                        return star(x, y, {0.25f, 0.25f, 0.28f, 1.0f});
                      }));
  // The style's icons, under the names the menu's scripts know.
  kit::style::prepareUiAtlas();
  // An icon without a sprite leaves its menu name unregistered.
  for (const auto& [name, icon] :
       {std::pair{lockPicture, "lock"}, std::pair{videoPicture, "ad-badge"},
        std::pair{coinPicture, "coin"}})
    if (const auto sprite = plat::Textures::findSprite(kit::style::icon(icon)))
      plat::Textures::addSprite(name, *sprite);
  for (int a = 0; a < avatarCount; ++a)
    plat::Textures::add(avatarPicture(a),
                        drawn([a](float x, float y) { return avatar(x, y, avatarColors[a]); }));
}

}  // namespace menu_scene
