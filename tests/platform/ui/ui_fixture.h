// A runtime with a UI system and helpers to lay out controls and press them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace plat::testing {

// Writes down the calls made to it.
class CallLog : public Behaviour {
 public:
  std::vector<std::string> calls;
  void first() { calls.push_back("first"); }
  void second() { calls.push_back("second"); }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest()
      : canvas(makeCanvas("canvas")), log(runtime.createObject("log")->addBehaviour<CallLog>()) {}

  GameObject& makeCanvas(const std::string& name, int sortOrder = 0) {
    GameObject& object = *runtime.createObject(name);
    object.addBehaviour<Canvas>().sortOrder = sortOrder;
    return object;
  }
  // An element centred at `centre` (parent coordinates), with a raycast image.
  GameObject& makeElement(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size) {
    GameObject& object = *runtime.createObject(name, &parent);
    object.addBehaviour<UiRect>().place(centre, size);
    object.addBehaviour<Image>();
    return object;
  }
  Button& makeButton(const std::string& name, GameObject& parent, Vec2 centre,
                     Vec2 size = Vec2{200.0f, 100.0f}) {
    return makeElement(name, parent, centre, size).addBehaviour<Button>();
  }

  Vec2 toWindow(Vec2 canvasPoint) const { return ui.mapping().toWindow(canvasPoint); }
  void frame() { runtime.frame(1.0 / 60.0); }
  void tap(Vec2 canvasPoint) {
    ui.pointerPress(toWindow(canvasPoint));
    ui.pointerRelease(toWindow(canvasPoint));
    frame();
  }

  Runtime runtime;
  UiSystem ui{runtime};
  GameObject& canvas;
  CallLog& log;
};

}  // namespace plat::testing
