/*
 * Draws a small map of each level and shows it on the button that picks the level. drawLevelCard
 * reads positions from the level's description, fits a view around them and paints into a byte
 * canvas from back to front: ground, surfaces, route, markers, frame. The finished texture is
 * stored under a name built from kind and index, and the button's image refers to it by name, so
 * the button can exist before its card. Drawing starts on a worker when the panel is first
 * enabled.
 */
#include "scenes/kit/level_cards.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <vector>

#include "platform/core/assets.h"
#include "platform/ui/graphic.h"
#include "scenes/kit/ground_look.h"
#include "scenes/kit/level_builder.h"
#include "scenes/kit/terrain_builder.h"
#include "scenes/kit/ui_builders.h"
#include "shell/OmniMessege.h"

namespace kit {
namespace {

using plat::Color;
using plat::Vec2;
using plat::Vec3;

constexpr int kW = kLevelCardWidthPx, kH = kLevelCardHeightPx;
constexpr int kFramePx = 3;
// Coarser than the level's own grid: a card has a few pixels where the level has hundreds of cells.
constexpr int kCoarsening = 4;
constexpr Color kWater{0.2f, 0.45f, 0.8f, 0.85f};
constexpr Color kMud{0.33f, 0.23f, 0.13f, 0.85f};
constexpr Color kRouteEdge{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kRoute{1.0f, 1.0f, 0.95f, 0.95f};
constexpr Color kCheckpoint{1.0f, 0.82f, 0.2f, 1.0f};
constexpr Color kStart{0.3f, 0.85f, 0.35f, 1.0f};

Vec2 centreOf(int x, int y) {
  return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

// The canvas starts opaque white. blend changes the three colour bytes and leaves alpha at 255, so
// the card stays opaque whatever is painted on it.
struct Canvas {
  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(kW * kH * 4, 255);

  void blend(int x, int y, Color c) {
    // Pixels off the card are dropped here, so the shapes below may run over its edges without
    // clipping themselves.
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    std::uint8_t* p = &rgba[static_cast<std::size_t>((y * kW + x) * 4)];
    const float wanted[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
      const float was = static_cast<float>(p[i]) / 255.0f;
      // Black at alpha 0.35 over white gives 0.65, stored as 166.
      const float now = was + (wanted[i] - was) * c.a;
      p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(now, 0.0f, 1.0f) * 255.0f));
    }
  }
  void disc(Vec2 centre, float radius, Color c) {
    // The box is a rough bound; the test on pixel centres makes it round. Radius 1.5 about (10,
    // 10) fills four pixels.
    for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y)
      for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius);
           ++x)
        if (glm::length(centreOf(x, y) - centre) <= radius) blend(x, y, c);
  }
  void line(Vec2 a, Vec2 b, float radius, Color c) {
    // Stamps discs at most half a pixel apart: 10 px take 21 discs. The floor of one step avoids
    // dividing by zero when both ends meet. Overlapping discs blend repeatedly, so a translucent
    // colour builds up: two passes at 0.35 cover about 0.58.
    const float steps = std::max(glm::length(b - a) * 2.0f, 1.0f);
    for (float s = 0.0f; s <= steps; s += 1.0f) disc(a + (b - a) * (s / steps), radius, c);
  }
};

// Which part of the world the card shows: the route and checkpoints with room around them,
// at one scale on both axes; pixel (0, 0) is the top-left, north (+z) is up.
struct View {
  Vec2 centreXZ{0.0f};
  float metresPerPx = 1.0f;

  // The inverse of pixel. The vertical sign flips because z grows northwards while pixel rows grow
  // downwards.
  Vec2 world(float px, float py) const {
    return centreXZ + Vec2{(px - kW * 0.5f), -(py - kH * 0.5f)} * metresPerPx;
  }
  Vec2 pixel(Vec3 p) const {
    const Vec2 d = (Vec2{p.x, p.z} - centreXZ) / metresPerPx;
    return {kW * 0.5f + d.x, kH * 0.5f - d.y};
  }
};

// Fits the points with 18% of their span added on each side, so 200 by 100 m becomes 272 by 136.
// The minimum span keeps the scale above zero for a single point, and taking the larger of the two
// scales makes both axes fit.
View viewOf(const std::vector<Vec3>& points) {
  constexpr float kMinSpanM = 60.0f, kRoomShare = 0.18f;
  Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  for (const Vec3& p : points) {
    lo = glm::min(lo, Vec2{p.x, p.z});
    hi = glm::max(hi, Vec2{p.x, p.z});
  }
  // With no points the limits would still hold their extreme starting values, so the view falls
  // back on the origin.
  if (points.empty()) lo = hi = Vec2{0.0f};
  const Vec2 span = glm::max((hi - lo) * (1.0f + 2.0f * kRoomShare), Vec2{kMinSpanM});
  return {(lo + hi) * 0.5f, std::max(span.x / kW, span.y / kH)};
}

// Takes the terrain by value because it edits the grid through a reference into it. 201 columns
// become 51 with cells four times as wide, covering the same 200 original cells. Terrain with
// listed heights, or with 8 or fewer columns or rows, keeps its grid.
Ground coarseGround(TerrainDescription terrain) {
  plat::TerrainSettings& s = terrain.generator;
  if (terrain.heightsM.empty() && s.columns > kCoarsening * 2 && s.rows > kCoarsening * 2) {
    s.columns = (s.columns - 1) / kCoarsening + 1;
    s.rows = (s.rows - 1) / kCoarsening + 1;
    s.cellSizeM *= kCoarsening;
  }
  return makeGround(terrain);
}

// Lit from the upper left, so hills stand out as they do on a printed map.
void paintGround(Canvas& canvas, const View& view, const Ground& ground, Color soil) {
  const Vec3 light = glm::normalize(Vec3{-1.0f, 1.6f, 1.0f});
  const float d = view.metresPerPx;
  // A card can reach beyond the level's ground; there the height counts as 0.
  const auto height = [&](Vec2 at) {
    return ground.contains(at.x, at.y) ? ground.heightAt(at.x, at.y) : 0.0f;
  };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Vec2 pixel = centreOf(x, y);
      const Vec2 at = view.world(pixel.x, pixel.y);
      const float dx = height(at + Vec2{d, 0.0f}) - height(at - Vec2{d, 0.0f});
      const float dz = height(at + Vec2{0.0f, d}) - height(at - Vec2{0.0f, d});
      // The slope is measured across two pixels, one to either side. Level ground has a dot
      // product of about 0.75, giving a shade of almost exactly 1, so it keeps the soil's own
      // colour; slopes facing away drop to 0.55.
      const Vec3 normal = glm::normalize(Vec3{-dx / (2.0f * d), 1.0f, -dz / (2.0f * d)});
      const float shade = 0.55f + 0.6f * std::max(glm::dot(normal, light), 0.0f);
      canvas.blend(x, y, {soil.r * shade, soil.g * shade, soil.b * shade, 1.0f});
    }
}

void paintSurfaces(Canvas& canvas, const View& view, const std::vector<SurfacePatch>& surfaces) {
  for (const SurfacePatch& patch : surfaces) {
    // The top-left corner takes the larger z, because north is up on the card. Any surface other
    // than water is painted as mud.
    const Vec2 lo =
        view.pixel({patch.centreXZ.x - patch.halfSizeM, 0, patch.centreXZ.y + patch.halfSizeM});
    const Vec2 hi =
        view.pixel({patch.centreXZ.x + patch.halfSizeM, 0, patch.centreXZ.y - patch.halfSizeM});
    const Color c = patch.surface == Surface::water ? kWater : kMud;
    for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) canvas.blend(x, y, c);
  }
}

void chequer(Canvas& canvas, Vec2 centre) {
  constexpr int kCells = 4, kCellPx = 2;
  // kCells also serves as half the board's side: 4 cells of 2 px make 8 px, so starting 4 px
  // before the centre is right for this cell size alone.
  const int x0 = static_cast<int>(centre.x) - kCells, y0 = static_cast<int>(centre.y) - kCells;
  for (int y = 0; y < kCells * kCellPx; ++y)
    for (int x = 0; x < kCells * kCellPx; ++x) {
      const bool dark = ((x / kCellPx) + (y / kCellPx)) % 2 == 1;
      canvas.blend(x0 + x, y0 + y, dark ? Color{0.05f, 0.05f, 0.05f, 1} : Color{1, 1, 1, 1});
    }
}

// Decided by the behaviour the trigger names, not by the trigger's own name, and the spelling must
// match exactly.
bool isFinish(const Placement& trigger) {
  return trigger.behaviour == "levelmanager" || trigger.behaviour == "racingfinishtrigger";
}

}  // namespace

// Gives names such as trackCard-3. Buttons must use this same name to show the card.
std::string levelCardName(bool track, int index) {
  return (track ? "trackCard-" : "levelCard-") + std::to_string(index);
}

std::shared_ptr<plat::Texture> drawLevelCard(const LevelDescription& level) {
  std::vector<Vec3> route;
  // The spawn point goes first, so the start dot marks it; without one the dot falls on the first
  // route target.
  if (!level.spawnPoints.empty()) route.push_back(level.spawnPoints.front().at);
  for (const Placement& p : level.route) route.push_back(p.at);
  const auto finish = std::find_if(level.triggers.begin(), level.triggers.end(), isFinish);
  // Checkpoints and the finish widen the view but stay out of the route, so no line is drawn to
  // them.
  std::vector<Vec3> shown = route;
  for (const Placement& p : level.checkpoints) shown.push_back(p.at);
  if (finish != level.triggers.end()) shown.push_back(finish->at);
  const View view = viewOf(shown);

  Canvas canvas;
  paintGround(canvas, view, coarseGround(level.terrain), groundLayer(level.terrain.texture).tint);
  paintSurfaces(canvas, view, level.surfaces);
  // The dark edge of the whole route goes down before the light line; drawn leg by leg, a later
  // edge would cover the earlier line at each joint.
  for (std::size_t i = 1; i < route.size(); ++i)
    canvas.line(view.pixel(route[i - 1]), view.pixel(route[i]), 2.6f, kRouteEdge);
  for (std::size_t i = 1; i < route.size(); ++i)
    canvas.line(view.pixel(route[i - 1]), view.pixel(route[i]), 1.5f, kRoute);
  for (const Placement& p : level.checkpoints) canvas.disc(view.pixel(p.at), 3.0f, kCheckpoint);
  if (!route.empty()) canvas.disc(view.pixel(route.front()), 3.5f, kStart);
  if (finish != level.triggers.end())
    chequer(canvas, view.pixel(finish->at));
  else if (!route.empty())
    chequer(canvas, view.pixel(route.back()));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (x < kFramePx || y < kFramePx || x >= kW - kFramePx || y >= kH - kFramePx)
        canvas.blend(x, y, level.fog.color);
  return plat::Texture::fromPixels(kW, kH, std::move(canvas.rgba));
}

// The file is read only when no texture has the name yet. This runs on the worker below, so it
// must not touch scene objects.
std::string drawLevelCardOnce(bool track, int index, const std::filesystem::path& file) {
  std::string name = levelCardName(track, index);
  if (!plat::Textures::find(name)) plat::Textures::add(name, drawLevelCard(readLevel(file)));
  return name;
}

// Neither picture is a raycast target, so both let the pointer through to the button. A button
// without a Text child still gets its card and badge.
void addLevelCard(plat::GameObject& button, const std::string& card) {
  image(button, "card", Place::at(Anchor::top, {0.0f, 4.0f}, {140.0f, 70.0f}), card,
        {1.0f, 1.0f, 1.0f, 1.0f})
      .raycastTarget = false;
  image(button, "numberBadge", Place::at(Anchor::topLeft, {2.0f, 0.0f}, {40.0f, 40.0f}), "disc",
        {0.05f, 0.06f, 0.08f, 0.85f})
      .raycastTarget = false;
  plat::GameObject* number = button.child("Text");
  if (!number) return;
  button.runtime().reparent(*number, &button);  // last, so drawn over the card
  // The Text child must have a UiRect, which is used unchecked; a Text behaviour on it is
  // optional.
  Place::at(Anchor::topLeft, {2.0f, 0.0f}, {40.0f, 40.0f})
      .applyTo(*number->getBehaviour<plat::UiRect>());
  if (auto* text = number->getBehaviour<plat::Text>()) text->fontSize = 26.0f;
}

void drawLevelCardsWhenOpened(plat::GameObject& panel, bool tracks, int count) {
  auto& relay = panel.addBehaviour<OmniMessege>();
  // Drawn on a worker, so opening the panel never waits; until a card is there its button
  // shows a plain rect. The relay's end waits for the worker, so none outlives the scene.
  auto drawing = std::make_shared<std::future<void>>();
  relay.events.onEnable.add(relay, [tracks, count, drawing] {
    // The future stays valid once drawing has started, even after it ends, because nothing calls
    // get; reopening the panel does not draw again.
    if (drawing->valid()) return;
    *drawing = std::async(std::launch::async, [tracks, count] {
      for (int n = 0; n < count; ++n)
        drawLevelCardOnce(tracks, n,
                          plat::assetPath(std::string(tracks ? "tracks/track" : "levels/level") +
                                          std::to_string(n) + ".json"));
    });
  });
}

}  // namespace kit
