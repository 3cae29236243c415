/*
 * Supplies the steps of play as free functions that keep no state of their own. Callers pass in
 * the timer, the track index and the scene objects, while the time scale, the stored coins and the
 * ads are shared by the whole game. freezePlay and resumePlay belong together: one stops scaled
 * time, the other sets it back to 1.
 */
#include "play/play_flow.h"

#include <algorithm>
#include <cmath>

#include "ads/VelnorSDK.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "play/LevelRewardAmount.h"
#include "shell/CoinBalance.h"
#include "shell/ProgressKeys.h"

namespace playflow {

void play(const plat::Ref<plat::AudioSource>& sound) {
  if (sound) sound->play();
}

int storedIndex(int stored, std::size_t count, const char* owner, const char* key) {
  if (stored >= 0 && static_cast<std::size_t>(stored) < count) return stored;
  plat::Log::error(std::string(owner) + ": stored \"" + key + "\" " + std::to_string(stored) +
                   " is outside the list of " + std::to_string(count) + ", using entry 0");
  // An empty list also gives 0, so the caller must not index one with the result.
  return 0;
}

bool countDown(float& currentTime, bool& istime, bool isfinish) {
  if (!istime) return false;
  currentTime -= static_cast<float>(plat::Time::deltaTime());
  // Decided before isfinish is looked at, so a finish on the very frame the time runs out still
  // returns true.
  const bool ranOut = currentTime <= 0.0f;
  if (ranOut) {
    plat::Log::info("TIME IS ZERO");
    istime = false;
  }
  if (isfinish) istime = false;
  return ranOut;
}

std::string timerLabel(float seconds) {
  // Rounds to whole milliseconds before dropping the fraction, so 59.9999 s reads 01:00 but 59.9 s
  // reads 00:59. Negative time reads as zero.
  const long long whole = std::max(0LL, std::llround(static_cast<double>(seconds) * 1e3) / 1000);
  const long long minutes = (whole / 60) % 60, rest = whole % 60;
  return "0" + std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void freezePlay(const plat::Ref<plat::GameObject>& vehicleSounds) {
  setActive(vehicleSounds, false);
  // Scaled frame time is now 0, so countDown takes nothing off until resumePlay.
  plat::Time::setTimeScale(0.0);
}

void showPauseAds() {
  VelnorSDK::Instance().ShowInterstitial();
  VelnorSDK::Instance().ShowMREC();
  VelnorSDK::Instance().HideBanner();
}

void resumePlay(const plat::Ref<plat::GameObject>& pausePanel,
                const plat::Ref<plat::GameObject>& vehicleSounds,
                const plat::Ref<plat::AudioSource>& click) {
  VelnorSDK::Instance().ShowBanner();
  VelnorSDK::Instance().HideMREC();
  play(click);
  plat::Time::setTimeScale(1.0);
  setActive(pausePanel, false);
  setActive(vehicleSounds, true);
}

int nextLevel(int current, int last) {
  // With last 9, level 3 leads to 4 and level 9 to one of 0 to 8, so the last level does not
  // repeat at once.
  return current >= last ? plat::App::randomRange(0, last) : current + 1;
}

void stopAll(const std::vector<plat::Ref<plat::AudioSource>>& tracks) {
  for (const auto& track : tracks)
    if (track) track->stop();
}

void playNextTrack(const std::vector<plat::Ref<plat::AudioSource>>& tracks, int& index) {
  stopAll(tracks);
  if (tracks.empty()) return;
  // With three tracks, index 2 wraps to 0, and so does an index already too large.
  index = index + 1 >= static_cast<int>(tracks.size()) ? 0 : index + 1;
  play(tracks[static_cast<std::size_t>(index)]);
}

void writeCoins(const std::vector<plat::Ref<plat::Text>>& labels) {
  const std::string coins = std::to_string(plat::Prefs::getInt(ProgressKeys::coins));
  for (const auto& label : labels)
    if (label) label->text = coins;
}

int addLevelReward(int level) {
  // A level outside the reward table is still paid, at level 0's rate.
  return CoinBalance::add(LevelRewardAmount::forLevel(level));
}

void lockRewardButton(const plat::Ref<plat::GameObject>& button) {
  if (!button) return;
  if (auto* pressable = button->getBehaviour<plat::Button>()) pressable->setInteractable(false);
  stopTweens(button);
}

void stopTweens(const plat::Ref<plat::GameObject>& object) {
  if (object)
    for (auto* tween : object->getBehaviours<plat::Tween>()) tween->stop();
}

void moveRespawnTo(plat::GameObject& point, const plat::GameObject& gate) {
  constexpr float kStartHeightM = 1.0f;  // as the levels' and tracks' start points stand
  const plat::Transform& at = gate.transform();
  const plat::Vec3 forward = at.rotation() * plat::kForward;
  // atan2 keeps only the turn about the vertical: forward (1, 0, 0) gives 90 degrees. A tilted
  // gate therefore does not tilt the respawned vehicle.
  point.transform().setPositionAndRotation(
      at.position() + plat::kUp * kStartHeightM,
      glm::angleAxis(std::atan2(forward.x, forward.z), plat::kUp));
}

}  // namespace playflow
