/*
 * Makes textures from arithmetic or from pixels handed in, and keeps a library of them by name.
 * The generators fill a new RGBA texture through setPixel, while the assign methods replace a
 * whole buffer and raise the version. The library builds a built-in texture when its name is first
 * looked up and shares that object until add replaces it. Sprites have a map of their own,
 * searched before the textures.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <random>

namespace plat {

namespace {

// Clamping comes first because a value outside 0 to 1 would wrap when cut to a byte. Rounds to
// nearest: 0.5 gives 127.5, stored as 128.
std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Alpha is kept, so only brightness changes. Results above 1 are cut later by toByte.
Color scaled(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(width), height_(height), texels_(static_cast<std::size_t>(width * height) * 4) {
  assert(width > 0 && height > 0);
  // Converted once, then repeated over the buffer, i % 4 choosing the channel.
  const std::uint8_t texel[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
  for (std::size_t i = 0; i < texels_.size(); ++i) texels_[i] = texel[i % 4];
}

// x and y must lie inside the texture, and its bytes must still be held (not after dropTexels or
// assignValues). The version stays as it is, so many pixels can count as one change through
// markChanged.
void Texture::setPixel(int x, int y, Color color) {
  // In an RGBA texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const auto i = static_cast<std::size_t>((y * width_ + x) * channels_);
  if (channels_ == 1) {
    texels_[i] = toByte(color.a);
    return;
  }
  texels_[i] = toByte(color.r);
  texels_[i + 1] = toByte(color.g);
  texels_[i + 2] = toByte(color.b);
  texels_[i + 3] = toByte(color.a);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height,
                                             std::vector<std::uint8_t> rgba) {
  auto t = std::make_shared<Texture>(width, height);
  assert(rgba.size() == t->texels_.size());
  t->texels_ = std::move(rgba);
  return t;
}

// The size may differ from before, and a coverage texture becomes RGBA.
void Texture::assignPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  assert(width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width * height) * 4);
  width_ = width;
  height_ = height;
  channels_ = 4;
  texels_ = std::move(rgba);
  markChanged();
}

void Texture::assignValues(int width, int height, std::vector<float> values, int channels) {
  assert(width > 0 && height > 0 && (channels == 1 || channels == 2) &&
         values.size() == static_cast<std::size_t>(width * height * channels));
  width_ = width;
  height_ = height;
  channels_ = channels;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(texels_);
  values_ = std::move(values);
  markChanged();
}

// Only for a texture that already has one channel, since neither size nor channel count is set
// here.
void Texture::assignCoverage(std::vector<std::uint8_t> alpha) {
  assert(channels_ == 1 && alpha.size() == static_cast<std::size_t>(width_ * height_));
  texels_ = std::move(alpha);
  markChanged();
}

std::shared_ptr<Texture> Texture::coverage(int width, int height, std::vector<std::uint8_t> alpha) {
  // Starts at 1×1 so the constructor does not fill four bytes a texel at full size, only for them
  // to be thrown away.
  auto t = std::make_shared<Texture>(1, 1);
  assert(width > 0 && height > 0 && alpha.size() == static_cast<std::size_t>(width * height));
  t->width_ = width;
  t->height_ = height;
  t->channels_ = 1;
  t->texels_ = std::move(alpha);
  return t;
}

std::vector<std::uint8_t> halvedTexels(std::span<const std::uint8_t> texels, int width, int height,
                                       int channels) {
  // An odd side rounds down and its last column or row is not read: width 5 gives 2, from columns
  // 0 to 3.
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  // The clamp matters when a side is 1: the second sample would fall outside, so the only row or
  // column counts twice.
  const auto at = [&](int x, int y, int c) {
    x = std::min(x, width - 1);
    y = std::min(y, height - 1);
    return static_cast<int>(texels[static_cast<std::size_t>((y * width + x) * channels + c)]);
  };
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w * h * channels));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) {
        // Adding 2 before dividing by 4 rounds to nearest: 1 + 1 + 0 + 0 gives 1 instead of 0.
        const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                        at(2 * x + 1, 2 * y + 1, c);
        out[static_cast<std::size_t>((y * w + x) * channels + c)] =
            static_cast<std::uint8_t>((sum + 2) / 4);
      }
  return out;
}

std::shared_ptr<Texture> Texture::solid(Color color) {
  return std::make_shared<Texture>(4, 4, color);
}

std::shared_ptr<Texture> Texture::checker(Color a, Color b, int cells, int sizePx) {
  auto t = std::make_shared<Texture>(sizePx, sizePx);
  // At least 1, or more cells than pixels would make the divisions below divide by zero. With 64
  // pixels and 8 cells a cell is 8 wide, so pixel (8, 0) has the odd sum 1 and takes b.
  const int cellPx = std::max(1, sizePx / cells);
  for (int y = 0; y < sizePx; ++y)
    for (int x = 0; x < sizePx; ++x) t->setPixel(x, y, ((x / cellPx + y / cellPx) % 2) ? b : a);
  t->pixelated = true;
  return t;
}

// One random factor scales all three colour channels of a texel, so its brightness varies and its
// hue holds until a channel clips. The same seed repeats the same picture with the same standard
// library.
std::shared_ptr<Texture> Texture::speckled(Color base, float variation, std::uint32_t seed,
                                           int sizePx) {
  auto t = std::make_shared<Texture>(sizePx, sizePx);
  std::minstd_rand random(seed);
  std::uniform_real_distribution<float> noise(1.0f - variation, 1.0f + variation);
  for (int y = 0; y < sizePx; ++y)
    for (int x = 0; x < sizePx; ++x) t->setPixel(x, y, scaled(base, noise(random)));
  return t;
}

std::shared_ptr<Texture> Texture::grass() {
  return speckled({0.30f, 0.52f, 0.20f, 1.0f}, 0.18f, 11);
}

std::shared_ptr<Texture> Texture::mud() {
  return speckled({0.38f, 0.27f, 0.16f, 1.0f}, 0.22f, 23);
}

std::shared_ptr<Texture> Texture::water() {
  const int size = 128;
  auto t = std::make_shared<Texture>(size, size);
  const Color deep{0.10f, 0.35f, 0.60f, 0.75f};
  const Color crest{0.55f, 0.80f, 0.95f, 0.75f};
  const float k = 2.0f * 3.14159265f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Whole periods across the tile so it repeats without seams.
      const float w = std::sin(k * 3.0f * static_cast<float>(x) +
                               std::sin(k * 2.0f * static_cast<float>(y)) * 2.0f);
      // The sixth power keeps crests narrow: w = 0 mixes in under 1% of crest, w = 1 the full 60%.
      t->setPixel(x, y, mix(deep, crest, 0.6f * std::pow(0.5f + 0.5f * w, 6.0f)));
    }
  return t;
}

std::shared_ptr<Texture> Texture::paint(Color body) {
  auto t = speckled(body, 0.04f, 5, 64);
  const Color stripe = scaled(body, 0.55f);
  // Columns 28 to 35 are the middle eight of the 64 asked for above, so the two must change
  // together.
  for (int y = 0; y < t->height(); ++y)
    for (int x = 28; x < 36; ++x) t->setPixel(x, y, stripe);
  return t;
}

std::shared_ptr<Texture> Texture::disc(int sizePx) {
  auto t = std::make_shared<Texture>(sizePx, sizePx, Color{1, 1, 1, 0});
  const float r = static_cast<float>(sizePx) * 0.5f;
  for (int y = 0; y < sizePx; ++y)
    for (int x = 0; x < sizePx; ++x) {
      // Measured from the texel's centre. Alpha falls from 1 to 0 over the last pixel of the
      // radius: with r = 32, a distance of 31.5 gives 0.5.
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      t->setPixel(x, y, {1, 1, 1, std::clamp(r - d, 0.0f, 1.0f)});
    }
  // The middle is opaque white, so plain rects drawn between discs need no draw of their own.
  t->whiteUv = Vec2{0.5f};
  return t;
}

namespace {

// Even-odd rule: a point is inside when a ray from it crosses the outline an odd number of times.
bool insidePolygon(const std::vector<Vec2>& outline, Vec2 p) {
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is tested too.
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vec2 a = outline[i], b = outline[j];
    // The first test passes only edges whose ends lie on different sides of p.y, so a level edge
    // never reaches the division, and a corner at exactly that height is not counted twice.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
      inside = !inside;
  }
  return inside;
}

}  // namespace

std::shared_ptr<Texture> Texture::star(int sizePx) {
  constexpr int kPoints = 5, kSamples = 4;
  const float size = static_cast<float>(sizePx);
  std::vector<Vec2> outline;
  // Tips and notches alternate every 36 degrees, starting with a tip straight up.
  for (int i = 0; i < 2 * kPoints; ++i) {
    const float reach = (i % 2 == 0 ? 0.5f : 0.2f) * size;
    const float angle = static_cast<float>(i) * 3.14159265f / kPoints;
    // The centre sits a little low because the star reaches 0.5 of the size upwards but only about
    // 0.4 downwards.
    outline.push_back(Vec2{0.5f, 0.53f} * size + reach * Vec2{std::sin(angle), -std::cos(angle)});
  }
  auto t = std::make_shared<Texture>(sizePx, sizePx, Color{1, 1, 1, 0});
  for (int y = 0; y < sizePx; ++y)
    for (int x = 0; x < sizePx; ++x) {
      // Sixteen samples a texel: 8 inside give alpha 0.5.
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vec2 p{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                       static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples};
          hits += insidePolygon(outline, p) ? 1 : 0;
        }
      t->setPixel(x, y, {1, 1, 1, static_cast<float>(hits) / (kSamples * kSamples)});
    }
  return t;
}

namespace {

// The mutex guards the named textures and the sprites; the makers are only read. std::less<>
// allows lookup by string_view without building a string.
struct Library {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> named;
  std::map<std::string, Sprite, std::less<>> sprites;
  std::map<std::string, std::function<std::shared_ptr<Texture>()>, std::less<>> builtIn{
      {"white",
       [] {
         return Texture::solid({1, 1, 1, 1});
       }},
      {"checker",
       [] {
         return Texture::checker({0.9f, 0.9f, 0.9f, 1}, {0.3f, 0.3f, 0.3f, 1});
       }},
      {"grass", &Texture::grass},
      {"mud", &Texture::mud},
      {"water", &Texture::water},
      {"disc", [] { return Texture::disc(); }},
      {"star", [] { return Texture::star(); }},
      {"paint_red",
       [] {
         return Texture::paint({0.80f, 0.10f, 0.10f, 1});
       }},
      {"paint_yellow",
       [] {
         return Texture::paint({0.95f, 0.78f, 0.10f, 1});
       }},
      {"paint_black",
       [] {
         return Texture::paint({0.12f, 0.12f, 0.13f, 1});
       }},
      {"paint_blue",
       [] {
         return Texture::paint({0.15f, 0.30f, 0.80f, 1});
       }},
      {"paint_green",
       [] {
         return Texture::paint({0.15f, 0.60f, 0.25f, 1});
       }},
      {"paint_white",
       [] {
         return Texture::paint({0.92f, 0.92f, 0.92f, 1});
       }},
  };
};

// Built on the first call, which C++ makes thread-safe, so it is ready even for callers that run
// during static initialization.
Library& library() {
  static Library instance;
  return instance;
}

}  // namespace

std::shared_ptr<Texture> Textures::find(std::string_view name) {
  auto& lib = library();
  std::lock_guard lock(lib.mutex);
  if (auto it = lib.named.find(name); it != lib.named.end()) return it->second;
  const auto maker = lib.builtIn.find(name);
  if (maker == lib.builtIn.end()) return nullptr;
  // Runs with the lock held, so a maker must not call Textures: the mutex is not recursive.
  auto texture = maker->second();
  lib.named.emplace(std::string(name), texture);
  return texture;
}

// Replaces an earlier texture of that name, and hides a built-in one because find looks here
// first. Holders of the old texture keep it.
void Textures::add(std::string name, std::shared_ptr<Texture> texture) {
  auto& lib = library();
  std::lock_guard lock(lib.mutex);
  lib.named[std::move(name)] = std::move(texture);
}

std::string Textures::nameOf(const Texture* texture) {
  auto& lib = library();
  std::lock_guard lock(lib.mutex);
  // Compares addresses. A texture under two names gives the first in sorted order, and a null
  // pointer matches nothing, even if a null was added.
  for (const auto& [name, named] : lib.named)
    if (texture && named.get() == texture) return name;
  return "";
}

void Textures::addSprite(std::string name, Sprite sprite) {
  auto& lib = library();
  std::lock_guard lock(lib.mutex);
  lib.sprites[std::move(name)] = std::move(sprite);
}

std::optional<Sprite> Textures::findSprite(std::string_view name) {
  {
    // The block releases the lock before find takes the same mutex; holding it would deadlock.
    auto& lib = library();
    std::lock_guard lock(lib.mutex);
    if (auto it = lib.sprites.find(name); it != lib.sprites.end()) return it->second;
  }
  auto texture = find(name);
  if (!texture) return std::nullopt;
  return Sprite{.texture = std::move(texture)};
}

}  // namespace plat
