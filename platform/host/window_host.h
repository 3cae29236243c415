// The window around the game: an SDL window with its GL renderer, UI drawing,
// input fed to the UI (the gamepad's d-pad, A and B as arrows, Enter and
// Escape) and to the driving controls, F11 and Alt+Enter for full screen,
// sound, and the real-time loop (vsync and a frame cap, each optional).
// Without a display it runs the same loop headless.
// While the window is hidden or unfocused the game is paused and muted.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/core/runtime.h"
#include "platform/host/frame_pacer.h"
#include "platform/host/working_set.h"
#include "platform/render/render_settings.h"

struct SDL_WindowEvent;

namespace plat {
class GlWindow;
class Renderer;
class MixerDevice;
class Font;
class UiPainter;
class UiSystem;
namespace ads {
class SimulatedAds;
}

struct WindowOptions {
  int widthPx = 1280;
  int heightPx = 720;
  bool fullscreen = false;
  bool vsync = true;
  int frameCapFps = 60;         // 0: uncapped
  bool finishFrames = false;    // waits for each frame to be drawn: honest frame times
  bool headless = false;        // no window and no sound; the loop runs all the same
  double fixedStepSeconds = 0;  // 0: real frame times
  // Renders offscreen, writes this PNG after screenshotAtSeconds of game time, then quits.
  std::filesystem::path screenshotFile;
  double screenshotAtSeconds = 0;
  // Hidden, silent and at a fixed step, as for a screenshot, with the frames driven by the caller.
  bool offscreen = false;
  std::filesystem::path screenshotFolder = ".";  // for F12
  std::string title = "Offroad 4x4";
  std::filesystem::path iconFile{};  // a PNG; none: the desktop's own look
  RenderQuality quality = RenderQuality::automatic;
  // Told when the player switches between a window and full screen, with the new state.
  std::function<void(bool fullscreen)> fullscreenToggled{};
};

struct WindowSizePx {
  int widthPx = 0;
  int heightPx = 0;
};

class WindowHost {
 public:
  // Falls back to headless (saying so once in the log) when no display or GL
  // context can be had; never null.
  static std::unique_ptr<WindowHost> open(const WindowOptions& options);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  bool headless() const { return !window_; }
  // Joins the runtime's frame: drawing, sound and input. Call once, before running.
  void attach(plat::Runtime& runtime);
  // Draws the simulated networks' ads over the game. A full-screen one takes the
  // pointer and keys: its close button or Escape closes it.
  void showAds(plat::ads::SimulatedAds& ads);

  // One frame: events, the runtime's frame, the screenshot if due, present.
  // False once the game should end.
  bool runFrame();
  // Frames until the game ends; the process exit code.
  int run();

  plat::Renderer* renderer() const { return renderer_.get(); }
  plat::MixerDevice* audio() const { return audio_.get(); }
  plat::GlWindow* window() const { return window_.get(); }
  bool saveScreenshot(const std::filesystem::path& file);
  // Whether the PNG named by screenshotFile was written.
  bool screenshotSaved() const { return screenshotSaved_; }
  // The size the player last gave the window when it was neither full screen nor
  // maximised; the size it opened with until then.
  WindowSizePx windowedSizePx() const { return windowedSize_; }

 private:
  class Input;
  struct AudioOpening;
  explicit WindowHost(const WindowOptions& options);
  double nextFrameSeconds();
  void handleEvents();
  void windowEvent(const SDL_WindowEvent& e);
  void toggleFullscreen();
  void setBackground(bool inBackground);
  void syncTextInput();
  // The runtime's UI system, or nullptr when none (or no runtime yet).
  plat::UiSystem* ui() const;
  bool drawsOffscreen() const { return options_.offscreen || !options_.screenshotFile.empty(); }
  void takeScreenshotIfDue();
  void capFrameRate();
  void installAudio(std::unique_ptr<plat::MixerDevice> device);
  void installAudioOnceOpen();

  WindowOptions options_;
  plat::Runtime* runtime_ = nullptr;
  std::unique_ptr<plat::GlWindow> window_;
  std::unique_ptr<plat::Renderer> renderer_;
  std::unique_ptr<plat::MixerDevice> audio_;
  std::future<std::unique_ptr<plat::Font>> fontLoading_;
  std::unique_ptr<AudioOpening> audioOpening_;  // the device, opened on a thread of its own
  std::unique_ptr<plat::Font> font_;
  std::unique_ptr<plat::UiPainter> uiPainter_;
  std::unique_ptr<Input> input_;
  plat::ads::SimulatedAds* ads_ = nullptr;
  std::chrono::steady_clock::time_point lastFrame_;
  FramePacer pacer_;
  WorkingSetWatch workingSet_;
  WindowSizePx windowedSize_;
  bool inBackground_ = false;
  bool screenshotSaved_ = false;
  bool videoHeld_ = false;  // SDL video initialised by this host, quit when it goes
  bool padsHeld_ = false;   // and the gamepad subsystem
};

}  // namespace plat
