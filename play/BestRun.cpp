/*
 * Turns a finished run into a version mark followed by base64 text, and back. Writers and readers
 * share one byte stream that carries no field names, so both sides must keep the same order:
 * vehicle, finish time, checkpoint times, poses, then the four input channels. Poses and input
 * runs are stored as differences from the value before, which keeps the numbers small. A reader
 * returns false at the first number it cannot accept, and decodeBestRun then gives no run at all.
 */
#include "play/BestRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "play/ByteCoding.h"

namespace bestrun {
namespace {

// Must change whenever the byte layout or a scale below does: the readers have no other way to
// tell an older record apart.
constexpr std::string_view kVersion = "1:";
constexpr float kMillimetresPerMetre = 1000.0f;
constexpr float kQuatScale = 32767.0f;
constexpr int kMaxCheckpoints = 1000;
// 45000 steps at one pose per 5 give 9000, plus one for the pose at the first step: 9001.
constexpr std::size_t kMaxPoses = kMaxRunSteps / kStepsPerPose + 1;
// A finish-time head: the version, then at most two varints of five bytes.
constexpr std::size_t kHeadChars = 20;
// Poses stay within a thousand kilometres of the origin; anything beyond is a corrupt record.
constexpr float kMaxPositionM = 1.0e6f;
constexpr std::int64_t kMaxMagnitude = 1'000'000'000'000;

using Ints = std::array<std::int64_t, 7>;

bool inRange(std::int64_t v) {
  return v >= -kMaxMagnitude && v <= kMaxMagnitude;
}

// Adds a read delta to `value`, refusing numbers no true record holds.
bool addDelta(ByteReader& in, std::int64_t& value) {
  const auto delta = in.signedValue();
  // The delta is tested before the sum is formed: with both terms at most 1e12 in size, the sum
  // cannot overflow.
  if (!delta || !inRange(*delta) || !inRange(value + *delta)) return false;
  value += *delta;
  return true;
}

Ints toInts(const RunPose& pose) {
  const auto mm = [](float m) {
    // std::clamp lets a NaN through, and rounding one to an integer has no defined result.
    if (std::isnan(m)) return std::int64_t{0};
    return static_cast<std::int64_t>(
        std::lround(std::clamp(m, -kMaxPositionM, kMaxPositionM) * kMillimetresPerMetre));
  };
  const auto q = [](float c) {
    return std::isnan(c)
               ? 0
               : static_cast<std::int64_t>(std::lround(std::clamp(c, -1.0f, 1.0f) * kQuatScale));
  };
  const plat::Quat& r = pose.rotationWS;
  return {mm(pose.positionWS.x),
          mm(pose.positionWS.y),
          mm(pose.positionWS.z),
          q(r.x),
          q(r.y),
          q(r.z),
          q(r.w)};
}

RunPose fromInts(const Ints& v) {
  const auto m = [](std::int64_t mm) { return static_cast<float>(mm) / kMillimetresPerMetre; };
  const auto c = [](std::int64_t q) { return static_cast<float>(q) / kQuatScale; };
  // The constructor takes w first, while the array holds it last.
  plat::Quat r(c(v[6]), c(v[3]), c(v[4]), c(v[5]));
  const float length = glm::length(r);
  // Rounding leaves the length slightly off one, so it is restored here. Four zeros, as a rotation
  // of NaNs is stored, become the identity.
  r = length > 0.0f ? r / length : plat::identityRotation();
  return {{m(v[0]), m(v[1]), m(v[2])}, r};
}

void writePoses(ByteWriter& out, const std::vector<RunPose>& poses) {
  out.count(poses.size());
  // Starting from zeros, the first pose is written in full. Differences are taken between rounded
  // integers, so the reader's sums give the same integers and no error builds up along the run.
  Ints last{};
  for (const RunPose& pose : poses) {
    const Ints now = toInts(pose);
    for (std::size_t i = 0; i < now.size(); ++i) out.signedValue(now[i] - last[i]);
    last = now;
  }
}

bool readPoses(ByteReader& in, std::vector<RunPose>& poses) {
  const auto n = in.count(kMaxPoses);
  if (!n) return false;
  Ints last{};
  for (std::size_t p = 0; p < *n; ++p) {
    for (std::int64_t& v : last)
      if (!addDelta(in, v)) return false;
    poses.push_back(fromInts(last));
  }
  return true;
}

// Each channel of the input is written as runs of one value: most steps
// repeat the step before.
template <class Get>
void writeChannel(ByteWriter& out, const std::vector<plat::InputInSteps>& inputs, Get get) {
  // Values 0, 0, 0, 5, 5, 3 give the runs (0, 3), (5, 2), (3, 1), written as 3, then 0 3, 5 2, -2
  // 1.
  std::vector<std::pair<int, std::size_t>> runs;
  for (const plat::InputInSteps& in : inputs) {
    const int v = get(in);
    if (runs.empty() || runs.back().first != v)
      runs.emplace_back(v, 1);
    else
      ++runs.back().second;
  }
  out.count(runs.size());
  int last = 0;
  for (auto [value, length] : runs) {
    out.signedValue(value - last);
    out.count(length);
    last = value;
  }
}

// `inputs` must already have its final size: it bounds the runs and is filled in place.
template <class Set>
bool readChannel(ByteReader& in, std::vector<plat::InputInSteps>& inputs, int low, int high,
                 Set set) {
  const auto runs = in.count(inputs.size());
  if (!runs) return false;
  std::size_t step = 0;
  std::int64_t value = 0;
  for (std::size_t r = 0; r < *runs; ++r) {
    if (!addDelta(in, value)) return false;
    const auto length = in.count(inputs.size() - step);
    if (!length || value < low || value > high) return false;
    for (std::size_t i = 0; i < *length; ++i) set(inputs[step++], static_cast<int>(value));
  }
  // Runs that end early would leave later steps unset, so they fail the record.
  return step == inputs.size();
}

void writeInputs(ByteWriter& out, const std::vector<plat::InputInSteps>& inputs) {
  out.count(inputs.size());
  writeChannel(out, inputs, [](const plat::InputInSteps& i) { return i.throttle; });
  writeChannel(out, inputs, [](const plat::InputInSteps& i) { return i.brake; });
  writeChannel(out, inputs, [](const plat::InputInSteps& i) { return i.steer; });
  writeChannel(out, inputs, [](const plat::InputInSteps& i) { return i.handbrake ? 1 : 0; });
}

bool readInputs(ByteReader& in, std::vector<plat::InputInSteps>& inputs) {
  const auto n = in.count(kMaxRunSteps);
  if (!n) return false;
  inputs.resize(*n);
  constexpr int k = plat::kInputSteps;
  // && keeps the calls in the order of writeInputs. Only steer may go below zero.
  return readChannel(in, inputs, 0, k, [](auto& i, int v) { i.throttle = v; }) &&
         readChannel(in, inputs, 0, k, [](auto& i, int v) { i.brake = v; }) &&
         readChannel(in, inputs, -k, k, [](auto& i, int v) { i.steer = v; }) &&
         readChannel(in, inputs, 0, 1, [](auto& i, int v) { i.handbrake = v == 1; });
}

bool readHead(ByteReader& in, BestRun& run) {
  const auto vehicle = in.count(std::numeric_limits<int>::max());
  const auto finish = in.count(std::numeric_limits<int>::max());
  if (!vehicle || !finish) return false;
  run.vehicle = static_cast<int>(*vehicle);
  run.finishMs = static_cast<int>(*finish);
  return true;
}

bool readCheckpoints(ByteReader& in, std::vector<int>& times) {
  const auto n = in.count(kMaxCheckpoints);
  if (!n) return false;
  for (std::size_t i = 0; i < *n; ++i) {
    const auto ms = in.count(std::numeric_limits<int>::max());
    if (!ms) return false;
    times.push_back(static_cast<int>(*ms));
  }
  return true;
}

}  // namespace

// Sizes are not limited here: a run beyond kMaxRunSteps, kMaxPoses or kMaxCheckpoints is refused
// by decodeBestRun.
std::string encodeBestRun(const BestRun& run) {
  ByteWriter out;
  // Counts are unsigned, so a negative number is stored as 0 instead of wrapping to a huge one.
  out.count(static_cast<std::size_t>(std::max(run.vehicle, 0)));
  out.count(static_cast<std::size_t>(std::max(run.finishMs, 0)));
  out.count(run.checkpointMs.size());
  for (int ms : run.checkpointMs) out.count(static_cast<std::size_t>(std::max(ms, 0)));
  writePoses(out, run.poses);
  writeInputs(out, run.inputs);
  return std::string(kVersion) + toBase64(out.bytes());
}

std::optional<BestRun> decodeBestRun(std::string_view text, std::string& whyNot) {
  if (!text.starts_with(kVersion)) {
    whyNot = "not a version " + std::string(kVersion.substr(0, 1)) + " record";
    return std::nullopt;
  }
  const auto bytes = fromBase64(text.substr(kVersion.size()));
  if (!bytes) {
    whyNot = "not base64 text";
    return std::nullopt;
  }
  ByteReader in(*bytes);
  BestRun run;
  // Each reader starts where the one before stopped. Bytes left over at the end fail the record
  // too.
  if (!readHead(in, run) || !readCheckpoints(in, run.checkpointMs) || !readPoses(in, run.poses) ||
      !readInputs(in, run.inputs) || !in.atEnd()) {
    whyNot = "cut short or out of range at byte " + std::to_string(in.offset());
    return std::nullopt;
  }
  return run;
}

// Decodes at most 20 characters, or 15 bytes, enough for the two numbers. The rest is not checked,
// so a time can come from a record that decodeBestRun refuses.
std::optional<int> decodeFinishMs(std::string_view text) {
  if (!text.starts_with(kVersion)) return std::nullopt;
  std::string_view head = text.substr(kVersion.size(), kHeadChars);
  // Four base64 characters hold three bytes, so a short head is cut to whole groups, 18 characters
  // to 16.
  head = head.substr(0, head.size() - head.size() % 4);
  const auto bytes = fromBase64(head);
  if (!bytes) return std::nullopt;
  ByteReader in(*bytes);
  BestRun run;
  if (!readHead(in, run)) return std::nullopt;
  return run.finishMs;
}

std::string bestRunKey(std::string_view mode, int index) {
  // With no separator, a mode must not end in a digit: "a1" with 2 and "a" with 12 would share a
  // key.
  return "bestrun." + std::string(mode) + std::to_string(index);
}

std::string clockLabel(int ms) {
  // 5040 ms gives 50 tenths, then 5 seconds, padded to "0:05.0". Minutes run on past 59.
  const int tenths = std::max(ms, 0) / 100;
  const int seconds = tenths / 10;
  std::string s = std::to_string(seconds % 60);
  if (s.size() < 2) s.insert(0, "0");
  return std::to_string(seconds / 60) + ":" + s + "." + std::to_string(tenths % 10);
}

std::string splitLabel(int deltaMs) {
  // Rounds to the nearest tenth, unlike clockLabel: -1350 gives 14 tenths, "-1.4 s".
  const int tenths = (std::abs(deltaMs) + 50) / 100;
  // The sign follows the rounded value: -50 reads "-0.1 s", but -49 reads "+0.0 s".
  const char* sign = deltaMs < 0 && tenths > 0 ? "-" : "+";
  return sign + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

}  // namespace bestrun
