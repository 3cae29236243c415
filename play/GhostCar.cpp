/*
 * Replays the recorder's best run on the ghost object. Each lateUpdate asks drivingRun whether
 * there is a run to show, makes sure the model fits its vehicle, places it, and only then switches
 * the object on or off. The recorder's step count is the only clock, so no playback position has
 * to be reset between runs.
 */
#include "play/GhostCar.h"

#include <algorithm>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/operations.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/prefs.h"

namespace {

constexpr const char* kGhostOffKey = "ghostOff";

void fadeRenderers(plat::GameObject& object, float opacity) {
  for (auto* renderer : object.getBehaviours<plat::MeshRenderer>()) {
    if (!renderer->material) continue;
    // Materials are held by shared pointer, so fading one in place would also change other
    // renderers that use it.
    auto faded = std::make_shared<plat::Material>(*renderer->material);
    faded->color.a *= opacity;
    faded->transparent = true;
    renderer->material = std::move(faded);
  }
  for (const auto& child : object.children()) fadeRenderers(*child, opacity);
}

}  // namespace

bool GhostCar::enabled() {
  return plat::Prefs::getInt(kGhostOffKey) == 0;
}

void GhostCar::ghostToggleFunc(bool on) {
  plat::Prefs::setInt(kGhostOffKey, on ? 0 : 1);
}

void GhostCar::awake() {
  instance = this;
}

void GhostCar::start() {
  if (ghostToggle) ghostToggle->setIsOnWithoutNotify(enabled());
  if (ghost) ghost->setActive(false);
}

const bestrun::BestRun* GhostCar::drivingRun() const {
  if (!recorder || !recorder->running() || !enabled()) return nullptr;
  const auto& best = recorder->best();
  if (!best || best->poses.size() < 2) return nullptr;
  // The ghost disappears once the player's run goes beyond the last recorded pose.
  const int lastStep = static_cast<int>(best->poses.size() - 1) * bestrun::kStepsPerPose;
  return recorder->runSteps() <= lastStep ? &*best : nullptr;
}

void GhostCar::lateUpdate() {
  if (!ghost) return;
  const bestrun::BestRun* run = drivingRun();
  if (run) {
    ensureModel(run->vehicle);
    placeAt(*run, recorder->runSteps());
  }
  if (ghost->activeSelf() != (run != nullptr)) ghost->setActive(run != nullptr);
}

void GhostCar::ensureModel(int vehicle) {
  // Without this check the same model would be faded again every frame, its alpha shrinking each
  // time. While buildModel is unset the number is not noted, so a later frame tries again.
  if (modelVehicle_ == vehicle || !buildModel) return;
  modelVehicle_ = vehicle;
  buildModel(vehicle, *ghost);
  fadeRenderers(*ghost, opacity);
}

void GhostCar::placeAt(const bestrun::BestRun& run, int runSteps) {
  const int last = static_cast<int>(run.poses.size()) - 1;
  // At the last pose index and next are the same and t is 0; halfway between two poses t is 0.5.
  const int index = std::min(runSteps / bestrun::kStepsPerPose, last);
  const int next = std::min(index + 1, last);
  const float t =
      static_cast<float>(runSteps - index * bestrun::kStepsPerPose) / bestrun::kStepsPerPose;
  const bestrun::RunPose& a = run.poses[static_cast<std::size_t>(index)];
  const bestrun::RunPose& b = run.poses[static_cast<std::size_t>(next)];
  ghost->transform().setPosition(glm::mix(a.positionWS, b.positionWS, t));
  ghost->transform().setRotation(glm::slerp(a.rotationWS, b.rotationWS, t));
}

void GhostCar::registerOperations() {
  plat::Operations::add("ghostToggleFunc", &GhostCar::ghostToggleFunc);
}
