/*
 * Window events are only queued as they arrive; pollInput later replays them in arrival order, so
 * clicks and edits happen inside the frame's input step. The mouse and one leading finger share a
 * single press, drag and release path: a press searches the draw order from the front, and the
 * control it finds is kept in pressed_ until the release. The field being edited (focused_) and
 * the key focus (navigation_) are separate states. Keys go to the edited field first and reach
 * navigation only when there is none.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cassert>
#include <ranges>
#include <utility>

#include "platform/ui/press_stop.h"

namespace plat {
namespace {

// A disabled canvas higher up still counts as an ancestor, so switching off an outer canvas also
// drops the canvases nested in it from the draw order.
bool isCanvasRoot(const GameObject& object) {
  const auto* canvas = object.getBehaviour<Canvas>();
  if (!canvas || !canvas->enabled()) return false;
  for (const GameObject* p = object.parent(); p; p = p->parent())
    if (p->getBehaviour<Canvas>()) return false;
  return true;
}

// Pre-order: a parent comes before its children and later siblings end up in front. An inactive
// object cuts off its whole subtree.
void collectActive(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.activeInHierarchy()) return;
  out.push_back(&object);
  for (const auto& child : object.children()) collectActive(*child, out);
}

}  // namespace

// mapping_ reads windowSizePx_, which is already set because the class declares it first; swapping
// the two members would fit the mapping to an uninitialised size.
UiSystem::UiSystem(Runtime& runtime)
    : runtime_(runtime), mapping_(CanvasMapping::fit(windowSizePx_)) {
  runtime_.addSystem(*this);
  runtime_.services().provide(*this);
}

UiSystem::~UiSystem() {
  runtime_.removeSystem(*this);
  runtime_.services().withdraw(*this);
}

UiSystem* UiSystem::of(const Runtime& runtime) {
  return runtime.services().find<UiSystem>();
}

// The reference points into queue_ and holds only until the next enqueue, which may move the
// storage, so callers fill it in at once.
UiSystem::InputEvent& UiSystem::enqueue(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return queue_.emplace_back(std::move(e));
}

void UiSystem::enqueuePoint(InputEvent::Kind kind, TouchId id, TouchPhase phase, Vec2 windowPx) {
  InputEvent& e = enqueue(kind);
  e.touch = id;
  e.phase = phase;
  e.px = windowPx;
}

void UiSystem::pointerMove(Vec2 windowPx) {
  enqueuePoint(InputEvent::Kind::mouse, kMouseTouchId, TouchPhase::moved, windowPx);
}
void UiSystem::pointerPress(Vec2 windowPx) {
  enqueuePoint(InputEvent::Kind::mouse, kMouseTouchId, TouchPhase::down, windowPx);
}
void UiSystem::pointerRelease(Vec2 windowPx) {
  enqueuePoint(InputEvent::Kind::mouse, kMouseTouchId, TouchPhase::up, windowPx);
}
void UiSystem::touchDown(TouchId id, Vec2 windowPx) {
  enqueuePoint(InputEvent::Kind::touch, id, TouchPhase::down, windowPx);
}
void UiSystem::touchMove(TouchId id, Vec2 windowPx) {
  enqueuePoint(InputEvent::Kind::touch, id, TouchPhase::moved, windowPx);
}
void UiSystem::touchUp(TouchId id, Vec2 windowPx) {
  enqueuePoint(InputEvent::Kind::touch, id, TouchPhase::up, windowPx);
}
void UiSystem::keyPress(Key key) {
  enqueue(InputEvent::Kind::keyPress).key = key;
}
void UiSystem::keyRelease(Key key) {
  enqueue(InputEvent::Kind::keyRelease).key = key;
}
void UiSystem::textInput(std::string utf8) {
  enqueue(InputEvent::Kind::text).text = std::move(utf8);
}

// Events still queued are mapped with the new size, since their window positions are converted
// when applied, not when they arrive.
void UiSystem::setWindowSize(Vec2 windowSizePx) {
  windowSizePx_ = windowSizePx;
  mapping_ = CanvasMapping::fit(windowSizePx);
  for (GameObject* o : runtime_.allObjects())
    if (auto* canvas = o->getBehaviour<Canvas>()) canvas->fitTo(windowSizePx);
}

// Also fits each canvas to the window, so one made since the last resize lays out right.
std::vector<GameObject*> UiSystem::drawOrder() const {
  std::vector<GameObject*> roots;
  for (GameObject* o : runtime_.allObjects())
    if (o->activeInHierarchy() && isCanvasRoot(*o)) {
      o->getBehaviour<Canvas>()->fitTo(windowSizePx_);
      roots.push_back(o);
    }
  // Stable, so canvases of equal sortOrder keep their order in allObjects(): A, B, C with orders
  // 1, 0, 1 come out as B, A, C.
  std::ranges::stable_sort(
      roots, {}, [](const GameObject* o) { return o->getBehaviour<Canvas>()->sortOrder; });
  std::vector<GameObject*> order;
  for (GameObject* root : roots) collectActive(*root, order);
  return order;
}

// Front to back, the first object under the point that stops a press decides.
Selectable* UiSystem::hitTest(Vec2 canvasPoint) const {
  const std::vector<GameObject*> order = drawOrder();
  // An empty result from pressStopAt lets the search go on behind the object; a result holding a
  // null control ends it, so that object blocks what it covers.
  for (GameObject* object : std::views::reverse(order))
    if (canvasRectOf(*object).contains(canvasPoint))
      if (const std::optional<Selectable*> stop = pressStopAt(*object)) return *stop;
  return nullptr;
}

// The field can drop its focus on its own while focused_ still names it, so it is asked as well.
InputField* UiSystem::focusedField() const {
  InputField* field = focused_.get();
  return field && field->isFocused() ? field : nullptr;
}

void UiSystem::focus(InputField* field) {
  InputField* old = focusedField();
  // Each text event calls focus first, so refocusing the field in edit must change nothing, or
  // every typed piece would restart the edit.
  if (old == field) return;
  focused_ = field;
  if (old) old->setFocused(false);
  if (field) field->setFocused(true);
}

InputField* UiSystem::typingTarget() const {
  if (InputField* field = focusedField()) return field;
  // The cast passes null through, so no key focus and a key focus on another kind of control both
  // give nullptr.
  return dynamic_cast<InputField*>(navigationFocus());
}

Selectable* UiSystem::navigationFocus() const {
  return navigation_.shown() ? navigation_.focus(navigationScope(drawOrder())) : nullptr;
}

void UiSystem::pollInput() {
  input_.beginFrame();
  std::vector<InputEvent> events;
  // Emptying queue_ first means an event queued by a handler waits for the next step instead of
  // growing the vector being walked.
  events.swap(queue_);
  for (const InputEvent& e : events) apply(e);
  // Taken afresh after the events, since a click may have changed which objects are active.
  if (navigation_.shown()) navigation_.keepInScope(navigationScope(drawOrder()));
}

void UiSystem::apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::mouse:
    case InputEvent::Kind::touch:
      input_.touch(e.touch, e.phase, e.px, mapping_.toCanvas(e.px));
      // The short circuit keeps the mouse out of leadsPointer, which would otherwise claim
      // primaryTouch_ for it.
      if (e.kind == InputEvent::Kind::mouse || leadsPointer(e.touch, e.phase))
        primaryPointer(e.phase, e.px);
      break;
    case InputEvent::Kind::keyPress:
      pressKey(e.key);
      break;
    case InputEvent::Kind::keyRelease:
      input_.setKeyHeld(e.key, false);
      break;
    case InputEvent::Kind::text:
      // Starts the edit of a field that only has the key focus. A null target means no field is in
      // edit, so the call then does nothing.
      focus(typingTarget());
      if (InputField* field = focusedField()) field->typeText(e.text);
      break;
  }
}

// Finger 3 down, 5 down, 3 up gives true, false, true. Finger 5 does not take over afterwards,
// because only a down can claim the lead.
bool UiSystem::leadsPointer(TouchId id, TouchPhase phase) {
  if (phase == TouchPhase::down && !primaryTouch_ && !input_.pointerHeld()) primaryTouch_ = id;
  if (primaryTouch_ != id) return false;
  if (phase == TouchPhase::up) primaryTouch_.reset();
  return true;
}

void UiSystem::primaryPointer(TouchPhase phase, Vec2 windowPx) {
  // Must come first: press, drag and release read the position from input_, not from the event.
  movePointer(windowPx);
  switch (phase) {
    case TouchPhase::down:
      press();
      break;
    case TouchPhase::moved:
      drag();
      break;
    case TouchPhase::up:
      release();
      break;
  }
}

void UiSystem::movePointer(Vec2 windowPx) {
  input_.movePointer(windowPx, mapping_.toCanvas(windowPx));
}

void UiSystem::drag() {
  Selectable* s = pressed_.get();
  if (input_.pointerHeld() && s && s->acceptsPointer()) s->pointerDrag(input_.pointerCanvas());
}

void UiSystem::press() {
  if (input_.pointerHeld()) return;  // a second press without a release
  input_.setPointerHeld(true);
  navigation_.hide();
  Selectable* target = hitTest(input_.pointerCanvas());
  // A null target or one that is no field casts to nullptr, so a press anywhere else ends the
  // current edit.
  focus(dynamic_cast<InputField*>(target));
  pressed_ = target;
  if (!target) return;
  target->setPressed(true);
  target->pointerDown(input_.pointerCanvas());
}

void UiSystem::release() {
  if (!input_.pointerHeld()) return;
  input_.setPointerHeld(false);
  Selectable* pressed = pressed_.get();
  // Cleared before the click, so pressedControl() is already null while pointerClick runs.
  pressed_ = nullptr;
  if (!pressed) return;
  pressed->setPressed(false);
  // A click needs the release to land on the control the press began on; sliding off first cancels
  // it.
  if (pressed->acceptsPointer() && hitTest(input_.pointerCanvas()) == pressed)
    pressed->pointerClick();
}

// A field being typed in takes the keys; Enter or Escape ends its edit.
void UiSystem::pressKey(Key key) {
  const bool fresh = input_.setKeyHeld(key, true);  // a repeat still edits text
  if (key == Key::backspace) focus(typingTarget());
  if (InputField* field = focusedField()) {
    if (key == Key::backspace) field->deleteBackward();
    if (key == Key::enter || key == Key::escape) focus(nullptr);
    // Returns even for keys the field ignores, so arrows leave the key focus alone during an edit
    // and the Enter that ends one does not also press a control.
    return;
  }
  // Holding an arrow or Enter acts once; repeats stop here.
  if (!fresh) return;
  if (Selectable* target = navigation_.handle(key, navigationScope(drawOrder())))
    pressByKey(*target);
}

void UiSystem::pressByKey(Selectable& control) {
  if (auto* field = dynamic_cast<InputField*>(&control))
    focus(field);
  else
    control.pointerClick();
}

}  // namespace plat
