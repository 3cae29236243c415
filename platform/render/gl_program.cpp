/*
 * Compiles a vertex and a fragment shader, links them into a program and owns the result. The same
 * bodies serve desktop GL and GL ES because a matching header is put before each. A failure throws
 * with the driver's log, and a GL context must be current throughout, destruction included.
 */
#include "platform/render/gl_program.h"

#include <stdexcept>
#include <vector>

#include "platform/core/log.h"

namespace plat {

namespace {

// The version directive has to come first in the source. ES fragment shaders have no default float
// precision, so one is set here.
std::string header(GlFlavour flavour) {
  return flavour == GlFlavour::es30 ? "#version 300 es\nprecision highp float;\n"
                                    : "#version 330 core\n";
}

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The extra byte keeps the buffer terminated and non-empty even when the driver reports a length
  // of 0.
  std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Shaders are part of the program: a failure is a programmer error.
    const std::string why = infoLog(shader, false);
    // The log goes with the shader, so it is read before this.
    glDeleteShader(shader);
    throw std::runtime_error("shader does not compile: " + why);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(GlFlavour flavour, const char* vertexBody, const char* fragmentBody) {
  const GLuint vs = compile(GL_VERTEX_SHADER, header(flavour) + vertexBody);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, header(flavour) + fragmentBody);
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string why = infoLog(id_, true);
    // The destructor does not run when the constructor throws, so the program is deleted by hand.
    glDeleteProgram(id_);
    throw std::runtime_error("shader program does not link: " + why);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(id_);
}

}  // namespace plat
