// The window host offscreen: background pause and mute, screenshots, the
// pointer, keys and gamepad reaching the UI, full screen and the size the
// player gives the window, and kit panels in a wide window.
#include "platform/host/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "offscreen.h"
#include "platform/ads/simulated_ads.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer_device.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_window.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_system.h"
#include "scenes/kit/ui_builders.h"

namespace {

using kit::Anchor;
using kit::Place;
using plat::WindowHost;
using plat::WindowOptions;

// The expected times below are built from this same constant, so a frame's advance can be compared
// without allowing for the clock.
constexpr double kStep = 1.0 / 60.0;

// Every test gets its own runtime and UI, and calls open before it touches the host. Events are
// pushed to SDL's queue, and nothing comes of them until the next runFrame polls it.
class WindowHostTest : public ::testing::Test {
 protected:
  void open(WindowOptions options, int widthPx = 320, int heightPx = 180) {
    // SDL picks its drivers from the environment when its subsystems start, so both must be set
    // before the host opens. The 1 replaces a value that is already there.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The size arguments win over whatever the options hold. The pixel positions in the tests
    // count on the default 320×180.
    options.widthPx = widthPx;
    options.heightPx = heightPx;
    options.vsync = false;
    options.frameCapFps = 0;
    host = WindowHost::open(options);
    if (host->headless()) GTEST_SKIP() << "no GL context can be created here";
    host->attach(runtime);
  }
  void TearDown() override {
    // The host goes first, while the runtime and UI it works on are still alive.
    host.reset();
    // Mute holds are static and outlive the fixture. A test that ends in the background would
    // otherwise leave the next one in this process silent.
    plat::AudioListener::setMuted(plat::AppHold::background, false);
  }
  // Frames of a known length, so scaled time can be compared exactly.
  static WindowOptions fixedStep() {
    WindowOptions options;
    options.fixedStepSeconds = kStep;
    return options;
  }
  static void pushWindowEvent(SDL_WindowEventID id) {
    // The rest of the event stays zero, the window id too, so the tests count on the host taking
    // it without a matching id.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
  }

  // A button over the whole window that counts its clicks.
  plat::Image& addWindowButton(int& clicks) {
    // The canvas, rectangle and image give the button an area to be hit in. The counter is held by
    // reference, so it must outlive the frames that can click; the image is returned so a test can
    // colour it.
    auto& canvas = *runtime.createObject("canvas");
    canvas.addBehaviour<plat::Canvas>();
    auto& object = *runtime.createObject("button", &canvas);
    object.addBehaviour<plat::UiRect>().fillParent = true;
    auto& image = object.addBehaviour<plat::Image>();
    // The bare behaviour is there only to be the first argument bind asks for.
    object.addBehaviour<plat::Button>().bind(object.addBehaviour<plat::Behaviour>(), "Test.click",
                                             [&clicks] { ++clicks; });
    return image;
  }

  // Press and release are queued together, before a frame runs. Tests that expect the click to
  // count run two frames before they read the counter.
  static void click(int px, int py) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = px;
      e.button.y = py;
      SDL_PushEvent(&e);
    }
  }
  // A finger down and up at a point of the 320×180 window.
  static void tap(int px, int py) {
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      SDL_Event e{};
      e.type = type;
      // An ordinary touch device, not SDL_MOUSE_TOUCHID, which marks touches made up from the
      // mouse.
      e.tfinger.touchId = 1;
      e.tfinger.fingerId = 3;
      // SDL gives finger positions as fractions of the window: the point 160, 90 becomes 0.5, 0.5.
      // With a window of another size the divisors would have to change too.
      e.tfinger.x = static_cast<float>(px) / 320.0f;
      e.tfinger.y = static_cast<float>(py) / 180.0f;
      SDL_PushEvent(&e);
    }
  }

  // Puts a full-screen ad on screen, as a network's show would.
  static bool presentFullScreenAd(plat::ads::SimulatedAds& ads) {
    plat::ads::FullScreenShow show;
    show.network = "admob";
    show.adUnitId = "unit";
    // Each callback gets a function that does nothing, so the ad has something to call at every
    // stage of the show.
    show.presented = show.earned = show.closed = [] {};
    return ads.control().present(show);
  }

  // Members are destroyed in reverse order, so the host must stay below the runtime and the UI it
  // uses.
  plat::Runtime runtime;
  plat::UiSystem ui{runtime};
  std::unique_ptr<WindowHost> host;
};

// Both the clock and the sound are checked from outside: the values the game set stay readable
// while their effect is gone. A frame after the return moves time by 0.5 × 1/60 = 1/120 s.
TEST_F(WindowHostTest, LosingFocusPausesAndMutesAndRegainingRestores) {
  open(fixedStep());
  runtime.setTimeScale(0.5);
  plat::AudioListener::setVolume(0.8f);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  host->runFrame();
  // Read after the frame that took in the event, so the check starts from a clock that is already
  // stopped.
  const double stoppedAt = runtime.time().time;
  host->runFrame();
  EXPECT_EQ(runtime.time().time, stoppedAt);
  EXPECT_EQ(runtime.time().deltaTime, 0.0);
  EXPECT_EQ(runtime.time().timeScale, 0.5) << "the game's time scale is kept";
  EXPECT_EQ(plat::AudioListener::effectiveVolume(), 0.0f);
  EXPECT_FLOAT_EQ(plat::AudioListener::volume(), 0.8f) << "the player's volume is kept";
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // a second reason changes nothing
  host->runFrame();
  // One gained focus ends the hold even though the window was also reported minimized and no
  // restore event was sent.
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  host->runFrame();
  EXPECT_DOUBLE_EQ(runtime.time().time, stoppedAt + 0.5 * kStep);
  EXPECT_FLOAT_EQ(plat::AudioListener::effectiveVolume(), 0.8f);
  // The volume is static, so it is put back for the tests that follow.
  plat::AudioListener::setVolume(1.0f);
}

// Focus regained under an ad, or an ad closed in the background, must not let
// the game run; once neither holds it, the time scale the game set meanwhile runs.
TEST_F(WindowHostTest, TheGameStaysHeldTillBothTheAdAndTheBackgroundHaveEnded) {
  open(fixedStep());
  plat::ads::SimulatedAds ads(runtime, plat::ads::SimulationSettings{});
  host->showAds(ads);
  plat::AudioListener::setVolume(0.8f);
  enum class Act { adUp, adClosed, focusLost, focusGained };
  struct Step {
    Act act;
    bool held;
  };
  // In the first order the ad outlasts the background, in the second the background outlasts the
  // ad. Only the last step of each lets go, so a single shared flag that any ending cleared would
  // fail at the third step.
  const std::vector<std::vector<Step>> orders = {
      {{Act::adUp, true}, {Act::focusLost, true}, {Act::focusGained, true}, {Act::adClosed, false}},
      {{Act::focusLost, true}, {Act::adUp, true}, {Act::adClosed, true}, {Act::focusGained, false}},
  };
  for (const auto& order : orders) {
    runtime.setTimeScale(1.0);
    for (const Step& step : order) {
      if (step.act == Act::adUp) {
        ASSERT_TRUE(presentFullScreenAd(ads));
      }
      if (step.act == Act::adClosed) {
        ASSERT_TRUE(ads.control().closeFullScreen());
      }
      if (step.act == Act::focusLost) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      if (step.act == Act::focusGained) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
      // Set before every frame, so a held frame shows that a new scale does not release the game,
      // and the freed one must advance by exactly 0.5 / 60 s.
      runtime.setTimeScale(0.5);  // as the game may while it is held
      host->runFrame();
      // The loop variable is a reference into the vector, so its address less the start gives the
      // step's index for the failure message.
      const int at = static_cast<int>(&step - order.data());
      EXPECT_EQ(runtime.time().deltaTime, step.held ? 0.0 : 0.5 * kStep) << "step " << at;
      EXPECT_FLOAT_EQ(plat::AudioListener::effectiveVolume(), step.held ? 0.0f : 0.8f)
          << "step " << at;
    }
  }
  EXPECT_EQ(runtime.time().timeScale, 0.5);
  plat::AudioListener::setVolume(1.0f);
}

// The device is put in by runFrame, so the wait has to keep running frames; sleeping alone would
// not get there. The deadline turns a device that doesn't come into a failure instead of a hang.
TEST_F(WindowHostTest, TheSoundDeviceOpenedBesideTheWindowIsInstalledBetweenFrames) {
  open({});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!plat::AudioDevice::installed() && std::chrono::steady_clock::now() < deadline)
    host->runFrame();
  ASSERT_NE(host->audio(), nullptr);
  EXPECT_EQ(plat::AudioDevice::installed(), static_cast<plat::AudioDevice*>(host->audio()));
  host.reset();
  // Closing the host must also take its device out of the global slot, or the slot would point at
  // a destroyed object.
  EXPECT_EQ(plat::AudioDevice::installed(), nullptr);
}

TEST_F(WindowHostTest, ScreenshotOptionWritesAPngAfterThatMuchGameTimeAndQuits) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "host_shot.png";
  // A picture left by an earlier run would satisfy the existence check below.
  std::filesystem::remove(file);
  open({.screenshotFile = file, .screenshotAtSeconds = 0.5});
  auto& camera = runtime.createObject("camera")->addBehaviour<plat::Camera>();
  camera.backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
  // No frame is run by hand here: run loops by itself and returns 0 once the screenshot option has
  // ended it.
  EXPECT_EQ(host->run(), 0);
  // The shot falls on a frame boundary, so the time may be one 60 Hz frame off; the 1e-9 takes up
  // rounding.
  EXPECT_NEAR(runtime.time().realTime, 0.5, 1.0 / 60.0 + 1e-9);
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  // A PNG starts with one non-text byte followed by these three letters, hence the skip of one.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// The press lands in the middle of the window, at 160, 90, where the button fills everything.
TEST_F(WindowHostTest, MouseAndKeysReachTheUi) {
  open({});
  int clicks = 0;
  addWindowButton(clicks);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 160;
    e.button.y = 90;
    SDL_PushEvent(&e);
  }
  // Only the key's press is sent, not its release, so Escape must still read as held after both
  // frames.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  host->runFrame();
  host->runFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ui.input().keyHeld(plat::Key::escape));
}

// The two shortcuts are pressed in turn: F11 takes the window to full screen and Alt+Enter brings
// it back, giving true, false. The callback must report the state reached, once per switch.
TEST_F(WindowHostTest, F11AndAltEnterSwitchFullScreenAndSayWhatTheWindowBecame) {
  std::vector<bool> told, became;
  WindowOptions options;
  options.fullscreenToggled = [&told](bool on) { told.push_back(on); };
  open(options);
  for (const auto& [code, mod] : {std::pair{SDLK_F11, KMOD_NONE}, {SDLK_RETURN, KMOD_LALT}}) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = code;
    key.key.keysym.mod = static_cast<Uint16>(mod);
    SDL_PushEvent(&key);
    host->runFrame();
    became.push_back(host->window()->fullscreen());
  }
  EXPECT_EQ(became, (std::vector<bool>{true, false}));
  EXPECT_EQ(told, became);
  // Enter was not released either, so had the press got through, it would still show as held here.
  EXPECT_FALSE(ui.input().keyHeld(plat::Key::enter)) << "Alt+Enter is no Enter for the UI";
}

TEST_F(WindowHostTest, TheWindowedSizeIsTheLastOneThePlayerGaveOutsideFullScreen) {
  open({});
  // Sends the size event, lets the host take it in and returns the size it now remembers. In full
  // screen the reported 1920×1080 must leave 400×300 in place.
  const auto resized = [this](int widthPx, int heightPx) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = widthPx;
    e.window.data2 = heightPx;
    SDL_PushEvent(&e);
    host->runFrame();
    const plat::WindowSizePx size = host->windowedSizePx();
    return std::pair{size.widthPx, size.heightPx};
  };
  EXPECT_EQ(host->windowedSizePx().widthPx, 320) << "the size it opened with";
  EXPECT_EQ(resized(400, 300), std::pair(400, 300));
  host->window()->setFullscreen(true);
  // Without full screen really being on, the last check would test nothing.
  ASSERT_TRUE(host->window()->fullscreen());
  EXPECT_EQ(resized(1920, 1080), std::pair(400, 300));
}

// The d-pad moves the key focus, A presses the focused button, B the panel's back button.
TEST_F(WindowHostTest, GamepadButtonsMoveAndPressTheKeyFocus) {
  open({});
  auto& panel = *runtime.createObject("panel");
  panel.addBehaviour<plat::Canvas>();
  auto& menu = panel.addBehaviour<plat::Panel>();
  std::vector<std::string> pressed;
  for (const char* name : {"play", "back"}) {
    auto& object = *runtime.createObject(name, &panel);
    // The buttons share a height, with play on the left at 320 and back on the right at 960, so
    // the d-pad's left and right move between them.
    object.addBehaviour<plat::UiRect>().place({name[0] == 'p' ? 320.0f : 960.0f, 360.0f},
                                              {200.0f, 100.0f});
    object.addBehaviour<plat::Image>();
    auto& button = object.addBehaviour<plat::Button>();
    button.bind(button, name, [&pressed, name] { pressed.emplace_back(name); });
    if (name[0] == 'b') menu.backButton = &button;
  }
  // A frame follows the press and another the release, so the UI sees them in separate frames.
  const auto pad = [&](SDL_GameControllerButton button) {
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.cbutton.button = static_cast<Uint8>(button);
      SDL_PushEvent(&e);
      host->runFrame();
    }
  };
  pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // shows the focus on the first button
  ASSERT_NE(ui.navigationFocus(), nullptr);
  EXPECT_EQ(ui.navigationFocus()->gameObject().name(), "play");
  // The first press only made the focus visible; this one moves it.
  pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  ASSERT_NE(ui.navigationFocus(), nullptr);
  EXPECT_EQ(ui.navigationFocus()->gameObject().name(), "back");
  // The focus returns to play before the face buttons. A then presses play, while B must press
  // back although the focus isn't there; if B followed the focus, play would appear twice.
  pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  pad(SDL_CONTROLLER_BUTTON_A);
  pad(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(pressed, (std::vector<std::string>{"play", "back"}));
}

// SDL echoes each touch as mouse events, and can echo the mouse as touches.
TEST_F(WindowHostTest, EachFingerOrMousePressIsOneTouchPointThoughSdlEchoesIt) {
  open({});
  int clicks = 0;
  addWindowButton(clicks);
  // Queues a finger event and a mouse event at the same spot, the middle of the window, as the
  // pair arrives for one physical press.
  const auto push = [](Uint32 fingerType, SDL_TouchID touch, Uint32 mouseType, Uint32 mouse) {
    SDL_Event f{};
    f.type = fingerType;
    f.tfinger.touchId = touch;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    SDL_PushEvent(&f);
    SDL_Event m{};
    m.type = mouseType;
    m.button.which = mouse;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 160;
    m.button.y = 90;
    SDL_PushEvent(&m);
  };
  // The device ids tell the real event from its echo. In the first case the mouse event is marked
  // as coming from touch, so finger 7 is the one seen; in the second the touch is marked as coming
  // from the mouse, so the mouse's own id is.
  struct Case {
    SDL_TouchID touchDevice;
    Uint32 mouseDevice;
    plat::TouchId seen;
  };
  for (const Case& c :
       {Case{1, SDL_TOUCH_MOUSEID, 7}, Case{SDL_MOUSE_TOUCHID, 0, plat::kMouseTouchId}}) {
    push(SDL_FINGERDOWN, c.touchDevice, SDL_MOUSEBUTTONDOWN, c.mouseDevice);
    host->runFrame();
    // Both events of the pair are in by now, so an echo let through would make this two.
    ASSERT_EQ(ui.input().touches().size(), 1u);
    EXPECT_EQ(ui.input().touches()[0].id, c.seen);
    push(SDL_FINGERUP, c.touchDevice, SDL_MOUSEBUTTONUP, c.mouseDevice);
    host->runFrame();
    host->runFrame();
    EXPECT_TRUE(ui.input().touches().empty());
  }
  // One click from each case.
  EXPECT_EQ(clicks, 2);
}

// A finger held when an ad comes up must not stay held once lifted behind it.
TEST_F(WindowHostTest, FingersGoingDownOnAnAdAreKeptOffTheGameButLiftsAlwaysReachIt) {
  open({});
  const auto finger = [](Uint32 type, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = e.tfinger.y = 0.5f;
    SDL_PushEvent(&e);
  };
  // Finger 1 is down before there is an ad, so the game knows of it and must hear of its end.
  finger(SDL_FINGERDOWN, 1);
  host->runFrame();
  ASSERT_EQ(ui.input().touches().size(), 1u);
  plat::ads::SimulatedAds ads(runtime, plat::ads::SimulationSettings{});
  host->showAds(ads);
  ASSERT_TRUE(presentFullScreenAd(ads));
  // The list ends empty only if both rules hold: finger 2's press under the ad was dropped, and
  // finger 1's lift was passed on.
  finger(SDL_FINGERDOWN, 2);
  finger(SDL_FINGERUP, 1);
  host->runFrame();
  host->runFrame();
  EXPECT_TRUE(ui.input().touches().empty());
}

TEST_F(WindowHostTest, FullScreenAdCoversTheGameAndItsCloseButtonClosesIt) {
  open({});
  int clicks = 0;
  // Pure green makes the game's UI easy to tell from the ad in the pixels read back.
  addWindowButton(clicks).color = {0.0f, 1.0f, 0.0f, 1.0f};
  plat::ads::SimulatedAds ads(runtime, plat::ads::SimulationSettings{});
  host->showAds(ads);
  ASSERT_TRUE(presentFullScreenAd(ads));
  host->runFrame();
  const auto file = std::filesystem::path(::testing::TempDir()) / "ad_overlay.png";
  ASSERT_TRUE(host->saveScreenshot(file));
  const auto pixels = host->window()->readPixels();
  // Pixels are four bytes each, row by row: column 40 of row 90 starts at (90 × 320 + 40) × 4, and
  // the 1 added picks green.
  EXPECT_LT(pixels[(90 * 320 + 40) * 4 + 1], 60) << "the ad covers the green game UI";

  // The close button, at its place in the 1280×720 reference space (a quarter here).
  const auto& close = plat::ads::closeButtonRect;
  // The middle of the button, scaled by 320 / 1280 = 180 / 720 = 1/4 to window pixels.
  const int x = static_cast<int>((close.x + close.width / 2) / 4);
  const int y = static_cast<int>((close.y + close.height / 2) / 4);
  EXPECT_GT(pixels[static_cast<std::size_t>(y * 320 + x) * 4], 150) << "a red close button";
  // A click on the ad away from its close button must neither close it nor fall through to the
  // button beneath.
  click(160, 90);
  host->runFrame();
  EXPECT_TRUE(ads.control().isOnScreen(plat::ads::AdKind::interstitial));
  click(x, y);
  host->runFrame();
  host->runFrame();
  EXPECT_FALSE(ads.control().isOnScreen(plat::ads::AdKind::interstitial));
  EXPECT_EQ(clicks, 0) << "clicks on the ad never reach the game";
  click(160, 90);
  host->runFrame();
  host->runFrame();
  EXPECT_EQ(clicks, 1);
}

// The game's house-ad creative fills a full-screen test ad, tagged as a test ad in its corner.
TEST_F(WindowHostTest, AFullScreenAdShowsTheHouseCreativeWithATestTag) {
  open({});
  std::vector<std::uint8_t> blue;
  // 144 pixels of four bytes. The low red and high blue are what the checks below look for.
  for (int i = 0; i < 16 * 9; ++i) blue.insert(blue.end(), {20, 40, 230, 255});
  // The picture is registered under the name the ad looks up, before the ad is put up.
  plat::Textures::add(plat::ads::houseAdPicture(plat::ads::AdKind::interstitial),
                      plat::Texture::fromPixels(16, 9, std::move(blue)));
  plat::ads::SimulatedAds ads(runtime, plat::ads::SimulationSettings{});
  host->showAds(ads);
  ASSERT_TRUE(presentFullScreenAd(ads));
  host->runFrame();
  const auto pixels = host->window()->readPixels();
  // Returns a pointer to the pixel's first byte, so index 0 is red and 2 is blue.
  const auto at = [&](int x, int y) { return &pixels[static_cast<std::size_t>(y * 320 + x) * 4]; };
  // This point lies below the middle, away from the tag; the creative's blue is 230 and its red
  // 20, within both limits.
  EXPECT_GT(at(160, 120)[2], 200) << "the creative";
  EXPECT_LT(at(160, 120)[0], 40);
  EXPECT_LT(at(5, 5)[2], 120) << "the dark tag over its top-left corner";
}

// As on a phone, whose back button goes to the ad on screen and not to the game.
TEST_F(WindowHostTest, KeysUnderAFullScreenAdGoToItAndEscapeClosesIt) {
  open({});
  plat::ads::SimulatedAds ads(runtime, plat::ads::SimulationSettings{});
  host->showAds(ads);
  ASSERT_TRUE(presentFullScreenAd(ads));
  // Each event gets its own frame, so a check right after the call sees its effect.
  const auto key = [this](SDL_Keycode code, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
    host->runFrame();
  };
  key(SDLK_RETURN, SDL_KEYDOWN);
  EXPECT_FALSE(ui.input().keyHeld(plat::Key::enter));
  key(SDLK_RETURN, SDL_KEYUP);
  // The press that closes the ad is used up by it: in the same frame the ad is gone, yet the game
  // must not see Escape as held.
  key(SDLK_ESCAPE, SDL_KEYDOWN);
  EXPECT_FALSE(ui.input().keyHeld(plat::Key::escape));
  EXPECT_FALSE(ads.control().isOnScreen(plat::ads::AdKind::interstitial));
  // The release completes the first press, so the next one counts as new.
  key(SDLK_ESCAPE, SDL_KEYUP);
  key(SDLK_ESCAPE, SDL_KEYDOWN);
  EXPECT_TRUE(ui.input().keyHeld(plat::Key::escape)) << "with the ad gone, keys are the game's";
}

// The level's pause button lies under the ad's close button: a double click or
// double tap there closes the ad and does no more; a press a moment later is the game's.
TEST_F(WindowHostTest, TheSecondPressOfADoublePressOnTheCloseButtonStaysOffTheGame) {
  // The fixed step makes the gap between presses a matter of counted frames, whatever the speed of
  // the machine.
  open(fixedStep());
  int clicks = 0;
  addWindowButton(clicks);
  plat::ads::SimulatedAds ads(runtime, plat::ads::SimulationSettings{});
  host->showAds(ads);
  const auto& close = plat::ads::closeButtonRect;
  const int x = static_cast<int>((close.x + close.width / 2) / 4);
  const int y = static_cast<int>((close.y + close.height / 2) / 4);
  // Both helpers are static, so they are plain function pointers of one type, and mouse and finger
  // go through the same steps.
  for (const auto press : {&WindowHostTest::click, &WindowHostTest::tap}) {
    clicks = 0;
    ASSERT_TRUE(presentFullScreenAd(ads));
    press(x, y);
    host->runFrame();
    // This comes one frame, 1/60 s, after the press that closed the ad, and lands on the game's
    // button because the ad no longer covers it.
    press(x, y);
    host->runFrame();
    host->runFrame();
    EXPECT_FALSE(ads.control().isOnScreen(plat::ads::AdKind::interstitial));
    EXPECT_EQ(clicks, 0);
    // 30 frames of 1/60 s. After them the same spot must work as an ordinary part of the game.
    for (int i = 0; i < 30; ++i) host->runFrame();  // half a second
    press(x, y);
    host->runFrame();
    host->runFrame();
    EXPECT_EQ(clicks, 1);
  }
}

TEST(WindowHostHeadlessTest, NoDisplayFallsBackToHeadlessSayingSoOnceAndRunsTheLoop) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // a video driver without GL
  plat::Runtime runtime;
  // Only lines logged from here on are counted, so messages from earlier tests don't matter.
  const auto mark = plat::Log::count();
  auto host = WindowHost::open({});
  EXPECT_TRUE(host->headless());
  host->attach(runtime);
  EXPECT_EQ(plat::AudioDevice::installed(), nullptr) << "no sound when headless";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(host->runFrame());
  EXPECT_EQ(runtime.time().frameCount, 3u);
  int said = 0;
  for (const auto& line : plat::Log::linesSince(mark))
    if (line.text.find("running headless") != std::string::npos) ++said;
  // The three frames must not repeat the message.
  EXPECT_EQ(said, 1);
  runtime.quit();
  // runFrame's result is what ends a loop: true while the game goes on, false once quit has been
  // asked for.
  EXPECT_FALSE(host->runFrame());
}

TEST(WindowHostHeadlessTest, AnOffscreenDriverNobodyAskedForCountsAsNoDisplay) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "a display is available here";
  // Copied into a string, since the pointer getenv returns can't be relied on after the variable
  // is removed. The value is put back at the end for later tests.
  const std::string asked = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
  unsetenv("SDL_VIDEODRIVER");
  const auto host = WindowHost::open({});
  EXPECT_TRUE(host->headless());
  if (!asked.empty()) setenv("SDL_VIDEODRIVER", asked.c_str(), 1);
}

// Kit panels in a window wider than the reference canvas: anchored elements
// at the window's edges, a dialog over a menu, the key focus framed on the
// dialog's first control.
class KitGalleryTest : public WindowHostTest {
 protected:
  // The row length is the 1600 pixels the test opens the window with, and the pixels must have
  // been read back first.
  test::Pixel at(int x, int y) const {
    const auto i = static_cast<std::size_t>(y * 1600 + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  // Offsets are added to the anchor point with y growing downwards, so elements at the right or
  // bottom need negative ones to stay inside the window.
  void buildMenu(plat::GameObject& canvas) {
    plat::GameObject& menu = kit::panel(canvas, "mainMenu", Place::filling());
    kit::label(menu, "titleText", Place::at(Anchor::top, {0, 30}, {800, 90}), "Offroad 4x4",
               {.fontSize = 64.0f});
    kit::button(menu, "settingsButton", Place::at(Anchor::topRight, {-20, 20}, {90, 90}),
                {.label = "S", .color = {0.9f, 0.5f, 0.1f, 1}});
    kit::button(menu, "quitButton", Place::at(Anchor::bottomLeft, {20, -20}, {200, 80}),
                {.label = "Quit"});
    plat::GameObject& column =
        kit::group(menu, "buttons", Place::at(Anchor::center, {}, {400, 400}));
    for (const char* name : {"Play", "Garage", "Races"})
      kit::button(column, name, Place::at(Anchor::center, {}, {360, 90}), {.label = name});
    // The three buttons were all placed at the centre; this spreads them out. They need 3 × 90 + 2
    // × 20 = 310 of the column's 400.
    kit::arrangeColumn(column, 20.0f);
    kit::showStars(kit::starRow(menu, "stars", Place::at(Anchor::bottom, {0, -30}, {300, 70})), 2);
  }
  // Each row has its label anchored left and its control anchored right at the same height. The
  // slider is the first control made, which the focus check counts on.
  void buildSettings(plat::GameObject& canvas) {
    kit::Dialog settings = kit::dialog(canvas, "settingsPanel", {.title = "Settings"});
    kit::label(settings.body, "volumeText", Place::at(Anchor::left, {40, -70}, {200, 50}), "Volume",
               {.alignment = {.horizontal = plat::HorizontalAlign::left}});
    kit::slider(settings.body, "volumeSlider", Place::at(Anchor::right, {-40, -70}, {380, 40}),
                {.value = 0.7f});
    kit::label(settings.body, "soundText", Place::at(Anchor::left, {40, 10}, {200, 50}), "Sound",
               {.alignment = {.horizontal = plat::HorizontalAlign::left}});
    kit::toggle(settings.body, "soundToggle", Place::at(Anchor::right, {-40, 10}, {60, 60}),
                {.isOn = true});
    kit::textField(settings.body, "nameField", Place::at(Anchor::bottom, {0, -40}, {560, 70}),
                   {.placeholder = "Your name"});
  }

  std::vector<std::uint8_t> pixels;
};

TEST_F(KitGalleryTest, MenuAndDialogInAWideWindow) {
  // At this height the 1280 wide reference canvas leaves 320 pixels, 160 on each side.
  open({}, 1600, 720);  // the canvas grows over the side bars
  plat::GameObject& canvas = kit::canvas(runtime, "Canvas");
  buildMenu(canvas);
  // Built after the menu so that the dialog lies over it.
  buildSettings(canvas);
  host->runFrame();
  ui.keyPress(plat::Key::down);  // shows the key focus
  // Till the panels have come up.
  const double shown = runtime.time().realTime;
  while (runtime.time().realTime < shown + plat::Panel::kEntranceSeconds) host->runFrame();
  host->runFrame();
  pixels = host->window()->readPixels();
  const auto file = std::filesystem::path(::testing::TempDir()) / "kit_gallery.png";
  ASSERT_TRUE(plat::writePng(file, 1600, 720, pixels));

  // The button is 90 wide and 20 from the edges, so its middle is 20 + 45 = 65 in from the right
  // and the top. Dimming lowers all the colours, so red is compared with blue and not with a fixed
  // level.
  const auto settingsButton = at(1600 - 65, 65);  // over the right bar, dimmed by the dialog
  EXPECT_GT(settingsButton.r, settingsButton.b + 20) << "anchored to the window's right edge";
  // The button spans 20 to 220 across and ends 20 above the bottom, so this point is halfway up it
  // and left of its label.
  const auto quit = at(40, 720 - 60);  // over the left bar
  EXPECT_GT(quit.b, quit.r + 10) << "anchored to the window's bottom-left corner";
  const plat::Selectable* focus = ui.navigationFocus();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->gameObject().name(), "volumeSlider") << "the dialog's first control";
  // The slider's rectangle is in canvas units and has to be mapped to window pixels before it can
  // index the picture.
  const plat::Rect rect = ui.mapping().toWindow(plat::canvasRectOf(focus->gameObject()));
  // Two pixels outside the slider's left edge, where only the frame around it can be bright.
  const auto glow = at(static_cast<int>(rect.min.x) - 2, static_cast<int>(rect.center().y));
  EXPECT_GT(glow.r, 170) << "the focus glow";
  EXPECT_GT(glow.r, glow.b + 90) << "the style's gold";
}

}  // namespace
