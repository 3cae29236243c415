// Pictures as scripts name them: a texture's name in the library, or the name
// of a behaviour field that holds a picture (a list's entries with their index
// from 0). An image shows its picture, a mesh the main texture of its material.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime.h"

namespace plat::automation {

struct PictureKey {
  std::string name;               // a library name, when it has one
  const void* texture = nullptr;  // the texture, when it is known

  bool same(const PictureKey& other) const;
  std::string describe() const;
};

// nullopt when the object shows no image or material.
std::optional<PictureKey> pictureOf(const GameObject& object);
// The library's picture of that name and every picture a field of that name holds.
std::vector<PictureKey> picturesNamed(const Runtime& runtime, std::string_view name);

}  // namespace plat::automation
