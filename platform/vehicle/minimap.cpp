/*
 * Fits a map frame around world points, spaces points along a route and moves the vehicles' dots.
 * fitting picks the centre and scale that toMap later applies, negating z because map y runs down.
 */
#include "platform/vehicle/minimap.h"

#include <algorithm>
#include <limits>

#include "platform/core/game_object.h"

namespace plat {

MapFrame MapFrame::fitting(const std::vector<Vec3>& pointsWS, Vec2 sizePx, float marginPx) {
  MapFrame frame;
  frame.sizePx = sizePx;
  if (pointsWS.empty()) return frame;
  Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  for (const Vec3& p : pointsWS) {
    lo = glm::min(lo, Vec2{p.x, p.z});
    hi = glm::max(hi, Vec2{p.x, p.z});
  }
  frame.centreXZ = (lo + hi) * 0.5f;
  // A level a few metres across still gets a sensible scale.
  constexpr float kMinSpanM = 20.0f;
  const Vec2 span = glm::max(hi - lo, Vec2{kMinSpanM});
  // The floor keeps the scale positive when the margins use up the whole map.
  const Vec2 room = glm::max(sizePx - Vec2{2.0f * marginPx}, Vec2{1.0f});
  // The tighter axis decides, so both fit: 100 by 50 m in 180 by 180 px of room gives min(1.8,
  // 3.6) = 1.8.
  frame.pxPerMetre = std::min(room.x / span.x, room.y / span.y);
  return frame;
}

Vec2 MapFrame::toMap(Vec3 pointWS) const {
  const Vec2 offset = (Vec2{pointWS.x, pointWS.z} - centreXZ) * pxPerMetre;
  const Vec2 at = sizePx * 0.5f + Vec2{offset.x, -offset.y};
  return glm::clamp(at, Vec2{0.0f}, sizePx);
}

std::vector<Vec3> pointsAlong(const std::vector<Vec3>& routeWS, float spacingM) {
  std::vector<Vec3> points;
  // Written as a negation so NaN is refused too; a spacing of 0 would keep the inner loop from
  // ending.
  if (routeWS.empty() || !(spacingM > 0.0f)) return points;
  points.push_back(routeWS.front());
  float carried = 0.0f;  // metres run since the last point
  for (std::size_t i = 1; i < routeWS.size(); ++i) {
    const Vec3 from = routeWS[i - 1], along = routeWS[i] - from;
    const float length = glm::length(along);
    float d = spacingM - carried;
    for (; d <= length; d += spacingM) points.push_back(from + along * (d / length));
    // With spacing 10 and legs of 25 and 10, points fall at 10 and 20, 5 is carried over, and the
    // next leg's first point lies 5 along it.
    carried = length - (d - spacingM);
  }
  return points;
}

void Minimap::lateUpdate() {
  for (const Marker& marker : markers) {
    if (!marker.dot) continue;
    GameObject* vehicle = marker.follow ? marker.follow() : nullptr;
    if (marker.dot->gameObject().activeSelf() != (vehicle != nullptr))
      marker.dot->gameObject().setActive(vehicle != nullptr);
    if (vehicle) marker.dot->offset = frame.toMap(vehicle->transform().position());
  }
}

}  // namespace plat
