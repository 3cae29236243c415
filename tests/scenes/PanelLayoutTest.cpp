// Every panel of every scene, laid out at the window sizes players have: no
// control of a panel overlaps another, reaches past the window's edge, or
// lies under an ad that can be on screen with it (the banner at the top after
// the boot scene, and the MREC beside the pause, end and loading panels).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/overlay.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/panel.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/on_screen_controls.h"
#include "tests/support/game_scenes.h"

namespace {

using plat::GameObject;
using plat::Rect;
using plat::Vec2;

struct WindowSize {
  const char* name;
  Vec2 sizePx;
};

const WindowSize kSizes[] = {{"wide720", {1280.0f, 720.0f}},
                             {"square720", {960.0f, 720.0f}},
                             {"wide1440", {2560.0f, 1440.0f}},
                             {"small480", {800.0f, 480.0f}}};

struct SceneUnderTest {
  const char* name;
  int index;
  bool withBanner;
  // Panels shown together with the MREC, by their objects' own names.
  std::set<std::string> besideMrec;
};

const SceneUnderTest kScenes[] = {
    {"boot", 0, false, {}},
    {"menu", 1, true, {}},
    {"offroad",
     2,
     true,
     {"resumePanel", "levelfinishPanel", "levelfailedPanel", "fakeAdloaingpanel"}},
    {"race", 3, true, {"pausePanel", "levelfinishPanel", "levelfailedPanel", "fakeAdloaingpanel"}},
    {"adTestHarness", 4, true, {}},
};

struct Case {
  SceneUnderTest scene;
  WindowSize size;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.scene.name << "_" << c.size.name;
}

// Rects touching along an edge do not overlap; a pixel's rounding is allowed.
constexpr float kSlackPx = 1.0f;

bool overlap(const Rect& a, const Rect& b) {
  const Vec2 lo = glm::max(a.min, b.min);
  const Vec2 hi = glm::min(a.max(), b.max());
  return hi.x - lo.x > kSlackPx && hi.y - lo.y > kSlackPx;
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x - kSlackPx && inner.min.y >= outer.min.y - kSlackPx &&
         inner.max().x <= outer.max().x + kSlackPx && inner.max().y <= outer.max().y + kSlackPx;
}

bool isAncestor(const GameObject& maybeAncestor, const GameObject& object) {
  for (const GameObject* o = object.parent(); o; o = o->parent())
    if (o == &maybeAncestor) return true;
  return false;
}

std::string pathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

// The pedals, arrows and wheel take touches without being selectable.
bool isDrivingControl(const GameObject& object) {
  for (const GameObject* o = object.parent(); o; o = o->parent())
    if (const auto* controls = o->getBehaviour<plat::OnScreenControls>()) {
      if (controls->wheel && &controls->wheel->gameObject() == &object) return true;
      for (const auto& button : controls->buttons)
        if (button && &button->gameObject() == &object) return true;
      return false;
    }
  return false;
}

bool besideMrec(const GameObject& group, const std::set<std::string>& panels) {
  for (const GameObject* o = &group; o; o = o->parent())
    if (panels.contains(o->name())) return true;
  return false;
}

// The controls a panel shows when it is opened: those below it whose own
// objects are all switched on, leaving out panels nested in it (each is laid
// out on its own).
void collectControls(const GameObject& object, bool isRoot, std::vector<const GameObject*>& out) {
  if (!object.activeSelf() && !isRoot) return;
  if (!isRoot && (object.getBehaviour<plat::Panel>() || object.getBehaviour<plat::Canvas>()))
    return;
  // What a driver reads while driving must stay as clear as what is pressed.
  const bool readout = object.name() == "speedReadout" || object.name() == "minimap";
  if (object.getBehaviour<plat::Selectable>() || isDrivingControl(object) || readout)
    out.push_back(&object);
  for (const auto& child : object.children()) collectControls(*child, false, out);
}

Rect toWindow(const plat::CanvasMapping& mapping, const Rect& canvasRect) {
  return mapping.toWindow(canvasRect);
}

// Where the simulated networks show a view: the banner at the top's middle, the MREC
// bottom-left; in window pixels.
Rect adRect(Vec2 windowPx, float width, float height, bool bottomLeft) {
  const plat::ads::OverlayRect reference{
      bottomLeft ? 0.0f : (plat::ads::referenceWidth - width) * 0.5f,
      bottomLeft ? plat::ads::referenceHeight - height : 0.0f, width, height};
  const auto r = plat::ads::placeInWindow(reference, windowPx.x, windowPx.y);
  return Rect{{r.x, r.y}, {r.width, r.height}};
}

// What a panel shows when it is opened, controls or not, leaving out nested panels.
void collectShown(const GameObject& object, bool isRoot, std::vector<const GameObject*>& out) {
  if (!object.activeSelf() && !isRoot) return;
  if (!isRoot && (object.getBehaviour<plat::Panel>() || object.getBehaviour<plat::Canvas>()))
    return;
  if (const auto* graphic = object.getBehaviour<plat::Graphic>(); graphic && graphic->color.a > 0)
    out.push_back(&object);
  for (const auto& child : object.children()) collectShown(*child, false, out);
}

class PanelLayout : public ::testing::TestWithParam<Case>, protected test_support::GameScenes {
 protected:
  void open() {
    services.store.setInt("namescreen", 1);
    services.store.setInt("appOpen", 1);
    ui.setWindowSize(GetParam().size.sizePx);
    runtime.openScene(GetParam().scene.index);
    for (int i = 0; i < 3; ++i) runtime.frame(1.0 / 60.0);
    // Fits the scene's canvases, hidden ones too, as a resize of the window does.
    ui.setWindowSize(GetParam().size.sizePx);
  }

  // A panel, or a canvas's controls outside any panel: a group laid out together.
  std::vector<const GameObject*> groups() const {
    std::vector<const GameObject*> found;
    for (const GameObject* o : runtime.allObjects())
      if (o->getBehaviour<plat::Panel>() || o->getBehaviour<plat::Canvas>()) found.push_back(o);
    return found;
  }

  void checkGroup(const GameObject& group) {
    const plat::CanvasMapping mapping = plat::CanvasMapping::fit(GetParam().size.sizePx);
    const Rect window{Vec2{0.0f}, GetParam().size.sizePx};
    const Rect banner = adRect(window.size, 320.0f, 50.0f, false);
    const Rect mrec = adRect(window.size, 300.0f, 250.0f, true);
    const bool withMrec = besideMrec(group, GetParam().scene.besideMrec);
    // A box (not a panel that fills the window) shows whole, and clear of the MREC.
    const Rect box = toWindow(mapping, plat::canvasRectOf(group));
    if (!inside(window, box)) {
      EXPECT_TRUE(inside(box, window)) << pathOf(group) << " reaches off screen";
      if (withMrec) {
        EXPECT_FALSE(overlap(box, mrec)) << pathOf(group) << " lies under the MREC";
      }
    }
    std::vector<const GameObject*> shown;
    collectShown(group, true, shown);
    for (const GameObject* object : shown) {
      const Rect rect = toWindow(mapping, plat::canvasRectOf(*object));
      if (!GetParam().scene.withBanner || inside(window, rect)) continue;  // a backdrop
      EXPECT_FALSE(overlap(rect, banner)) << pathOf(*object) << " lies under the banner";
    }
    std::vector<const GameObject*> controls;
    collectControls(group, true, controls);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const GameObject& control = *controls[i];
      const Rect rect = toWindow(mapping, plat::canvasRectOf(control));
      EXPECT_TRUE(inside(rect, window)) << pathOf(control) << " reaches off screen";
      if (withMrec) {
        EXPECT_FALSE(overlap(rect, mrec)) << pathOf(control) << " lies under the MREC";
      }
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const GameObject& other = *controls[j];
        if (isAncestor(control, other) || isAncestor(other, control)) continue;
        const Rect otherRect = toWindow(mapping, plat::canvasRectOf(other));
        // A lock laid exactly over its level button stands in for it.
        if (otherRect == rect) continue;
        EXPECT_FALSE(overlap(rect, otherRect)) << pathOf(control) << " overlaps " << pathOf(other);
      }
    }
  }
};

TEST_P(PanelLayout, EveryControlIsOnScreenClearOfTheOthersAndOfTheAds) {
  open();
  const auto found = groups();
  ASSERT_FALSE(found.empty());
  for (const GameObject* group : found) checkGroup(*group);
}

// The steering wheel stands where the arrows were, beside the pedals and the displays.
class WheelLayout : public PanelLayout {};

TEST_P(WheelLayout, TheSteeringWheelsHudIsClearToo) {
  open();
  for (GameObject* o : runtime.allObjects()) {
    if (o->name() == "SteeringWheel") o->setActive(true);
    if (o->name() == "TouchButtons") o->setActive(false);
  }
  for (const GameObject* group : groups()) checkGroup(*group);
}

std::vector<Case> casesOf(bool playScenesOnly) {
  std::vector<Case> cases;
  for (const auto& scene : kScenes)
    for (const auto& size : kSizes)
      if (!playScenesOnly || scene.index == 2 || scene.index == 3) cases.push_back({scene, size});
  return cases;
}

std::string caseName(const testing::TestParamInfo<Case>& test) {
  return std::string(test.param.scene.name) + "_" + test.param.size.name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, PanelLayout, testing::ValuesIn(casesOf(false)), caseName);
INSTANTIATE_TEST_SUITE_P(PlayScenes, WheelLayout, testing::ValuesIn(casesOf(true)), caseName);

}  // namespace
