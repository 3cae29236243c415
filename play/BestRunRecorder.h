// Records the player's run on a level or track and keeps it when it is the
// best finish there: the pose every few physics steps and the input of every
// step, held in memory and written once at the finish. At each checkpoint the
// split label shows the time against the best at that checkpoint for two
// seconds; at the finish, the best-time label shows the run's time, the best
// and whether this run is the new best. A run that does not finish is dropped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "play/BestRun.h"

namespace plat {
class VehicleController;
}

class BestRunRecorder : public plat::Behaviour {
 public:
  inline static plat::Ref<BestRunRecorder> instance;

  std::string mode = "offroad";  // names the store key, with the level or track
  plat::Ref<plat::Text> splitText;
  plat::Ref<plat::Text> bestTimeText;
  plat::Color aheadColor{0.25f, 0.85f, 0.3f, 1.0f};
  plat::Color behindColor{0.95f, 0.3f, 0.25f, 1.0f};
  float splitSeconds = 2.0f;

  // The player takes the wheel of `player`, vehicle number `vehicle`, on `track`.
  void beginRun(plat::GameObject& player, int vehicle, int track);
  void checkpointPassed();
  // Keeps the run when it is the best; returns whether it is.
  bool finishRun();
  // A failure: the run ends and nothing is kept.
  void abandonRun();

  bool running() const { return running_; }
  int runSteps() const { return steps_; }
  // The run being recorded, or the last one that ended; poses as driven.
  const bestrun::BestRun& run() const { return run_; }
  // The best stored for this level or track when the run began.
  const std::optional<bestrun::BestRun>& best() const { return best_; }

 protected:
  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  void readBest(int track);
  void stopRecording();
  void showSplit(int deltaMs);
  void showFinish(int runMs, bool newBest);
  int elapsedMs() const;
  plat::Sequence hideSplitLater();

  bool running_ = false;
  int steps_ = 0;
  int track_ = 0;
  bestrun::BestRun run_;
  std::optional<bestrun::BestRun> best_;
  plat::Ref<plat::GameObject> player_;
  std::shared_ptr<std::vector<plat::DrivingInput>> inputs_;
};
