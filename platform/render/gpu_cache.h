// GPU copies of meshes and textures, made on first draw and refreshed when
// their version changes; copies of meshes and textures no longer alive are freed.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/grid_pieces.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace plat {

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  // A large grid is drawn piece by piece, with 16-bit indices from each
  // piece's first vertex; other meshes draw all their 32-bit indices.
  std::vector<GridPiece> pieces;
};

// On the mesh's vertex array: its attributes read from `firstVertex` on.
void pointAtVertices(const GpuMesh& gpu, std::size_t firstVertex);

class GpuCache {
 public:
  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const GpuMesh& mesh(const std::shared_ptr<Mesh>& mesh);
  GLuint texture(const std::shared_ptr<Texture>& texture);
  GLuint whiteTexture() const { return white_; }
  // Frees the copies whose source is gone; call once a frame.
  void collect();

 private:
  struct MeshEntry {
    std::weak_ptr<Mesh> source;
    std::uint64_t version = 0;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<Texture> source;
    std::uint64_t version = 0;
    GLuint id = 0;
  };
  static void upload(Mesh& mesh, GpuMesh& gpu);
  static void upload(const Texture& texture, GLuint id);
  static void uploadValues(const Texture& texture);
  static void release(GpuMesh& gpu);

  std::unordered_map<const Mesh*, MeshEntry> meshes_;
  std::unordered_map<const Texture*, TextureEntry> textures_;
  GLuint white_ = 0;
};

}  // namespace plat
