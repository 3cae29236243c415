#include "platform/render/font.h"

#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace plat {

namespace {

constexpr int kAtlasPx = 1024;
constexpr int kAsciiFirst = 32, kAsciiCount = 95;
constexpr int kLatinFirst = 160, kLatinCount = 96;

std::vector<std::filesystem::path> fontFolders() {
  std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts",
                                             "/system/fonts"};
  if (const char* home = std::getenv("HOME")) {
    folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    folders.emplace_back(std::filesystem::path(home) / ".fonts");
  }
  return folders;
}

std::filesystem::path findFontFile(const std::string& fileName) {
  std::error_code ec;
  for (const auto& folder : fontFolders()) {
    if (!std::filesystem::is_directory(folder, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (it->path().filename() == fileName) return it->path();
    }
  }
  return {};
}

}  // namespace

struct Font::Packed {
  std::array<stbtt_packedchar, kAsciiCount> ascii{};
  std::array<stbtt_packedchar, kLatinCount> latin{};
};

Font::~Font() = default;

std::unique_ptr<Font> Font::loadDefault() {
  const auto file = findFontFile("DejaVuSans.ttf");
  if (file.empty()) {
    Log::warning("render: DejaVuSans.ttf not found in the font folders; text is not drawn");
    return nullptr;
  }
  return load(file);
}

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, float bakePx) {
  std::ifstream in(file, std::ios::binary);
  std::unique_ptr<Font> font(new Font());
  font->ttf_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (font->ttf_.empty() || !stbtt_InitFont(&info, font->ttf_.data(), 0)) {
    Log::warning("render: cannot read font " + file.string());
    return nullptr;
  }
  font->bakePx_ = bakePx;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
  font->ascent_ = static_cast<float>(ascent) * scale;
  font->descent_ = static_cast<float>(descent) * scale;
  font->lineGap_ = static_cast<float>(gap) * scale;

  std::vector<unsigned char> coverage(kAtlasPx * kAtlasPx);
  font->packed_ = std::make_unique<Packed>();
  stbtt_pack_context pack;
  stbtt_PackBegin(&pack, coverage.data(), kAtlasPx, kAtlasPx, 0, 2, nullptr);
  stbtt_PackSetOversampling(&pack, 2, 2);
  stbtt_PackFontRange(&pack, font->ttf_.data(), 0, bakePx, kAsciiFirst, kAsciiCount,
                      font->packed_->ascii.data());
  stbtt_PackFontRange(&pack, font->ttf_.data(), 0, bakePx, kLatinFirst, kLatinCount,
                      font->packed_->latin.data());
  stbtt_PackEnd(&pack);

  // White glyphs whose alpha is the coverage, so text takes any colour.
  font->atlas_ = std::make_shared<Texture>(kAtlasPx, kAtlasPx, Color{1, 1, 1, 0});
  for (int y = 0; y < kAtlasPx; ++y)
    for (int x = 0; x < kAtlasPx; ++x)
      font->atlas_->setPixel(
          x, y, {1, 1, 1, coverage[static_cast<std::size_t>(y * kAtlasPx + x)] / 255.0f});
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
