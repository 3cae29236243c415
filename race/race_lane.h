// The two lanes of a race road: each car keeps to one side of the track's
// route, so the player and the opponent do not drive into each other.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace race {

inline constexpr float kLaneOffsetM = 2.5f;  // the start points stand this far either side

// The route's points moved sideways by `offsetM` (to the right of the
// driving direction when positive), each along the bisector of its two legs.
std::vector<plat::Vec3> laneOf(const std::vector<plat::Vec3>& route, float offsetM);

}  // namespace race
