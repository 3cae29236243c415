/*
 * Plays the lookbook script against a fresh session in an offscreen window and saves the views it
 * asks for. runLookbook makes the output folder, a temporary save folder, the window and the
 * session; play wires them together, adds the two extra commands and runs the script. Each shot
 * writes a PNG and leaves a thumbnail in the Lookbook, which draws the contact sheet from them
 * once the whole script has passed. The window must go before the session, and the session before
 * its save folder.
 */
#include "app/lookbook.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "app/contact_sheet.h"
#include "app/data_folder.h"
#include "app/game_session.h"
#include "app/script_extensions.h"
#include "platform/automation/scenario_runner.h"
#include "platform/core/app_services.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/host/window_host.h"
#include "platform/render/font.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/ui_system.h"

namespace app {
namespace {

using plat::automation::Outcome;
using Args = plat::automation::ScenarioRunner::Args;

constexpr std::uint32_t kRandomSeed = 4;
constexpr int kThumbnailWidthPx = 320;
// Each view is drawn this many times before it is taken: the garage's vehicle
// pictures are drawn a couple a frame.
constexpr int kDrawsPerShot = 10;

class Lookbook {
 public:
  Lookbook(const std::filesystem::path& folder, GameSession& session, plat::WindowHost& host)
      : folder_(folder), session_(session), host_(host) {}

  // Takes the picture from the window after the last draw, at the drawable's size in pixels. The
  // thumbnail is kept only once the PNG is written, so the sheet follows the order of the shots,
  // and a repeated NAME uses the same file path but adds a second entry.
  Outcome shot(const Args& a) {
    if (a.size() != 1 || a[0].text.empty()) return Outcome::usage("shot NAME");
    for (int i = 0; i < kDrawsPerShot; ++i) host_.renderer()->draw();
    const plat::Vec2 size = host_.window()->drawableSizePx();
    Picture picture{static_cast<int>(size.x), static_cast<int>(size.y),
                    host_.window()->readPixels()};
    if (!plat::writePng(folder_ / (a[0].text + ".png"), picture.width, picture.height,
                        picture.rgba))
      return Outcome::fail("cannot write " + a[0].text + ".png");
    entries_.push_back({a[0].text, thumbnail(picture, kThumbnailWidthPx)});
    return Outcome::pass();
  }

  Outcome openScene(const Args& a) {
    int scene = 0;
    if (a.size() != 1 || !plat::automation::readInt(a[0], scene))
      return Outcome::usage("open-scene N");
    // Checked here so that an unknown index fails the script at this line with a message.
    if (!session_.runtime().hasScene(scene)) return Outcome::fail("no scene " + a[0].text);
    session_.runtime().openScene(scene);
    return Outcome::pass();
  }

  bool writeSheet() const {
    const auto font = plat::Font::loadDefault();
    const Picture sheet = contactSheet(entries_, font.get());
    return plat::writePng(folder_ / "index.png", sheet.width, sheet.height, sheet.rgba);
  }

  std::size_t views() const { return entries_.size(); }

 private:
  std::filesystem::path folder_;
  GameSession& session_;
  plat::WindowHost& host_;
  std::vector<SheetEntry> entries_;
};

// Null when the store cannot be opened; runLookbook then keeps its exit code of 4.
std::unique_ptr<GameSession> openSession(const std::filesystem::path& dataFolder) {
  auto store = plat::openProgressStore(dataFolder);
  return store ? std::make_unique<GameSession>(dataFolder, std::move(store)) : nullptr;
}

// The views are drawn only when taken; the frames between run as a script's do.
int play(const std::filesystem::path& folder, GameSession& session, plat::WindowHost& host) {
  std::ifstream script(plat::assetPath("lookbook.txt"));
  if (!script) {
    std::fprintf(stderr, "cannot read the lookbook's script lookbook.txt\n");
    return 2;
  }
  host.attach(session.runtime());
  host.showAds(session.ads());
  // Must follow attach. With the renderer out of the runtime's systems, the script's frames skip
  // drawing and shot() calls draw() itself.
  session.runtime().removeSystem(*host.renderer());
  session.ui().setWindowSize(host.window()->drawableSizePx());
  // Seeded before the first scene opens, so random numbers used while that scene is built repeat
  // from run to run as well.
  plat::App::seedRandom(kRandomSeed);
  if (!session.start(0)) return 3;
  plat::automation::ScenarioRunner runner(session.runtime(), session.store());
  addGameScriptExtensions(runner, session.ads().control());
  Lookbook book(folder, session, host);
  // The commands hold the book by reference, so they may run only while play is active. They have
  // to be added before run() reads the script.
  runner.addCommand("shot", [&book](const Args& a) { return book.shot(a); });
  runner.addCommand("open-scene", [&book](const Args& a) { return book.openScene(a); });
  const auto result = runner.run(script);
  // A failed script gets no contact sheet, but the PNGs of the shots before the failing line stay
  // in the folder.
  if (!result.ok) {
    std::fprintf(stderr, "lookbook failed at line %d: %s\n  found: %s\n", result.lineNumber,
                 result.line.c_str(), result.found.c_str());
    return 1;
  }
  if (!book.writeSheet()) return 1;
  std::printf("lookbook: %zu views and index.png written to %s\n", book.views(),
              folder.string().c_str());
  return 0;
}

}  // namespace

// Returns 2 when a folder or the script cannot be used, 3 without a GL context or scene 0, 4 when
// the store cannot be opened, and 1 when a script line or the sheet fails.
int runLookbook(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // This test decides, not the result of the call above: a folder that already exists is fine,
  // while a plain file at that path is refused.
  if (!std::filesystem::is_directory(folder, error)) {
    std::fprintf(stderr, "cannot make the lookbook folder %s\n", folder.string().c_str());
    return 2;
  }
  const auto dataFolder = freshTemporaryFolder();
  if (!dataFolder) {
    std::fprintf(stderr, "no folder for save data could be made\n");
    return 2;
  }
  int exitCode = 4;
  {
    plat::WindowOptions options;
    options.offscreen = true;
    auto host = plat::WindowHost::open(options);
    auto session = openSession(*dataFolder);
    if (!host->window()) {
      std::fprintf(stderr, "the lookbook needs an OpenGL context, and none could be had\n");
      exitCode = 3;
    } else if (session) {
      exitCode = play(folder, *session, *host);
    }
    host.reset();  // before the session, whose runtime it holds
  }
  // Comes after the inner block because the session's destructor still saves into this folder. A
  // failure to remove it does not change the exit code.
  std::filesystem::remove_all(*dataFolder, error);
  return exitCode;
}

}  // namespace app
