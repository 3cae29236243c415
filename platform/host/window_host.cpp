#include "platform/host/window_host.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "platform/ads/simulated_ads.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer_device.h"
#include "platform/core/log.h"
#include "platform/host/ad_painter.h"
#include "platform/host/working_set.h"
#include "platform/render/font.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/screenshot.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/driving_controls.h"

namespace plat {

namespace {

constexpr float kStickDeadZone = 0.15f;
constexpr double kScreenshotStepSeconds = 1.0 / 60.0;
// What a scene load or a round of shader compiles adds; what play re-reads after a trim is less.
constexpr std::size_t kTrimGrowthBytes = 12u << 20;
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

// With no display SDL falls back to its offscreen driver by itself; that is a
// window nobody sees, so it counts as no display unless it was asked for.
// When there is one, video stays initialised for the window (the caller quits
// it once), so the display is not opened twice at start-up.
bool displayAvailable(std::string& whyNot) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    whyNot = std::string("no display: ") + SDL_GetError();
    return false;
  }
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((asked && *asked) || (driver != "offscreen" && driver != "dummy")) return true;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  whyNot = "no display (only the " + driver + " video driver is available)";
  return false;
}

}  // namespace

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

// On an SDL thread rather than a std::thread: SDL frees its per-thread state
// (the error text) when a thread of its own ends.
struct WindowHost::AudioOpening {
  AudioOpening() : thread(SDL_CreateThread(&AudioOpening::run, "audio open", this)) {
    if (!thread) run(this);
  }
  ~AudioOpening() { take(); }
  AudioOpening(const AudioOpening&) = delete;
  AudioOpening& operator=(const AudioOpening&) = delete;

  // The device, or null when none opened; waits for the thread.
  std::unique_ptr<plat::MixerDevice> take() {
    if (thread) SDL_WaitThread(thread, nullptr);
    thread = nullptr;
    return std::move(device);
  }
  static int SDLCALL run(void* self) {
    auto* opening = static_cast<AudioOpening*>(self);
    opening->device = plat::MixerDevice::open({});
    opening->opened.store(true);
    return 0;
  }

  std::unique_ptr<plat::MixerDevice> device;
  std::atomic<bool> opened{false};
  SDL_Thread* thread;  // last: started once the others are made
};

std::unique_ptr<WindowHost> WindowHost::open(const WindowOptions& options) {
  return std::unique_ptr<WindowHost>(new WindowHost(options));
}

WindowHost::WindowHost(const WindowOptions& options)
    : options_(options),
      workingSet_(kTrimGrowthBytes),
      windowedSize_{options.widthPx, options.heightPx} {
  plat::AudioClips::prepareInBackground();
  const bool screenshot = drawsOffscreen();
  if (screenshot) {
    // Drawn offscreen at a fixed step, so the picture shows a known moment.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    options_.vsync = false;
    options_.frameCapFps = 0;
    options_.fixedStepSeconds = kScreenshotStepSeconds;
  }
  if (options_.headless) return;
  std::string whyNot;
  if (!displayAvailable(whyNot)) {
    plat::Log::warning("window: " + whyNot + "; running headless");
    return;
  }
  videoHeld_ = true;
  // Baked, and the sound device opened, while the GL context is made.
  fontLoading_ = std::async(std::launch::async, &plat::Font::loadDefault);
  if (!screenshot) audioOpening_ = std::make_unique<AudioOpening>();
  window_ = plat::GlWindow::open({.title = options_.title,
                                  .widthPx = options_.widthPx,
                                  .heightPx = options_.heightPx,
                                  .fullscreen = options_.fullscreen && !screenshot,
                                  .vsync = options_.vsync,
                                  .hidden = screenshot},
                                 &whyNot);
  if (!window_) {
    plat::Log::warning("window: " + whyNot + "; running headless");
    audioOpening_.reset();
    return;
  }
  if (!options_.iconFile.empty()) window_->setIcon(options_.iconFile);
  // The GL driver has loaded: its shader compiler's start-up code and relocations are done with.
  workingSet_.trimNow();
}

WindowHost::~WindowHost() {
  if (runtime_ && renderer_) runtime_->removeSystem(*renderer_);
  input_.reset();
  uiPainter_.reset();
  renderer_.reset();
  audioOpening_.reset();
  audio_.reset();
  if (padsHeld_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  window_.reset();
  if (videoHeld_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowHost::attach(plat::Runtime& runtime) {
  runtime_ = &runtime;
  lastFrame_ = std::chrono::steady_clock::now();
  pacer_ = FramePacer(options_.frameCapFps);
  pacer_.start(lastFrame_);
  if (headless()) return;
  if (drawsOffscreen()) installAudio(plat::MixerDevice::open({.headless = true}));
  font_ = fontLoading_.get();
  uiPainter_ = std::make_unique<plat::UiPainter>(font_.get());
  renderer_ = std::make_unique<plat::Renderer>(*window_, runtime);
  renderer_->addOverlay([this](plat::SpriteBatch& batch, Vec2 size) {
    if (plat::UiSystem* ui = this->ui())
      uiPainter_->paint(batch, *ui, size, runtime_->time().realTime);
    if (ads_) paintAds(batch, font_.get(), ads_->overlay(), size);
  });
  runtime.addSystem(*renderer_);
  input_ = std::make_unique<Input>(*this);
  plat::Screen::setSizePx(window_->drawableSizePx());
}

void WindowHost::showAds(plat::ads::SimulatedAds& ads) {
  ads_ = &ads;
}

double WindowHost::nextFrameSeconds() {
  const auto now = std::chrono::steady_clock::now();
  const double real = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  return options_.fixedStepSeconds > 0 ? options_.fixedStepSeconds : real;
}

void WindowHost::installAudio(std::unique_ptr<plat::MixerDevice> device) {
  audio_ = std::move(device);
  if (audio_) plat::AudioDevice::install(audio_.get());
}

// Sounds started before the device opened are heard from the frame it is installed.
// Gamepads come after it: their start-up sets SDL hints, which the audio thread reads.
void WindowHost::installAudioOnceOpen() {
  if (!audioOpening_ || !audioOpening_->opened.load()) return;
  installAudio(audioOpening_->take());
  audioOpening_.reset();
  padsHeld_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

bool WindowHost::runFrame() {
  if (window_) workingSet_.trimIfGrown();
  if (window_) handleEvents();
  installAudioOnceOpen();
  runtime_->frame(nextFrameSeconds());
  takeScreenshotIfDue();
  if (window_) window_->swap();
  if (window_ && options_.finishFrames) window_->finish();
  capFrameRate();
  return !runtime_->quitRequested();
}

int WindowHost::run() {
  while (runFrame()) {
  }
  return options_.screenshotFile.empty() || screenshotSaved_ ? 0 : 1;
}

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

bool WindowHost::saveScreenshot(const std::filesystem::path& file) {
  if (!window_) return false;
  const Vec2 size = window_->drawableSizePx();
  return plat::writePng(file, static_cast<int>(size.x), static_cast<int>(size.y),
                        window_->readPixels());
}

void WindowHost::takeScreenshotIfDue() {
  if (options_.screenshotFile.empty()) return;
  if (runtime_->time().realTime + 1e-9 < options_.screenshotAtSeconds) return;
  if (!window_) plat::Log::error("window: no GL context, so no screenshot");
  screenshotSaved_ = saveScreenshot(options_.screenshotFile);
  runtime_->quit();
}

void WindowHost::capFrameRate() {
  if (pacer_.capped()) std::this_thread::sleep_until(pacer_.next(std::chrono::steady_clock::now()));
}

}  // namespace plat
