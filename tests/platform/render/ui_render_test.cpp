// UI components drawn over the scene: buttons in their looks, labels, fills,
// outlines, sliders and toggles, at the reference canvas fitted to the target.
#include <gtest/gtest.h>

#include "offscreen.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture_atlas.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/outline.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace {

using plat::Color;
using plat::GameObject;
using plat::Vec2;

// Adds a canvas, a font and a painter to the offscreen window. The painter runs as an overlay on
// each drawn frame, so a test changes components or sends input, calls `drawFrame`, and reads
// pixels at canvas positions.
class UiRenderTest : public test::OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    if (IsSkipped()) return;
    font = plat::Font::loadDefault();
    ASSERT_NE(font, nullptr) << "DejaVu Sans is part of the build's dependencies";
    painter = std::make_unique<plat::UiPainter>(font.get());
    // The lambda reads `ui` and `paintTime` through `this` when the frame is drawn, so a test can
    // set `paintTime` between frames. The base TearDown drops the renderer before the members used
    // here are destroyed.
    renderer->addOverlay([this](plat::SpriteBatch& batch, Vec2 size) {
      painter->paint(batch, ui, size, paintTime);
    });
    canvas = runtime.createObject("canvas").get();
    canvas->addBehaviour<plat::Canvas>();
    // Pointer positions are converted with this size, so it has to match the drawn target;
    // otherwise a press aimed at a button would land elsewhere.
    ui.setWindowSize(window->drawableSizePx());
  }

  // Places an image by its centre and size in canvas units with y running down. Under a parent,
  // the centre counts from the parent's top-left corner: (160, 15) is the middle of a track 320 by
  // 30.
  GameObject& element(const std::string& name, Vec2 centre, Vec2 size, Color color,
                      GameObject* parent = nullptr) {
    GameObject& object = *runtime.createObject(name, parent ? parent : canvas);
    object.addBehaviour<plat::UiRect>().place(centre, size);
    object.addBehaviour<plat::Image>().color = color;
    return object;
  }
  plat::Text& label(GameObject& parent, const std::string& text, Color color) {
    GameObject& object = *runtime.createObject(parent.name() + "Label", &parent);
    object.addBehaviour<plat::UiRect>().fillParent = true;
    auto& t = object.addBehaviour<plat::Text>();
    t.text = text;
    t.color = color;
    t.fontSize = 60.0f;
    return t;
  }
  // Target pixel of a reference-canvas point; the target has the canvas's aspect.
  test::Pixel atCanvas(Vec2 p) const {
    // On the default 320-pixel target the factor is 0.25, so canvas point (640, 360) is pixel
    // (160, 90). In the 1280-pixel gallery it is 1.
    const float k = static_cast<float>(widthPx) / 1280.0f;
    return at(static_cast<int>(p.x * k), static_cast<int>(p.y * k));
  }
  // Counts dark samples on a grid of 4 canvas units, which is one sample a pixel on the default
  // target. Dark means a red below 80, so it finds black letters or shadows on a light ground.
  int darkPixelsIn(Vec2 min, Vec2 max) const {
    int dark = 0;
    for (float y = min.y; y < max.y; y += 4.0f)
      for (float x = min.x; x < max.x; x += 4.0f)
        if (atCanvas({x, y}).r < 80) ++dark;
    return dark;
  }

  plat::UiSystem ui{runtime};
  double paintTime = 0.0;  // the real time the painter is told
  std::unique_ptr<plat::Font> font;
  // Declared after `font` because it holds a plain pointer to it: members are destroyed in reverse
  // order, so the painter goes first.
  std::unique_ptr<plat::UiPainter> painter;
  GameObject* canvas = nullptr;
};

TEST_F(UiRenderTest, ButtonShowsItsColourItsLabelAndItsPressedAndDisabledLooks) {
  GameObject& play = element("play", {640, 360}, {600, 200}, {1.0f, 1.0f, 1.0f, 1.0f});
  auto& button = play.addBehaviour<plat::Button>();
  // The label starts empty so that the first frame proves the button alone has no dark pixels; the
  // dark ones counted later must then be letters.
  auto& text = label(play, "", {0, 0, 0, 1});
  drawFrame();
  EXPECT_EQ(darkPixelsIn({360, 280}, {920, 440}), 0);
  text.text = "PLAY";
  drawFrame();
  EXPECT_GT(atCanvas({360, 280}).r, 250);  // the button's corner, off the text
  EXPECT_GT(darkPixelsIn({360, 280}, {920, 440}), 20) << "the label's letters";
  EXPECT_EQ(darkPixelsIn({360, 280}, {500, 440}), 0) << "centred: nothing at the far left";
  EXPECT_LT(atCanvas({100, 100}).r, 40) << "no camera: the backdrop shows";

  // The press is given in window coordinates, so the canvas point goes through the current mapping
  // first.
  ui.pointerPress(ui.mapping().toWindow({640, 360}));
  drawFrame();
  EXPECT_NEAR(atCanvas({360, 280}).r, 0.78 * 255, 3);

  ui.pointerRelease(ui.mapping().toWindow({640, 360}));
  // The disabled look has the same 0.78 grey at half opacity, so with the backdrop behind it the
  // expected red is 99.5 + 10.2, about 110.
  button.setInteractable(false);
  drawFrame();
  // Half transparent over the dark backdrop.
  EXPECT_NEAR(atCanvas({360, 280}).r, 0.78 * 255 * 0.5 + 0.08 * 255 * 0.5, 4);
}

TEST_F(UiRenderTest, TheFontsAtlasLetsGoOfItsTexelsOnceUploadedAndTextStillDraws) {
  GameObject& panel = element("panel", {640, 360}, {600, 200}, {1.0f, 1.0f, 1.0f, 1.0f});
  label(panel, "PLAY", {0, 0, 0, 1});
  EXPECT_FALSE(font->atlas()->texels().empty());
  drawFrame();
  EXPECT_TRUE(font->atlas()->texels().empty());
  // By now the texels in memory are gone, so this second frame can draw letters only from the
  // uploaded texture.
  drawFrame();
  EXPECT_GT(darkPixelsIn({360, 280}, {920, 440}), 20) << "the GPU copy draws the letters";
}

// Plain rects share the font's texture with text; drawn before, between and
// after text and another texture, each keeps its own colour.
TEST_F(UiRenderTest, PlainRectsKeepTheirColourAroundTextAndOtherTextures) {
  const auto icon = plat::Texture::solid({0.0f, 0.0f, 1.0f, 1.0f});
  // This overlay works in target pixels, not canvas units, which is why the checks use `at`
  // directly. The order of the calls is the point: plain rects come before the text, between it
  // and the icon, and after the icon, so a wrong texture or colour carried over from a neighbour
  // would show.
  renderer->addOverlay([&](plat::SpriteBatch& batch, Vec2) {
    batch.rect({{0, 0}, {40, 40}}, {1.0f, 0.0f, 0.0f, 1.0f});
    batch.text(*font, "Ag", {100, 150}, 40.0f, {1, 1, 1, 1});
    batch.rect({{40, 0}, {40, 40}}, {0.0f, 1.0f, 0.0f, 1.0f});
    // The white tint leaves the icon's own blue unchanged; if this rect sampled the font's white
    // block instead, it would come out white.
    batch.rect({{80, 0}, {40, 40}}, {1.0f, 1.0f, 1.0f, 1.0f}, icon);
    batch.rect({{120, 0}, {40, 40}}, {1.0f, 1.0f, 0.0f, 1.0f});
  });
  drawFrame();
  struct Case {
    int x, r, g, b;
  };
  for (const Case& c :
       {Case{20, 255, 0, 0}, Case{60, 0, 255, 0}, Case{100, 0, 0, 255}, Case{140, 255, 255, 0}}) {
    const auto p = at(c.x, 20);
    EXPECT_EQ(p.r, c.r) << c.x;
    EXPECT_EQ(p.g, c.g) << c.x;
    EXPECT_EQ(p.b, c.b) << c.x;
  }
  int lit = 0;
  for (int y = 115; y < 165; ++y)
    for (int x = 95; x < 160; ++x) lit += at(x, y).r > 200 ? 1 : 0;
  EXPECT_GT(lit, 50) << "the text between them";
}

TEST_F(UiRenderTest, KeyFocusIsFramedAboveLaterSiblingsAndGoesWithThePointer) {
  // The frame lies just outside the button. The first button spans x 250 to 550 and y 260 to 460,
  // so a 20-unit frame has its left side around x = 240 and its top around y = 250, the points
  // sampled below.
  painter->focusLook.widthPx = 20.0f;
  element("first", {400, 360}, {300, 200}, {0.2f, 0.2f, 0.8f, 1}).addBehaviour<plat::Button>();
  element("cover", {400, 250}, {400, 40}, {0.1f, 0.1f, 0.1f, 1});  // over the frame's top edge
  element("second", {900, 360}, {300, 200}, {0.2f, 0.2f, 0.8f, 1}).addBehaviour<plat::Button>();
  const auto isFocusColour = [](test::Pixel p) { return p.r > 240 && p.g > 240 && p.b > 240; };
  drawFrame();
  EXPECT_FALSE(isFocusColour(atCanvas({240, 360})));
  // With nothing focused yet, the first arrow key picks the first button rather than moving on
  // from it.
  ui.keyPress(plat::Key::down);
  drawFrame();
  EXPECT_TRUE(isFocusColour(atCanvas({240, 360}))) << "left edge of the first button's frame";
  EXPECT_TRUE(isFocusColour(atCanvas({400, 250}))) << "drawn over the later sibling";
  EXPECT_FALSE(isFocusColour(atCanvas({740, 360})));
  ui.keyPress(plat::Key::right);
  drawFrame();
  EXPECT_FALSE(isFocusColour(atCanvas({240, 360})));
  EXPECT_TRUE(isFocusColour(atCanvas({740, 360}))) << "left edge of the second button's frame";
  // A press on empty canvas is enough to take the frame away; no button needs to be hit.
  ui.pointerPress(ui.mapping().toWindow({100, 100}));
  drawFrame();
  EXPECT_FALSE(isFocusColour(atCanvas({740, 360})));
}

// The label sits on a child of the field, as the UI builders make it.
TEST_F(UiRenderTest, TheEditedFieldShowsACaretAfterItsLastCharacter) {
  GameObject& box = element("name", {640, 360}, {600, 100}, {1, 1, 1, 1});
  auto& field = box.addBehaviour<plat::InputField>();
  auto& text = label(box, "", {0, 0, 0, 1});
  text.alignment.horizontal = plat::HorizontalAlign::left;
  // The field writes its text into this label and the caret is placed after it, so the label has
  // to be linked before `setText`.
  field.textLabel = &text;
  field.setText("Kim");
  // The box is 600 wide around x = 640, so its left edge, where the left-aligned text starts, is
  // at 340.
  const float textEnd = 340.0f + font->measurePx("Kim", text.fontSize);
  // Looks at a narrow strip just right of the text. The steps are finer than a target pixel so
  // that a thin caret is not stepped over, which means the result counts samples, not pixels.
  const auto darkAfterText = [&] {
    int dark = 0;
    for (float y = 330; y < 390; y += 2.0f)
      for (float x = textEnd + 0.5f; x < textEnd + 12.0f; x += 0.5f)
        if (atCanvas({x, y}).r < 80) ++dark;
    return dark;
  };
  drawFrame();
  EXPECT_EQ(darkAfterText(), 0) << "no caret while the field is not edited";
  ui.pointerPress(ui.mapping().toWindow({640, 360}));
  ui.pointerRelease(ui.mapping().toWindow({640, 360}));
  drawFrame();
  ASSERT_TRUE(field.isFocused());
  EXPECT_GT(darkAfterText(), 10) << "the caret's bar";
}

TEST_F(UiRenderTest, FillAmountCutsImagesLinearlyAndRadially) {
  auto& bar = *element("bar", {640, 200}, {800, 80}, {0, 1, 0, 1}).getBehaviour<plat::Image>();
  // The bar runs from x = 240 to 1040, so a quarter fill ends at 440: the sample at 300 is filled
  // and the one at 500 is not.
  bar.setFillAmount(0.25f);
  auto& pie = *element("pie", {640, 500}, {200, 200}, {1, 0, 0, 1}).getBehaviour<plat::Image>();
  pie.fillDirection = plat::FillDirection::radialClockwise;
  // A quarter turn clockwise from the top fills the upper right of the pie, around (690, 450). The
  // samples at upper left and lower right lie in the neighbouring quarters, so a wrong direction
  // or starting angle would fail.
  pie.setFillAmount(0.25f);
  drawFrame();
  EXPECT_GT(atCanvas({300, 200}).g, 250);
  EXPECT_LT(atCanvas({500, 200}).g, 40);
  EXPECT_GT(atCanvas({690, 450}).r, 250) << "the first quarter, clockwise from the top";
  EXPECT_LT(atCanvas({590, 450}).r, 40);
  EXPECT_LT(atCanvas({690, 550}).r, 40);
}

TEST_F(UiRenderTest, LinearFillKeepsTheStartingEndInEachDirection) {
  auto& image = *element("fill", {640, 360}, {400, 400}, {0, 1, 0, 1}).getBehaviour<plat::Image>();
  // The image covers x 440 to 840 and y 160 to 560, so a quarter is a strip 100 units wide at the
  // starting end. Filling from the right, for example, keeps x 740 to 840, and the kept sample
  // sits in its middle at 790.
  image.setFillAmount(0.25f);
  struct Case {
    plat::FillDirection direction;
    Vec2 kept, cut;
  };
  using enum plat::FillDirection;
  for (const Case& c :
       {Case{leftToRight, {490, 360}, {700, 360}}, Case{rightToLeft, {790, 360}, {580, 360}},
        Case{topToBottom, {640, 210}, {640, 420}}, Case{bottomToTop, {640, 510}, {640, 300}}}) {
    image.fillDirection = c.direction;
    drawFrame();
    EXPECT_GT(atCanvas(c.kept).g, 250) << static_cast<int>(c.direction);
    EXPECT_LT(atCanvas(c.cut).g, 40) << static_cast<int>(c.direction);
  }
}

// Draws at the full canvas size, one target pixel to a canvas unit, so the gallery picture is
// sharp enough to look at. The sizes are set before the base SetUp because the window is opened
// there.
class UiGalleryTest : public UiRenderTest {
 protected:
  void SetUp() override {
    widthPx = 1280;
    heightPx = 720;
    UiRenderTest::SetUp();
  }
};

TEST_F(UiGalleryTest, WidgetsInEveryState) {
  Color panel{0.25f, 0.28f, 0.35f, 1.0f};
  element("panel", {640, 360}, {1200, 680}, panel);
  for (int i = 0; i < 3; ++i) {
    GameObject& b =
        element("button" + std::to_string(i), {240.0f + 400.0f * static_cast<float>(i), 120},
                {320, 110}, {0.95f, 0.6f, 0.1f, 1});
    auto& button = b.addBehaviour<plat::Button>();
    // The middle button is only labelled as pressed here; it gets that look from the pointer press
    // further down, at its centre (640, 120).
    label(b, i == 0 ? "Normal" : i == 1 ? "Pressed" : "Disabled", {0, 0, 0, 1});
    if (i == 2) button.setInteractable(false);
  }
  GameObject& outlined = element("outlined", {240, 300}, {320, 110}, {0.2f, 0.6f, 0.9f, 1});
  outlined.addBehaviour<plat::Outline>().color = {1, 1, 0, 1};
  outlined.getBehaviour<plat::Outline>()->widthPx = 6;
  label(outlined, "Outline", {1, 1, 1, 1});

  GameObject& track = element("slider", {640, 300}, {320, 30}, {0.1f, 0.1f, 0.1f, 1});
  auto& slider = track.addBehaviour<plat::Slider>();
  GameObject& fill = element("fill", {160, 15}, {320, 30}, {0.3f, 0.9f, 0.3f, 1}, &track);
  slider.fillImage = fill.getBehaviour<plat::Image>();
  // The slider shows its value through the linked image, so the link has to be in place for the
  // bar to follow the 0.6.
  slider.setValue(0.6f);

  for (int i = 0; i < 2; ++i) {
    GameObject& box =
        element("toggle" + std::to_string(i), {960.0f + 120.0f * static_cast<float>(i), 300},
                {70, 70}, {1, 1, 1, 1});
    auto& toggle = box.addBehaviour<plat::Toggle>();
    GameObject& tick = element("tick", {35, 35}, {40, 40}, {0.1f, 0.7f, 0.1f, 1}, &box);
    toggle.checkmark = tick.getBehaviour<plat::Image>();
    // Each toggle gets a tick, and the state decides whether it is seen: the first is on and the
    // second off.
    toggle.setIsOn(i == 0);
  }
  auto& timer =
      *element("timer", {240, 520}, {160, 160}, {0.9f, 0.2f, 0.2f, 1}).getBehaviour<plat::Image>();
  timer.fillDirection = plat::FillDirection::radialClockwise;
  timer.setFillAmount(0.66f);
  auto& caption = label(element("caption", {800, 520}, {700, 160}, {0, 0, 0, 0}),
                        "Déjà vu: wrapped text in a box, left aligned", {1, 1, 1, 1});
  caption.fontSize = 40;
  caption.alignment.horizontal = plat::HorizontalAlign::left;

  ui.pointerPress(ui.mapping().toWindow({640, 120}));
  drawFrame();
  const auto size = window->drawableSizePx();
  const std::string file = ::testing::TempDir() + "ui_gallery.png";
  // The checks cover a few points; the saved picture lets a person look over the rest.
  ASSERT_TRUE(plat::writePng(file, static_cast<int>(size.x), static_cast<int>(size.y), pixels));
  // Both points are in a button's upper left, clear of its label. The normal red is 0.95 × 255 =
  // 242 and the pressed one 0.78 of that, about 189, so a gap of 30 leaves room for rounding.
  const auto normal = atCanvas({100, 90}), pressed = atCanvas({500, 90});
  EXPECT_GT(normal.r, pressed.r + 30);
  // The box's top edge is at 300 - 55 = 245, so y = 241 is inside the 6-unit outline. Yellow has
  // full red there, while the box has 51.
  EXPECT_GT(atCanvas({240, 241}).r, 240) << "outline drawn above the outlined box";
  EXPECT_GT(atCanvas({960, 300}).g, 150) << "checkmark of the toggle that is on";
  EXPECT_GT(atCanvas({1080, 300}).g, 240);
  EXPECT_GT(atCanvas({1080, 300}).r, 240) << "no checkmark on the toggle that is off";
}

// Corners red, edges green, the middle blue, each a 40-texel band of a 120-texel square.
plat::AtlasPiece bandedPiece() {
  plat::AtlasPiece piece{
      .name = "ui-test-banded", .width = 120, .height = 120, .rgba = {}, .cornerPx = 40.0f};
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) {
      // Counts on how many axes the texel is in an outer band. At (10, 50), x / 40 is 0 and y / 40
      // is 1, so the count is 1 and the texel is green; two make a corner and none the middle.
      const int edges = (x / 40 == 1 ? 0 : 1) + (y / 40 == 1 ? 0 : 1);
      const std::uint8_t r = edges == 2 ? 255 : 0, g = edges == 1 ? 255 : 0,
                         b = edges == 0 ? 255 : 0;
      piece.rgba.insert(piece.rgba.end(), {r, g, b, 255});
    }
  return piece;
}

TEST_F(UiRenderTest, NineSlicedSpritesKeepTheirCornersWhileTheMiddleStretches) {
  plat::publishAtlas("ui-test-atlas", {bandedPiece()});
  // The panel spans x 240 to 1040 and y 160 to 560, with 40-unit corners. The point (320, 240)
  // tells slicing from plain stretching: it is 80 units in from both edges, past the corner, and
  // so blue, but a picture stretched whole would still show its red corner there.
  element("panel", {640, 360}, {800, 400}, {1, 1, 1, 1}).getBehaviour<plat::Image>()->picture =
      "ui-test-banded";
  drawFrame();
  struct Case {
    const char* where;
    Vec2 at;
    int r, g, b;
  };
  for (const Case& c :
       {Case{"top-left corner", {260, 180}, 255, 0, 0},
        Case{"bottom-right corner", {1020, 540}, 255, 0, 0},
        Case{"top edge", {640, 180}, 0, 255, 0}, Case{"left edge", {260, 360}, 0, 255, 0},
        Case{"just past the corner", {320, 240}, 0, 0, 255},
        Case{"middle", {640, 360}, 0, 0, 255}}) {
    const auto p = atCanvas(c.at);
    EXPECT_NEAR(p.r, c.r, 12) << c.where;
    EXPECT_NEAR(p.g, c.g, 12) << c.where;
    EXPECT_NEAR(p.b, c.b, 12) << c.where;
  }
}

TEST_F(UiRenderTest, APressedButtonShrinksAndDarkensForAMomentAndComesBack) {
  GameObject& play = element("play", {640, 360}, {600, 200}, {1, 1, 1, 1});
  // The pressed colour is set to white so that the darkening to 0.8 measured below comes from the
  // press animation and not from the button's colour change.
  play.addBehaviour<plat::Button>().look.pressed = {1, 1, 1, 1};
  const Vec2 nearEdge{350, 360};  // 10 px inside the left edge; a 6 % shrink takes 18
  drawFrame();
  EXPECT_GT(atCanvas(nearEdge).r, 250);
  ui.pointerPress(ui.mapping().toWindow({640, 360}));
  drawFrame();
  // The painter knows no time but the one it is told. The test first brings it level with the
  // runtime's real time, then steps it on by a full press, so the animation's start and end can be
  // looked at exactly.
  paintTime = runtime.time().realTime;
  drawFrame();
  EXPECT_GT(atCanvas(nearEdge).r, 250) << "the look eases in from where it was";
  paintTime += plat::Selectable::kPressSeconds;
  drawFrame();
  EXPECT_LT(atCanvas(nearEdge).r, 40) << "shrunk: the backdrop shows";
  EXPECT_NEAR(atCanvas({640, 360}).r, 0.8 * 255, 4) << "darkened";
  ui.pointerRelease(ui.mapping().toWindow({640, 360}));
  drawFrame();
  // The release animates as well, so the size is checked after another full press time.
  paintTime = runtime.time().realTime + plat::Selectable::kPressSeconds;
  drawFrame();
  EXPECT_GT(atCanvas(nearEdge).r, 250) << "back to its size";
  EXPECT_GT(atCanvas({640, 360}).r, 250);
}

TEST_F(UiRenderTest, APanelThatComesUpFadesInAndSlidesUpIntoPlace) {
  GameObject& box = element("box", {640, 360}, {400, 200}, {1, 1, 1, 1});
  box.addBehaviour<plat::Panel>();
  const Vec2 nearTop{640, 262};  // just inside the box's top edge, which starts below it
  paintTime = runtime.time().realTime;
  drawFrame();
  EXPECT_LT(atCanvas({640, 360}).r, 40) << "not seen yet";
  // A fifth of the way in, the box is partly opaque and still below its place: its middle is grey
  // while the strip at its top edge shows the backdrop. Adding the other 0.8 completes the
  // entrance.
  paintTime += plat::Panel::kEntranceSeconds * 0.2;
  drawFrame();
  EXPECT_GT(atCanvas({640, 360}).r, 100) << "on its way in";
  EXPECT_LT(atCanvas({640, 360}).r, 220);
  EXPECT_LT(atCanvas(nearTop).r, 40) << "still below its place";
  paintTime += plat::Panel::kEntranceSeconds * 0.8;
  drawFrame();
  EXPECT_GT(atCanvas(nearTop).r, 250) << "settled";
  EXPECT_GT(atCanvas({640, 360}).r, 250);
}

}  // namespace

TEST_F(UiRenderTest, ARunningLabelCountsUpToItsNumberThenSwellsWhileItsTextHoldsTheNumber) {
  // The box is fully transparent, so each bright sample comes from the label.
  GameObject& box = element("box", {640, 360}, {600, 200}, {0, 0, 0, 0});
  plat::Text& reward = label(box, "8888", {1, 1, 1, 1});
  reward.runUp = plat::RunUp::fromZero;
  // Samples every 2 canvas units, so a target pixel is counted several times. The totals are
  // useful for comparing frames with each other, not as a number of pixels.
  auto litPixels = [this] {
    int lit = 0;
    for (float y = 200.0f; y < 520.0f; y += 2.0f)
      for (float x = 240.0f; x < 1040.0f; x += 2.0f) lit += atCanvas({x, y}).r > 200 ? 1 : 0;
    return lit;
  };
  // The starting time is arbitrary; the run begins with the label's first drawing, which shows 0.
  paintTime = 50.0;
  drawFrame();
  const int counting = litPixels();
  EXPECT_EQ(reward.text, "8888") << "only the drawing runs";
  // Lands in the middle of the pulse, just after counting ends. The full pulse length added next
  // goes half a pulse past its end, where the label has settled.
  paintTime += plat::RunningNumber::kCountSeconds + plat::RunningNumber::kPulseSeconds * 0.5;
  drawFrame();
  const int pulsing = litPixels();
  paintTime += plat::RunningNumber::kPulseSeconds;
  drawFrame();
  const int settled = litPixels();
  EXPECT_GT(counting, 0);
  EXPECT_LT(counting * 2, settled) << "one 0 where four 8s end up";
  EXPECT_GT(pulsing, settled * 5 / 4) << "larger, with a glow, at the top of the pulse";
}

TEST_F(UiRenderTest, AShadowedLabelReadsOnGroundAsLightAsItsLetters) {
  GameObject& snow = element("snow", {640, 360}, {600, 200}, {1, 1, 1, 1});
  plat::Text& words = label(snow, "GO", {1, 1, 1, 1});
  drawFrame();
  EXPECT_EQ(darkPixelsIn({340, 260}, {940, 460}), 0) << "white on white, unseen";
  words.shadow = {0, 0, 0, 1};
  drawFrame();
  EXPECT_GT(darkPixelsIn({340, 260}, {940, 460}), 10) << "the shadow outlines the letters";
  // The shadow's own colour stays opaque here, so this shows that the label's alpha also applies
  // to its shadow.
  words.color.a = 0.0f;
  drawFrame();
  EXPECT_EQ(darkPixelsIn({340, 260}, {940, 460}), 0) << "an unseen label casts none";
}
