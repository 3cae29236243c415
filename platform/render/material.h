// Surfaces: a colour times a main texture, lit by the sun unless unlit.
// Materials are shared: changing one repaints every renderer that uses it.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace plat {

struct Material {
  Color color;
  std::shared_ptr<Texture> mainTexture;  // none: plain colour
  Vec2 textureScale{1.0f};
  Vec2 textureScrollPerSecond{0.0f};  // moving water
  bool transparent = false;           // blended after opaque surfaces, by texture and colour alpha
  bool unlit = false;

  static std::shared_ptr<Material> make(Color color, std::shared_ptr<Texture> texture = nullptr) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->mainTexture = std::move(texture);
    return m;
  }
};

}  // namespace plat
