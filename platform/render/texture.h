// Textures made in code (RGBA8 pixels) and the library of named textures that
// materials and UI images refer to. Nothing is loaded from art files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace plat {

class Texture {
 public:
  Texture(int width, int height, Color fill = {});
  int width() const { return width_; }
  int height() const { return height_; }
  // Bytes a texel: 4 (RGBA8), or 1 for a coverage texture (white, the byte its alpha).
  int channels() const { return channels_; }
  // Rows top to bottom, channels() bytes a texel.
  const std::vector<std::uint8_t>& texels() const { return texels_; }
  std::uint64_t version() const { return version_; }
  void setPixel(int x, int y, Color color);
  void markChanged() { ++version_; }
  // Takes `rgba` (width × height RGBA8 pixels, rows top to bottom) in place of its texels.
  void assignPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Fields of numbers rather than colours (distance fields): `channels` floats
  // a texel (1 or 2), filtered at half-float precision where bytes would show
  // steps, without mipmaps. Empty for other textures; read as red and green.
  const std::vector<float>& values() const { return values_; }
  void assignValues(int width, int height, std::vector<float> values, int channels = 1);
  // Takes `alpha` (one byte a texel, its size unchanged) in place of a coverage texture's texels.
  void assignCoverage(std::vector<std::uint8_t> alpha);
  // Sharp pixels (checker, UI art) rather than smooth filtering.
  bool pixelated = false;
  // False for a texture that one renderer alone draws (a font's atlas): its
  // texels go once the GPU has its copy, and texels() is empty from then on.
  bool keepTexels = true;
  // Where a texel is opaque white, so that plain colour can be drawn with this texture bound.
  std::optional<Vec2> whiteUv;
  void dropTexels() {
    std::vector<std::uint8_t>().swap(texels_);
    std::vector<float>().swap(values_);
  }

  // rgba: width × height RGBA8 pixels, rows top to bottom.
  static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // White texels whose alpha is `alpha` (one byte each): text and masks, at a quarter of the
  // memory.
  static std::shared_ptr<Texture> coverage(int width, int height, std::vector<std::uint8_t> alpha);
  static std::shared_ptr<Texture> solid(Color color);
  static std::shared_ptr<Texture> checker(Color a, Color b, int cells = 8, int sizePx = 64);
  // Noise over a base colour, for ground and paint surfaces.
  static std::shared_ptr<Texture> speckled(Color base, float variation, std::uint32_t seed,
                                           int sizePx = 128);
  static std::shared_ptr<Texture> grass();
  static std::shared_ptr<Texture> mud();
  static std::shared_ptr<Texture> water();
  // Car paint: a body colour with a darker stripe along it.
  static std::shared_ptr<Texture> paint(Color body);
  // White disc with a soft edge, for round UI buttons and sprites.
  static std::shared_ptr<Texture> disc(int sizePx = 64);
  // White five-pointed star, point up, edges smoothed, for star ratings.
  static std::shared_ptr<Texture> star(int sizePx = 64);

 private:
  int width_;
  int height_;
  int channels_ = 4;
  std::vector<std::uint8_t> texels_;
  std::vector<float> values_;
  std::uint64_t version_ = 1;
};

// The next level of a mipmap chain: half the size (at least 1), each texel the
// mean of a 2×2 block of `texels`.
std::vector<std::uint8_t> halvedTexels(std::span<const std::uint8_t> texels, int width, int height,
                                       int channels);

// A picture within a texture (a region of an atlas) and how it stretches over a rect.
struct Sprite {
  std::shared_ptr<Texture> texture;
  Vec2 uvMin{0.0f};
  Vec2 uvMax{1.0f};
  // Nine-slice: each corner keeps cornerPx reference pixels whatever the rect's size, so
  // rounded corners stay round; only the edges and the middle stretch. 0 stretches it all.
  float cornerPx = 0.0f;
  Vec2 cornerUv{0.0f};  // the uv extent of one corner
  // How far the picture reaches past the rect on each side (a drop shadow, a glow).
  float outsetPx = 0.0f;
};

// Named textures: the built-in ones ("white", "checker", "grass", "mud",
// "water", "disc", "star", "paint_red", "paint_yellow", "paint_black", "paint_blue",
// "paint_green", "paint_white") plus any a scene adds.
class Textures {
 public:
  // nullptr for an unknown name.
  static std::shared_ptr<Texture> find(std::string_view name);
  static void add(std::string name, std::shared_ptr<Texture> texture);
  // The name `texture` is known by, or "" when it has none.
  static std::string nameOf(const Texture* texture);
  // A named region of a texture; a name given both ways draws as the sprite.
  static void addSprite(std::string name, Sprite sprite);
  // The sprite of that name, else the whole named texture; nothing for an unknown name.
  static std::optional<Sprite> findSprite(std::string_view name);
};

}  // namespace plat
