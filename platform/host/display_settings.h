// The player's choices about the window and its frames. The shipped settings
// file holds their defaults; the player's own settings file, where there is
// one, overrides them field by field, and a choice the player makes is written
// back to that file alone, leaving every other field in it as it was.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/render/render_settings.h"

namespace plat {

constexpr int kMaxFpsCap = 1000;
// From the smallest phone in landscape to an 8K display.
constexpr int kMinWindowSidePx = 240, kMaxWindowSidePx = 7680;

struct DisplaySettings {
  int fpsCap = 60;  // 0: none
  bool vsync = true;
  bool fullscreen = false;
  // The window's size when it is not full screen.
  int windowWidthPx = 1280;
  int windowHeightPx = 720;
  RenderQuality quality = RenderQuality::automatic;
  bool operator==(const DisplaySettings&) const = default;
};

struct WholeNumber {
  int min = 0;
  int max = 0;
};
struct OnOff {};
struct QualityName {};  // "low" or "high"

// Each choice with its field's name in the files and what the field may hold;
// reading, layering and writing go through this one list.
template <class Settings, class Visit>
void forEachChoice(Settings& s, Visit&& visit) {
  visit("fpsCap", s.fpsCap, WholeNumber{0, kMaxFpsCap});
  visit("vsync", s.vsync, OnOff{});
  visit("fullscreen", s.fullscreen, OnOff{});
  visit("windowWidthPx", s.windowWidthPx, WholeNumber{kMinWindowSidePx, kMaxWindowSidePx});
  visit("windowHeightPx", s.windowHeightPx, WholeNumber{kMinWindowSidePx, kMaxWindowSidePx});
  visit("quality", s.quality, QualityName{});
}

// The shipped file's choices with the player's file (when given and present)
// laid over them. A bad field warns naming its file and field and takes the
// value beneath it; a player's file that is not a JSON object warns and is
// passed over.
DisplaySettings readDisplaySettings(const std::filesystem::path& shippedFile,
                                    const std::filesystem::path& playerFile = {});

// The names of the choices whose values differ.
std::vector<std::string_view> changedChoices(const DisplaySettings& before,
                                             const DisplaySettings& after);

// Writes the named choices' values into the player's file and keeps every
// other field it holds. The file is replaced at once (a new file renamed over
// it), and missing folders are made readable by the player alone. A file that
// is not a JSON object is kept beside it as FILE.corrupt-STAMP first; one that
// cannot be read is left alone and nothing is written. False, with a warning
// naming the file, when nothing was written.
bool saveChoices(const std::filesystem::path& playerFile, const DisplaySettings& settings,
                 const std::vector<std::string_view>& names);

}  // namespace plat
