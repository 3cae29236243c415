// A finished run kept as the player's best on one level or track: its time,
// its time at each checkpoint, the vehicle's pose ten times a second and the
// driver's input at every physics step, as one compact, versioned text that
// the progress store holds under a key of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/vehicle/input_steps.h"

namespace bestrun {

// Poses are taken every this many physics steps (0.1 s at the 0.02 s step).
constexpr int kStepsPerPose = 5;
// Longer runs are not kept: no level or track lasts this long.
constexpr int kMaxRunSteps = 15 * 60 * 50;

struct RunPose {
  plat::Vec3 positionWS{0.0f};
  plat::Quat rotationWS = plat::identityRotation();
};

struct BestRun {
  int vehicle = 0;
  int finishMs = 0;
  std::vector<int> checkpointMs;           // in the order they were passed
  std::vector<RunPose> poses;              // the first at the run's first step
  std::vector<plat::InputInSteps> inputs;  // one a physics step
};

// Positions keep millimetres and rotations 1/32767 of a unit quaternion;
// times and inputs are kept exactly.
std::string encodeBestRun(const BestRun& run);
// None, with the reason in `whyNot`, for text that is not a whole record of
// this version.
std::optional<BestRun> decodeBestRun(std::string_view text, std::string& whyNot);
// The finish time alone, read from the head of a record.
std::optional<int> decodeFinishMs(std::string_view text);

// "bestrun.offroad3", "bestrun.race0".
std::string bestRunKey(std::string_view mode, int index);

// 83.46 s reads "1:23.4": tenths cut, not rounded, as race clocks show them.
std::string clockLabel(int ms);
// Against the best: "-1.4 s" ahead, "+0.8 s" behind, "+0.0 s" level.
std::string splitLabel(int deltaMs);

}  // namespace bestrun
