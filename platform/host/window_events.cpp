// WindowHost: the window's events, full screen, text input and the background hold.
#include <SDL.h>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/host/window_host.h"
#include "platform/host/window_input.h"
#include "platform/render/gl_window.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_system.h"

namespace plat {

void WindowHost::handleEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) runtime_->quit();
    if (e.type == SDL_APP_WILLENTERBACKGROUND) setBackground(true);
    if (e.type == SDL_APP_DIDENTERFOREGROUND) setBackground(false);
    if (e.type == SDL_WINDOWEVENT) windowEvent(e.window);
    input_->handle(e);
  }
  input_->updateDrivingDevices();
  syncTextInput();
  const Vec2 size = window_->drawableSizePx();
  plat::Screen::setSizePx(size);
  if (plat::UiSystem* ui = this->ui()) ui->setWindowSize(size);
}

void WindowHost::windowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      setBackground(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      setBackground(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A full screen or maximised size is the screen's, not one the player chose.
      if ((SDL_GetWindowFlags(window_->sdlWindow()) &
           (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) == 0)
        windowedSize_ = {e.data1, e.data2};
      break;
    default:
      break;
  }
}

void WindowHost::toggleFullscreen() {
  window_->setFullscreen(!window_->fullscreen());
  if (options_.fullscreenToggled) options_.fullscreenToggled(window_->fullscreen());
}

plat::UiSystem* WindowHost::ui() const {
  return runtime_ ? plat::UiSystem::of(*runtime_) : nullptr;
}

// Text input (the on-screen keyboard on phones) is on while typing would reach an input field.
void WindowHost::syncTextInput() {
  const plat::UiSystem* ui = this->ui();
  const bool wanted = ui && ui->typingTarget();
  if (wanted == static_cast<bool>(SDL_IsTextInputActive())) return;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// As a phone game does in the background: time stops and the sound goes quiet.
// A hold of its own, so coming back neither undoes another (a full-screen ad)
// nor touches the time scale the game set.
void WindowHost::setBackground(bool inBackground) {
  if (inBackground == inBackground_ || drawsOffscreen()) return;
  inBackground_ = inBackground;
  plat::AudioListener::setMuted(plat::AppHold::background, inBackground);
  runtime_->holdTime(plat::AppHold::background, inBackground);
  plat::Log::info(inBackground ? "window: in the background, paused and muted"
                               : "window: back in the foreground");
}

}  // namespace plat
