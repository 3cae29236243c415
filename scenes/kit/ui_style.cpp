#include "scenes/kit/ui_style.h"

#include <chrono>
#include <filesystem>
#include <future>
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

// A logo that could not be drawn is a transparent one, so the screens that show it stay clean.
void publishLogo(plat::SvgPixels logo) {
  if (logo.rgba.empty())
    logo = {.width = 4, .height = 1, .rgba = std::vector<std::uint8_t>(16, 0), .error = {}};
  plat::Textures::add(kLogo,
                      plat::Texture::fromPixels(logo.width, logo.height, std::move(logo.rgba)));
}

// Without its creative a full-screen ad shows the plain panel.
void publishFullScreenAd(plat::SvgPixels ad) {
  if (ad.rgba.empty()) return;
  plat::Textures::add(plat::ads::houseAdPicture(plat::ads::AdKind::interstitial),
                      plat::Texture::fromPixels(ad.width, ad.height, std::move(ad.rgba)));
}

struct Preparation {
  std::mutex mutex;
  std::optional<std::future<UiArt>> drawing;
  bool published = false;
};

Preparation& preparation() {
  static Preparation instance;
  return instance;
}

}  // namespace

void startUiAtlas() {
  Preparation& p = preparation();
  std::lock_guard lock(p.mutex);
  if (p.published || p.drawing) return;
  p.drawing = std::async(std::launch::async, drawUiArt);
}

// Under the preparation's lock.
void publish(Preparation& p, UiArt art) {
  p.drawing.reset();
  plat::publishAtlas(kAtlasName, std::move(art.pieces));
  publishLogo(std::move(art.logo));
  publishFullScreenAd(std::move(art.fullScreenAd));
  p.published = true;
}

void prepareUiAtlas() {
  Preparation& p = preparation();
  std::lock_guard lock(p.mutex);
  if (p.published) return;
  publish(p, p.drawing ? p.drawing->get() : drawUiArt());
}

bool publishUiAtlasIfDrawn() {
  Preparation& p = preparation();
  std::lock_guard lock(p.mutex);
  if (p.published) return true;
  if (!p.drawing || p.drawing->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;
  publish(p, p.drawing->get());
  return true;
}

}  // namespace kit::style
