// The typefaces text is drawn with: one main face, and for characters it
// lacks, whichever installed face fontconfig finds that has them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct _FcConfig;

namespace plat {

// DejaVu Sans as fontconfig names it, else from its usual place on phones; empty when nowhere.
std::filesystem::path findDejaVuSans();

class FontFaces {
 public:
  struct Face {
    FT_FaceRec_* ft = nullptr;
    hb_font_t* hb = nullptr;
  };
  // nullptr (and a warning) when the file cannot be read as a font. Every face is set
  // to the size at which the main face's ascent to descent spans `rasterPx`.
  static std::unique_ptr<FontFaces> open(const std::filesystem::path& file, float rasterPx);
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  const Face& face(int index) const { return faces_[static_cast<std::size_t>(index)]; }
  // Ascent, descent (negative) and line gap of the main face, per pixel of size.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }
  // The face that draws `c`: the main one when it has it, else a fallback; 0 when none has it.
  int faceFor(char32_t c);

 private:
  FontFaces() = default;
  bool add(const char* file, int index);
  int fallbackFor(char32_t c);

  FT_LibraryRec_* library_ = nullptr;
  std::vector<Face> faces_;
  std::unordered_map<std::string, int> byFile_;
  std::unordered_map<char32_t, int> fallbacks_;
  _FcConfig* fontconfig_ = nullptr;
  float charSize26_6_ = 0.0f;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.0f;
};

}  // namespace plat
