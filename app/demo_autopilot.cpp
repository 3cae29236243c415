#include "app/demo_autopilot.h"

#include <algorithm>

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
  // level 1, the hero cut-scene skipped, the shown vehicle selected.
  return {"Loading.OnUserClickAccept",      "Gamemanager.nameScreenStartBtnFunc",
          "Gamemanager.playButtonClick",    "Gamemanager.offroadModeBtnFunc",
          "Gamemanager.levelselectionfunc", "zeruBrake.skipBtnFunc",
          "carselection.selectBtnFunc"};
}

}  // namespace app
