/*
 * Opens an SDL window with a current GL context and presents frames through it, keeping few in
 * flight. open tries the flavours in order and builds a GlWindow only from a window and context
 * that both exist. A window holds one count on SDL's video subsystem, given back by the
 * destructor, or by open when no flavour works. The fence kept between calls of swap paces the
 * frames.
 */
#include "platform/render/gl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image.h>

#include "platform/core/log.h"
#include "platform/render/gl_driver_leaks.h"
#include "platform/render/render_target.h"

namespace plat {

namespace {

// Longer than any frame takes; a driver that never signals cannot hang the game.
constexpr GLuint64 kFrameWaitLimitNs = 2'000'000'000;

// SDL keeps these values until they are set again, so each attempt writes them all; the ES
// fallback would otherwise still ask for a desktop profile.
void requestContext(GlFlavour flavour) {
  const bool es = flavour == GlFlavour::es30;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// Phones offer ES; desktops offer core GL, with ES as a fallback.
std::vector<GlFlavour> flavoursToTry(bool openGlEs) {
#if defined(__ANDROID__)
  openGlEs = true;
#endif
  if (openGlEs) return {GlFlavour::es30};
  return {GlFlavour::desktop33, GlFlavour::es30};
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const GlWindowOptions& options, std::string* whyNot) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (whyNot) *whyNot = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  for (GlFlavour flavour : flavoursToTry(options.openGlEs)) {
    // SDL reads the attributes when it creates the window, so they come first and each flavour
    // gets its own window.
    requestContext(flavour);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.widthPx, options.heightPx, flags);
    if (!window) continue;
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
      // Creating the context also made it current, which this call, the swap interval and
      // glGetString rely on.
      keepGlDriverForLeakReports();
      // Adaptive vsync where offered, plain vsync otherwise; a frame cap may pace as well.
      if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
      if (!options.vsync) SDL_GL_SetSwapInterval(0);
      Log::info(std::string("render: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
      return std::unique_ptr<GlWindow>(new GlWindow(window, context, flavour));
    }
    SDL_DestroyWindow(window);
  }
  if (whyNot) *whyNot = std::string("no OpenGL context: ") + SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return nullptr;
}

GlWindow::GlWindow(SDL_Window* window, void* context, GlFlavour flavour)
    : window_(window), context_(context), flavour_(flavour) {}

GlWindow::~GlWindow() {
  // Deleting a fence needs the context, and the context its window, hence this order.
  if (previousFrame_) glDeleteSync(static_cast<GLsync>(previousFrame_));
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 GlWindow::drawableSizePx() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool GlWindow::setIcon(const std::filesystem::path& pngFile) {
  constexpr int kRgba = 4;
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(pngFile.c_str(), &width, &height, &channels, kRgba);
  if (!pixels) {
    Log::debug("window: no icon read from " + pngFile.string() + ": " + stbi_failure_reason());
    return false;
  }
  // The surface borrows the pixels instead of copying them, so they are freed only after it.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * kRgba,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (icon) SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  stbi_image_free(pixels);
  return icon != nullptr;
}

bool GlWindow::fullscreen() const {
  // SDL's desktop-fullscreen value includes this bit, so the test also holds for the mode
  // setFullscreen picks.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GlWindow::setFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GlWindow::swap() {
  SDL_GL_SwapWindow(window_);
  // Swapping frame 3 waits for the fence of frame 2, then leaves one for frame 3; the first swap
  // has nothing to wait for. A wait that times out is not treated as an error: the next frame goes
  // ahead.
  if (previousFrame_) {
    auto fence = static_cast<GLsync>(previousFrame_);
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitLimitNs);
    glDeleteSync(fence);
  }
  previousFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlWindow::finish() {
  glFinish();
}

std::vector<std::uint8_t> GlWindow::readPixels() const {
  // Sized in drawable pixels, which can outnumber window units on a high-DPI display. Call before
  // swap, which leaves the back buffer undefined.
  const Vec2 size = drawableSizePx();
  return readBoundPixels(static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace plat
