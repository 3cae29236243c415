/*
 * Keeps the list of ads now on screen and works out where they go in a window of a different shape
 * from the reference screen. An OverlayView adds its item while it is both loaded and visible and
 * removes it otherwise. The Overlay then answers what to draw, in which order, and whether the
 * game is covered. Both classes guard their state with a mutex, and a view calls the overlay while
 * holding its own.
 */
#include "platform/ads/overlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace plat::ads {
namespace {

constexpr std::array<std::pair<AdKind, std::string_view>, 6> kindNames{{
    {AdKind::banner, "banner"},
    {AdKind::mrec, "mrec"},
    {AdKind::interstitial, "interstitial"},
    {AdKind::rewarded, "rewarded"},
    {AdKind::rewardedinterstitial, "rewardedinterstitial"},
    {AdKind::appopen, "appopen"},
}};

// One axis of placeInWindow: where the span [start, start + length) of a reference
// side goes on a window side, at `scale` window pixels to a reference one.
std::pair<float, float> placeOnAxis(float start, float length, float referenceSide,
                                    float windowSide, float scale) {
  constexpr float kEdgePx = 0.5f;
  // A span that fills the reference side, give or take half a pixel, fills the window side too,
  // whatever the scale.
  if (start <= kEdgePx && start + length >= referenceSide - kEdgePx) return {0.0f, windowSide};
  const float centre = start + length * 0.5f;
  const float scaled = length * scale;
  // Centred spans stay centred. With a reference side of 1000, a window side of 2500 and scale 2,
  // a span at 340 of length 320 becomes 640 long and starts at 930.
  if (std::abs(centre - referenceSide * 0.5f) <= kEdgePx)
    return {(windowSide - scaled) * 0.5f, scaled};
  // Otherwise the nearer edge decides, and the scaled margin to it is kept. With the same numbers,
  // a start of 10 becomes 20, and a span from 670 to 990 starts at 1840 and ends at 2480, 20 from
  // the far edge.
  if (centre < referenceSide * 0.5f) return {start * scale, scaled};
  return {windowSide - (referenceSide - start) * scale, scaled};
}

}  // namespace

OverlayRect placeInWindow(const OverlayRect& reference, float windowWidth, float windowHeight) {
  // The smaller ratio lets the reference screen fit both ways; the floor keeps the scale above
  // zero for a window of no size.
  const float scale =
      std::max(std::min(windowWidth / referenceWidth, windowHeight / referenceHeight), 1e-6f);
  const auto [x, width] =
      placeOnAxis(reference.x, reference.width, referenceWidth, windowWidth, scale);
  const auto [y, height] =
      placeOnAxis(reference.y, reference.height, referenceHeight, windowHeight, scale);
  return {x, y, width, height};
}

std::string_view adKindName(AdKind kind) {
  for (const auto& [k, name] : kindNames)
    if (k == kind) return name;
  // A kind outside the table gives an empty name.
  return {};
}

// Only the banner and the MREC have pictures of their own; the full-screen kinds share one.
std::string houseAdPicture(AdKind kind) {
  if (kind == AdKind::banner || kind == AdKind::mrec)
    return "house-ad-" + std::string(adKindName(kind));
  return "house-ad-fullscreen";
}

std::optional<AdKind> adKindFromName(std::string_view name) {
  for (const auto& [k, n] : kindNames)
    if (n == name) return k;
  return std::nullopt;
}

Overlay::Handle Overlay::add(OverlayItem item) {
  std::lock_guard lock(mutex_);
  // OverlayView uses 0 for having no item here, so a handle must never be 0.
  const Handle handle = next_++;
  items_.emplace_back(handle, std::move(item));
  return handle;
}

void Overlay::remove(Handle handle) {
  std::lock_guard lock(mutex_);
  std::erase_if(items_, [handle](const auto& entry) { return entry.first == handle; });
}

// Returns copies, so the caller can draw them without holding the lock. Items without a close
// button come first and each group keeps its order of arrival: an interstitial followed by a
// banner comes out as banner, interstitial.
std::vector<OverlayItem> Overlay::items() const {
  std::lock_guard lock(mutex_);
  std::vector<OverlayItem> onScreen;
  for (const auto& entry : items_) onScreen.push_back(entry.second);
  // A full-screen ad covers the banner and MREC even when they came up after it.
  std::ranges::stable_partition(onScreen,
                                [](const OverlayItem& item) { return !item.closeButton; });
  return onScreen;
}

bool Overlay::isOnScreen(AdKind kind) const {
  std::lock_guard lock(mutex_);
  return std::ranges::any_of(items_,
                             [kind](const auto& entry) { return entry.second.kind == kind; });
}

// A close button is what marks an item as full-screen, here as in items().
bool Overlay::coversScreen() const {
  std::lock_guard lock(mutex_);
  return std::ranges::any_of(
      items_, [](const auto& entry) { return entry.second.closeButton.has_value(); });
}

// Returns false once the view is retired, so a load that completes late cannot bring the ad back.
bool OverlayView::setLoaded(bool loaded) {
  std::lock_guard lock(mutex_);
  if (retired_) return false;
  loaded_ = loaded;
  update();
  return true;
}

// Final: setLoaded refuses from now on, so loaded_ stays false and a later setVisible shows
// nothing.
void OverlayView::retire() {
  std::lock_guard lock(mutex_);
  retired_ = true;
  loaded_ = false;
  update();
}

void OverlayView::setVisible(bool visible) {
  std::lock_guard lock(mutex_);
  visible_ = visible;
  update();
}

// Callers must already hold mutex_. A non-zero handle_ means the item is on the overlay, so
// repeated calls in the same state neither add it twice nor remove it twice.
void OverlayView::update() {
  const bool shown = loaded_ && visible_;
  if (shown && handle_ == 0) handle_ = overlay_->add(item_);
  if (!shown && handle_ != 0) {
    overlay_->remove(handle_);
    handle_ = 0;
  }
}

}  // namespace plat::ads
