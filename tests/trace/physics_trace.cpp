// Prints the player's pose on an off-road level while the autopilot drives it,
// every frame, in hex floats: two builds (another architecture,
// other compiler flags) give the same physics only if their outputs match
// byte for byte.
//   physics_trace [LEVEL [FRAMES]]
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

#include "offroad/levelsGameManager.h"
#include "platform/automation/autopilot.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui_system.h"
#include "scenes/registry.h"
#include "shell/ProgressKeys.h"
#include "tests/analytics/scripted_services.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kDefaultLevel = 5, kDefaultFrames = 1800;
constexpr int kMaxFrames = 10'000'000;
constexpr int kMaxLevel = 999;  // the scene says which of these exist

// The whole argument as a decimal whole number from min to max, or nothing (said on stderr).
std::optional<int> wholeNumber(const char* name, const char* text, int min, int max) {
  int value = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error == std::errc() && stop == end && stop != text && value >= min && value <= max)
    return value;
  std::fprintf(stderr, "physics_trace: %s must be a whole number from %d to %d, not \"%s\"\n", name,
               min, max, text);
  return std::nullopt;
}

struct Arguments {
  int level = kDefaultLevel;
  int frames = kDefaultFrames;
};

std::optional<Arguments> parseArguments(int argc, char** argv) {
  if (argc > 3) {
    std::fprintf(stderr, "usage: physics_trace [LEVEL [FRAMES]]\n");
    return std::nullopt;
  }
  Arguments a;
  const auto level = argc > 1 ? wholeNumber("LEVEL", argv[1], 0, kMaxLevel) : a.level;
  const auto frames = argc > 2 ? wholeNumber("FRAMES", argv[2], 1, kMaxFrames) : a.frames;
  if (!level || !frames) return std::nullopt;
  return Arguments{*level, *frames};
}

void printPose(int frame, const plat::Transform& pose) {
  const plat::Vec3 p = pose.position();
  const plat::Quat q = pose.rotation();
  std::printf("%5d  %a %a %a  %a %a %a %a\n", frame, static_cast<double>(p.x),
              static_cast<double>(p.y), static_cast<double>(p.z), static_cast<double>(q.w),
              static_cast<double>(q.x), static_cast<double>(q.y), static_cast<double>(q.z));
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = parseArguments(argc, argv);
  if (!arguments) return 2;
  const auto [level, frames] = *arguments;
  ScriptedServices services;
  plat::Runtime runtime;
  services.handTo(runtime);
  plat::UiSystem ui{runtime};
  plat::PhysicsWorld physics{runtime};
  scenes::registerGameScenes(runtime);
  services.store.setInt(ProgressKeys::levelnumber, level);
  runtime.openScene(2);
  runtime.frame(kFrameSeconds);
  levelsGameManager* lg = levelsGameManager::instance.get();
  plat::automation::Autopilot* pilot = plat::automation::findAutopilot(runtime);
  // The game plays its first level for a number it has no level for; a trace says so instead.
  if (lg && static_cast<std::size_t>(level) >= lg->levels.size()) {
    std::fprintf(stderr, "physics_trace: no level %d; the levels are 0 to %zu\n", level,
                 lg->levels.size() - 1);
    return 2;
  }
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
