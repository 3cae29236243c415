// Turns a glTF 2.0 document into a Model: triangles, normals, the first
// texture coordinates and vertex colours, and materials' base colour,
// roughness and emissive light. glTF's +x is a model's left, the game's its
// right: x is mirrored, so triangles turn round.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/model.h"

namespace plat {

// Nothing, and why in `error`, when the file cannot be read or holds
// something a model cannot be made of.
std::optional<Model> readGltf(const std::filesystem::path& file, std::string& error);

}  // namespace plat
