// The ghost: a translucent copy of the best run's vehicle that drives the best
// run's path in step with the player's run, interpolated between its poses. It
// has no collider and takes no part in the physics or the triggers; it follows
// the run's physics steps, so it pauses with the game. The object `ghost` is
// active while it drives. The player can turn ghosts off ("ghostOff" in the
// store) with the settings' ghost toggle.
#pragma once

#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/toggle.h"
#include "play/BestRunRecorder.h"

class GhostCar : public plat::Behaviour {
 public:
  inline static plat::Ref<GhostCar> instance;

  plat::Ref<BestRunRecorder> recorder;
  plat::Ref<plat::GameObject> ghost;
  plat::Ref<plat::Toggle> ghostToggle;
  // Makes the model of vehicle number N under `parent`, placed so that its
  // origin is where a drivable vehicle's body is.
  std::function<void(int vehicle, plat::GameObject& parent)> buildModel;
  float opacity = 0.4f;

  static bool enabled();
  void ghostToggleFunc(bool on);

  static void registerOperations();

 protected:
  void awake() override;
  void start() override;
  void lateUpdate() override;

 private:
  const bestrun::BestRun* drivingRun() const;
  void ensureModel(int vehicle);
  void fadeModel();
  void placeAt(const bestrun::BestRun& run, int runSteps);

  int modelVehicle_ = -1;
};
