/*
 * Computes the control skins texel by texel from signed distances to a rounded square. drawSkins
 * describes each skin as a SkinShape in reference pixels; drawPiece sizes the bitmap, maps every
 * texel centre back to those pixels and asks skinTexel or glowTexel for a grey level and an alpha.
 * The corner and outset sizes travel with each piece, so they must agree with the shape that was
 * drawn.
 */
#include "scenes/kit/ui_skins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "scenes/kit/ui_style.h"

namespace kit::style {

namespace {

// Skins are drawn at twice the reference size, so they stay sharp up to 2560×1440.
constexpr float kTexelsPerPx = 2.0f;

// Lengths are in reference pixels and shades are factors of the control's colour. The body is a
// square of two corners plus the stretching middle: the defaults give 2 × 18 + 16 = 52 px.
struct SkinShape {
  float radiusPx = 18.0f;
  float middlePx = 16.0f;  // the part that stretches
  float topShade = 1.0f;
  float bottomShade = 0.8f;
  float rimShade = 0.72f;  // the edge, a px and a half wide
  float glossPx = 0.0f;    // a lighter band this high under the top edge
  float shadowOffsetPx = 0.0f;
  float shadowBlurPx = 0.0f;
  float shadowAlpha = 0.0f;
  float outsetPx() const {
    // Margin around the body for the shadow. It is the same on all sides although the shadow only
    // moves down, so it must cover the lowest point: blur 10 and offset 4 give 15. Without a
    // shadow, 1 px is left for the smoothed edge.
    return shadowBlurPx > 0.0f ? shadowBlurPx + shadowOffsetPx + 1.0f : 1.0f;
  }
  float bodyPx() const { return 2.0f * radiusPx + middlePx; }
};

// Signed distance from p to a rounded square of side `side` at the origin: < 0 inside.
float roundedDistance(plat::Vec2 p, float side, float radius) {
  const plat::Vec2 half{side * 0.5f};
  // Folding by abs() reduces the four corners to one. With side 96 and radius 48, the centre gives
  // q = (0,0) and a distance of -48, while the middle of the left edge gives q = (48,0) and 0.
  const plat::Vec2 q = glm::abs(p - half) - (half - plat::Vec2{radius});
  return glm::length(glm::max(q, plat::Vec2{0.0f})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Eases from 0 at edge0 to 1 at edge1, flat at both ends. The edges must differ, since their
// difference is the divisor.
float smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

struct Texel {
  float shade = 0.0f;  // grey level of the colour
  float alpha = 0.0f;
};

// The body over its shadow, at p (reference pixels from the body's top-left).
Texel skinTexel(const SkinShape& s, plat::Vec2 p) {
  const float side = s.bodyPx();
  const float d = roundedDistance(p, side, s.radiusPx);
  // Smooths the edge over one texel: coverage is 0.5 on the outline, full a quarter pixel inside
  // and zero a quarter pixel outside.
  const float cover = std::clamp(0.5f - d * kTexelsPerPx, 0.0f, 1.0f);
  // The clamp matters because p.y is negative above the body and exceeds `side` below it.
  float shade = s.topShade + (s.bottomShade - s.topShade) * std::clamp(p.y / side, 0.0f, 1.0f);
  // The guard also keeps smooth() from getting two equal edges. The sum can pass 1, which is why
  // the shade is capped at the end.
  if (s.glossPx > 0.0f) shade += 0.08f * (1.0f - smooth(0.0f, s.glossPx, p.y));
  shade *= s.rimShade + (1.0f - s.rimShade) * smooth(0.0f, 1.5f, -d);
  float shadow = 0.0f;
  if (s.shadowAlpha > 0.0f) {
    // Moving the sample point up by the offset moves the shadow down by it.
    const float ds = roundedDistance(p - plat::Vec2{0.0f, s.shadowOffsetPx}, side, s.radiusPx);
    // With a blur of 10 the shadow is at full strength up to 5 px inside its outline and gone 10
    // px outside.
    shadow = s.shadowAlpha * (1.0f - smooth(-s.shadowBlurPx * 0.5f, s.shadowBlurPx, ds));
  }
  const float alpha = cover + shadow * (1.0f - cover);
  // The shadow is black, so only the body adds colour; dividing by alpha gives straight, not
  // premultiplied, colour. Coverage 0.5 over shadow 0.4 makes alpha 0.7 and turns shade 1 into
  // about 0.71. The test avoids dividing by zero outside both.
  return {alpha > 0.0f ? std::min(shade, 1.0f) * cover / alpha : 0.0f, alpha};
}

// A soft ring just outside the rounded rect, for the key focus.
Texel glowTexel(const SkinShape& s, plat::Vec2 p, float reachPx) {
  const float d = roundedDistance(p, s.bodyPx(), s.radiusPx);
  // Both fades reach 1 on the outline, so the ring has no seam there; it runs out at reachPx
  // outside and 3 px inside.
  const float outside = 1.0f - smooth(0.0f, reachPx, d);
  const float inside = smooth(-3.0f, 0.0f, d);
  return {1.0f, d > 0.0f ? outside : inside};
}

// tint: the colour a white texel gets (the glow is gold whoever draws it).
template <class TexelAt>
plat::AtlasPiece drawPiece(std::string name, const SkinShape& s, float outsetPx, TexelAt at,
                           plat::Color tint = style::text) {
  const float sidePx = s.bodyPx() + 2.0f * outsetPx;
  // A 52 px body with a 1 px outset is 54 px wide, so 108 texels.
  const int texels = static_cast<int>(std::lround(sidePx * kTexelsPerPx));
  plat::AtlasPiece piece{.name = std::move(name),
                         .width = texels,
                         .height = texels,
                         .rgba = {},
                         .texelsPerPx = kTexelsPerPx,
                         .cornerPx = outsetPx + s.radiusPx,
                         .outsetPx = outsetPx};
  // The cast comes first so that the product is computed in size_t rather than int.
  piece.rgba.resize(static_cast<std::size_t>(texels) * texels * 4);
  for (int y = 0; y < texels; ++y)
    for (int x = 0; x < texels; ++x) {
      // Samples at texel centres and puts the origin at the body's corner: with a 1 px outset,
      // texel 0 lies at 0.25 - 1 = -0.75.
      const plat::Vec2 p =
          (plat::Vec2{static_cast<float>(x), static_cast<float>(y)} + 0.5f) / kTexelsPerPx -
          plat::Vec2{outsetPx};
      const Texel t = at(p);
      std::uint8_t* out = &piece.rgba[(static_cast<std::size_t>(y) * texels + x) * 4];
      // Only alpha is clamped here, so a sampler must return a shade between 0 and 1: skinTexel
      // caps its own and glowTexel returns 1.
      out[0] = static_cast<std::uint8_t>(std::lround(t.shade * tint.r * 255.0f));
      out[1] = static_cast<std::uint8_t>(std::lround(t.shade * tint.g * 255.0f));
      out[2] = static_cast<std::uint8_t>(std::lround(t.shade * tint.b * 255.0f));
      out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(t.alpha, 0.0f, 1.0f) * 255.0f));
    }
  return piece;
}

plat::AtlasPiece drawSkin(std::string name, const SkinShape& s) {
  return drawPiece(std::move(name), s, s.outsetPx(),
                   [&s](plat::Vec2 p) { return skinTexel(s, p); });
}

}  // namespace

std::vector<plat::AtlasPiece> drawSkins() {
  const SkinShape panelShape{.radiusPx = radius.panel,
                             .topShade = 1.0f,
                             .bottomShade = 0.86f,
                             .rimShade = 0.8f,
                             .shadowOffsetPx = shadow.offsetPx,
                             .shadowBlurPx = shadow.blurPx,
                             .shadowAlpha = shadow.alpha};
  const SkinShape buttonShape{.radiusPx = radius.button,
                              .topShade = 1.0f,
                              .bottomShade = 0.76f,
                              .rimShade = 0.7f,
                              .glossPx = 14.0f,
                              .shadowOffsetPx = shadow.offsetPx * 0.7f,
                              .shadowBlurPx = shadow.blurPx * 0.7f,
                              .shadowAlpha = shadow.alpha};
  // No middle and a radius of half the side make the 96 px body a circle.
  const SkinShape roundShape{.radiusPx = 48.0f,
                             .middlePx = 0.0f,
                             .topShade = 1.0f,
                             .bottomShade = 0.74f,
                             .rimShade = 0.7f,
                             .glossPx = 30.0f,
                             .shadowOffsetPx = shadow.offsetPx * 0.7f,
                             .shadowBlurPx = shadow.blurPx * 0.7f,
                             .shadowAlpha = shadow.alpha};
  // Shaded the other way round, darker at the top, and without a shadow, so a field looks sunken
  // rather than raised.
  const SkinShape fieldShape{
      .radiusPx = radius.field, .topShade = 0.9f, .bottomShade = 1.0f, .rimShade = 0.75f};
  // With the same middle as the button and 2 px more radius, the outline is 4 px wider than the
  // button's body.
  const SkinShape glowShape{.radiusPx = radius.button + 2.0f};
  // Serves as both the fade distance and the outset, so the glow has faded out by the time it
  // reaches the bitmap's edge.
  constexpr float glowReachPx = 14.0f;
  std::vector<plat::AtlasPiece> pieces;
  pieces.push_back(drawSkin(kPanelSkin, panelShape));
  pieces.push_back(drawSkin(kButtonSkin, buttonShape));
  pieces.push_back(drawSkin(kRoundSkin, roundShape));
  pieces.push_back(drawSkin(kFieldSkin, fieldShape));
  pieces.push_back(drawPiece(
      kFocusGlow, glowShape, glowReachPx,
      [&](plat::Vec2 p) { return glowTexel(glowShape, p, glowReachPx); }, accent));
  return pieces;
}

}  // namespace kit::style
