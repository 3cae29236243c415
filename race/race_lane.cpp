/*
 * Offsets each route point along the summed right-hand directions of its neighbouring legs; an end
 * point has just one leg.
 */
#include "race/race_lane.h"

namespace race {
namespace {

plat::Vec3 rightOf(plat::Vec3 from, plat::Vec3 to) {
  const plat::Vec3 along{to.x - from.x, 0.0f, to.z - from.z};
  const float length = glm::length(along);
  // Heading +z gives +x; a leg without ground length gives zero instead of a division by zero.
  return length > 0.0f ? plat::Vec3{along.z, 0.0f, -along.x} / length : plat::Vec3{0.0f};
}

}  // namespace

std::vector<plat::Vec3> laneOf(const std::vector<plat::Vec3>& route, float offsetM) {
  std::vector<plat::Vec3> lane;
  for (std::size_t i = 0; i < route.size(); ++i) {
    plat::Vec3 side{0.0f};
    if (i > 0) side += rightOf(route[i - 1], route[i]);
    if (i + 1 < route.size()) side += rightOf(route[i], route[i + 1]);
    const float length = glm::length(side);
    // Legs that double straight back cancel out, and the point stays put.
    lane.push_back(length > 0.0f ? route[i] + side * (offsetM / length) : route[i]);
  }
  return lane;
}

}  // namespace race
