// Keyboard and gamepad navigation: a focus on one active, interactable
// control of the topmost panel that has any (see panel.h), moved by the arrows
// or the d-pad to the nearest control in that direction. It starts on the
// panel's default control. Enter (A) presses the focused control; Escape (B)
// presses the panel's back button. The focus shows from the first navigation
// key until the pointer is used again.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/input_state.h"
#include "platform/ui/panel.h"
#include "platform/ui/selectable.h"

namespace plat {

// What keys can reach now: the controls of the panel that comes last in draw
// order among those holding any, and those on no panel (an offer shown beside
// a panel). Canvases with key navigation off are left out, and so is a control
// that something drawn over it keeps from the pointer (a lock, a dialog's dim).
struct NavigationScope {
  const Panel* panel = nullptr;
  std::vector<Selectable*> controls;  // in draw order
  // What Escape presses: the panel's back button; with no panel, that of the
  // topmost panel on any canvas whose back button the pointer could press.
  Selectable* back = nullptr;

  bool contains(const Selectable* control) const;
};
NavigationScope navigationScope(const std::vector<GameObject*>& drawOrder);

class KeyNavigation {
 public:
  // Moves the focus for an arrow; for Enter or Escape returns the control to
  // press (nullptr: nothing to press).
  Selectable* handle(Key key, const NavigationScope& scope);
  // The shown focus, if it is still in scope.
  Selectable* focus(const NavigationScope& scope) const;
  // Where the focus starts when keys are first used (it shows no sooner).
  void setFocus(Selectable* control);
  // A focus that left the scope (its panel closed, another opened on top)
  // goes back to where it last was in the new scope, else to its first control.
  void keepInScope(const NavigationScope& scope);
  void hide() { shown_ = false; }
  bool shown() const { return shown_; }

 private:
  void move(Vec2 direction, const NavigationScope& scope);
  Selectable* inScope(const NavigationScope& scope) const;

  Ref<Selectable> focus_;
  std::vector<Ref<Selectable>> left_;  // focuses left behind, the latest last
  bool shown_ = false;
};

}  // namespace plat
