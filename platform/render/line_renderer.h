// Lines and arrows in the world: a polyline of points with a width in metres,
// optionally ending in an arrow head (direction hints, debug rays).
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace plat {

class LineRenderer : public Behaviour {
 public:
  std::vector<Vec3> points;  // in the object's space
  Color color{1.0f, 1.0f, 0.0f, 1.0f};
  float widthM = 0.1f;
  bool arrowHead = false;  // at the last point
};

}  // namespace plat
