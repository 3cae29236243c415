// A linked GLSL program written once for both GL flavours: the version line
// and precision are prepended to match the context.
#pragma once

#include <epoxy/gl.h>

#include <string>

#include "platform/render/gl_window.h"

namespace plat {

class GlProgram {
 public:
  GlProgram(GlFlavour flavour, const char* vertexBody, const char* fragmentBody);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace plat
