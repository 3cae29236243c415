/*
 * Drives a recording from beginRun to finishRun or abandonRun. fixedUpdate counts the physics
 * steps, and that count is the run's clock: poses, checkpoint times and the finish time all come
 * from it. The vehicle's controller shares an input list with the recorder, which finishRun copies
 * into the run. The stored best is read once, in beginRun, so splits and the finish compare with
 * the best as it stood at the start.
 */
#include "play/BestRunRecorder.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"

using plat::Prefs;

void BestRunRecorder::awake() {
  instance = this;
}

void BestRunRecorder::onDestroy() {
  stopRecording();
}

void BestRunRecorder::beginRun(plat::GameObject& player, int vehicle, int track) {
  // Must come first: it detaches the old input log while player_ and inputs_ still belong to the
  // previous run.
  stopRecording();
  track_ = track;
  steps_ = 0;
  run_ = bestrun::BestRun{};
  run_.vehicle = vehicle;
  player_ = &player;
  inputs_ = std::make_shared<std::vector<plat::DrivingInput>>();
  if (auto* controller = player.getBehaviour<plat::VehicleController>())
    controller->inputLog = inputs_;
  readBest(track);
  running_ = true;
}

void BestRunRecorder::readBest(int track) {
  best_.reset();
  const std::string key = bestrun::bestRunKey(mode, track);
  if (!Prefs::hasKey(key)) return;
  std::string whyNot;
  best_ = bestrun::decodeBestRun(Prefs::getString(key), whyNot);
  if (best_) return;
  plat::Log::warning("BestRunRecorder: the best run \"" + key + "\" cannot be read (" + whyNot +
                     "); it is dropped");
  Prefs::deleteKey(key);
}

void BestRunRecorder::fixedUpdate() {
  if (!running_ || !player_) return;
  // A run that reaches the limit is dropped, not cut short; later checkpoint and finish calls then
  // do nothing.
  if (steps_ >= bestrun::kMaxRunSteps) {
    abandonRun();
    return;
  }
  // The pose is taken before the count goes up, so pose i belongs to step i * kStepsPerPose, which
  // GhostCar relies on.
  if (steps_ % bestrun::kStepsPerPose == 0)
    run_.poses.push_back({player_->transform().position(), player_->transform().rotation()});
  ++steps_;
}

int BestRunRecorder::elapsedMs() const {
  const double step = gameObject().runtime().config().fixedStepSeconds;
  return static_cast<int>(std::lround(steps_ * step * 1000.0));
}

void BestRunRecorder::checkpointPassed() {
  if (!running_) return;
  const int now = elapsedMs();
  const std::size_t index = run_.checkpointMs.size();
  run_.checkpointMs.push_back(now);
  // Splits pair up by order of passing: the third checkpoint of this run is set against the third
  // of the best.
  if (best_ && index < best_->checkpointMs.size()) showSplit(now - best_->checkpointMs[index]);
}

bool BestRunRecorder::finishRun() {
  if (!running_) return false;
  run_.finishMs = elapsedMs();
  for (const plat::DrivingInput& input : *inputs_) run_.inputs.push_back(plat::toSteps(input));
  stopRecording();
  // A tie keeps the older run. best_ is not replaced here, so showFinish can still print the time
  // that was beaten.
  const bool newBest = !best_ || run_.finishMs < best_->finishMs;
  if (newBest) Prefs::setString(bestrun::bestRunKey(mode, track_), bestrun::encodeBestRun(run_));
  showFinish(run_.finishMs, newBest);
  return newBest;
}

void BestRunRecorder::abandonRun() {
  stopRecording();
}

void BestRunRecorder::stopRecording() {
  running_ = false;
  if (player_)
    if (auto* controller = player_->getBehaviour<plat::VehicleController>())
      if (controller->inputLog == inputs_) controller->inputLog.reset();
}

void BestRunRecorder::showSplit(int deltaMs) {
  if (!splitText) return;
  splitText->text = bestrun::splitLabel(deltaMs);
  splitText->color = deltaMs < 0 ? aheadColor : behindColor;
  splitText->gameObject().setActive(true);
  // Cancels the previous hide timer, which would otherwise blank this split too early.
  stopAllSequences();
  startSequence(hideSplitLater());
}

plat::Sequence BestRunRecorder::hideSplitLater() {
  co_await plat::seconds(splitSeconds);
  if (splitText) splitText->gameObject().setActive(false);
}

void BestRunRecorder::showFinish(int runMs, bool newBest) {
  if (!bestTimeText) return;
  std::string text = "Time " + bestrun::clockLabel(runMs);
  // newBest is false only when best_ holds a run, so the else branch can read it.
  if (newBest)
    text +=
        best_ ? "  New best! (was " + bestrun::clockLabel(best_->finishMs) + ")" : "  New best!";
  else
    text += "  Best " + bestrun::clockLabel(best_->finishMs);
  bestTimeText->text = text;
}
