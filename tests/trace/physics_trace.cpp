// Prints the player's pose on an off-road level while the autopilot drives it,
// every frame, in hex floats: two builds (another architecture,
// other compiler flags) give the same physics only if their outputs match
// byte for byte.
//   physics_trace [LEVEL [FRAMES]]
#include <cstdio>
#include <cstdlib>

#include "offroad/levelsGameManager.h"
#include "platform/automation/autopilot.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui_system.h"
#include "scenes/registry.h"
#include "shell/ProgressKeys.h"
#include "tests/analytics/scripted_services.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void printPose(int frame, const plat::Transform& pose) {
  const plat::Vec3 p = pose.position();
  const plat::Quat q = pose.rotation();
  std::printf("%5d  %a %a %a  %a %a %a %a\n", frame, static_cast<double>(p.x),
              static_cast<double>(p.y), static_cast<double>(p.z), static_cast<double>(q.w),
              static_cast<double>(q.x), static_cast<double>(q.y), static_cast<double>(q.z));
}

}  // namespace

int main(int argc, char** argv) {
  const int level = argc > 1 ? std::atoi(argv[1]) : 5;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 1800;
  ScriptedServices services;
  plat::Runtime runtime;
  plat::UiSystem ui{runtime};
  plat::PhysicsWorld physics{runtime};
  scenes::registerGameScenes(runtime);
  services.store.setInt(ProgressKeys::levelnumber, level);
  runtime.openScene(2);
  runtime.frame(kFrameSeconds);
  levelsGameManager* lg = levelsGameManager::instance.get();
  plat::automation::Autopilot* pilot = plat::automation::findAutopilot(runtime);
  if (!lg || !lg->player || !pilot) {
    std::fprintf(stderr, "physics_trace: level %d has no player to drive\n", level);
    return 1;
  }
  pilot->setAutopilot(true);
  std::printf("level %d, %d frames of %a s\n", level, frames, kFrameSeconds);
  for (int frame = 1; frame <= frames; ++frame) {
    runtime.frame(kFrameSeconds);
    printPose(frame, lg->player->transform());
  }
  return 0;
}
