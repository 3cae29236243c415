#include "platform/host/window_input.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/ads/simulated_ads.h"
#include "platform/render/gl_window.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/driving_controls.h"

namespace plat {

namespace {

constexpr float kStickDeadZone = 0.15f;
// Longer than a double click or double tap takes.
constexpr double kDoubleTapSeconds = 0.5;

std::optional<Key> keyFor(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT:
      return Key::left;
    case SDLK_RIGHT:
      return Key::right;
    case SDLK_UP:
      return Key::up;
    case SDLK_DOWN:
      return Key::down;
    case SDLK_w:
      return Key::w;
    case SDLK_a:
      return Key::a;
    case SDLK_s:
      return Key::s;
    case SDLK_d:
      return Key::d;
    case SDLK_SPACE:
      return Key::space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::escape;  // a phone's back button
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::enter;
    case SDLK_BACKSPACE:
      return Key::backspace;
    case SDLK_F11:
      return Key::f11;
    case SDLK_F12:
      return Key::f12;
    default:
      return std::nullopt;
  }
}

// The d-pad moves the key focus, A presses, B (and Back, Start) goes back.
std::optional<Key> keyForPadButton(std::uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::right;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::enter;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START:
      return Key::escape;
    default:
      return std::nullopt;
  }
}

float axis(SDL_GameController* pad, SDL_GameControllerAxis which) {
  const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, which)) / 32767.0f;
  return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

std::filesystem::path timestampedShot(const std::filesystem::path& folder) {
  const std::time_t now = std::time(nullptr);
  char name[64];
  std::strftime(name, sizeof name, "offroad-%Y%m%d-%H%M%S.png", std::localtime(&now));
  return folder / name;
}

}  // namespace

Vec2 WindowHost::Input::toDrawable(float windowX, float windowY) const {
  int w = 1, h = 1;
  SDL_GetWindowSize(host_.window_->sdlWindow(), &w, &h);
  const Vec2 drawable = host_.window_->drawableSizePx();
  return {windowX * drawable.x / static_cast<float>(w),
          windowY * drawable.y / static_cast<float>(h)};
}

// A full-screen ad covers the game: the pointer reaches only its close button.
// The second press of a double tap on that button stays with the ad too, since
// a game button may lie beneath it (the level's pause button does).
bool WindowHost::Input::adTakesPointer(Vec2 px, bool pressed) {
  if (!host_.ads_) return false;
  const Vec2 sizePx = host_.window_->drawableSizePx();
  const auto inside = [px, sizePx](const plat::ads::OverlayRect& reference) {
    const auto r = plat::ads::placeInWindow(reference, sizePx.x, sizePx.y);
    return px.x >= r.x && px.y >= r.y && px.x < r.x + r.width && px.y < r.y + r.height;
  };
  const double now = host_.runtime_->time().realTime;
  if (pressed && now < closedAdUntil_ && inside(closedAdButton_)) return true;
  for (const auto& item : host_.ads_->overlay().items()) {
    if (!item.closeButton) continue;
    if (pressed && inside(*item.closeButton) && host_.ads_->control().closeFullScreen()) {
      closedAdButton_ = *item.closeButton;
      closedAdUntil_ = now + kDoubleTapSeconds;
    }
    return true;
  }
  return false;
}

void WindowHost::Input::pointer(Vec2 px, Pointer event) {
  plat::UiSystem* ui = host_.ui();
  if (!ui) return;
  if (event != Pointer::move && adTakesPointer(px, event == Pointer::press)) return;
  if (event == Pointer::move) ui->pointerMove(px);
  if (event == Pointer::press) ui->pointerPress(px);
  if (event == Pointer::release) ui->pointerRelease(px);
}

// SDL also turns each touch into mouse events and, where asked, the mouse
// into touches; only the real device of each kind counts. A lifted finger
// always reaches the UI, so none stays held under an ad.
void WindowHost::Input::finger(const SDL_TouchFingerEvent& f, Uint32 type) {
  plat::UiSystem* ui = host_.ui();
  if (f.touchId == SDL_MOUSE_TOUCHID || !ui) return;
  const Vec2 px = Vec2{f.x, f.y} * host_.window_->drawableSizePx();
  if (type == SDL_FINGERUP) ui->touchUp(f.fingerId, px);
  if (type == SDL_FINGERMOTION) ui->touchMove(f.fingerId, px);
  if (type == SDL_FINGERDOWN && !adTakesPointer(px, true)) ui->touchDown(f.fingerId, px);
}

void WindowHost::Input::key(const SDL_Keysym& pressed, bool down) {
  const SDL_Keycode code = pressed.sym;
  // Alt+Enter, as in most desktop games, is no Enter for the UI.
  const bool altEnter = code == SDLK_RETURN && (pressed.mod & KMOD_ALT) != 0;
  if (down && (code == SDLK_F11 || altEnter)) host_.toggleFullscreen();
  if (altEnter) return;
  if (down && code == SDLK_F12)
    host_.saveScreenshot(timestampedShot(host_.options_.screenshotFolder));
  uiKey(keyFor(code), down);
}

void WindowHost::Input::padButton(std::uint8_t button, bool down) {
  uiKey(keyForPadButton(button), down);
}

// The keys, as the pointer, reach a full-screen ad rather than the game behind
// it: Escape (a phone's back button, the gamepad's B) closes the ad. A release
// always reaches the game, so no key stays held there.
bool WindowHost::Input::adTakesKey(Key key) {
  if (!host_.ads_ || !host_.ads_->overlay().coversScreen()) return false;
  if (key == Key::escape) host_.ads_->control().closeFullScreen();
  return true;
}

void WindowHost::Input::uiKey(std::optional<Key> k, bool down) {
  plat::UiSystem* ui = host_.ui();
  if (!k || !ui || (down && adTakesKey(*k))) return;
  if (down)
    ui->keyPress(*k);
  else
    ui->keyRelease(*k);
}

void WindowHost::Input::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        pointer(toDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                Pointer::move);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointer(toDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                e.type == SDL_MOUSEBUTTONDOWN ? Pointer::press : Pointer::release);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.tfinger, e.type);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) key(e.key.keysym, e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      if (plat::UiSystem* ui = host_.ui()) ui->textInput(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      padButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

void WindowHost::Input::updateDrivingDevices() {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  auto& d = plat::DrivingControls::of(*host_.runtime_).devices;
  d.steerLeftKey = keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A];
  d.steerRightKey = keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D];
  d.throttleKey = keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W];
  d.brakeKey = keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S];
  d.handbrakeKey = keys[SDL_SCANCODE_SPACE];
  if (!pad_) {
    d.padSteer = d.padThrottle = d.padBrake = 0.0f;
    d.padHandbrake = false;
    return;
  }
  d.padSteer = axis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
  d.padThrottle = std::max(0.0f, axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  d.padBrake = std::max(0.0f, axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  d.padHandbrake = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_B) != 0;
}

}  // namespace plat
