// Interleaved float vertex attributes, and a vertex array whose one buffer is
// refilled for every draw, for geometry built on the CPU each frame.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>

namespace plat {

// Read as floats by the shader, from floats or from normalized packed integers.
struct FloatAttribute {
  GLint components;
  std::size_t offset;  // within a vertex
  GLenum type = GL_FLOAT;
  GLboolean normalized = GL_FALSE;
};

// On the bound vertex array and buffer: the attributes at locations 0, 1, 2... in order.
void describeVertices(std::size_t vertexBytes, std::initializer_list<FloatAttribute> attributes);

class VertexStream {
 public:
  VertexStream(std::size_t vertexBytes, std::initializer_list<FloatAttribute> attributes);
  ~VertexStream();
  VertexStream(const VertexStream&) = delete;
  VertexStream& operator=(const VertexStream&) = delete;

  // Uploads `count` vertices and draws them as triangles with the program in use.
  void drawTriangles(const void* vertices, std::size_t count);

 private:
  std::size_t vertexBytes_;
  GLuint vao_ = 0;
  GLuint buffer_ = 0;
};

}  // namespace plat
