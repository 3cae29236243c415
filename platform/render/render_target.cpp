/*
 * Owns a framebuffer with colour and depth renderbuffers and copies its pixels back to memory. The
 * constructor builds and checks it, bind and unbind bracket the drawing, and readPixels can be
 * called inside or outside that bracket. Each of these puts back the framebuffer binding it found,
 * unbind doing so for bind.
 */
#include "platform/render/render_target.h"

#include <cstring>

namespace plat {

RenderTarget::RenderTarget(int widthPx, int heightPx) : width_(widthPx), height_(heightPx) {
  // The current binding is remembered so that making a target does not redirect drawing already
  // under way.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // The check looks at the bound framebuffer, so it must come after both attachments and before
  // the old binding returns.
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
}

void RenderTarget::bind() {
  // There is one saved slot, so a second bind before unbind would overwrite the state to return
  // to.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::unbind() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2],
             previousViewport_[3]);
}

std::vector<std::uint8_t> RenderTarget::readPixels() const {
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  auto pixels = readBoundPixels(width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  return pixels;
}

std::vector<std::uint8_t> readBoundPixels(int widthPx, int heightPx) {
  const auto rowBytes = static_cast<std::size_t>(widthPx) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(heightPx));
  // Rows must be packed without padding to fit bottomUp; under an alignment of 8, a 3 pixel row of
  // 12 bytes would take 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> topDown(bottomUp.size());
  // OpenGL returns the bottom row first, so rows are copied in reverse: with a height of 4, row 0
  // comes from row 3.
  for (int y = 0; y < heightPx; ++y)
    std::memcpy(topDown.data() + static_cast<std::size_t>(y) * rowBytes,
                bottomUp.data() + static_cast<std::size_t>(heightPx - 1 - y) * rowBytes, rowBytes);
  return topDown;
}

}  // namespace plat
