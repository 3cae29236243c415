#include "platform/render/font.h"

#include <fontconfig/fontconfig.h>
// The packer's rects as the built library knows them: it was compiled with stb_rect_pack.
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>

#include "platform/core/log.h"

namespace plat {

namespace {

constexpr int kAtlasPx = 1024;
// Rows at the atlas's foot left opaque white for plain colour: as many as
// the smaller mipmaps need to keep them white.
constexpr int kWhiteRows = 8;
constexpr int kGlyphRowsPx = kAtlasPx - kWhiteRows;
constexpr int kAsciiFirst = 32, kAsciiCount = 95;
constexpr int kLatinFirst = 160, kLatinCount = 96;
constexpr int kPaddingPx = 2, kOversampling = 2;
// Sizes asked for outside this are mistakes; glyphs bigger than the atlas's half never fit.
constexpr float kMinBakePx = 8.0f, kMaxBakePx = kAtlasPx / (2.0f * kOversampling);
// Where the glyphs do not fit, each try bakes them this much smaller.
constexpr float kShrinkPerTry = 0.8f;

// Where the system has no fontconfig (phones), the font sits in a known place.
constexpr const char* kKnownPlaces[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                        "/system/fonts/DejaVuSans.ttf"};

std::filesystem::path findDejaVuSans() {
  std::filesystem::path found;
  if (FcConfig* config = FcInitLoadConfigAndFonts()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          std::filesystem::path(reinterpret_cast<const char*>(file)).filename() == "DejaVuSans.ttf")
        found = reinterpret_cast<const char*>(file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
  }
  std::error_code ec;
  for (const char* place : kKnownPlaces)
    if (found.empty() && std::filesystem::is_regular_file(place, ec)) found = place;
  return found;
}

// The whole file in one read; empty when it cannot be read.
std::vector<unsigned char> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  return bytes;
}

}  // namespace

struct Font::Packed {
  std::array<stbtt_packedchar, kAsciiCount> ascii{};
  std::array<stbtt_packedchar, kLatinCount> latin{};
};

namespace {

// Bakes every glyph into the rows above the white ones, or none of them when
// one does not fit: the rects are all placed and checked before any is drawn.
bool bakeGlyphs(const stbtt_fontinfo& info, float bakePx, std::vector<unsigned char>& coverage,
                std::array<stbtt_packedchar, kAsciiCount>& ascii,
                std::array<stbtt_packedchar, kLatinCount>& latin) {
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasPx, kGlyphRowsPx, kAtlasPx, kPaddingPx,
                       nullptr))
    return false;
  stbtt_PackSetOversampling(&pack, kOversampling, kOversampling);
  std::array<stbtt_pack_range, 2> ranges{};
  ranges[0] = {bakePx, kAsciiFirst, nullptr, kAsciiCount, ascii.data(), 0, 0};
  ranges[1] = {bakePx, kLatinFirst, nullptr, kLatinCount, latin.data(), 0, 0};
  std::array<stbrp_rect, kAsciiCount + kLatinCount> rects{};
  const int count = stbtt_PackFontRangesGatherRects(&pack, &info, ranges.data(), 2, rects.data());
  stbtt_PackFontRangesPackRects(&pack, rects.data(), count);
  const bool fits = count == static_cast<int>(rects.size()) &&
                    std::all_of(rects.begin(), rects.end(), [](const stbrp_rect& r) {
                      return r.was_packed && r.x >= 0 && r.y >= 0 && r.x + r.w <= kAtlasPx &&
                             r.y + r.h <= kGlyphRowsPx;
                    });
  if (fits) stbtt_PackFontRangesRenderIntoRects(&pack, &info, ranges.data(), 2, rects.data());
  stbtt_PackEnd(&pack);
  return fits;
}

// The size the glyphs were baked at: the one asked for (brought into range), else the
// largest smaller one they fit at; nothing when they fit at none.
std::optional<float> bakeAtFittingSize(const stbtt_fontinfo& info, float bakePx,
                                       std::vector<unsigned char>& coverage,
                                       std::array<stbtt_packedchar, kAsciiCount>& ascii,
                                       std::array<stbtt_packedchar, kLatinCount>& latin) {
  float px = std::isnan(bakePx) ? Font::kDefaultBakePx : std::clamp(bakePx, kMinBakePx, kMaxBakePx);
  for (; px >= kMinBakePx; px *= kShrinkPerTry)
    if (bakeGlyphs(info, px, coverage, ascii, latin)) return px;
  return std::nullopt;
}

}  // namespace

Font::~Font() = default;

std::filesystem::path Font::defaultFile() {
  return findDejaVuSans();
}

std::unique_ptr<Font> Font::loadDefault() {
  const auto file = findDejaVuSans();
  if (file.empty()) {
    Log::warning("render: DejaVuSans.ttf not found through fontconfig; text is not drawn");
    return nullptr;
  }
  return load(file);
}

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, float bakePx) {
  std::unique_ptr<Font> font(new Font());
  // Only the baked atlas is kept; the file is needed just while baking.
  const std::vector<unsigned char> ttf = readFile(file);
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), 0)) {
    Log::warning("render: cannot read font " + file.string());
    return nullptr;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
  font->ascent_ = static_cast<float>(ascent) * scale;
  font->descent_ = static_cast<float>(descent) * scale;
  font->lineGap_ = static_cast<float>(gap) * scale;

  std::vector<unsigned char> coverage(kAtlasPx * kAtlasPx);
  font->packed_ = std::make_unique<Packed>();
  const auto baked =
      bakeAtFittingSize(info, bakePx, coverage, font->packed_->ascii, font->packed_->latin);
  if (!baked) {
    Log::error("render: the glyphs of " + file.string() + " fit the atlas at no size");
    return nullptr;
  }
  if (*baked != bakePx)
    Log::error("render: font size " + std::to_string(bakePx) + " px for " + file.string() +
               " is out of range or its glyphs do not fit the atlas; baked at " +
               std::to_string(*baked) + " px");
  font->bakePx_ = *baked;

  std::fill(coverage.end() - kAtlasPx * kWhiteRows, coverage.end(), 0xff);

  // White glyphs whose alpha is the coverage, so text takes any colour.
  font->atlas_ = Texture::coverage(kAtlasPx, kAtlasPx, std::move(coverage));
  font->atlas_->keepTexels = false;
  font->atlas_->whiteUv = Vec2{0.5f, 1.0f - 0.5f * kWhiteRows / kAtlasPx};
  return font;
}

const void* Font::glyph(char32_t c) const {
  if (c >= kAsciiFirst && c < kAsciiFirst + kAsciiCount) return &packed_->ascii[c - kAsciiFirst];
  if (c >= kLatinFirst && c < kLatinFirst + kLatinCount) return &packed_->latin[c - kLatinFirst];
  return &packed_->ascii['?' - kAsciiFirst];
}

float Font::measurePx(std::string_view utf8, float sizePx) const {
  float width = 0.0f;
  for (char32_t c : decodeUtf8(utf8))
    width += static_cast<const stbtt_packedchar*>(glyph(c))->xadvance;
  return width * sizePx / bakePx_;
}

void Font::layout(std::string_view utf8, Vec2 penPx, float sizePx,
                  const std::function<void(const GlyphQuad&)>& emit) const {
  const float k = sizePx / bakePx_;
  float x = 0.0f;
  for (char32_t c : decodeUtf8(utf8)) {
    const auto* g = static_cast<const stbtt_packedchar*>(glyph(c));
    float y = 0.0f;
    stbtt_aligned_quad q;
    // The quad is placed relative to an unscaled pen, then scaled to the size asked for.
    stbtt_GetPackedQuad(g, kAtlasPx, kAtlasPx, 0, &x, &y, &q, 0);
    emit({penPx + Vec2{q.x0, q.y0} * k, penPx + Vec2{q.x1, q.y1} * k, {q.s0, q.t0}, {q.s1, q.t1}});
  }
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80         ? 0
                      : (lead >> 5) == 6  ? 1
                      : (lead >> 4) == 14 ? 2
                      : (lead >> 3) == 30 ? 3
                                          : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace plat
