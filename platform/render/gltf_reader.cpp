/*
 * Loads a glTF file with tinygltf, then walks one scene's node tree, multiplying each node's
 * matrix onto its parents', and adds a flat list entry for each node that has a mesh. Meshes and
 * materials are read when a node first needs them and kept by their glTF index. The mirroring in x
 * is spread over three places that must agree: positions and normals in readPrimitive, the winding
 * in readIndices, and node placement in addNode. Bad content is reported by throwing, and readGltf
 * turns that into its error text.
 */
#include "platform/render/gltf_reader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

namespace plat {

namespace {

// Thrown from any depth of the reading and caught only in readGltf, where `why` becomes the
// caller's error text.
struct BadFile {
  std::string why;
};

// Encodes a linear light value with the sRGB curve: a straight line near black, a power above it.
// Linear 0.5 gives about 0.735; input outside 0 to 1 is clamped first.
float toShown(float linear) {
  linear = std::clamp(linear, 0.0f, 1.0f);
  return linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

// A channel missing from the list counts as 1, which the curve would leave at 1 anyway. Alpha is
// not light, so it is passed through without the curve.
Color shownColor(const std::vector<double>& linear, float alpha) {
  const auto at = [&](std::size_t i) {
    return i < linear.size() ? toShown(static_cast<float>(linear[i])) : 1.0f;
  };
  return {at(0), at(1), at(2), alpha};
}

// Reads accessor `index` as `width` floats an element, normalizing integers.
std::vector<float> readFloats(const tinygltf::Model& doc, int index, int width) {
  // An accessor points to a buffer view and that to a buffer; each index comes from the file, so
  // each is checked before it is followed.
  if (index < 0 || index >= static_cast<int>(doc.accessors.size()))
    throw BadFile{"accessor " + std::to_string(index) + " does not exist"};
  const tinygltf::Accessor& a = doc.accessors[static_cast<std::size_t>(index)];
  if (a.sparse.isSparse) throw BadFile{"sparse accessors are not read"};
  if (a.bufferView < 0 || a.bufferView >= static_cast<int>(doc.bufferViews.size()))
    throw BadFile{"accessor " + std::to_string(index) + " has no buffer view"};
  const tinygltf::BufferView& view = doc.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(doc.buffers.size()))
    throw BadFile{"buffer view " + std::to_string(a.bufferView) + " has no buffer"};
  const std::vector<unsigned char>& data = doc.buffers[static_cast<std::size_t>(view.buffer)].data;
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  const int componentBytes =
      tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  // More components than `width` are allowed and the extra ones skipped; fewer would make the loop
  // below read into the next element.
  if (components < 1 || componentBytes < 1 || components < width)
    throw BadFile{"accessor " + std::to_string(index) + " has the wrong type"};
  const std::size_t element = static_cast<std::size_t>(components * componentBytes);
  // A stride of 0 means the elements are packed tightly. Interleaved positions and normals, for
  // example, have a 12-byte element and a 24-byte stride.
  const std::size_t stride = view.byteStride ? view.byteStride : element;
  const std::size_t start = view.byteOffset + a.byteOffset;
  // The last element needs only its own bytes, not a full stride: three 12-byte elements at stride
  // 24 end at 24 * 2 + 12 = 60. An empty accessor skips the test, as count - 1 would wrap round.
  if (a.count > 0 &&
      (start + stride * (a.count - 1) + element > view.byteOffset + view.byteLength ||
       view.byteOffset + view.byteLength > data.size()))
    throw BadFile{"accessor " + std::to_string(index) + " reaches past its buffer"};
  std::vector<float> out;
  out.reserve(a.count * static_cast<std::size_t>(width));
  for (std::size_t i = 0; i < a.count; ++i)
    for (int c = 0; c < width; ++c) {
      const unsigned char* p = data.data() + start + i * stride + c * componentBytes;
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
          float v;
          // Copied bytewise, since the file's offsets need not suit a float's alignment. NaN and
          // infinity become 0 so they cannot spread into the geometry.
          std::memcpy(&v, p, sizeof v);
          out.push_back(std::isfinite(v) ? v : 0.0f);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          out.push_back(static_cast<float>(*p) / 255.0f);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t v;
          std::memcpy(&v, p, sizeof v);
          out.push_back(static_cast<float>(v) / 65535.0f);
          break;
        }
        default:
          throw BadFile{"accessor " + std::to_string(index) + " has components of an unread kind"};
      }
    }
  return out;
}

// Gives a checked triangle list: a whole number of triangles, each index below `vertexCount`, with
// the winding already turned for the mirrored x.
std::vector<std::uint32_t> readIndices(const tinygltf::Model& doc, int index,
                                       std::size_t vertexCount) {
  std::vector<std::uint32_t> out;
  // Without an index accessor the vertices themselves form the triangles, in order.
  if (index < 0) {
    for (std::uint32_t i = 0; i < vertexCount; ++i) out.push_back(i);
  } else {
    const tinygltf::Accessor& a = doc.accessors.at(static_cast<std::size_t>(index));
    // Index values are whole numbers; read them without the normalizing.
    const float scale = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 255.0f
                        : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 65535.0f
                                                                                    : 0.0f;
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
      // A missing view is -1, which as an unsigned number lies past the end of the list, so at()
      // throws and readGltf reports it. 32-bit indices are copied directly because a float cannot
      // hold every whole number above 16,777,216.
      const tinygltf::BufferView& view = doc.bufferViews.at(static_cast<std::size_t>(a.bufferView));
      const auto& data = doc.buffers.at(static_cast<std::size_t>(view.buffer)).data;
      const std::size_t start = view.byteOffset + a.byteOffset;
      if (start + 4 * a.count > data.size() ||
          start + 4 * a.count > view.byteOffset + view.byteLength)
        throw BadFile{"indices reach past their buffer"};
      out.resize(a.count);
      std::memcpy(out.data(), data.data() + start, 4 * a.count);
    } else if (scale > 0.0f) {
      // Undoes the division in readFloats: a 16-bit index 300 comes back as 300 / 65535, and
      // scaling and rounding restore 300. Truncating instead could land on 299.
      for (float v : readFloats(doc, index, 1))
        out.push_back(static_cast<std::uint32_t>(std::lround(v * scale)));
    } else {
      throw BadFile{"indices of an unread kind"};
    }
  }
  if (out.size() % 3 != 0) throw BadFile{"a triangle list's index count is not a multiple of 3"};
  for (std::uint32_t i : out)
    if (i >= vertexCount) throw BadFile{"an index points past the vertices"};
  // Mirroring x turns a triangle's front to its back; swapping two corners, (0, 1, 2) to (0, 2,
  // 1), turns it round again. The multiple-of-3 check above keeps i + 2 in range.
  for (std::size_t i = 0; i < out.size(); i += 3) std::swap(out[i + 1], out[i + 2]);
  return out;
}

// Packs red into the lowest byte and alpha into the highest. Linear 0.5 becomes 0.735 and then
// 188; alpha is stored without the curve, and is 255 when the colour has only three components.
std::uint32_t rgba8(const float* c, int components) {
  std::uint32_t out = 0;
  for (int i = 0; i < 4; ++i) {
    const float v = i < 3 ? toShown(c[i]) : (components > 3 ? c[3] : 1.0f);
    out |= static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) << (8 * i);
  }
  return out;
}

// The position count sets the vertex count. Other attributes may be absent, leaving the Vertex
// defaults, but when they hold values they must match that count, since the loop indexes them all
// together.
std::shared_ptr<Mesh> readPrimitive(const tinygltf::Model& doc, const tinygltf::Primitive& p) {
  const auto attribute = [&](const char* name) {
    const auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
  };
  if (attribute("POSITION") < 0) throw BadFile{"a primitive has no positions"};
  const std::vector<float> positions = readFloats(doc, attribute("POSITION"), 3);
  const std::size_t count = positions.size() / 3;
  const auto optional = [&](const char* name, int width) {
    std::vector<float> values =
        attribute(name) < 0 ? std::vector<float>{} : readFloats(doc, attribute(name), width);
    if (!values.empty() && values.size() != count * static_cast<std::size_t>(width))
      throw BadFile{std::string(name) + " and the positions differ in count"};
    return values;
  };
  const std::vector<float> normals = optional("NORMAL", 3);
  const std::vector<float> uvs = optional("TEXCOORD_0", 2);
  // Vertex colours come with or without alpha, and the width must be known before reading, as it
  // is also the step through `colors` below.
  const int colorWidth =
      attribute("COLOR_0") >= 0 &&
              doc.accessors.at(static_cast<std::size_t>(attribute("COLOR_0"))).type ==
                  TINYGLTF_TYPE_VEC4
          ? 4
          : 3;
  const std::vector<float> colors = optional("COLOR_0", colorWidth);
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    Vertex& v = mesh->vertices[i];
    // Only x changes sign, here and in the normal, so both stay in the same mirrored space.
    v.position = {-positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]};
    if (!normals.empty()) v.normal = {-normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]};
    if (!uvs.empty()) v.uv = {uvs[2 * i], uvs[2 * i + 1]};
    if (!colors.empty()) v.color = rgba8(&colors[colorWidth * i], colorWidth);
  }
  mesh->indices = readIndices(doc, p.indices, count);
  return mesh;
}

// An index outside the list, such as the -1 of a primitive without a material, gives plain opaque
// white.
std::shared_ptr<Material> readMaterial(const tinygltf::Model& doc, int index) {
  auto material = Material::make({1, 1, 1, 1});
  if (index < 0 || index >= static_cast<int>(doc.materials.size())) return material;
  const tinygltf::Material& m = doc.materials[static_cast<std::size_t>(index)];
  const auto& pbr = m.pbrMetallicRoughness;
  const float alpha =
      pbr.baseColorFactor.size() > 3 ? static_cast<float>(pbr.baseColorFactor[3]) : 1.0f;
  material->name = m.name;
  material->color = shownColor(pbr.baseColorFactor, std::clamp(alpha, 0.0f, 1.0f));
  material->roughness = std::clamp(static_cast<float>(pbr.roughnessFactor), 0.0f, 1.0f);
  material->emissive = shownColor(m.emissiveFactor, 1.0f);
  // Only blending counts as transparent; a material with an alpha cutoff is treated as opaque.
  material->transparent = m.alphaMode == "BLEND";
  return material;
}

glm::mat4 localMatrix(const tinygltf::Node& n) {
  // glTF and glm both store matrices column by column, so the 16 numbers are copied in order.
  if (n.matrix.size() == 16) {
    glm::mat4 m;
    for (int i = 0; i < 16; ++i)
      glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  // Builds translation * rotation * scale, so a point is scaled first and moved last. glTF lists a
  // quaternion as x, y, z, w while this constructor takes w first, and the cast to a matrix
  // expects unit length.
  glm::mat4 m(1.0f);
  if (n.translation.size() == 3)
    m = glm::translate(m, Vec3(n.translation[0], n.translation[1], n.translation[2]));
  if (n.rotation.size() == 4)
    m *= glm::mat4_cast(
        glm::normalize(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                            static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]))));
  if (n.scale.size() == 3) m = glm::scale(m, Vec3(n.scale[0], n.scale[1], n.scale[2]));
  return m;
}

// Good for one read(), which moves the finished model out. It refers to the document without
// owning it, so the document must outlive it.
class Reader {
 public:
  explicit Reader(const tinygltf::Model& doc) : doc_(doc) {}

  Model read() {
    // Both caches get their full size here and do not grow later, so the references partsOf and
    // material take into them stay valid.
    materials_.resize(doc_.materials.size());
    meshes_.resize(doc_.meshes.size());
    // Falls back to the first scene when no default is named; a file without scenes gives an empty
    // model.
    const int scene = doc_.defaultScene >= 0 ? doc_.defaultScene : 0;
    if (scene < static_cast<int>(doc_.scenes.size()))
      for (int root : doc_.scenes[static_cast<std::size_t>(scene)].nodes)
        visit(root, glm::mat4(1.0f), 0);
    return std::move(model_);
  }

 private:
  // Also stops a node list that loops back on itself, which would otherwise recurse without end.
  // Roots are at depth 0.
  static constexpr int kMaxDepth = 32;

  void visit(int index, const glm::mat4& parentMS, int depth) {
    if (index < 0 || index >= static_cast<int>(doc_.nodes.size()) || depth > kMaxDepth)
      throw BadFile{"node " + std::to_string(index) + " does not exist or nests too deep"};
    const tinygltf::Node& n = doc_.nodes[static_cast<std::size_t>(index)];
    const glm::mat4 toModel = parentMS * localMatrix(n);
    // A node without a mesh adds no entry, but its matrix still reaches its children.
    if (n.mesh >= 0) addNode(n, toModel);
    for (int child : n.children) visit(child, toModel, depth + 1);
  }

  void addNode(const tinygltf::Node& n, const glm::mat4& toModel) {
    if (n.mesh >= static_cast<int>(doc_.meshes.size()))
      throw BadFile{"node " + n.name + " has no mesh"};
    ModelNode node;
    node.name = n.name;
    Vec3 skew;
    Vec4 perspective;
    // Skew and perspective are dropped, so a shear, such as uneven scaling above a rotated child,
    // is not kept.
    glm::decompose(toModel, node.scaleMS, node.rotationMS, node.positionMS, skew, perspective);
    // Mirrored in x: the position's x turns, and so does the sense of every turn not about x.
    node.positionMS.x = -node.positionMS.x;
    // A quarter turn about y, (w, y) = (0.707, 0.707), becomes (0.707, -0.707), the opposite turn,
    // while one about x stays as it was.
    node.rotationMS = glm::normalize(
        Quat(node.rotationMS.w, node.rotationMS.x, -node.rotationMS.y, -node.rotationMS.z));
    node.parts = partsOf(static_cast<std::size_t>(n.mesh));
    model_.nodes.push_back(std::move(node));
  }

  const std::vector<ModelPart>& partsOf(std::size_t mesh) {
    std::vector<ModelPart>& parts = meshes_[mesh];
    // An empty list stands for "not read yet", so nodes sharing a mesh have its primitives
    // converted once.
    if (!parts.empty()) return parts;
    for (const tinygltf::Primitive& p : doc_.meshes[mesh].primitives) {
      // A mode of -1 means the file gave none, and glTF's default is triangles.
      if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
        throw BadFile{"a primitive is not a triangle list"};
      parts.push_back({readPrimitive(doc_, p), material(p.material)});
    }
    return parts;
  }

  std::shared_ptr<Material> material(int index) {
    // An index outside the list gets a fresh default each time; a listed material is made at first
    // use and then shared by the parts that name it.
    if (index < 0 || index >= static_cast<int>(materials_.size())) return readMaterial(doc_, -1);
    auto& m = materials_[static_cast<std::size_t>(index)];
    if (!m) m = readMaterial(doc_, index);
    return m;
  }

  const tinygltf::Model& doc_;
  Model model_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<std::vector<ModelPart>> meshes_;
};

}  // namespace

std::optional<Model> readGltf(const std::filesystem::path& file, std::string& error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model doc;
  std::string warning;
  const std::string path = file.string();
  // The extension alone decides, matched exactly: anything but ".glb" is parsed as JSON text.
  const bool binary = file.extension() == ".glb";
  const bool ok = binary ? loader.LoadBinaryFromFile(&doc, &error, &warning, path)
                         : loader.LoadASCIIFromFile(&doc, &error, &warning, path);
  if (!ok) {
    // The library's messages end in line breaks; a log line has none.
    std::replace(error.begin(), error.end(), '\n', ' ');
    while (!error.empty() && error.back() == ' ') error.pop_back();
    if (error.empty()) error = "it is not a glTF 2.0 file";
    return std::nullopt;
  }
  try {
    Model model = Reader(doc).read();
    model.source = path;
    return model;
  } catch (const BadFile& bad) {
    error = bad.why;
  } catch (const std::out_of_range&) {
    error = "an index points past its list";
  }
  return std::nullopt;
}

}  // namespace plat
