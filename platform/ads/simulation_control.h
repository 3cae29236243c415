// The controls of the simulated networks, for automation and for the overlay's
// close button, and the load and presentation logic both simulated networks share.
//
// Scenario commands map onto it:
//   ads admob fill | fail        setLoadPolicy(SimNetwork::admob, LoadPolicy::fill | fail)
//   ads applovin fill | fail     setLoadPolicy(SimNetwork::applovin, LoadPolicy::fill | fail)
//   ads NETWORK fill | fail priority | normal
//                                the same for one unit kind: setLoadPolicy(network, policy,
//                                UnitKind::priority | normal); priority units are those
//                                given to setPriorityUnits
//   ads rewarded earn | skip     setRewardPolicy(RewardPolicy::earn | skip)
//   ads close                    closeFullScreen()
//   ads autoclose on | off       setAutoClose(true | false)
//   ad-on-screen KIND ...        isOnScreen(*adKindFromName(KIND))
//   start of a script            useScriptMode(): loads succeed 0.1 real s after they are
//                                asked for, rewarded ads are earned, full-screen ads close
//                                themselves 1 real s after they are shown
// A click on the close button of a full-screen item of onScreen() is closeFullScreen().
// Policies apply to loads asked for and ads shown from then on. Safe from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/overlay.h"
#include "platform/ads/simulation_clock.h"
#include "platform/ads/simulation_settings.h"

namespace plat::ads {

enum class SimNetwork { admob, applovin };
// Priority units are the high-floor ones a manager tries first; the rest are normal.
enum class UnitKind { priority, normal };
// settings: the fill rate and forced failures of the settings file.
enum class LoadPolicy { settings, fill, fail };
// timer: earned once the ad has been up for rewardSeconds; earn: at the latest when it
// closes; skip: never.
enum class RewardPolicy { timer, earn, skip };

inline constexpr double scriptLoadSeconds = 0.1;
inline constexpr double scriptAutoCloseSeconds = 1.0;

// A full-screen ad to put on screen; its hooks fire on the worker thread.
struct FullScreenShow {
  AdKind kind = AdKind::interstitial;
  std::string network;
  std::string adUnitId;
  bool rewarded = false;
  std::function<void()> presented;
  std::function<void()> earned;
  std::function<void()> closed;
};

class SimulationControl {
 public:
  SimulationControl(std::shared_ptr<SimulationClock> clock, std::shared_ptr<Overlay> overlay,
                    SimulationSettings settings);

  // For both unit kinds of the network, or for one.
  void setLoadPolicy(SimNetwork network, LoadPolicy policy);
  void setLoadPolicy(SimNetwork network, LoadPolicy policy, UnitKind kind);
  void setPriorityUnits(std::vector<std::string> adUnitIds);
  void setRewardPolicy(RewardPolicy policy);
  void setAutoClose(bool on);
  void useScriptMode();
  // False when no full-screen ad is on screen.
  bool closeFullScreen();
  bool isOnScreen(AdKind kind) const;
  // The overlay model: what is on screen now, for the renderer.
  std::vector<OverlayItem> onScreen() const;

  // For the simulated networks. An empty unit identifier never fills.
  void scheduleLoad(SimNetwork network, const std::string& adUnitId,
                    std::function<void(bool filled)> outcome);
  void scheduleStart(std::function<void()> started);
  // Runs `job` on the worker thread in the next pass.
  void fire(std::function<void()> job);
  // False, and nothing shown, while another full-screen ad is on screen.
  bool present(FullScreenShow show);

 private:
  struct Showing {
    FullScreenShow show;
    Overlay::Handle handle = 0;
    bool earned = false;
    std::uint64_t id = 0;
  };

  double latencyLocked();
  bool fillsLocked(SimNetwork network, const std::string& adUnitId);
  LoadPolicy& policyLocked(SimNetwork network, UnitKind kind);
  void closeLocked();
  void closeShowing(std::uint64_t id);
  void earnOnTimer(std::uint64_t id);

  const std::shared_ptr<SimulationClock> clock_;
  const std::shared_ptr<Overlay> overlay_;
  SimulationSettings settings_;
  mutable std::mutex mutex_;
  std::mt19937 random_{std::random_device{}()};
  // By network, then unit kind.
  LoadPolicy policies_[2][2] = {{LoadPolicy::settings, LoadPolicy::settings},
                                {LoadPolicy::settings, LoadPolicy::settings}};
  std::vector<std::string> priorityUnits_;
  RewardPolicy rewardPolicy_ = RewardPolicy::timer;
  bool autoClose_ = false;
  bool scriptMode_ = false;
  std::optional<Showing> showing_;
  std::uint64_t shows_ = 0;
};

}  // namespace plat::ads
