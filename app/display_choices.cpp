/*
 * Layers the display settings for one run and writes back only named choices. Values in run_ may
 * come from flags, so each save lists what to store and leaves the others out of the player's
 * file.
 */
#include "app/display_choices.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace app {

DisplayChoices::DisplayChoices(const Options& o, const std::filesystem::path& shippedFile,
                               std::filesystem::path playerFile)
    : playerFile_(std::move(playerFile)),
      run_(plat::readDisplaySettings(shippedFile, playerFile_)) {
  // Applies a flag if it was given and records its name for saveFlags. The names are string
  // literals, so the stored views stay valid.
  const auto flag = [this](std::string_view name, auto& choice, const auto& given) {
    if (!given) return;
    choice = *given;
    flagged_.push_back(name);
  };
  flag("fpsCap", run_.fpsCap, o.fpsCap);
  flag("vsync", run_.vsync, o.vsync);
  flag("quality", run_.quality, o.quality);
  if (!o.size) return;
  flag("windowWidthPx", run_.windowWidthPx, std::optional<int>(o.size->widthPx));
  flag("windowHeightPx", run_.windowHeightPx, std::optional<int>(o.size->heightPx));
}

void DisplayChoices::saveFlags() const {
  save(flagged_);
}

void DisplayChoices::fullscreenToggled(bool on) {
  run_.fullscreen = on;
  save({"fullscreen"});
}

void DisplayChoices::windowClosedAt(int widthPx, int heightPx) {
  // A window dragged smaller than a stored size may be is kept at the smallest.
  const auto side = [](int px) {
    return std::clamp(px, plat::kMinWindowSidePx, plat::kMaxWindowSidePx);
  };
  plat::DisplaySettings closed = run_;
  closed.windowWidthPx = side(widthPx);
  closed.windowHeightPx = side(heightPx);
  // Compared before run_ is replaced and saved after, since save writes run_'s values. A size set
  // by flag and left alone is therefore not stored.
  const auto changed = plat::changedChoices(run_, closed);
  run_ = closed;
  save(changed);
}

void DisplayChoices::save(const std::vector<std::string_view>& names) const {
  if (!playerFile_.empty()) plat::saveChoices(playerFile_, run_, names);
}

}  // namespace app
