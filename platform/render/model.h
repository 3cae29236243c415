// Models read from glTF 2.0 files (.glb, or .gltf with its buffers): named
// nodes, each with parts (a mesh and its material), in the game's axes. A
// file is read once and shared; a missing or broken one warns naming it and
// gives a placeholder box, never a crash.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace plat {

struct ModelPart {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
};

struct ModelNode {
  std::string name;
  // In the model's space.
  Vec3 positionMS{0.0f};
  Quat rotationMS{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scaleMS{1.0f};
  std::vector<ModelPart> parts;
};

struct Model {
  std::string source;
  bool placeholder = false;  // the file could not be read
  std::vector<ModelNode> nodes;

  const ModelNode* node(std::string_view name) const;
  int triangleCount() const;  // every node's, as drawn
};

std::shared_ptr<const Model> readModel(const std::filesystem::path& file);
// "props/rock" is the game's assets/models/props/rock.glb, read on first use and kept.
std::shared_ptr<const Model> gameModel(std::string_view name);

// Chooses the material a part is drawn with; returning the one given keeps the file's.
using MaterialSwap =
    std::function<std::shared_ptr<Material>(const std::shared_ptr<Material>& fromFile)>;

enum class NodePose {
  asInFile,        // where the file puts it
  turnOnlyInFile,  // at the parent's origin, turned as in the file: a wheel the game moves
};

// A child of `parent` named after the node ("Body model"), drawing its parts
// (on children named after their materials, "paint part", when there are several).
GameObject& addModelNode(GameObject& parent, const ModelNode& node, NodePose pose,
                         const MaterialSwap& swap = {});
// Every node of the model under `parent`, each where the file puts it.
void addModel(GameObject& parent, const Model& model, const MaterialSwap& swap = {});

}  // namespace plat
