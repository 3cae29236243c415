/*
 * Turns a line of points into tables with one entry per point: the length so far, a side step and
 * the turn in degrees. They are filled once in the constructor and only read afterwards. Queries
 * by length use locate to find a segment and a fraction of it, while distanceFrom tries each
 * segment and bends walks the stored turns.
 */
#include "scenes/kit/corridor_path.h"

#include <algorithm>
#include <cmath>

using plat::Vec2;

namespace kit {
namespace {

Vec2 rightOf(Vec2 way) {
  return {way.y, -way.x};
}

// Two equal points have no direction between them, so +y stands in and the division by zero is
// avoided.
Vec2 wayOf(Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  const float length = glm::length(d);
  return length > 0.0f ? d / length : Vec2{0.0f, 1.0f};
}

// Signed so that a turn to the right is positive.
float turnDeg(Vec2 wayIn, Vec2 wayOut) {
  // From (0, 1) to (1, 0) the cross is 1 and the dot 0, which gives +90 degrees.
  const float cross = wayIn.y * wayOut.x - wayIn.x * wayOut.y;
  return glm::degrees(std::atan2(cross, glm::dot(wayIn, wayOut)));
}

}  // namespace

CorridorPath::CorridorPath(std::span<const Vec2> pointsXZ)
    : points_(pointsXZ.begin(), pointsXZ.end()) {
  if (points_.empty()) points_.emplace_back(0.0f);
  const std::size_t n = points_.size();
  lengths_.assign(n, 0.0f);
  sides_.assign(n, Vec2{1.0f, 0.0f});
  turnsDeg_.assign(n, 0.0f);
  for (std::size_t i = 1; i < n; ++i)
    lengths_[i] = lengths_[i - 1] + glm::length(points_[i] - points_[i - 1]);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 out =
        i + 1 < n ? wayOf(points_[i], points_[i + 1]) : wayOf(points_[i - 1], points_[i]);
    const Vec2 in = i > 0 ? wayOf(points_[i - 1], points_[i]) : out;
    // A mitred corner: the side step along the bisector, long enough that
    // the parallel line keeps its distance from both legs.
    const Vec2 bisector = rightOf(in) + rightOf(out);
    // Where the path doubles straight back the two right-hand vectors cancel, so the outgoing one
    // is used in place of a bisector without direction.
    const float length = glm::length(bisector);
    const Vec2 unit = length > 1e-4f ? bisector / length : rightOf(out);
    // At a 90 degree corner the dot is 0.707 and the step 1.414 long. The floor of 0.5 caps the
    // step at 2, reached at a 120 degree turn; past that the parallel line comes closer to the
    // legs rather than shooting far out.
    sides_[i] = unit / std::max(glm::dot(unit, rightOf(out)), 0.5f);
    if (i > 0 && i + 1 < n) turnsDeg_[i] = turnDeg(in, out);
  }
}

CorridorPath::Located CorridorPath::locate(float alongM) const {
  if (points_.size() < 2) return {0, 0.0f};
  const float s = std::clamp(alongM, 0.0f, lengthM());
  // The first point beyond s ends the wanted segment. With lengths 0, 10, 30, s = 10 gives segment
  // 1 at t = 0; s = 30 finds no point beyond it, and the cap holds it to segment 1 at t = 1.
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), s);
  const std::size_t segment = std::min<std::size_t>(
      static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - lengths_.begin(), 1)) - 1,
      points_.size() - 2);
  const float span = lengths_[segment + 1] - lengths_[segment];
  return {segment, span > 0.0f ? (s - lengths_[segment]) / span : 0.0f};
}

Vec2 CorridorPath::pointAt(float alongM, float sideM) const {
  if (points_.size() < 2) return points_.front();
  const auto [i, t] = locate(alongM);
  return glm::mix(points_[i] + sideM * sides_[i], points_[i + 1] + sideM * sides_[i + 1], t);
}

Vec2 CorridorPath::directionAt(float alongM) const {
  if (points_.size() < 2) return {0.0f, 1.0f};
  const Located at = locate(alongM);
  return wayOf(points_[at.segment], points_[at.segment + 1]);
}

float CorridorPath::distanceFrom(Vec2 p) const {
  float nearest = glm::length(p - points_.front());
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const Vec2 a = points_[i - 1], ab = points_[i] - a;
    const float span = glm::dot(ab, ab);
    // The clamp keeps the nearest point on the segment instead of on its endless line, and a
    // segment of no length counts as its first point.
    const float t = span > 0.0f ? std::clamp(glm::dot(p - a, ab) / span, 0.0f, 1.0f) : 0.0f;
    nearest = std::min(nearest, glm::length(p - (a + t * ab)));
  }
  return nearest;
}

std::vector<CorridorPath::Bend> CorridorPath::bends(float minTurnDeg, float joinM) const {
  std::vector<Bend> found;
  Bend open;
  bool opened = false;
  auto close = [&] {
    if (opened && std::abs(open.turnDeg) >= minTurnDeg) found.push_back(open);
    opened = false;
  };
  // End points have no turn and are skipped. With joinM 10 and minTurnDeg 40, turns of 20, 25 and
  // 30 degrees at 10, 18 and 50 m give one bend from 10 to 18 m of 45 degrees; the last corner
  // opens its own and is dropped for turning too little.
  for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
    const float turn = turnsDeg_[i];
    // Such slight corners neither extend a bend nor break one, even when they turn the other way.
    if (std::abs(turn) < 1.0f) continue;
    const bool sameWay =
        opened && (turn > 0.0f) == (open.turnDeg > 0.0f) && lengths_[i] - open.endM <= joinM;
    if (!sameWay) {
      close();
      open = {lengths_[i], lengths_[i], 0.0f};
      opened = true;
    }
    open.endM = lengths_[i];
    open.turnDeg += turn;
  }
  // The last bend is still open when the corners run out.
  close();
  return found;
}

}  // namespace kit
