/*
 * Loads model files and puts their nodes into the scene as game objects with mesh renderers.
 * gameModel() keeps one shared, constant model per name on top of readModel(), which answers a
 * failed read with a placeholder, so callers get a model either way. addModel() then makes an
 * object for each node, and the renderers share the model's meshes and, unless swapped, its
 * materials.
 */
#include "platform/render/model.h"

#include <map>
#include <mutex>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/render/gltf_reader.h"
#include "platform/render/mesh_renderer.h"

namespace plat {

namespace {

// What stands in for a model whose file cannot be read: a grey metre cube,
// plain enough to be seen as missing rather than taken for the model.
Model placeholderFor(const std::filesystem::path& file) {
  Model model;
  model.source = file.string();
  model.placeholder = true;
  // Raised by half its height, so the cube stands on the model's origin instead of sinking halfway
  // into the ground.
  model.nodes.push_back(
      {.name = "placeholder",
       .positionMS = {0.0f, 0.5f, 0.0f},
       .parts = {{Mesh::box({1.0f, 1.0f, 1.0f}), Material::make({0.5f, 0.5f, 0.5f, 1.0f})}}});
  return model;
}

void drawPart(GameObject& object, const ModelPart& part, const MaterialSwap& swap) {
  // An empty swap function tests false, which keeps the file's material.
  object.addBehaviour<MeshRenderer>(part.mesh, swap ? swap(part.material) : part.material);
}

}  // namespace

// The first match wins when names repeat. The pointer goes into `nodes`, so it lasts only as long
// as the model and that vector stay unchanged.
const ModelNode* Model::node(std::string_view name) const {
  for (const ModelNode& n : nodes)
    if (n.name == name) return &n;
  return nullptr;
}

int Model::triangleCount() const {
  std::size_t indices = 0;
  for (const ModelNode& n : nodes)
    for (const ModelPart& p : n.parts) indices += p.mesh->indices.size();
  return static_cast<int>(indices / 3);
}

std::shared_ptr<const Model> readModel(const std::filesystem::path& file) {
  std::string error;
  if (std::optional<Model> model = readGltf(file, error))
    return std::make_shared<const Model>(std::move(*model));
  Log::warning("models: " + file.string() + " cannot be read (" + error +
               "); a placeholder box stands in");
  return std::make_shared<const Model>(placeholderFor(file));
}

std::shared_ptr<const Model> gameModel(std::string_view name) {
  static std::mutex guard;
  static std::map<std::string, std::shared_ptr<const Model>, std::less<>> read;
  // Held through the read, so two threads asking for the same name don't both load it. The mutex
  // isn't recursive: nothing called under it may come back here.
  const std::lock_guard lock(guard);
  const auto it = read.find(name);
  if (it != read.end()) return it->second;
  auto model = readModel(assetPath("models") / (std::string(name) + ".glb"));
  // Placeholders are kept too, so a missing file is tried and warned about once per name.
  read.emplace(std::string(name), model);
  return model;
}

GameObject& addModelNode(GameObject& parent, const ModelNode& node, NodePose pose,
                         const MaterialSwap& swap) {
  // Named apart from the game's own objects, which scripts find by name.
  GameObject& object = *parent.runtime().createObject(node.name + " model", &parent);
  Transform& t = object.transform();
  if (pose == NodePose::asInFile) {
    t.setLocalPosition(node.positionMS);
    t.setLocalScale(node.scaleMS);
  }
  t.setLocalRotation(node.rotationMS);
  // A single part is drawn by the node's own object; a node without parts becomes an empty object
  // that still holds its place.
  if (node.parts.size() == 1) {
    drawPart(object, node.parts.front(), swap);
    return object;
  }
  for (const ModelPart& part : node.parts)
    drawPart(*parent.runtime().createObject(part.material->name + " part", &object), part, swap);
  return object;
}

void addModel(GameObject& parent, const Model& model, const MaterialSwap& swap) {
  for (const ModelNode& node : model.nodes) addModelNode(parent, node, NodePose::asInFile, swap);
}

}  // namespace plat
