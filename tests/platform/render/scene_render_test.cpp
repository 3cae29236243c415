// The 3D scene drawn offscreen: sky, ground, a lit box, transparency, fog.
#include <gtest/gtest.h>

#include <cmath>

#include "offscreen.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"

namespace {

using plat::Color;
using plat::Material;
using plat::Mesh;
using plat::MeshRenderer;

class SceneRenderTest : public test::OffscreenTest {
 protected:
  // Builds the scene shared by the tests: a camera 2 m up and 10 m back looking along +z, over a
  // green ground plane at height zero. Anything placed at (0, 2, z) therefore lands on the centre
  // pixel (160, 90), and the horizon crosses the picture at that row.
  void SetUp() override {
    OffscreenTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one would go on and use a
    // renderer that was not created.
    if (IsSkipped()) return;
    // The plain drawing every quality shares; shadows and the sky are tested on their own.
    renderer->setQuality(plat::RenderQuality::low);
    plat::RenderSettings::of(runtime) = {};
    plat::RenderSettings::of(runtime).fog = false;
    auto cameraObject = runtime.createObject("camera");
    camera = &cameraObject->addBehaviour<plat::Camera>();
    camera->backgroundColor = {0.2f, 0.4f, 0.9f, 1.0f};
    cameraObject->transform().setPosition({0.0f, 2.0f, -10.0f});
    auto ground = runtime.createObject("ground");
    ground->addBehaviour<MeshRenderer>(Mesh::plane({200.0f, 200.0f}),
                                       unlit({0.1f, 0.8f, 0.1f, 1.0f}));
  }
  // Gives a material whose colour reaches the picture without sun or ambient light, so a test can
  // work out the expected byte as the component times 255.
  static std::shared_ptr<Material> unlit(Color c) {
    auto m = Material::make(c);
    m->unlit = true;
    return m;
  }
  plat::Camera* camera = nullptr;
};

TEST_F(SceneRenderTest, SkyAboveTheHorizonGroundBelowBoxInTheMiddle) {
  auto box = runtime.createObject("box");
  box->addBehaviour<MeshRenderer>(Mesh::box({2.0f, 2.0f, 2.0f}), unlit({0.9f, 0.1f, 0.1f, 1.0f}));
  box->transform().setPosition({0.0f, 2.0f, 0.0f});
  drawFrame();
  // Pixel rows count down from the top, so row 10 is sky and row 170 is ground. The sky's expected
  // bytes come from the background colour: 0.2 × 255 = 51 and 0.9 × 255 = 229.5.
  const auto sky = at(160, 10), ground = at(160, 170), centre = at(160, 90);
  EXPECT_NEAR(sky.r, 51, 2);
  EXPECT_NEAR(sky.b, 230, 2);
  EXPECT_GT(ground.g, 180);
  EXPECT_LT(ground.r, 50);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 50);
}

TEST_F(SceneRenderTest, GameAxesAreLeftHandedWithPlusXOnTheRight) {
  auto marker = runtime.createObject("marker");
  marker->addBehaviour<MeshRenderer>(Mesh::sphere(1.0f), unlit({1.0f, 1.0f, 0.0f, 1.0f}));
  marker->transform().setPosition({4.0f, 2.0f, 0.0f});
  drawFrame();
  const auto screen = camera->worldToScreenPoint({4.0f, 2.0f, 0.0f});
  // The projected point must lie right of the centre column 160; a mirrored x axis would put it on
  // the left. Reading the pixel there then shows that drawing and projection agree.
  EXPECT_GT(screen.x, 160.0f);
  const auto p = at(static_cast<int>(screen.x), static_cast<int>(screen.y));
  EXPECT_GT(p.r, 200);
  EXPECT_GT(p.g, 200);
  EXPECT_LT(p.b, 60);
}

TEST_F(SceneRenderTest, SunLightsFacesTurnedToIt) {
  // The vector is the way the light travels: pointing straight down it lights the top face fully
  // and leaves the upright faces with ambient light alone.
  plat::RenderSettings::of(runtime).sunDirectionWS = {0.0f, -1.0f, 0.0f};
  auto box = runtime.createObject("box");
  box->addBehaviour<MeshRenderer>(Mesh::box({2.0f, 2.0f, 2.0f}), Material::make({1, 1, 1, 1}));
  box->transform().setPosition({0.0f, 1.0f, -4.0f});
  // From above and in front, both the top at y = 2 and the near side at z = -5 are in view, so one
  // frame gives a lit and a shaded sample.
  camera->transform().setPosition({0.0f, 7.0f, -9.0f});
  camera->transform().lookAt({0.0f, 1.0f, -4.0f});
  drawFrame();
  const auto top = camera->worldToScreenPoint({0.0f, 2.0f, -4.0f});
  const auto side = camera->worldToScreenPoint({0.0f, 1.0f, -5.0f});
  const auto lit = at(static_cast<int>(top.x), static_cast<int>(top.y));
  const auto shaded = at(static_cast<int>(side.x), static_cast<int>(side.y));
  EXPECT_GT(lit.g, 240);                 // ambient and full sun
  EXPECT_NEAR(shaded.g, 0.45 * 255, 8);  // ambient only
}

// Facing the camera with the sun behind it, a face shows its vertex colours
// times its material, a highlight when it is smooth and its own light on top.
TEST_F(SceneRenderTest, VertexColoursHighlightsAndEmissiveLightShowOnAFace) {
  struct Case {
    const char* what;
    std::uint32_t vertexColor;
    float roughness;
    Color emissive;
    int red, green;
  };
  plat::RenderSettings::of(runtime).sunDirectionWS = {0.0f, 0.0f, 1.0f};
  auto box = runtime.createObject("box");
  box->transform().setPosition({0.0f, 2.0f, 0.0f});
  auto& face = box->addBehaviour<MeshRenderer>(Mesh::box({2.0f, 2.0f, 2.0f}), nullptr);
  // The numbers relate to the matte row. Vertex bytes of 0x80 are about half of 255, so 106 and
  // 104 become 53 and 52. Emissive red of 0.5 adds about 127 to red, making 233, and leaves green
  // at 104. The smooth face's highlight drives both channels to their limit.
  for (const Case& c :
       {Case{"matte", plat::Vertex::kWhiteRgba8, 1.0f, {0, 0, 0, 1}, 106, 104},
        Case{"half-dark vertices", 0xff808080u, 1.0f, {0, 0, 0, 1}, 53, 52},
        Case{"smooth", plat::Vertex::kWhiteRgba8, 0.0f, {0, 0, 0, 1}, 255, 255},
        Case{"glowing", plat::Vertex::kWhiteRgba8, 1.0f, {0.5f, 0, 0, 1}, 233, 104}}) {
    SCOPED_TRACE(c.what);
    // A new mesh for each case puts the colours in before the mesh is first drawn, so the result
    // does not depend on a change to vertices already uploaded.
    auto mesh = Mesh::box({2.0f, 2.0f, 2.0f});
    for (plat::Vertex& v : mesh->vertices) v.color = c.vertexColor;
    face.mesh = mesh;
    face.material = Material::make({0.3f, 0.3f, 0.3f, 1.0f});
    face.material->roughness = c.roughness;
    face.material->emissive = c.emissive;
    drawFrame();
    const auto p = at(160, 90);
    EXPECT_NEAR(p.r, c.red, 8);
    EXPECT_NEAR(p.g, c.green, 8);
  }
}

TEST_F(SceneRenderTest, FogCoversFarGroundAndSparesNearGround) {
  auto& settings = plat::RenderSettings::of(runtime);
  settings.fog = true;
  settings.fogColor = {1.0f, 0.0f, 1.0f, 1.0f};
  // The two samples sit on either side of this range: the ground at 4 m is nearer than the start
  // and keeps its green, while the ground at 60 m is beyond the end and takes the full fog colour.
  settings.fogStartM = 5.0f;
  settings.fogEndM = 30.0f;
  drawFrame();
  const auto far = at(160, 95);    // about 60 m away
  const auto near = at(160, 175);  // about 4 m away
  EXPECT_GT(far.r, 240);
  EXPECT_LT(far.g, 20);
  EXPECT_LT(near.r, 40);
  EXPECT_GT(near.g, 190);
}

// Past the fog's end a mesh is all fog colour: where the sky has that colour
// too it is left out, elsewhere it still shows against the sky.
TEST_F(SceneRenderTest, MeshWhollyInFogIsSkippedOnlyWhereTheSkyIsTheFogColour) {
  const Color fog{1.0f, 0.0f, 1.0f, 1.0f}, blue{0.2f, 0.4f, 0.9f, 1.0f};
  struct Case {
    float zM;  // the box's radius is 8.7 m, the camera 10 m behind z = 0
    Color sky;
    int culled;
  };
  auto& settings = plat::RenderSettings::of(runtime);
  settings.fog = true;
  settings.fogColor = fog;
  settings.fogStartM = 5.0f;
  settings.fogEndM = 30.0f;
  auto box = runtime.createObject("box");
  box->addBehaviour<MeshRenderer>(Mesh::box({10.0f, 10.0f, 10.0f}),
                                  unlit({0.9f, 0.9f, 0.1f, 1.0f}));
  // What decides is the nearest point of the bounding sphere. At z = 70 it is 80 - 8.7 = 71.3 m
  // away, past the fog's end at 30 m, so the box can go if the sky matches. At z = 25 it is 35 -
  // 8.7 = 26.3 m away, inside the range, so the box has to be drawn even though its front face, 30
  // m off, is already all fog.
  for (const Case& c : {Case{70.0f, fog, 1}, Case{70.0f, blue, 0}, Case{25.0f, fog, 0}}) {
    SCOPED_TRACE(c.zM);
    box->transform().setPosition({0.0f, 2.0f, c.zM});
    camera->backgroundColor = c.sky;
    drawFrame();
    EXPECT_EQ(renderer->lastStats().meshesCulled, c.culled);
    // Just above the horizon, where the box covers the sky and not the ground. With the blue sky
    // this pixel shows the fog colour because the box was drawn; with the fog-coloured sky it
    // looks the same either way, and the cull count tells the cases apart.
    const auto p = at(160, 88);
    EXPECT_GT(p.r, 240);
    EXPECT_LT(p.g, 20);
  }
}

TEST_F(SceneRenderTest, TransparentWaterShowsWhatIsBehindIt) {
  auto box = runtime.createObject("box");
  box->addBehaviour<MeshRenderer>(Mesh::box({4.0f, 4.0f, 1.0f}), unlit({0.9f, 0.1f, 0.1f, 1.0f}));
  box->transform().setPosition({0.0f, 2.0f, 3.0f});
  // Half of this blue over the red box gives red 0.9 × 255 × 0.5 = 115 and blue 127.5 + 0.1 × 255
  // × 0.5 = 140. The pane must blend once: a second layer, from its back face, would halve the red
  // again to about 57.
  auto water = unlit({0.0f, 0.0f, 1.0f, 0.5f});
  water->transparent = true;
  auto pane = runtime.createObject("water");
  pane->addBehaviour<MeshRenderer>(Mesh::box({4.0f, 4.0f, 0.1f}), water);
  pane->transform().setPosition({0.0f, 2.0f, 0.0f});
  drawFrame();
  const auto p = at(160, 90);
  EXPECT_NEAR(p.r, 115, 12);
  EXPECT_NEAR(p.b, 140, 12);
}

TEST_F(SceneRenderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
  auto box = runtime.createObject("box");
  auto& boxRenderer = box->addBehaviour<MeshRenderer>(Mesh::box({2.0f, 2.0f, 2.0f}),
                                                      unlit({0.9f, 0.1f, 0.1f, 1.0f}));
  box->transform().setPosition({0.0f, 2.0f, 0.0f});
  boxRenderer.setEnabled(false);
  drawFrame();
  // Without the box the pixel is sky or ground, with a red of 51 or 26, well under the limit; the
  // box itself would give about 230.
  EXPECT_LT(at(160, 90).r, 100);
  // Switched on again, so that in the second frame the inactive object is the one reason for the
  // box to stay out of the picture.
  boxRenderer.setEnabled(true);
  box->setActive(false);
  drawFrame();
  EXPECT_LT(at(160, 90).r, 100);
}

// A level's ground is made only once it is drawn: an inactive level never
// pays for its mesh, the one played draws it as any other, from its GPU copy alone.
TEST_F(SceneRenderTest, MeshMadeOnDemandIsMadeOnceWhenFirstDrawn) {
  int made = 0;
  auto box = runtime.createObject("box");
  auto& boxRenderer = box->addBehaviour<MeshRenderer>(
      [&made] {
        ++made;
        return Mesh::box({2.0f, 2.0f, 2.0f});
      },
      unlit({0.9f, 0.1f, 0.1f, 1.0f}));
  box->transform().setPosition({0.0f, 2.0f, 0.0f});
  box->setActive(false);
  drawFrame();
  EXPECT_EQ(made, 0);
  EXPECT_EQ(boxRenderer.mesh, nullptr);
  box->setActive(true);
  drawFrame();
  // The second draw shows that the mesh is kept: asking the maker again would raise `made` to 2.
  drawFrame();
  EXPECT_EQ(made, 1);
  EXPECT_GT(at(160, 90).r, 200);
  ASSERT_NE(boxRenderer.mesh, nullptr);
  // The vertices and indices are released once the GPU has them, so code that needs a mesh's
  // triangles later cannot read them from one made on demand.
  EXPECT_TRUE(boxRenderer.mesh->vertices.empty() && boxRenderer.mesh->indices.empty());
  EXPECT_FLOAT_EQ(boxRenderer.mesh->bounds().max.y, 1.0f) << "its bounds are kept for culling";
}

// Large ground is drawn in pieces, coarser far away, with skirts over the
// cracks between steps; the picture must match the ground drawn whole. Ground
// made only to be drawn has no triangles of its own: its pieces bring theirs,
// even when it is a single piece.
TEST_F(SceneRenderTest, GroundDrawnInPiecesLooksAsDrawnWhole) {
  struct Case {
    int side;
    float cellSizeM;
  };
  // Both grids span 400 m, 200 cells of 2 m or 20 cells of 20 m, so the same offset of -200
  // centres either one under the camera. The second is small enough to be a single piece.
  for (const Case& c : {Case{201, 2.0f}, Case{21, 20.0f}}) {
    SCOPED_TRACE(c.side);
    std::vector<float> heights;
    for (int r = 0; r < c.side; ++r)
      for (int col = 0; col < c.side; ++col)
        heights.push_back(3.0f + 2.0f * std::sin(static_cast<float>(col) * 0.45f) *
                                     std::cos(static_cast<float>(r) * 0.35f));
    const auto pieced = Mesh::terrainGrid(c.side, c.side, c.cellSizeM, heights);
    auto whole = Mesh::terrain(c.side, c.side, c.cellSizeM, heights);
    // Without grid dimensions the mesh no longer counts as a terrain grid, so the renderer draws
    // its triangles as one ordinary mesh. That is the picture to compare with.
    whole->gridColumns = whole->gridRows = 0;
    auto terrain = runtime.createObject("terrain");
    terrain->transform().setPosition({-200.0f, 0.0f, -200.0f});
    auto& ground =
        terrain->addBehaviour<MeshRenderer>(pieced, Material::make({0.6f, 0.5f, 0.3f, 1}));
    camera->transform().setPosition({0.0f, 9.0f, -30.0f});
    camera->transform().lookAt({0.0f, 2.0f, 60.0f});
    drawFrame();
    // Copied because the next `drawFrame` replaces `pixels`.
    const std::vector<std::uint8_t> inPieces = pixels;
    ground.mesh = whole;
    drawFrame();
    // Two pictures of empty sky would match as well; this makes sure there is ground to compare.
    EXPECT_GT(at(160, 170).r, at(160, 170).b) << "ground, not sky, at the bottom";
    int differing = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i)
      if (std::abs(pixels[i] - inPieces[i]) > 24) ++differing;
    // At 320 × 180 there are 230,400 channel bytes, so fewer than 230 may differ by more than 24.
    // That leaves room for small differences along edges, but not for a crack or a shifted piece.
    EXPECT_LT(differing, static_cast<int>(pixels.size() / 1000));
    // Otherwise this terrain would still be drawn in the next case and hide differences in the new
    // one.
    terrain->setActive(false);
  }
}

// The phones' path: the same shaders under OpenGL ES 3.0.
class EsSceneRenderTest : public SceneRenderTest {
 protected:
  // The flag has to be set before the base SetUp, which reads it when it opens the window.
  void SetUp() override {
    openGlEs = true;
    SceneRenderTest::SetUp();
  }
};

TEST_F(EsSceneRenderTest, DrawsLitTexturedTransparentSceneAndParticles) {
  // Guards the rest of the test: a window that came up with desktop GL would draw the scene too,
  // without exercising the ES path.
  ASSERT_EQ(window->flavour(), plat::GlFlavour::es30);
  auto box = runtime.createObject("box");
  box->addBehaviour<MeshRenderer>(Mesh::box({2.0f, 2.0f, 2.0f}),
                                  Material::make({1, 1, 1, 1}, plat::Textures::find("checker")));
  box->transform().setPosition({0.0f, 2.0f, 0.0f});
  auto water = Material::make({0.0f, 0.0f, 1.0f, 0.5f}, plat::Textures::find("water"));
  water->transparent = true;
  runtime.createObject("water")->addBehaviour<MeshRenderer>(Mesh::plane({4.0f, 4.0f}), water);
  auto& sparks = runtime.createObject("sparks")->addBehaviour<plat::ParticleSystem>(
      plat::particlePreset(plat::ParticleKind::coinSparkle));
  sparks.emit(20);
  drawFrame();
  EXPECT_NEAR(at(160, 10).b, 230, 2) << "sky";
  EXPECT_GT(at(160, 170).g, 150) << "ground";
  const auto centre = at(160, 90);
  EXPECT_GT(centre.r, 40) << "the lit box";
  EXPECT_EQ(renderer->lastStats().particlesDrawn, 20);
}

TEST_F(SceneRenderTest, AParticleFadesInAndThinsOutToItsRim) {
  // Everything that could change the picture is held still: no rate, speed or gravity, and equal
  // start and end colours and sizes. The one particle comes from `emit`, and what differs between
  // the frames is how far it has faded in.
  plat::ParticleEmission still{.ratePerSecond = 0.0f,
                               .lifetimeSeconds = 10.0f,
                               .speed = 0.0f,
                               .gravityScale = 0.0f,
                               .color = {1.0f, 0.0f, 0.0f, 1.0f},
                               .endColor = {1.0f, 0.0f, 0.0f, 1.0f},
                               .size = 4.0f,
                               .endSize = 4.0f};
  auto object = runtime.createObject("puff");  // 10 m before the camera
  object->transform().setPosition({0.0f, 2.0f, 0.0f});
  auto& puff = object->addBehaviour<plat::ParticleSystem>(still);
  puff.emit(1);
  drawFrame();
  EXPECT_LT(at(160, 90).r, 70) << "just born, it has hardly begun to show";
  // Moves the particle 3 s into a lifetime of about 10 s, past its fade-in and well before its
  // end.
  puff.simulate(3.0f);
  drawFrame();
  // Drawn its radius nearer the camera, 10 m away.
  const float radiusPx = camera->worldToScreenPoint({2.0f, 2.0f, -2.0f}).x - 160.0f;
  const auto centre = at(160, 90);
  const auto halfway = at(160 + static_cast<int>(0.5f * radiusPx), 90);
  const auto nearRim = at(160 + static_cast<int>(0.9f * radiusPx), 90);
  EXPECT_GT(centre.r, 240);
  EXPECT_LT(centre.b, 15);
  EXPECT_GT(halfway.b, centre.b + 60) << "the sky shows through from halfway out";
  EXPECT_NEAR(nearRim.b, 230, 12) << "next to nothing is left by the rim";
}

TEST_F(SceneRenderTest, ScreenAndViewportPointsConvertBothWays) {
  drawFrame();  // the screen takes the target's size
  // Screen y runs down and viewport y runs up: 80 / 320 = 0.25, but 45 / 180 becomes 1 - 0.25 =
  // 0.75. The depth in z passes through unscaled.
  const auto v = camera->screenToViewportPoint({80.0f, 45.0f, 3.0f});
  EXPECT_FLOAT_EQ(v.x, 0.25f);
  EXPECT_FLOAT_EQ(v.y, 0.75f);
  EXPECT_FLOAT_EQ(v.z, 3.0f);
  const auto back = camera->viewportToScreenPoint(v);
  EXPECT_FLOAT_EQ(back.x, 80.0f);
  EXPECT_FLOAT_EQ(back.y, 45.0f);
}

}  // namespace
