/*
 * Turns UTF-8 text into textured quads. A line is decoded, split into runs that one face can draw
 * and shaped, and its glyphs are rasterised into a shared atlas on first use. Loading settles the
 * raster size by trying smaller ones until Latin-1 fits. Measuring and layout read the same store
 * of shaped lines, kept in raster pixels, and scale the result to the size asked for.
 */
#include "platform/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/font_faces.h"
#include "platform/render/glyph_atlas.h"

namespace plat {

namespace {

// The gap from 127 to 159 holds control codes, which have nothing to draw, so baking jumps from
// 126 to 160.
constexpr char32_t kAsciiFirst = 32, kAsciiLast = 126, kLatinFirst = 160, kLatinLast = 255;
// Glyphs are drawn this much bigger than the size they are baked for, to stay sharp when scaled up.
constexpr float kRasterScale = 2.0f;
// Sizes asked for outside this are mistakes; glyphs bigger than the atlas's half never fit.
constexpr float kMinBakePx = 8.0f, kMaxBakePx = GlyphAtlas::kSizePx / (2.0f * kRasterScale);
// Where the glyphs do not fit, each try bakes them this much smaller.
constexpr float kShrinkPerTry = 0.8f;
// Lines shaped are kept for the next frame; past this many the store starts again.
constexpr std::size_t kShapedKept = 1024;

// Glyph numbers are counted per face, so the face goes in the upper 32 bits; otherwise glyph 36 of
// two faces would share a slot.
std::uint64_t glyphKey(int face, std::uint32_t glyph) {
  return static_cast<std::uint64_t>(face) << 32 | glyph;
}

}  // namespace

struct Font::Shaped {
  struct Placed {
    GlyphAtlas::Slot slot;
    Vec2 penPx;  // raster pixels from the line's start, y down
  };
  std::vector<Placed> glyphs;
  float advancePx = 0.0f;
};

struct Font::State {
  std::unique_ptr<FontFaces> faces;
  GlyphAtlas atlas;
  // Empty slots for glyphs with no ink or no room.
  std::unordered_map<std::uint64_t, GlyphAtlas::Slot> slots;
  std::unordered_map<std::string, Shaped> shaped;
  hb_buffer_t* buffer = hb_buffer_create();
  // Keeps the error to one log line per font, however many glyphs find no room afterwards.
  bool atlasFull = false;
  ~State() { hb_buffer_destroy(buffer); }

  std::optional<GlyphAtlas::Slot> bake(int face, std::uint32_t glyph);
  GlyphAtlas::Slot slot(int face, std::uint32_t glyph);
  void shapeRun(const std::vector<char32_t>& text, std::size_t begin, std::size_t end, int face,
                Shaped& out);
};

// An empty slot means there is nothing to draw, as for a space or a glyph that does not load. No
// value at all means the atlas had no room, which makes load() try a smaller size and slot() log
// an error.
std::optional<GlyphAtlas::Slot> Font::State::bake(int face, std::uint32_t glyph) {
  FT_Face ft = faces->face(face).ft;
  if (FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_RENDER) != 0) return GlyphAtlas::Slot{};
  const FT_Bitmap& bitmap = ft->glyph->bitmap;
  if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pitch <= 0) return GlyphAtlas::Slot{};
  // FreeType measures bitmap_top upwards from the baseline while text here runs y down, so a glyph
  // rising 30 px above the baseline starts at -30.
  return atlas.add(
      bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.pitch,
      {static_cast<float>(ft->glyph->bitmap_left), -static_cast<float>(ft->glyph->bitmap_top)});
}

GlyphAtlas::Slot Font::State::slot(int face, std::uint32_t glyph) {
  const std::uint64_t key = glyphKey(face, glyph);
  if (const auto known = slots.find(key); known != slots.end()) return known->second;
  const auto baked = bake(face, glyph);
  if (!baked && !atlasFull) {
    Log::error("render: the font atlas is full; later new glyphs are not drawn");
    atlasFull = true;
  }
  // Failures are stored as empty slots too, so a glyph without room is not rasterised again at
  // each use.
  return slots[key] = baked.value_or(GlyphAtlas::Slot{});
}

void Font::State::shapeRun(const std::vector<char32_t>& text, std::size_t begin, std::size_t end,
                           int face, Shaped& out) {
  hb_buffer_clear_contents(buffer);
  // The whole text is passed with only begin to end marked as the run, so that HarfBuzz sees the
  // characters on either side as context.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                      static_cast<int>(text.size()), static_cast<unsigned>(begin),
                      static_cast<int>(end - begin));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(faces->face(face).hb, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
  for (unsigned i = 0; i < count; ++i) {
    // Positions come in 1/64 pixel with y up, hence the division and the negated y. An offset
    // shifts this glyph alone; only the advance moves the pen.
    const Vec2 at{out.advancePx + static_cast<float>(pos[i].x_offset) / 64.0f,
                  -static_cast<float>(pos[i].y_offset) / 64.0f};
    out.glyphs.push_back({slot(face, info[i].codepoint), at});
    out.advancePx += static_cast<float>(pos[i].x_advance) / 64.0f;
  }
}

Font::Font() : state_(std::make_unique<State>()) {}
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

namespace {

// Latin-1 into the atlas, or false when it does not all fit.
bool bakeLatin1(FontFaces& faces, const std::function<bool(std::uint32_t)>& bake) {
  for (char32_t c = kAsciiFirst; c <= kLatinLast; c = c == kAsciiLast ? kLatinFirst : c + 1)
    if (!bake(FT_Get_Char_Index(faces.face(0).ft, c))) return false;
  return true;
}

}  // namespace

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, float bakePx) {
  std::unique_ptr<Font> font(new Font());
  State& state = *font->state_;
  // NaN is replaced first because clamp would hand it on, and the check against the smallest size
  // could then never end the loop.
  float px = std::isnan(bakePx) ? kDefaultBakePx : std::clamp(bakePx, kMinBakePx, kMaxBakePx);
  // From 48 the tries run 48, 38.4, 30.72 and so on, ending below 8. Each reopens the faces at the
  // new size and drops the slots along with the atlas contents they point into.
  for (;; px *= kShrinkPerTry) {
    if (px < kMinBakePx) {
      Log::error("render: the glyphs of " + file.string() + " fit the atlas at no size");
      return nullptr;
    }
    state.faces = FontFaces::open(file, px * kRasterScale);
    if (!state.faces) return nullptr;
    state.atlas.clear();
    state.slots.clear();
    const auto bakeOne = [&](std::uint32_t glyph) {
      const auto baked = state.bake(0, glyph);
      if (baked) state.slots[glyphKey(0, glyph)] = *baked;
      return baked.has_value();
    };
    if (bakeLatin1(*state.faces, bakeOne)) break;
  }
  // Reports clamping and shrinking alike; NaN differs from everything, so it is reported as well.
  if (px != bakePx)
    Log::error("render: font size " + std::to_string(bakePx) + " px for " + file.string() +
               " is out of range or its glyphs do not fit the atlas; baked at " +
               std::to_string(px) + " px");
  font->rasterPx_ = px * kRasterScale;
  font->ascent_ = state.faces->ascent();
  font->descent_ = state.faces->descent();
  font->lineGap_ = state.faces->lineGap();
  return font;
}

const std::shared_ptr<Texture>& Font::atlas() const {
  return state_->atlas.texture();
}

const Font::Shaped& Font::shape(std::string_view utf8) const {
  State& state = *state_;
  const std::string key(utf8);
  if (const auto known = state.shaped.find(key); known != state.shaped.end()) return known->second;
  // Adding lines leaves references to the stored ones valid, as unordered_map does not move its
  // elements, but this clear ends them all.
  if (state.shaped.size() >= kShapedKept) state.shaped.clear();
  Shaped& out = state.shaped[key];
  const std::vector<char32_t> text = decodeUtf8(utf8);
  // Runs of characters that one face draws, each shaped on its own.
  for (std::size_t begin = 0; begin < text.size();) {
    const int face = state.faces->faceFor(text[begin]);
    std::size_t end = begin + 1;
    while (end < text.size() && state.faces->faceFor(text[end]) == face) ++end;
    state.shapeRun(text, begin, end, face, out);
    begin = end;
  }
  return out;
}

float Font::measurePx(std::string_view utf8, float sizePx) const {
  return shape(utf8).advancePx * sizePx / rasterPx_;
}

void Font::layout(std::string_view utf8, Vec2 penPx, float sizePx,
                  const std::function<void(const GlyphQuad&)>& emit) const {
  // With a raster size of 96, text of size 24 is scaled by 0.25.
  const float k = sizePx / rasterPx_;
  // The loop reads straight from the store, so emit must not measure or lay out text with this
  // same font: shaping a new line may empty the store.
  for (const Shaped::Placed& g : shape(utf8).glyphs) {
    // Such a glyph has already moved the pen during shaping, so only its quad is left out.
    if (g.slot.sizePx.x <= 0.0f) continue;
    const Vec2 min = penPx + (g.penPx + g.slot.offsetPx) * k;
    emit({min, min + g.slot.sizePx * k, g.slot.uvMin, g.slot.uvMax});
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
    // A byte that cannot lead a sequence, or a sequence cut off by the end of the text, costs one
    // '?' and one byte; reading resumes at the very next byte.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // The shifted mask strips the length bits from the lead byte. For C3 A9, 0xC3 & 0x1F gives 3,
    // and 3 << 6 | 0x29 gives 0xE9, which is é.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace plat
