// The corridor's centre line as a path to measure along: points at a length
// along it, points beside it (on lines kept parallel through its bends, as
// lanes are), how far a point lies from it, and where it bends.
#pragma once

#include <span>
#include <vector>

#include "platform/core/math.h"

namespace kit {

class CorridorPath {
 public:
  explicit CorridorPath(std::span<const plat::Vec2> pointsXZ);

  float lengthM() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  // The point `sideM` to the right of the way (left when negative) at
  // `alongM` from the start, clamped to the path's ends.
  plat::Vec2 pointAt(float alongM, float sideM = 0.0f) const;
  // The way the path runs at `alongM`, a unit vector.
  plat::Vec2 directionAt(float alongM) const;
  // From the nearest point of the whole path.
  float distanceFrom(plat::Vec2 pointXZ) const;

  // A stretch where the path turns one way by at least the given angle in
  // all, its corners no farther apart than `joinM`.
  struct Bend {
    float startM = 0.0f;
    float endM = 0.0f;
    float turnDeg = 0.0f;  // positive to the right
  };
  std::vector<Bend> bends(float minTurnDeg, float joinM) const;

 private:
  struct Located {
    std::size_t segment;
    float t;
  };
  Located locate(float alongM) const;

  std::vector<plat::Vec2> points_;
  std::vector<float> lengths_;     // from the start to each point
  std::vector<plat::Vec2> sides_;  // at each point: a step to the right, longer in a bend
  std::vector<float> turnsDeg_;    // at each point: how far the way turns there
};

}  // namespace kit
