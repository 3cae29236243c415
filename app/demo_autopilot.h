// The headless demo's autopilot: gets past the screens that wait for a player
// by pressing the buttons a player would, each once, and says so; in a level
// it hands the wheel to the level's own autopilot.
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime.h"

namespace app {

class DemoAutopilot final : public plat::FrameSystem {
 public:
  // Each step is the "Class.operation" of a button, pressed once, when it first can be.
  DemoAutopilot(plat::Runtime& runtime, std::vector<std::string> steps);
  DemoAutopilot(const DemoAutopilot&) = delete;
  DemoAutopilot& operator=(const DemoAutopilot&) = delete;
  ~DemoAutopilot() override;

  void endFrame() override;

 private:
  void pressSteps();
  void driveEachLevel();

  plat::Runtime& runtime_;
  plat::Ref<plat::Behaviour> driving_;
  std::vector<std::string> steps_;  // those not pressed yet
};

// The steps that take a fresh install from boot into the game.
std::vector<std::string> demoSteps();

}  // namespace app
