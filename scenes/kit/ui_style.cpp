#include "scenes/kit/ui_style.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/overlay.h"
#include "platform/core/assets.h"
#include "platform/render/svg_picture.h"
#include "platform/render/texture_atlas.h"
#include "scenes/kit/ui_icons.h"
#include "scenes/kit/ui_skins.h"

namespace kit::style {

namespace {

// Drawn at 1024 texels wide: sharp up to a 2560×1440 window.
constexpr int kLogoTexels = 1024;

// The views at their reference size (the atlas keeps them in the UI's batch); the
// full-screen creative at 800 wide, which a full-screen ad stretches over the window.
constexpr int kBannerTexels = 320;
constexpr int kMrecTexels = 300;
constexpr int kFullScreenTexels = 800;

struct UiArt {
  std::vector<plat::AtlasPiece> pieces;
  plat::SvgPixels logo;
  plat::SvgPixels fullScreenAd;
};

std::filesystem::path houseAdFile(const char* format) {
  return plat::assetPath("ui") / "ads" / (std::string(format) + ".svg");
}

void addHouseAd(std::vector<plat::AtlasPiece>& pieces, plat::ads::AdKind kind, int texels) {
  if (auto pixels = drawSvgFile(houseAdFile(plat::ads::adKindName(kind).data()), texels))
    pieces.push_back({.name = plat::ads::houseAdPicture(kind),
                      .width = pixels->width,
                      .height = pixels->height,
                      .rgba = std::move(pixels->rgba)});
}

UiArt drawUiArt() {
  UiArt art{.pieces = drawSkins(), .logo = {}, .fullScreenAd = {}};
  addHouseAd(art.pieces, plat::ads::AdKind::banner, kBannerTexels);
  addHouseAd(art.pieces, plat::ads::AdKind::mrec, kMrecTexels);
  if (auto ad = drawSvgFile(houseAdFile("fullscreen"), kFullScreenTexels))
    art.fullScreenAd = std::move(*ad);
  for (plat::AtlasPiece& icon : drawIcons(plat::assetPath("ui") / "icons"))
    art.pieces.push_back(std::move(icon));
  if (auto logo = drawSvgFile(plat::assetPath("ui") / "logo.svg", kLogoTexels))
    art.logo = std::move(*logo);
  return art;
}

// Nothing reads the art's pixels but the renderer: they go once it has its copy.
std::shared_ptr<plat::Texture> uploadOnly(std::shared_ptr<plat::Texture> texture) {
  texture->keepTexels = false;
  return texture;
}

std::shared_ptr<plat::Texture> publishPicture(const std::string& name, plat::SvgPixels pixels) {
  auto texture =
      uploadOnly(plat::Texture::fromPixels(pixels.width, pixels.height, std::move(pixels.rgba)));
  plat::Textures::add(name, texture);
  return texture;
}

// A logo that could not be drawn is a transparent one, so the screens that show it stay clean.
std::shared_ptr<plat::Texture> publishLogo(plat::SvgPixels logo) {
  if (logo.rgba.empty())
    logo = {.width = 4, .height = 1, .rgba = std::vector<std::uint8_t>(16, 0), .error = {}};
  return publishPicture(kLogo, std::move(logo));
}

// Without its creative a full-screen ad shows the plain panel.
std::shared_ptr<plat::Texture> publishFullScreenAd(plat::SvgPixels ad) {
  if (ad.rgba.empty()) return nullptr;
  return publishPicture(plat::ads::houseAdPicture(plat::ads::AdKind::interstitial), std::move(ad));
}

struct Preparation {
  std::mutex mutex;
  std::optional<std::future<UiArt>> drawing;
  std::vector<std::shared_ptr<plat::Texture>> published;
};

// A renderer made after another took the pixels (a second window in one run)
// needs them again.
bool stillPublished(const Preparation& p) {
  return !p.published.empty() &&
         std::ranges::none_of(p.published, [](const std::shared_ptr<plat::Texture>& texture) {
           return texture && texture->texels().empty();
         });
}

Preparation& preparation() {
  static Preparation instance;
  return instance;
}

}  // namespace

void startUiAtlas() {
  Preparation& p = preparation();
  std::lock_guard lock(p.mutex);
  if (stillPublished(p) || p.drawing) return;
  p.drawing = std::async(std::launch::async, drawUiArt);
}

// Under the preparation's lock.
void publish(Preparation& p, UiArt art) {
  p.drawing.reset();
  p.published = {uploadOnly(plat::publishAtlas(kAtlasName, std::move(art.pieces))),
                 publishLogo(std::move(art.logo)),
                 publishFullScreenAd(std::move(art.fullScreenAd))};
}

void prepareUiAtlas() {
  Preparation& p = preparation();
  std::lock_guard lock(p.mutex);
  if (stillPublished(p)) return;
  publish(p, p.drawing ? p.drawing->get() : drawUiArt());
}

bool publishUiAtlasIfDrawn() {
  Preparation& p = preparation();
  std::lock_guard lock(p.mutex);
  if (stillPublished(p)) return true;
  if (!p.drawing || p.drawing->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;
  publish(p, p.drawing->get());
  return true;
}

}  // namespace kit::style
