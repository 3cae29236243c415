#include "platform/ui/key_navigation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ranges>

#include "platform/ui/canvas.h"
#include "platform/ui/press_stop.h"
#include "platform/ui/slider.h"

namespace plat {
namespace {

constexpr float kSliderSteps = 10.0f;    // presses from one end of a slider to the other
constexpr float kSidewaysWeight = 2.0f;  // how much being off the line counts against a control
constexpr std::size_t kRemembered = 8;   // panels deep that a focus is kept to come back to

// Disabled panels are passed over, so their controls count towards the next enabled panel further
// up.
const Panel* nearestPanel(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (const auto* panel = o->getBehaviour<Panel>(); panel && panel->enabled()) return panel;
  return nullptr;
}

bool onNavigableCanvas(const GameObject& object) {
  const Canvas* root = nullptr;
  // No early exit: the outermost canvas decides, whatever a nested one says.
  for (const GameObject* o = &object; o; o = o->parent())
    if (const auto* canvas = o->getBehaviour<Canvas>()) root = canvas;
  return root && root->keyNavigation;
}

Selectable* controlOn(const GameObject& object) {
  for (Selectable* s : object.getBehaviours<Selectable>())
    if (s->acceptsPointer()) return s;
  return nullptr;
}

std::optional<Vec2> directionOf(Key key) {
  switch (key) {
    case Key::left:
      return Vec2{-1.0f, 0.0f};
    case Key::right:
      return Vec2{1.0f, 0.0f};
    case Key::up:
      return Vec2{0.0f, -1.0f};
    case Key::down:
      return Vec2{0.0f, 1.0f};
    default:
      return std::nullopt;
  }
}

Vec2 centreOf(const Selectable& control) {
  return canvasRectOf(control.gameObject()).center();
}

// Which controls presses reach: a control is in reach when a press at its
// centre would reach it, nothing drawn over it stopping the press first (a lock
// over a level button, a dialog's dim). Rects are worked out once per scope.
class Reach {
 public:
  explicit Reach(const std::vector<GameObject*>& drawOrder) {
    for (const GameObject* object : drawOrder) {
      position_.emplace(object, drawn_.size());
      drawn_.push_back({object, canvasRectOf(*object)});
    }
  }
  bool reaches(const Selectable& control) const {
    const auto at = position_.find(&control.gameObject());
    if (!control.acceptsPointer() || at == position_.end()) return false;
    const Vec2 centre = drawn_[at->second].rect.center();
    for (std::size_t above = drawn_.size() - 1; above > at->second; --above)
      if (drawn_[above].rect.contains(centre))
        if (const std::optional<Selectable*> stop = pressStopAt(*drawn_[above].object))
          return *stop == &control;
    return true;
  }
  bool drawnAbove(const GameObject& object, const GameObject& other) const {
    return position_.at(&object) > position_.at(&other);
  }

 private:
  struct Drawn {
    const GameObject* object;
    Rect rect;
  };
  std::vector<Drawn> drawn_;
  std::map<const GameObject*, std::size_t> position_;
};

// The panel's default control, else the first that is not the back button,
// so a dialog opens on its content.
Selectable* firstOf(const NavigationScope& scope) {
  const Selectable* back = scope.panel ? scope.panel->backButton.get() : nullptr;
  Selectable* main = scope.panel ? scope.panel->defaultControl.get() : nullptr;
  if (main && scope.contains(main)) return main;
  for (Selectable* s : scope.controls)
    if (s != back) return s;
  return scope.controls.empty() ? nullptr : scope.controls.front();
}

// The back button of the panel the keys are on; when they are on none, that
// of the topmost panel whose back button a press could reach, on any canvas
// (the pause button of a driving HUD).
Selectable* escapeTarget(const Panel* keysPanel, const std::vector<GameObject*>& drawOrder,
                         const Reach& reach) {
  auto backOf = [&reach](const Panel& panel) -> Selectable* {
    Selectable* back = panel.backButton.get();
    return back && reach.reaches(*back) ? back : nullptr;
  };
  if (keysPanel) return backOf(*keysPanel);
  for (const GameObject* object : std::views::reverse(drawOrder))
    if (const auto* panel = object->getBehaviour<Panel>(); panel && panel->enabled())
      if (Selectable* back = backOf(*panel)) return back;
  return nullptr;
}

bool stepSlider(Selectable& control, Vec2 direction) {
  auto* slider = dynamic_cast<Slider*>(&control);
  // Up and down are refused, so they can move the focus off the slider. Left and right are taken
  // even at the ends; on a 0 to 1 range each press adds or takes 0.1.
  if (!slider || direction.x == 0.0f) return false;
  const float step = (slider->maxValue() - slider->minValue()) / kSliderSteps;
  slider->setValue(slider->value() + direction.x * step);
  return true;
}

}  // namespace

bool NavigationScope::contains(const Selectable* control) const {
  return std::ranges::find(controls, control) != controls.end();
}

NavigationScope navigationScope(const std::vector<GameObject*>& drawOrder) {
  const Reach reach(drawOrder);
  std::vector<std::pair<Selectable*, const Panel*>> found;
  for (const GameObject* object : drawOrder) {
    Selectable* control = controlOn(*object);
    if (control && onNavigableCanvas(*object) && reach.reaches(*control))
      found.emplace_back(control, nearestPanel(*object));
  }
  NavigationScope scope;
  for (const auto& [control, panel] : found)
    if (panel && (!scope.panel || reach.drawnAbove(panel->gameObject(), scope.panel->gameObject())))
      scope.panel = panel;
  for (const auto& [control, panel] : found)
    if (panel == scope.panel || !panel) scope.controls.push_back(control);
  scope.back = escapeTarget(scope.panel, drawOrder, reach);
  return scope;
}

Selectable* KeyNavigation::handle(Key key, const NavigationScope& scope) {
  if (key == Key::escape) return scope.back;
  const std::optional<Vec2> direction = directionOf(key);
  if (!direction && key != Key::enter) return nullptr;
  const bool wasShown = shown_;
  shown_ = true;
  Selectable* current = inScope(scope);
  if (!wasShown || !current) {
    if (!current) setFocus(firstOf(scope));
    return nullptr;  // the first key only shows where the focus is
  }
  if (key == Key::enter) return current;
  if (!stepSlider(*current, *direction)) move(*direction, scope);
  return nullptr;
}

// The nearest control ahead, counting distance off the line of travel double.
void KeyNavigation::move(Vec2 direction, const NavigationScope& scope) {
  const Vec2 from = centreOf(*focus_);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* candidate : scope.controls) {
    const Vec2 to = centreOf(*candidate) - from;
    // Distance along the direction of travel; zero or less means beside or behind.
    const float ahead = glm::dot(to, direction);
    if (candidate == focus_.get() || ahead <= 0.0f) continue;
    const float sideways = std::abs(to.x * direction.y - to.y * direction.x);
    // Going right, a control at offset (100, 40) scores 100 + 2 × 40 = 180 and loses to one at
    // (150, 0), which scores 150.
    const float score = ahead + kSidewaysWeight * sideways;
    // Strict, so on a tie the control earlier in draw order wins.
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  if (best) focus_ = best;
}

Selectable* KeyNavigation::inScope(const NavigationScope& scope) const {
  Selectable* current = focus_.get();
  return current && scope.contains(current) ? current : nullptr;
}

Selectable* KeyNavigation::focus(const NavigationScope& scope) const {
  return shown_ ? inScope(scope) : nullptr;
}

void KeyNavigation::setFocus(Selectable* control) {
  focus_ = control;
}

void KeyNavigation::keepInScope(const NavigationScope& scope) {
  if (!shown_ || inScope(scope)) return;
  // Empty refs go first, so they don't use up the remembered places.
  std::erase_if(left_, [](const Ref<Selectable>& s) { return !s; });
  Selectable* next = firstOf(scope);
  // Searched from the latest, so the most recent focus that is reachable again wins.
  for (auto it = left_.rbegin(); it != left_.rend(); ++it)
    if (scope.contains(it->get())) {
      next = it->get();
      // A reverse iterator's base is one element further on, so next(it).base() points at the
      // match itself.
      left_.erase(std::next(it).base());
      break;
    }
  if (focus_) left_.push_back(focus_);
  // Adding a ninth entry drops the oldest.
  if (left_.size() > kRemembered) left_.erase(left_.begin());
  setFocus(next);
}

}  // namespace plat
