/*
 * Decides how simulated loads and full-screen ads turn out and queues the results on the clock. A
 * load's outcome and delay are settled when it is asked for. A full-screen ad goes from present()
 * through a possible reward to closeLocked(), and showing_ holds the one that is up. mutex_ guards
 * the policies and showing_, and the hooks run in clock jobs that do not hold it.
 */
#include "platform/ads/simulation_control.h"

#include <algorithm>

namespace plat::ads {

SimulationControl::SimulationControl(std::shared_ptr<SimulationClock> clock,
                                     std::shared_ptr<Overlay> overlay, SimulationSettings settings)
    : clock_(std::move(clock)), overlay_(std::move(overlay)), settings_(settings) {}

void SimulationControl::setLoadPolicy(SimNetwork network, LoadPolicy policy) {
  std::lock_guard lock(mutex_);
  policyLocked(network, UnitKind::priority) = policyLocked(network, UnitKind::normal) = policy;
}

void SimulationControl::setLoadPolicy(SimNetwork network, LoadPolicy policy, UnitKind kind) {
  std::lock_guard lock(mutex_);
  policyLocked(network, kind) = policy;
}

void SimulationControl::setPriorityUnits(std::vector<std::string> adUnitIds) {
  std::lock_guard lock(mutex_);
  std::erase(adUnitIds, std::string());
  priorityUnits_ = std::move(adUnitIds);
}

LoadPolicy& SimulationControl::policyLocked(SimNetwork network, UnitKind kind) {
  return policies_[network == SimNetwork::admob ? 0 : 1][kind == UnitKind::priority ? 0 : 1];
}

void SimulationControl::setRewardPolicy(RewardPolicy policy) {
  std::lock_guard lock(mutex_);
  rewardPolicy_ = policy;
}

void SimulationControl::setAutoClose(bool on) {
  std::lock_guard lock(mutex_);
  autoClose_ = on;
}

void SimulationControl::useScriptMode() {
  std::lock_guard lock(mutex_);
  // Nothing clears this again, so the fixed latency stays, while policies set later still take
  // effect.
  scriptMode_ = true;
  for (auto& network : policies_)
    for (LoadPolicy& policy : network) policy = LoadPolicy::fill;
  // Auto-close comes after 1 second, ahead of the default rewardSeconds of 5, so closeLocked() is
  // then what grants the reward.
  rewardPolicy_ = RewardPolicy::earn;
  autoClose_ = true;
}

bool SimulationControl::isOnScreen(AdKind kind) const {
  return overlay_->isOnScreen(kind);
}

std::vector<OverlayItem> SimulationControl::onScreen() const {
  return overlay_->items();
}

double SimulationControl::latencyLocked() {
  if (scriptMode_) return scriptLoadSeconds;
  // The distribution needs minimum <= maximum, which readSimulationSettings ensures for settings
  // read from the file.
  std::uniform_real_distribution<double> latency(settings_.minLatencySeconds,
                                                 settings_.maxLatencySeconds);
  return latency(random_);
}

bool SimulationControl::fillsLocked(SimNetwork network, const std::string& adUnitId) {
  const bool admob = network == SimNetwork::admob;
  const bool priority =
      std::find(priorityUnits_.begin(), priorityUnits_.end(), adUnitId) != priorityUnits_.end();
  switch (policyLocked(network, priority ? UnitKind::priority : UnitKind::normal)) {
    case LoadPolicy::fill:
      return true;
    case LoadPolicy::fail:
      return false;
    case LoadPolicy::settings:
      break;
  }
  if (admob ? settings_.admobFails : settings_.applovinFails) return false;
  // With a rate of 0.9 a draw of 0.85 fills and one of 0.93 does not; a rate of 0 never fills.
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings_.fillRate;
}

void SimulationControl::scheduleLoad(SimNetwork network, const std::string& adUnitId,
                                     std::function<void(bool)> outcome) {
  std::lock_guard lock(mutex_);
  const bool filled = !adUnitId.empty() && fillsLocked(network, adUnitId);
  clock_->after(latencyLocked(), [outcome = std::move(outcome), filled] { outcome(filled); });
}

void SimulationControl::scheduleStart(std::function<void()> started) {
  std::lock_guard lock(mutex_);
  clock_->after(latencyLocked(), std::move(started));
}

void SimulationControl::fire(std::function<void()> job) {
  clock_->after(0.0, std::move(job));
}

bool SimulationControl::present(FullScreenShow show) {
  std::lock_guard lock(mutex_);
  if (showing_) return false;
  OverlayItem item{show.kind, show.network, show.adUnitId, fullScreenRect, closeButtonRect};
  // Timers carry this id. If show 1 is closed early and show 2 is up, the timers left from show 1
  // see id 2 and do nothing.
  const std::uint64_t id = ++shows_;
  // Queued first, so that even at equal due times it runs before earned and closed.
  clock_->after(0.0, show.presented);
  if (show.rewarded) clock_->after(settings_.rewardSeconds, [this, id] { earnOnTimer(id); });
  if (autoClose_) clock_->after(scriptAutoCloseSeconds, [this, id] { closeShowing(id); });
  showing_ = Showing{std::move(show), overlay_->add(std::move(item)), false, id};
  return true;
}

bool SimulationControl::closeFullScreen() {
  std::lock_guard lock(mutex_);
  if (!showing_) return false;
  closeLocked();
  return true;
}

void SimulationControl::closeShowing(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  if (showing_ && showing_->id == id) closeLocked();
}

void SimulationControl::closeLocked() {
  overlay_->remove(showing_->handle);
  // The earned flag prevents a second grant after the timer has paid. With rewardSeconds at 5, a
  // close after 3 seconds grants under earn but not under timer.
  const bool grant =
      showing_->show.rewarded && !showing_->earned && rewardPolicy_ == RewardPolicy::earn;
  // One job runs both hooks, which keeps the reward ahead of the closed callback.
  clock_->after(0.0, [show = std::move(showing_->show), grant] {
    if (grant) show.earned();
    show.closed();
  });
  // The screen is free before the closed hook runs, so its handler can present the next ad.
  showing_.reset();
}

void SimulationControl::earnOnTimer(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  if (!showing_ || showing_->id != id || showing_->earned) return;
  // Read when the timer fires, not when the ad was shown; under earn the timer pays too.
  if (rewardPolicy_ == RewardPolicy::skip) return;
  showing_->earned = true;
  clock_->after(0.0, showing_->show.earned);
}

}  // namespace plat::ads
