/*
 * Describes interleaved vertices to OpenGL and draws CPU-built triangles through one buffer that
 * is refilled at each draw. The GL context must be current from construction to destruction.
 */
#include "platform/render/vertex_stream.h"

namespace plat {

void describeVertices(std::size_t vertexBytes, std::initializer_list<FloatAttribute> attributes) {
  GLuint location = 0;
  for (const FloatAttribute& a : attributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, a.components, a.type, a.normalized,
                          static_cast<GLsizei>(vertexBytes),
                          reinterpret_cast<const void*>(a.offset));
    ++location;
  }
}

VertexStream::VertexStream(std::size_t vertexBytes,
                           std::initializer_list<FloatAttribute> attributes)
    : vertexBytes_(vertexBytes) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // The buffer must be bound before the attributes are described, since each attribute pointer
  // records the buffer bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  describeVertices(vertexBytes, attributes);
  glBindVertexArray(0);
}

VertexStream::~VertexStream() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void VertexStream::drawTriangles(const void* vertices, std::size_t count) {
  glBindVertexArray(vao_);
  // A vertex array does not remember this binding, and glBufferData writes to whichever buffer is
  // bound.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * vertexBytes_), vertices,
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
  glBindVertexArray(0);
}

}  // namespace plat
