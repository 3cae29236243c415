/*
 * Decides whether two pictures are the same when one may be known by name and the other only by
 * its texture. Both kinds are brought into a PictureKey, which pictureOf fills from what an object
 * shows and picturesNamed from what a name can stand for.
 */
#include "platform/automation/pictures.h"

#include "platform/core/field_refs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace plat::automation {
namespace {

PictureKey keyNamed(std::string name) {
  const auto texture = Textures::find(name);
  return {std::move(name), texture.get()};
}

PictureKey keyOf(const Texture* texture) {
  return {Textures::nameOf(texture), texture};
}

}  // namespace

// Either the texture address or a non-empty name is enough. Two empty keys are not the same, so
// two images that show nothing do not match.
bool PictureKey::same(const PictureKey& other) const {
  if (texture && texture == other.texture) return true;
  return !name.empty() && name == other.name;
}

std::string PictureKey::describe() const {
  if (!name.empty()) return '"' + name + '"';
  return texture ? "a texture without a name" : "none";
}

std::optional<PictureKey> pictureOf(const GameObject& object) {
  if (const auto* image = object.getBehaviour<Image>()) {
    // An empty key means "an image that shows nothing", which differs from nullopt, "nothing here
    // can show a picture".
    if (image->picture.empty()) return PictureKey{};
    return keyNamed(image->picture);
  }
  const auto* renderer = object.getBehaviour<MeshRenderer>();
  if (!renderer || !renderer->material) return std::nullopt;
  return keyOf(renderer->material->mainTexture.get());
}

std::vector<PictureKey> picturesNamed(const Runtime& runtime, std::string_view name) {
  // Added even when the library has no such texture; the key then still matches by name.
  std::vector<PictureKey> found{keyNamed(std::string(name))};
  for (const GameObject* o : runtime.allObjects())
    for (const auto& b : o->behaviours())
      FieldRefs::visitPictures(*b, [&](const std::string& field, const HeldPicture& held) {
        if (field != name) return;
        found.push_back(held.texture ? keyOf(static_cast<const Texture*>(held.texture.get()))
                                     : keyNamed(held.name));
      });
  return found;
}

}  // namespace plat::automation
