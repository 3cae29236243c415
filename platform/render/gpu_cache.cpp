#include "platform/render/gpu_cache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/render/vertex_stream.h"

namespace plat {

namespace {

constexpr int kPieceCells = 32;

template <typename T>
void fill(GLenum target, const std::vector<T>& data) {
  glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
               GL_STATIC_DRAW);
}

std::vector<PackedVertex> packedVertices(const Mesh& mesh) {
  std::vector<PackedVertex> out;
  out.reserve(mesh.vertices.size());
  for (const Vertex& v : mesh.vertices) out.push_back(packed(v));
  return out;
}

}  // namespace

void pointAtVertices(const GpuMesh& gpu, std::size_t firstVertex) {
  const std::size_t start = firstVertex * sizeof(PackedVertex);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  describeVertices(sizeof(PackedVertex),
                   {{3, start + offsetof(PackedVertex, position)},
                    {4, start + offsetof(PackedVertex, normal), GL_INT_2_10_10_10_REV, GL_TRUE},
                    {2, start + offsetof(PackedVertex, uv)},
                    {4, start + offsetof(PackedVertex, color), GL_UNSIGNED_BYTE, GL_TRUE}});
}

GpuCache::GpuCache() {
  glGenTextures(1, &white_);
  upload(Texture(1, 1, Color{1, 1, 1, 1}), white_);
}

GpuCache::~GpuCache() {
  for (auto& [key, entry] : meshes_) release(entry.gpu);
  for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.id);
  glDeleteTextures(1, &white_);
}

// `source` must not be null, unlike in texture(). The returned reference survives later insertions
// into the map, but not the collect() that erases its entry.
const GpuMesh& GpuCache::mesh(const std::shared_ptr<Mesh>& source) {
  MeshEntry& entry = meshes_[source.get()];
  // A new mesh at the address of a freed one must not reuse its copy.
  if (entry.source.lock() != source) entry.version = 0;
  // Version 0 marks an entry as stale; a Mesh starts at version 1, so a new entry is always
  // uploaded.
  if (entry.version != source->version()) {
    entry.source = source;
    entry.version = source->version();
    upload(*source, entry.gpu);
  }
  return entry.gpu;
}

GLuint GpuCache::texture(const std::shared_ptr<Texture>& source) {
  if (!source) return white_;
  TextureEntry& entry = textures_[source.get()];
  if (entry.source.lock() != source) entry.version = 0;
  if (entry.version != source->version()) {
    entry.source = source;
    entry.version = source->version();
    if (!entry.id) glGenTextures(1, &entry.id);
    upload(*source, entry.id);
    if (!source->keepTexels) source->dropTexels();
  }
  return entry.id;
}

void GpuCache::collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.source.expired()) {
      ++it;
      continue;
    }
    // Erasing the entry frees no GL objects, since GpuMesh holds bare ids; they must be released
    // first.
    release(it->second.gpu);
    it = meshes_.erase(it);
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.source.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.id);
    it = textures_.erase(it);
  }
}

// A mesh made only to be drawn lets go of its arrays, and a cut grid of its
// vertices, before the driver copies the next array: the copies never pile up.
void GpuCache::upload(Mesh& mesh, GpuMesh& gpu) {
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  GridPieces cut = cutIntoPieces(mesh, kPieceCells);
  // A grid without triangles of its own is drawn in pieces even when it is one.
  const bool pieced = cut.pieces.size() > 1 || (!cut.pieces.empty() && mesh.indices.empty());
  if (pieced && !mesh.keepVertices) mesh.dropVertices();
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  std::vector<PackedVertex> vertices = pieced ? std::move(cut.vertices) : packedVertices(mesh);
  fill(GL_ARRAY_BUFFER, vertices);
  std::vector<PackedVertex>().swap(vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  if (pieced)
    fill(GL_ELEMENT_ARRAY_BUFFER, cut.indices);
  else
    fill(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  pointAtVertices(gpu, 0);
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(pieced ? cut.indices.size() : mesh.indices.size());
  gpu.pieces = pieced ? std::move(cut.pieces) : std::vector<GridPiece>{};
  if (!mesh.keepVertices) mesh.dropVertices();
}

// The mipmaps are made here: glGenerateMipmap has a software driver compile a
// shader for it, a cost the first frame would pay.
void GpuCache::upload(const Texture& texture, GLuint id) {
  glBindTexture(GL_TEXTURE_2D, id);
  if (!texture.values().empty()) return uploadValues(texture);
  if (texture.texels().empty()) return;  // dropped after another renderer's upload
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool coverage = texture.channels() == 1;
  const GLint internalFormat = coverage ? GL_R8 : GL_RGBA8;
  const GLenum format = coverage ? GL_RED : GL_RGBA;
  int width = texture.width(), height = texture.height();
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
               texture.texels().data());
  std::vector<std::uint8_t> level;
  for (int i = 1; width > 1 || height > 1; ++i) {
    level = halvedTexels(i == 1 ? texture.texels() : level, width, height, texture.channels());
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    glTexImage2D(GL_TEXTURE_2D, i, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                 level.data());
  }
  if (coverage) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
  const GLint magnify = texture.pixelated ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Half floats filter smoothly on every GL flavour; full floats need an
// extension on GLES. A field is read where each value counts, so it has no mipmaps.
void GpuCache::uploadValues(const Texture& texture) {
  const bool two = texture.channels() == 2;
  glTexImage2D(GL_TEXTURE_2D, 0, two ? GL_RG16F : GL_R16F, texture.width(), texture.height(), 0,
               two ? GL_RG : GL_RED, GL_FLOAT, texture.values().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GpuCache::release(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  gpu = {};
}

}  // namespace plat
