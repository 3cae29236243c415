// The sun's shadows and the sky, drawn offscreen at each quality, on desktop
// GL and on OpenGL ES 3.0 (the phones' flavour).
#include <gtest/gtest.h>

#include "offscreen.h"
#include "platform/render/camera.h"
#include "platform/render/ground_look.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace {

using plat::Color;
using plat::Material;
using plat::Mesh;
using plat::MeshRenderer;
using plat::RenderQuality;

// One combination to run the tests under; every TEST_P below is repeated for each one listed at
// the end.
struct Flavour {
  bool openGlEs;
  RenderQuality quality;
};

class LightRenderTest : public test::OffscreenTest, public ::testing::WithParamInterface<Flavour> {
 protected:
  void SetUp() override {
    // Set ahead of the base SetUp, so that the choice is already in place when that runs.
    openGlEs = GetParam().openGlEs;
    OffscreenTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to leave by itself
    // before it touches the renderer.
    if (IsSkipped()) return;
    renderer->setQuality(GetParam().quality);
    auto& s = plat::RenderSettings::of(runtime);
    // Back to the defaults first; the settings a test depends on have to be assigned after this
    // line or they are lost. Fog is then turned off so that distance does not tint the ground.
    s = {};
    s.fog = false;
    // Slanted, so a box's shadow falls beside it where the camera sees it.
    s.sunDirectionWS = {1.0f, -1.0f, 0.0f};
    auto cameraObject = runtime.createObject("camera");
    camera = &cameraObject->addBehaviour<plat::Camera>();
    // The sky is shaded only while the background equals the fog colour, so a test that changes
    // the one must change the other too, unless it wants a flat sky.
    camera->backgroundColor = s.fogColor;
    cameraObject->transform().setPosition({0.0f, 8.0f, -10.0f});
    cameraObject->transform().lookAt({2.0f, 0.0f, 0.0f});
    // The name matters: a later test looks this object up by it to change its material.
    auto ground = runtime.createObject("ground");
    ground->addBehaviour<MeshRenderer>(Mesh::plane({200.0f, 200.0f}),
                                       Material::make({0.8f, 0.8f, 0.8f, 1.0f}));
  }
  // Reads the last drawn frame at the pixel where a world point lands, so call it after drawFrame
  // and with a point in view. Whatever is drawn in front of the point is what gets read.
  test::Pixel groundAt(plat::Vec3 pointWS) const {
    const auto p = camera->worldToScreenPoint(pointWS);
    return at(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  bool high() const { return GetParam().quality == RenderQuality::high; }
  plat::Camera* camera = nullptr;
};

TEST_P(LightRenderTest, ABoxShadowsTheGroundWhereTheSunPutsItOnHighOnly) {
  auto box = runtime.createObject("box");
  box->addBehaviour<MeshRenderer>(Mesh::box({2.0f, 2.0f, 2.0f}),
                                  Material::make({0.9f, 0.2f, 0.2f, 1.0f}));
  // The box spans x from -1 to 1 and y from 2 to 4, so its shadow covers x from 1 to 5 and z from
  // -1 to 1. The point at x = 3 is its middle, x = -4 lies clear on the sunward side, and z = 4 is
  // 3 m past its edge.
  box->transform().setPosition({0.0f, 3.0f, 0.0f});
  drawFrame();
  // The sun travels 1 m along +x for each metre it falls: the box's shadow lies 3 m over.
  const auto shadowed = groundAt({3.0f, 0.0f, 0.0f}), lit = groundAt({-4.0f, 0.0f, 0.0f});
  if (high()) {
    // The shadow must take away over a quarter of the green: ground lit at 200 has to fall below
    // 150.
    EXPECT_LT(shadowed.g, lit.g * 0.75) << "the box's shadow";
  } else {
    EXPECT_NEAR(shadowed.g, lit.g, 3) << "no shadows at low quality";
  }
  // Beside the shadow the ground is lit as it would be without one.
  EXPECT_NEAR(groundAt({3.0f, 0.0f, 4.0f}).g, lit.g, 3);
}

// The ground's own shading and the water and mud sheets on it take the shadow as well.
TEST_P(LightRenderTest, GroundAndSheetLooksTakeTheBoxShadowOnHighOnly) {
  auto groundLook = std::make_shared<plat::GroundLook>();
  groundLook->grain = plat::Texture::solid({1.0f, 1.0f, 1.0f, 1.0f});
  // No grain and one flat tint, so that a difference between two spots can come only from the
  // light.
  groundLook->base = {.tint = {0.8f, 0.8f, 0.8f, 1.0f}, .grain = 0.0f};
  auto sheetLook = std::make_shared<plat::SheetLook>();
  sheetLook->halfSizeM = 100.0f;  // its shore far outside the view
  const auto ground = Material::make({0.8f, 0.8f, 0.8f, 1.0f});
  ground->ground = groundLook;
  const auto sheet = Material::make({0.8f, 0.8f, 0.8f, 1.0f}, plat::Texture::solid({1, 1, 1, 1}));
  sheet->sheet = sheetLook;
  sheet->transparent = true;
  auto box = runtime.createObject("box");
  box->addBehaviour<MeshRenderer>(Mesh::box({2.0f, 2.0f, 2.0f}),
                                  Material::make({0.9f, 0.2f, 0.2f, 1.0f}));
  box->transform().setPosition({0.0f, 3.0f, 0.0f});
  // The same floor serves both looks; only its material is swapped, so the box and the sun stay as
  // they were.
  MeshRenderer* floor = runtime.find("ground")->getBehaviour<MeshRenderer>();
  for (const auto& [name, material] : {std::pair{"ground", ground}, std::pair{"sheet", sheet}}) {
    floor->material = material;
    // Each material needs a frame of its own before groundAt reads any pixels.
    drawFrame();
    const auto shadowed = groundAt({3.0f, 0.0f, 0.0f}), lit = groundAt({-4.0f, 0.0f, 0.0f});
    if (high())
      EXPECT_LT(shadowed.g, lit.g * 0.75) << name;
    else
      EXPECT_NEAR(shadowed.g, lit.g, 3) << name;
    EXPECT_NEAR(groundAt({3.0f, 0.0f, 4.0f}).g, lit.g, 3) << name << ", beside the shadow";
  }
}

TEST_P(LightRenderTest, TheSkyFadesFromTheFogAtTheHorizonToTheZenithOnHighOnly) {
  auto& s = plat::RenderSettings::of(runtime);
  s.fogColor = {0.9f, 0.8f, 0.7f, 1.0f};
  s.zenithColor = {0.1f, 0.3f, 0.9f, 1.0f};
  // SetUp copied the old fog colour, so the background has to be set again or the sky would count
  // as another colour and stay flat.
  camera->backgroundColor = s.fogColor;
  camera->transform().setPosition({0.0f, 2.0f, 0.0f});
  camera->transform().lookAt({0.0f, 40.0f, 60.0f});  // the sun stays behind
  drawFrame();
  const auto top = at(160, 2);
  if (high()) {
    // The fog's blue is 51 below its red (178.5 against 229.5), and the zenith's is 204 above
    // (229.5 against 25.5). A lead of 60 shows that the top of the view is well on its way to the
    // zenith.
    EXPECT_GT(top.b, top.r + 60) << "towards the zenith";
  } else {
    EXPECT_NEAR(top.r, 0.9 * 255, 3) << "the flat fog colour";
    EXPECT_NEAR(top.b, 0.7 * 255, 3);
  }
}

TEST_P(LightRenderTest, ASkyOfAnotherColourThanTheFogStaysFlat) {
  // Differs from the fog colour, so no fade is drawn; the checks are the same at every quality.
  camera->backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
  camera->transform().lookAt({0.0f, 40.0f, 60.0f});
  drawFrame();
  const auto top = at(160, 2);
  EXPECT_GT(top.r, 250);
  EXPECT_LT(top.b, 5);
}

INSTANTIATE_TEST_SUITE_P(Qualities, LightRenderTest,
                         ::testing::Values(Flavour{false, RenderQuality::low},
                                           Flavour{false, RenderQuality::high},
                                           Flavour{true, RenderQuality::high}),
                         [](const auto& test) {
                           // Gives names such as Es30High. They must be unique and use only
                           // letters, digits and underscores, so a Flavour with a new setting
                           // needs a new part here.
                           return std::string(test.param.openGlEs ? "Es30" : "Desktop") +
                                  (test.param.quality == RenderQuality::high ? "High" : "Low");
                         });

}  // namespace
