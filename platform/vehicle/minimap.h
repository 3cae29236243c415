// A map of the ground seen from above in a corner of the HUD: the fixed marks
// (route, checkpoints, finish) are laid out once, the vehicles' dots follow
// them every frame. World x runs right on the map, world z up.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_rect.h"

namespace plat {

// How world metres land on a map of `sizePx` reference pixels.
struct MapFrame {
  Vec2 centreXZ{0.0f};
  float pxPerMetre = 1.0f;
  Vec2 sizePx{100.0f};

  // The frame that shows every point, with `marginPx` to spare on each side.
  static MapFrame fitting(const std::vector<Vec3>& pointsWS, Vec2 sizePx, float marginPx);
  // Where a world point sits, from the map's top-left corner, held inside the map.
  Vec2 toMap(Vec3 pointWS) const;
};

struct MapContent {
  std::vector<Vec3> routeWS;  // from the start, in driving order
  std::vector<Vec3> checkpointsWS;
  std::optional<Vec3> finishWS;
};

// Points along the route `spacingM` apart, for dots that draw it as a line.
std::vector<Vec3> pointsAlong(const std::vector<Vec3>& routeWS, float spacingM);

class Minimap : public Behaviour {
 public:
  MapFrame frame;
  struct Marker {
    Ref<UiRect> dot;
    // The vehicle it follows, asked each frame: a play scene's vehicle comes after its HUD.
    std::function<GameObject*()> follow;
  };
  std::vector<Marker> markers;

 protected:
  void lateUpdate() override;
};

}  // namespace plat
