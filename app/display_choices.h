// The display choices a run uses: the shipped settings, the player's own
// settings file over them, and this run's flags over both. Only what the
// player changes in the window (full screen, its size) is written back, and
// the flags only with --save-settings.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "platform/host/display_settings.h"

namespace app {

class DisplayChoices {
 public:
  // `playerFile` empty: a run that neither reads nor writes the player's file.
  DisplayChoices(const Options& options, const std::filesystem::path& shippedFile,
                 std::filesystem::path playerFile);

  const plat::DisplaySettings& forThisRun() const { return run_; }
  // The choices the command line gave, kept for later runs (--save-settings).
  void saveFlags() const;
  void fullscreenToggled(bool on);
  // The window's size when it is not full screen, as the run ends.
  void windowClosedAt(int widthPx, int heightPx);

 private:
  void save(const std::vector<std::string_view>& names) const;

  std::filesystem::path playerFile_;
  plat::DisplaySettings run_;
  std::vector<std::string_view> flagged_;
};

}  // namespace app
