/*
 * Ties the runtime, the progress store and the game's scenes into one session. The constructor
 * provides the analytics client and the store as services and adds the frame commit before it
 * registers the scenes. After that start() can open a scene, and the destructor takes the session
 * down in a fixed order.
 */
#include "app/game_session.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "scenes/registry.h"
#include "scenes/save_notice.h"

namespace app {

GameSession::GameSession(const std::filesystem::path& dataFolder,
                         std::unique_ptr<plat::ProgressStore> store)
    : dataFolder_(dataFolder),
      store_(std::move(store)),
      ui_(runtime_),
      physics_(runtime_),
      analytics_(dataFolder),
      ads_(runtime_) {
  runtime_.services().provide<plat::analytics::AnalyticsClient>(analytics_);
  runtime_.services().provide<plat::ProgressStore>(*store_);
  commit_ = std::make_unique<plat::StoreFrameCommit>(*store_);
  runtime_.addSystem(*commit_);
  scenes::registerGameScenes(runtime_);
  scenes::buildSaveNotice(runtime_);
}

GameSession::~GameSession() {
  // Objects go first, so anything they write to the store while being destroyed is still in the
  // save. The commit is removed by hand because runtime_ is declared before commit_ and so
  // outlives it.
  runtime_.destroyAllObjects();
  store_->save();
  runtime_.removeSystem(*commit_);
}

bool GameSession::start(int scene) {
  const auto missing = scenes::missingScenes(runtime_);
  if (!missing.empty()) {
    std::string list;
    for (const auto& m : missing) list += "\n  " + m;
    plat::Log::warning("this build does not have every scene yet; missing:" + list);
  }
  if (!runtime_.hasScene(scene)) {
    std::fprintf(stderr, "scene %d is not built yet, so there is nothing to play there\n", scene);
    return false;
  }
  runtime_.openScene(scene);
  return true;
}

}  // namespace app
