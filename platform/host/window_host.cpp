#include "platform/host/window_host.h"

#include <SDL.h>

#include <future>
#include <thread>

#include "platform/ads/simulated_ads.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/log.h"
#include "platform/host/ad_painter.h"
#include "platform/host/window_audio.h"
#include "platform/host/window_input.h"
#include "platform/render/font.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/ui_system.h"

namespace plat {

namespace {

constexpr double kScreenshotStepSeconds = 1.0 / 60.0;
// What a scene load or a round of shader compiles adds; what play re-reads after a trim is less.
constexpr std::size_t kTrimGrowthBytes = 12u << 20;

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

std::unique_ptr<WindowHost> WindowHost::open(const WindowOptions& options) {
  // The constructor is private, so make_unique cannot call it.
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
  renderer_->setQuality(options_.quality);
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
  // Only the address is kept: the ads object must stay alive while frames are run.
  ads_ = &ads;
}

double WindowHost::nextFrameSeconds() {
  const auto now = std::chrono::steady_clock::now();
  const double real = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  // A fixed step replaces the measured time: a frame that took 200 ms still advances a screenshot
  // run by 1/60 s.
  return options_.fixedStepSeconds > 0 ? options_.fixedStepSeconds : real;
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
  // A run that was asked for a screenshot succeeds only if the file was written; without such a
  // request the result is 0.
  return options_.screenshotFile.empty() || screenshotSaved_ ? 0 : 1;
}

void WindowHost::capFrameRate() {
  // The time is taken after the swap, so waiting for vsync counts as part of the frame. If the
  // deadline has passed, sleep_until returns at once.
  if (pacer_.capped()) std::this_thread::sleep_until(pacer_.next(std::chrono::steady_clock::now()));
}

}  // namespace plat
