// Everything one run of the game holds: the runtime, the progress store and
// the analytics client in the data folder, the simulated ad networks, the UI
// input system, the physics world, and the registered scenes.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/ads/simulated_ads.h"
#include "platform/analytics/local_client.h"
#include "platform/core/runtime.h"
#include "platform/physics/physics_world.h"
#include "platform/store/progress_store.h"
#include "platform/store/store_frame_commit.h"
#include "platform/ui/ui_system.h"

namespace app {

class GameSession {
 public:
  // `store` is the progress store opened on `dataFolder`.
  GameSession(const std::filesystem::path& dataFolder, std::unique_ptr<plat::ProgressStore> store);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  ~GameSession();

  plat::Runtime& runtime() { return runtime_; }
  plat::ProgressStore& store() { return *store_; }
  plat::UiSystem& ui() { return ui_; }
  plat::ads::SimulatedAds& ads() { return ads_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  // Opens the first scene; false (with the reason printed) when it is not built.
  bool start(int scene);

 private:
  std::filesystem::path dataFolder_;
  plat::Runtime runtime_;
  std::unique_ptr<plat::ProgressStore> store_;
  std::unique_ptr<plat::StoreFrameCommit> commit_;
  plat::UiSystem ui_;
  plat::PhysicsWorld physics_;
  plat::analytics::LocalClient analytics_;
  plat::ads::SimulatedAds ads_;
};

}  // namespace app
