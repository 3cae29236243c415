// Text drawing: DejaVu Sans (found through fontconfig), shaped (kerning,
// ligatures) and hinted; characters it lacks come from another installed face.
// Latin-1 is baked at load, other glyphs into the same atlas when first drawn;
// any size by scaling. One thread at a time, as drawing adds glyphs.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace plat {

class Font {
 public:
  static constexpr float kDefaultBakePx = 48.0f;
  // nullptr (and a warning) when the file is missing or unreadable. Glyphs that would not
  // fit the atlas at bakePx are baked smaller, with an error logged; none is drawn outside it.
  static std::unique_ptr<Font> load(const std::filesystem::path& file,
                                    float bakePx = kDefaultBakePx);
  // DejaVu Sans as fontconfig names it, else from its usual place on phones.
  static std::unique_ptr<Font> loadDefault();
  // Where loadDefault() finds it; empty when it is nowhere.
  static std::filesystem::path defaultFile();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  float ascentPx(float sizePx) const { return ascent_ * sizePx; }
  float lineHeightPx(float sizePx) const { return (ascent_ - descent_ + lineGap_) * sizePx; }
  float measurePx(std::string_view utf8, float sizePx) const;

  struct GlyphQuad {
    Vec2 minPx, maxPx;  // window pixels, y down
    Vec2 uvMin, uvMax;
  };
  // Lays out one line starting at the baseline point `penPx`.
  void layout(std::string_view utf8, Vec2 penPx, float sizePx,
              const std::function<void(const GlyphQuad&)>& emit) const;
  // Holds every glyph laid out so far.
  const std::shared_ptr<Texture>& atlas() const;

 private:
  struct State;
  struct Shaped;
  Font();
  const Shaped& shape(std::string_view utf8) const;

  // Behind a pointer, so that measuring and laying out, which add glyphs, stay const.
  std::unique_ptr<State> state_;
  float rasterPx_ = kDefaultBakePx;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.0f;  // per pixel of size
};

// Decodes UTF-8 to code points; bad bytes read as '?'.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace plat
