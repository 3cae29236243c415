// The kit's UI builders drawn through the window host in a window wider than
// the reference canvas: anchored elements at the window's edges, a dialog
// over a menu, and the key focus framed on the dialog's first control.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "offscreen.h"
#include "platform/host/window_host.h"
#include "platform/render/gl_window.h"
#include "platform/render/screenshot.h"
#include "platform/ui/ui_system.h"
#include "scenes/kit/ui_builders.h"

namespace {

using plat::WindowHost;
using plat::WindowOptions;

using kit::Anchor;
using kit::Place;

// Opens an offscreen window of 1600×720 and offers builders for a menu and a dialog. The UI system
// is declared after the runtime it refers to, so it is destroyed before it.
class KitGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the driver names when it starts up, so both must be set before the host opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WindowOptions options;
    options.widthPx = 1600;  // wider than 16:9: the canvas grows over the side bars
    options.heightPx = 720;
    options.vsync = false;
    options.frameCapFps = 0;
    host = WindowHost::open(options);
    // A skip raised in SetUp also keeps the test body from running, so the body can rely on a real
    // window.
    if (host->headless()) GTEST_SKIP() << "no GL context can be created here";
    host->attach(runtime);
  }
  test::Pixel at(int x, int y) const {
    // Four bytes per pixel, row after row from the top. Pixel (1535, 65) starts at byte (65 * 1600
    // + 1535) * 4 = 422140.
    const auto i = static_cast<std::size_t>(y * 1600 + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }

  void buildMenu(plat::GameObject& canvas) {
    plat::GameObject& menu = kit::panel(canvas, "mainMenu", Place::filling());
    kit::label(menu, "titleText", Place::at(Anchor::top, {0, 30}, {800, 90}), "Offroad 4x4",
               {.fontSize = 64.0f});
    // Offsets count from the anchor to the same corner of the element: x runs from 1490 to 1580
    // and y from 20 to 110, which puts the centre at (1535, 65), where the test samples.
    kit::button(menu, "settingsButton", Place::at(Anchor::topRight, {-20, 20}, {90, 90}),
                {.label = "S", .color = {0.9f, 0.5f, 0.1f, 1}});
    kit::button(menu, "quitButton", Place::at(Anchor::bottomLeft, {20, -20}, {200, 80}),
                {.label = "Quit"});
    plat::GameObject& column =
        kit::group(menu, "buttons", Place::at(Anchor::center, {}, {400, 400}));
    for (const char* name : {"Play", "Garage", "Races"})
      kit::button(column, name, Place::at(Anchor::center, {}, {360, 90}), {.label = name});
    // The three buttons share one place until this call spreads them, so it must follow their
    // creation. They need 3 * 90 + 2 * 20 = 310 of the group's 400 units.
    kit::arrangeColumn(column, 20.0f);
    kit::showStars(kit::starRow(menu, "stars", Place::at(Anchor::bottom, {0, -30}, {300, 70})), 2);
  }
  void buildSettings(plat::GameObject& canvas) {
    kit::Dialog settings = kit::dialog(canvas, "settingsPanel", {.title = "Settings"});
    kit::label(settings.body, "volumeText", Place::at(Anchor::left, {40, -70}, {200, 50}), "Volume",
               {.alignment = {.horizontal = plat::HorizontalAlign::left}});
    // Labels take no key focus, which makes this slider the first control in the dialog; the test
    // expects the focus here.
    kit::slider(settings.body, "volumeSlider", Place::at(Anchor::right, {-40, -70}, {380, 40}),
                {.value = 0.7f});
    kit::label(settings.body, "soundText", Place::at(Anchor::left, {40, 10}, {200, 50}), "Sound",
               {.alignment = {.horizontal = plat::HorizontalAlign::left}});
    kit::toggle(settings.body, "soundToggle", Place::at(Anchor::right, {-40, 10}, {60, 60}),
                {.isOn = true});
    kit::textField(settings.body, "nameField", Place::at(Anchor::bottom, {0, -40}, {560, 70}),
                   {.placeholder = "Your name"});
  }

  plat::Runtime runtime;
  plat::UiSystem ui{runtime};
  std::unique_ptr<WindowHost> host;
  std::vector<std::uint8_t> pixels;
};

TEST_F(KitGalleryTest, MenuAndDialogInAWideWindow) {
  plat::GameObject& canvas = kit::canvas(runtime, "Canvas");
  buildMenu(canvas);
  buildSettings(canvas);
  host->runFrame();
  ui.keyPress(plat::Key::down);  // shows the key focus
  // The key press comes between two frames, so the focus frame is in the picture only after this
  // second one.
  host->runFrame();
  pixels = host->window()->readPixels();
  const auto file = std::filesystem::path(::testing::TempDir()) / "kit_gallery.png";
  ASSERT_TRUE(plat::writePng(file, 1600, 720, pixels));

  const auto settingsButton = at(1600 - 65, 65);  // over the right bar, dimmed by the dialog
  // The button's red is 0.9 against a blue of 0.1, so the gap survives the dialog's dimming.
  EXPECT_GT(settingsButton.r, settingsButton.b + 20) << "anchored to the window's right edge";
  const auto quit = at(40, 720 - 60);  // over the left bar
  EXPECT_GT(quit.b, quit.r + 10) << "anchored to the window's bottom-left corner";
  const plat::Selectable* focus = ui.navigationFocus();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->gameObject().name(), "volumeSlider") << "the dialog's first control";
  const plat::Rect rect = ui.mapping().toWindow(plat::canvasRectOf(focus->gameObject()));
  // Two pixels left of the control's own edge, where the focus frame is drawn around it.
  const auto frame = at(static_cast<int>(rect.min.x) - 2, static_cast<int>(rect.center().y));
  // The three channels must sum to more than 720 of at most 765, which is close to white.
  EXPECT_GT(frame.r + frame.g + frame.b, 3 * 240) << "the focus frame";
}

}  // namespace
