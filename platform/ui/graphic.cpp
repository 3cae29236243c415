/*
 * Computes the drawn colour channel by channel and keeps an image's fill within 0 to 1.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace plat {

Color Graphic::displayColor() const {
  // Alpha is multiplied too.
  return Color{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

Rect Graphic::canvasRect() const {
  return canvasRectOf(gameObject());
}

void Image::setFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace plat
