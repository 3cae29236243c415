// The runtime's scenes: registering them by index, loading one at once or over
// frames, and replacing the scene's objects with the next one's.
#include "platform/core/runtime.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace plat {

void Runtime::registerScene(int index, std::string name, SceneBuilder builder) {
  scenes_[index] = SceneEntry{std::move(name), std::move(builder)};
}

// For an unregistered index the returned operation never becomes pending, so switchScene never
// advances it and it stays undone. An operation replaced by a later load is dropped from
// pendingLoad_ and stops advancing in the same way.
std::shared_ptr<AsyncOperation> Runtime::loadSceneAsync(int index) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneIndex_ = index;
  op->framesNeeded_ = config_.sceneLoadFrames;
  op->readyAtRealTime_ = time_.realTime + minimumLoadSeconds_;
  if (!hasScene(index)) {
    Log::error("scene " + std::to_string(index) + " is not registered; the load is ignored");
    return op;
  }
  if (pendingLoad_) Log::warning("a scene load replaces one still in progress");
  pendingLoad_ = op;
  return op;
}

void Runtime::loadScene(int index) {
  // The comparison fails for an unregistered index, whose operation was never made pending. Zero
  // frames lets the next switchScene finish the load, though the minimum load time still holds it
  // back.
  if (auto op = loadSceneAsync(index); pendingLoad_ == op) op->framesNeeded_ = 0;
}

void Runtime::setMinimumLoadSeconds(double realSeconds) {
  // An infinite minimum would never be reached, so it counts as 0, as NaN and negative values do.
  minimumLoadSeconds_ = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0) : 0.0;
}

void Runtime::openScene(int index) {
  if (!hasScene(index)) {
    Log::error("scene " + std::to_string(index) + " is not registered");
    return;
  }
  replaceScene(index);
}

const std::string& Runtime::activeSceneName() const {
  static const std::string none;
  const auto it = scenes_.find(activeScene_);
  return it == scenes_.end() ? none : it->second.name;
}

void Runtime::switchScene() {
  if (!pendingLoad_) return;
  AsyncOperation& op = *pendingLoad_;
  if (op.framesLoaded_ < op.framesNeeded_) ++op.framesLoaded_;
  // Zero needed frames would divide 0 by 0. With 4 frames needed, progress_ reads 0.225, 0.45,
  // 0.675 and 0.9, then waits at 0.9 until the time is up and activation is allowed.
  const float loaded = op.framesNeeded_ == 0 ? 1.0f
                                             : static_cast<float>(op.framesLoaded_) /
                                                   static_cast<float>(op.framesNeeded_);
  op.progress_ = 0.9f * loaded;
  if (op.framesLoaded_ < op.framesNeeded_ || time_.realTime < op.readyAtRealTime_ ||
      !op.allowSceneActivation)
    return;
  const auto finished = pendingLoad_;
  // Emptied before the builder runs, so a load requested while the new scene is built becomes the
  // next pending one instead of being wiped here.
  pendingLoad_.reset();
  replaceScene(finished->sceneIndex_);
  finished->progress_ = 1.0f;
  finished->done_ = true;
}

void Runtime::replaceScene(int index) {
  unloadSceneObjects();
  sceneServices_.clear();
  activeScene_ = index;
  BuildScope build(*this);
  scenes_.at(index).builder(*this);
}

void Runtime::unloadSceneObjects() {
  // Walks a copy of the roots, so destroying a tree may change sceneRoots_ without breaking the
  // loop.
  for (const auto& root : std::vector(sceneRoots_)) destroyTree(*root);
  compact();
}

}  // namespace plat
