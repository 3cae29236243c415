// The headless demo's autopilot: gets past the screens that wait for a player
// by pressing the buttons a player would, each once, and says so.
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
  plat::Runtime& runtime_;
  std::vector<std::string> steps_;  // those not pressed yet
};

// The steps that take a fresh install from boot into the game.
std::vector<std::string> demoSteps();

}  // namespace app
