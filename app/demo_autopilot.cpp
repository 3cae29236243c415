#include "app/demo_autopilot.h"

#include <algorithm>

#include "platform/automation/autopilot.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_lookup.h"

namespace app {

DemoAutopilot::DemoAutopilot(plat::Runtime& runtime, std::vector<std::string> steps)
    : runtime_(runtime), steps_(std::move(steps)) {
  runtime_.addSystem(*this);
}

DemoAutopilot::~DemoAutopilot() {
  runtime_.removeSystem(*this);
}

// At the end of a frame, so the press is seen by the next frame as a player's would be.
void DemoAutopilot::endFrame() {
  pressSteps();
  driveEachLevel();
}

// Each level's autopilot, once its scene is up, drives it to the finish.
void DemoAutopilot::driveEachLevel() {
  auto* pilot = dynamic_cast<plat::Behaviour*>(plat::automation::findAutopilot(runtime_));
  if (!pilot || driving_.get() == pilot) return;
  driving_ = pilot;
  plat::Log::info("demo: the autopilot drives the level");
  dynamic_cast<plat::automation::Autopilot&>(*pilot).setAutopilot(true);
}

void DemoAutopilot::pressSteps() {
  std::erase_if(steps_, [this](const std::string& step) {
    const auto buttons = plat::findButtonsBoundTo(runtime_, step);
    if (buttons.empty()) return false;
    plat::Log::info("demo: pressing " + step);
    buttons.front()->click();
    return true;
  });
}

std::vector<std::string> demoSteps() {
  // Through the real menu: the name screen left empty ("Sam"), off-road mode,
  // level 1, the hero cut-scene skipped, the shown vehicle selected; once
  // level 1 is finished, the next level.
  return {"Loading.OnUserClickAccept",      "Gamemanager.nameScreenStartBtnFunc",
          "Gamemanager.playButtonClick",    "Gamemanager.offroadModeBtnFunc",
          "Gamemanager.levelselectionfunc", "zeruBrake.skipBtnFunc",
          "carselection.selectBtnFunc",     "levelsGameManager.nextLevelFunc"};
}

}  // namespace app
