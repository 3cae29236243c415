// Surfaces: a colour times a main texture and the mesh's vertex colours, lit
// by the sun unless unlit, with a highlight as smooth as the roughness allows
// and light of their own on top.
// Materials are shared: changing one repaints every renderer that uses it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/ground_look.h"
#include "platform/render/texture.h"

namespace plat {

struct Material {
  std::string name;  // as a model file names it: "paint" is the slot a garage repaints
  Color color;
  std::shared_ptr<Texture> mainTexture;  // none: plain colour
  Vec2 textureScale{1.0f};
  Vec2 textureScrollPerSecond{0.0f};  // moving water
  bool transparent = false;           // blended after opaque surfaces, by texture and colour alpha
  bool unlit = false;
  float roughness = 1.0f;  // 1 matte; towards 0 a sharper, brighter highlight of the sun
  Color emissive{0.0f, 0.0f, 0.0f, 1.0f};  // added after lighting: lamps
  // A ground or a sheet on it, shaded by the ground shading instead.
  std::shared_ptr<const GroundLook> ground;
  std::shared_ptr<const SheetLook> sheet;

  static std::shared_ptr<Material> make(Color color, std::shared_ptr<Texture> texture = nullptr) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->mainTexture = std::move(texture);
    return m;
  }
};

}  // namespace plat
