// How a ground and the sheets on it shade, beyond a plain textured surface:
// layers blended by slope and height over one shared grain texture, a band
// along a route (a road, a dirt track with ruts), and sheets of water or mud
// with a soft, rounded shore. Pure data; the ground shading draws it.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace plat {

// One layer: a colour whose brightness follows one channel of the grain texture.
struct GroundLayer {
  Color tint{0.3f, 0.5f, 0.2f, 1.0f};
  Vec4 grainChannel{1.0f, 0.0f, 0.0f, 0.0f};  // which channel of the grain it takes
  float grain = 0.5f;                         // 0: flat colour, 1: the grain's full contrast
};

// A field texture laid over the ground: the distance across the route's
// centre line in metres (red), and how far past its ends (green).
struct RouteMap {
  std::shared_ptr<Texture> distance;
  Vec2 originWS{0.0f};  // where the texture's first texel's corner lies, x and z
  Vec2 sizeM{1.0f};     // what the whole texture covers
};

struct RouteBand {
  GroundLayer surface;
  float halfWidthM = 0.0f;  // 0: no band
  float frayM = 0.5f;       // the edge wanders this much with the grain
  float runOutM = 6.0f;     // past the route's ends the band fades out over this
  // Two wheel ruts either side of each lane centre; strength 0 for none.
  float rutLaneOffsetM = 0.0f;
  float rutHalfTrackM = 0.85f;
  float rutStrength = 0.0f;
  // Painted lines just inside the edges; alpha 0 for none.
  Color edgeLine{1.0f, 1.0f, 1.0f, 0.0f};
};

struct GroundLook {
  std::shared_ptr<Texture> grain;  // RGBA: four grain patterns, one a channel
  GroundLayer base;
  GroundLayer slope;  // where the ground is steep
  GroundLayer high;   // above a height (snow caps)
  float slopeFromDeg = 25.0f, slopeToDeg = 38.0f;
  float highFromM = 1.0e6f, highToM = 1.0e6f + 1.0f;
  RouteMap routeMap;
  RouteBand route;
};

// A sheet lying on the ground: rounded, its edge fading into the ground, with
// a light rim (water's foam at the shore) and ripples that move.
struct SheetLook {
  Vec2 centreWS{0.0f};
  float halfSizeM = 1.0f;
  Color rim{1.0f, 1.0f, 1.0f, 0.0f};
  Vec2 rippleScrollPerSecond{0.0f};
};

}  // namespace plat
