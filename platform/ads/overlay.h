// The overlay model of the simulated networks: the ads now on screen, for the
// renderer to draw over the game and for automation to ask about. Positions are
// in the 1280×720 reference space, origin top-left. Safe from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::ads {

enum class AdKind { banner, mrec, interstitial, rewarded, rewardedinterstitial, appopen };

// The words automation uses: "banner", "mrec", "interstitial", "rewarded",
// "rewardedinterstitial", "appopen".
std::string_view adKindName(AdKind kind);
std::optional<AdKind> adKindFromName(std::string_view name);

// The picture a house ad of that kind shows, when the game has drawn one by that name:
// "house-ad-banner", "house-ad-mrec", and "house-ad-fullscreen" for every full-screen kind.
std::string houseAdPicture(AdKind kind);

struct OverlayRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  friend bool operator==(const OverlayRect&, const OverlayRect&) = default;
};

inline constexpr float referenceWidth = 1280.0f;
inline constexpr float referenceHeight = 720.0f;
inline constexpr OverlayRect fullScreenRect{0.0f, 0.0f, referenceWidth, referenceHeight};
inline constexpr OverlayRect closeButtonRect{referenceWidth - 80.0f, 16.0f, 64.0f, 64.0f};

// Where an ad sits in a window of another shape than the reference: scaled as
// the game's UI is, and held to the window's edge it touches, or to its middle
// when it is centred, as the networks place their views on a phone's screen. An
// ad that spans the reference spans the window. Window pixels, origin top-left.
OverlayRect placeInWindow(const OverlayRect& reference, float windowWidth, float windowHeight);

struct OverlayItem {
  AdKind kind = AdKind::banner;
  std::string network;  // "admob" or "applovin"
  std::string adUnitId;
  OverlayRect rect;
  std::optional<OverlayRect> closeButton;  // full-screen ads only
};

class Overlay {
 public:
  using Handle = std::uint64_t;

  Handle add(OverlayItem item);
  void remove(Handle handle);
  // On screen now in drawing order: banner and MREC views, then full-screen ads,
  // each in the order they came up.
  std::vector<OverlayItem> items() const;
  bool isOnScreen(AdKind kind) const;
  // A full-screen ad (interstitial, rewarded, app-open) is on screen.
  bool coversScreen() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<Handle, OverlayItem>> items_;
  Handle next_ = 1;
};

// One ad view (banner or MREC) that is on screen while it is loaded and visible.
// It keeps the overlay alive, since the game may hold views past the networks.
class OverlayView {
 public:
  OverlayView(std::shared_ptr<Overlay> overlay, OverlayItem item, bool visible)
      : overlay_(std::move(overlay)), item_(std::move(item)), visible_(visible) {}
  OverlayView(const OverlayView&) = delete;
  OverlayView& operator=(const OverlayView&) = delete;
  ~OverlayView() { retire(); }

  // False, and nothing changes, once the view is retired.
  bool setLoaded(bool loaded);
  void setVisible(bool visible);
  // Off screen for good (a destroyed view).
  void retire();

 private:
  void update();

  const std::shared_ptr<Overlay> overlay_;
  const OverlayItem item_;
  mutable std::mutex mutex_;
  bool loaded_ = false;
  bool visible_ = false;
  bool retired_ = false;
  Overlay::Handle handle_ = 0;
};

}  // namespace plat::ads
