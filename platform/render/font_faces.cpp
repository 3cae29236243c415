/*
 * Opens font files for FreeType and HarfBuzz at one common size and decides which face draws a
 * character. The main face is added first and so is face 0, which is asked before any other. For a
 * character it lacks, fontconfig proposes an installed font, which is appended to the list and
 * found again by file and index. Faces are not removed while the object lives, so a face number
 * stays good.
 */
#include "platform/render/font_faces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include <cmath>

#include "platform/core/log.h"

namespace plat {

namespace {

// Where the system has no fontconfig (phones), the font sits in a known place.
constexpr const char* kKnownPlaces[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                        "/system/fonts/DejaVuSans.ttf"};

// The string belongs to the pattern, so it is copied out before the caller destroys the match.
std::string fileOf(FcPattern* match) {
  FcChar8* file = nullptr;
  return FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
             ? reinterpret_cast<const char*>(file)
             : "";
}

}  // namespace

std::filesystem::path findDejaVuSans() {
  std::filesystem::path found;
  if (FcConfig* config = FcInitLoadConfigAndFonts()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      const std::filesystem::path file = fileOf(match);
      // Fontconfig answers with the nearest font it has, which may be a different one, so the file
      // name decides whether the match counts.
      if (file.filename() == "DejaVuSans.ttf") found = file;
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
  }
  std::error_code ec;
  // The error code keeps a path that cannot be examined from throwing; it just counts as absent.
  for (const char* place : kKnownPlaces)
    if (found.empty() && std::filesystem::is_regular_file(place, ec)) found = place;
  return found;
}

std::unique_ptr<FontFaces> FontFaces::open(const std::filesystem::path& file, float rasterPx) {
  std::unique_ptr<FontFaces> faces(new FontFaces());
  if (FT_Init_FreeType(&faces->library_) != 0) {
    Log::warning("render: the font library does not start");
    return nullptr;
  }
  FT_Face main = nullptr;
  if (FT_New_Face(faces->library_, file.c_str(), 0, &main) != 0 || !FT_IS_SCALABLE(main)) {
    if (main) FT_Done_Face(main);
    Log::warning("render: cannot read font " + file.string());
    return nullptr;
  }
  // Sized as the ascent-to-descent height, as text sizes are meant everywhere else.
  const float span = static_cast<float>(main->ascender - main->descender);
  faces->ascent_ = static_cast<float>(main->ascender) / span;
  faces->descent_ = static_cast<float>(main->descender) / span;
  faces->lineGap_ = std::max(0.0f, static_cast<float>(main->height) / span - 1.0f);
  // FreeType takes the em size, not the ascent-to-descent height, in 1/64 pixel. With an em of
  // 1000 units and a span of 1250, 100 px gives an em of 80 px, stored as 5120.
  faces->charSize26_6_ = std::round(rasterPx * static_cast<float>(main->units_per_EM) / span * 64);
  // This opening served only to read the metrics; add() opens the file again, now that the size is
  // known.
  FT_Done_Face(main);
  if (!faces->add(file.c_str(), 0)) return nullptr;
  return faces;
}

FontFaces::~FontFaces() {
  // Each hb font holds the last reference to its face.
  for (const Face& f : faces_) hb_font_destroy(f.hb);
  // Must follow the fonts, as closing the library frees any face still open in it.
  if (library_) FT_Done_FreeType(library_);
  if (fontconfig_) FcConfigDestroy(fontconfig_);
}

bool FontFaces::add(const char* file, int index) {
  FT_Face ft = nullptr;
  if (FT_New_Face(library_, file, index, &ft) != 0) return false;
  // At 72 dpi a point is one pixel, so the size passes straight through. It has to be set before
  // the hb font is made, which takes its scale from the face.
  if (FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(charSize26_6_), 72, 72) != 0) {
    FT_Done_Face(ft);
    return false;
  }
  faces_.push_back({ft, hb_ft_font_create_referenced(ft)});
  byFile_[std::string(file) + "#" + std::to_string(index)] = static_cast<int>(faces_.size()) - 1;
  // hb holds its own reference now.
  FT_Done_Face(ft);
  return true;
}

int FontFaces::faceFor(char32_t c) {
  if (FT_Get_Char_Index(faces_[0].ft, c) != 0) return 0;
  const auto known = fallbacks_.find(c);
  if (known != fallbacks_.end()) return known->second;
  // A character found nowhere is remembered as 0, so fontconfig is not searched for it again.
  return fallbacks_[c] = fallbackFor(c);
}

int FontFaces::fallbackFor(char32_t c) {
  // Loaded when the main face first lacks a character, then kept for later searches; if it cannot
  // load, face 0 stands in.
  if (!fontconfig_) fontconfig_ = FcInitLoadConfigAndFonts();
  if (!fontconfig_) return 0;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcConfigSubstitute(fontconfig_, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  int found = 0;
  if (FcPattern* match = FcFontMatch(fontconfig_, pattern, &result)) {
    FcCharSet* has = nullptr;
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    const std::string file = fileOf(match);
    const std::string key = file + "#" + std::to_string(index);
    // Even the best match may lack the character, so its own character set is checked before the
    // file is opened.
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
        FcCharSetHasChar(has, c) && !file.empty()) {
      const auto opened = byFile_.find(key);
      // Several characters often lead to the same font, so one already open is reused; one that
      // fails to open falls back to face 0.
      found = opened != byFile_.end()    ? opened->second
              : add(file.c_str(), index) ? static_cast<int>(faces_.size()) - 1
                                         : 0;
    }
    FcPatternDestroy(match);
  }
  FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace plat
