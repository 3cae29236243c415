// The window host's input: SDL events to the UI's pointer, touches, keys and
// text, held keys and the gamepad to the driving controls; a full-screen ad
// takes the pointer and keys while it is on screen.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/ads/overlay.h"
#include "platform/host/window_host.h"
#include "platform/ui/input_state.h"

namespace plat {

// SDL events → the UI's pointer, touches, keys and text; keys and gamepad → the driving controls.
class WindowHost::Input {
 public:
  explicit Input(WindowHost& host) : host_(host) {}
  ~Input() {
    if (pad_) SDL_GameControllerClose(pad_);
  }

  void handle(const SDL_Event& e);
  // Held keys and the gamepad's axes, read once per frame.
  void updateDrivingDevices();

 private:
  Vec2 toDrawable(float windowX, float windowY) const;
  enum class Pointer { move, press, release };
  bool adTakesPointer(Vec2 px, bool pressed);
  bool adTakesKey(Key key);
  void pointer(Vec2 px, Pointer event);
  void finger(const SDL_TouchFingerEvent& f, Uint32 type);
  void key(const SDL_Keysym& pressed, bool down);
  void padButton(std::uint8_t button, bool down);
  void uiKey(std::optional<Key> key, bool down);

  WindowHost& host_;
  SDL_GameController* pad_ = nullptr;
  // Where and until when (real time) presses still belong to an ad just closed.
  plat::ads::OverlayRect closedAdButton_;
  double closedAdUntil_ = -1.0;
};

}  // namespace plat
