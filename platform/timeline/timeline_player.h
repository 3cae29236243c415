// Cut-scene timelines: keyframed tracks that move scene objects along a shared
// clock in scaled time, and the player that runs them and reports when it
// starts (played), pauses (paused) and stops (stopped).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace plat {

struct PositionKey {
  double timeSeconds = 0.0;
  Vec3 position{0.0f};
};

struct RotationKey {
  double timeSeconds = 0.0;
  Quat rotation = identityRotation();
};

// Moves one object; keys must be in time order. Positions are linear between
// keys, rotations slerped; before the first key and after the last the pose holds.
// An empty key list leaves that part of the pose alone.
struct TransformTrack {
  Ref<GameObject> target;
  Space space = Space::world;  // self: local to the target's parent
  std::vector<PositionKey> positionKeys;
  std::vector<RotationKey> rotationKeys;
};

// What the player does when its clock reaches the end.
enum class TimelineWrap {
  hold,  // keeps playing, pinned at the last frame, until stopped
  loop,  // starts over, without notifications
  none,  // stops (one stopped notification)
};

enum class TimelineState { stopped, playing, paused };

class TimelinePlayer : public Behaviour {
 public:
  std::vector<TransformTrack> tracks;
  // Zero or less: the time of the last key of any track.
  double durationSeconds = 0.0;
  bool playOnAwake = true;  // plays each time it is enabled
  TimelineWrap wrapMode = TimelineWrap::none;

  Event played;
  Event paused;
  Event stopped;

  // From stopped: starts at the clock (0 unless setTime moved it); from paused:
  // resumes; while playing: nothing.
  void play();
  // Playing → paused; anything else: nothing.
  void pause();
  // Paused → playing (a played notification); anything else: nothing.
  void resume();
  // Playing or paused → stopped, clock back to 0; already stopped: nothing.
  void stop();

  TimelineState state() const { return state_; }
  bool isPlaying() const { return state_ == TimelineState::playing; }
  double time() const { return timeSeconds_; }
  // Jumps the clock (clamped to the duration) and poses the tracks there.
  void setTime(double seconds);
  double duration() const;

 protected:
  void onEnable() override;
  void update() override;
  // Turning the object off ends the cut-scene, as stopping it would.
  void onDisable() override;

 private:
  void advance(double deltaSeconds);
  void evaluate() const;
  void enterPlaying();

  TimelineState state_ = TimelineState::stopped;
  double timeSeconds_ = 0.0;
  // The frame play began in: that frame's update must not move the clock past 0.
  std::uint64_t playFrame_ = 0;
};

}  // namespace plat
