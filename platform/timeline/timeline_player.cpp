/*
 * Advances a clock by each frame's deltaTime and poses the tracks' targets at that time. play()
 * and resume() share enterPlaying(); update() then calls advance(), which moves the clock, applies
 * the wrap mode at the end and has evaluate() sample the keys. Key lists must be sorted by time,
 * as the lookup is a binary search.
 */
#include "platform/timeline/timeline_player.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"

namespace plat {
namespace {

// Finds the keys around t and mixes them; keys outside the range hold the end values.
template <class Key, class Value, class Mix>
Value sample(const std::vector<Key>& keys, double t, Value Key::*value, Mix mix) {
  // Needs at least one key. These two returns also keep next inside the list and past its first
  // key, so next - 1 and next both exist.
  if (t <= keys.front().timeSeconds) return keys.front().*value;
  if (t >= keys.back().timeSeconds) return keys.back().*value;
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](double at, const Key& k) { return at < k.timeSeconds; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const double span = b.timeSeconds - a.timeSeconds;
  // With keys at 1 s and 3 s, t = 2.5 gives f = 1.5 / 2 = 0.75.
  const float f = span > 0.0 ? static_cast<float>((t - a.timeSeconds) / span) : 1.0f;
  return mix(a.*value, b.*value, f);
}

void pose(const TransformTrack& track, double t) {
  GameObject* target = track.target.get();
  if (!target) return;
  Transform& tf = target->transform();
  const bool world = track.space == Space::world;
  if (!track.positionKeys.empty()) {
    const Vec3 p = sample(track.positionKeys, t, &PositionKey::position,
                          [](Vec3 a, Vec3 b, float f) { return glm::mix(a, b, f); });
    world ? tf.setPosition(p) : tf.setLocalPosition(p);
  }
  if (!track.rotationKeys.empty()) {
    const Quat r = sample(track.rotationKeys, t, &RotationKey::rotation,
                          [](Quat a, Quat b, float f) { return glm::slerp(a, b, f); });
    world ? tf.setRotation(r) : tf.setLocalRotation(r);
  }
}

template <class Key>
double lastKeyTime(const std::vector<Key>& keys) {
  return keys.empty() ? 0.0 : keys.back().timeSeconds;
}

}  // namespace

double TimelinePlayer::duration() const {
  // A positive durationSeconds wins, even when it is shorter than the keys.
  if (durationSeconds > 0.0) return durationSeconds;
  double end = 0.0;
  for (const auto& track : tracks)
    end = std::max({end, lastKeyTime(track.positionKeys), lastKeyTime(track.rotationKeys)});
  return end;
}

void TimelinePlayer::play() {
  if (state_ != TimelineState::playing) enterPlaying();
}

void TimelinePlayer::resume() {
  if (state_ == TimelineState::paused) enterPlaying();
}

void TimelinePlayer::enterPlaying() {
  state_ = TimelineState::playing;
  playFrame_ = gameObject().runtime().time().frameCount;
  // Poses before raising played, so its handlers find the targets in place.
  evaluate();
  played.raise();
}

void TimelinePlayer::pause() {
  if (state_ != TimelineState::playing) return;
  state_ = TimelineState::paused;
  paused.raise();
}

void TimelinePlayer::stop() {
  if (state_ == TimelineState::stopped) return;
  // State and clock are reset before the event, so a handler that calls play() starts again from
  // 0. The targets keep their last pose.
  state_ = TimelineState::stopped;
  timeSeconds_ = 0.0;
  stopped.raise();
}

void TimelinePlayer::setTime(double seconds) {
  timeSeconds_ = std::clamp(seconds, 0.0, duration());
  evaluate();
}

void TimelinePlayer::onEnable() {
  if (playOnAwake) play();
}

void TimelinePlayer::onDisable() {
  stop();
}

void TimelinePlayer::update() {
  const TimeState& clock = gameObject().runtime().time();
  if (state_ == TimelineState::playing && clock.frameCount != playFrame_) advance(clock.deltaTime);
}

void TimelinePlayer::advance(double deltaSeconds) {
  const double end = duration();
  timeSeconds_ += deltaSeconds;
  if (timeSeconds_ < end) {
    evaluate();
    return;
  }
  switch (wrapMode) {
    case TimelineWrap::hold:
      timeSeconds_ = end;
      evaluate();
      break;
    case TimelineWrap::loop:
      // Carries the overshoot over: 5.2 s on a 5 s timeline becomes 0.2 s. With a zero length fmod
      // would return NaN.
      timeSeconds_ = end > 0.0 ? std::fmod(timeSeconds_, end) : 0.0;
      evaluate();
      break;
    case TimelineWrap::none:
      timeSeconds_ = end;
      // Poses the end first, because stop() sets the clock back to 0.
      evaluate();
      stop();
      break;
  }
}

void TimelinePlayer::evaluate() const {
  for (const auto& track : tracks) pose(track, timeSeconds_);
}

}  // namespace plat
