/*
 * Builds the scene a sample stands on and feeds its board from the log. note() writes prefixed
 * lines, addStage puts a LogBoard with the same prefix on the canvas, and each update the board
 * picks up the new matching lines. The log is the only link between a sample and its board.
 */
#include "samples/stage.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace samples {

namespace {

constexpr plat::Color kSky{0.32f, 0.45f, 0.58f, 1.0f};
constexpr plat::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr plat::Color kBoardInk{0.86f, 0.93f, 0.78f, 1.0f};
constexpr plat::Color kShade{0.0f, 0.0f, 0.0f, 0.45f};

void addShade(plat::GameObject& canvas, plat::Vec2 centre, plat::Vec2 size) {
  auto shade = canvas.runtime().createObject("Shade", &canvas);
  shade->addBehaviour<plat::UiRect>().place(centre, size);
  auto& image = shade->addBehaviour<plat::Image>();
  image.color = kShade;
  image.raycastTarget = false;
}

}  // namespace

void note(std::string_view sample, std::string_view text) {
  plat::Log::info(std::string(sample) + ": " + std::string(text));
}

plat::Text& addLabel(plat::GameObject& parent, std::string name, plat::Vec2 centre, plat::Vec2 size,
                     float fontSize) {
  auto object = parent.runtime().createObject(std::move(name), &parent);
  object->addBehaviour<plat::UiRect>().place(centre, size);
  auto& text = object->addBehaviour<plat::Text>();
  text.fontSize = fontSize;
  text.color = kInk;
  return text;
}

plat::GameObject& addStage(plat::Runtime& runtime, const StageOptions& options) {
  auto camera = runtime.createObject("Main Camera");
  camera->addBehaviour<plat::Camera>().backgroundColor = kSky;
  camera->transform().setPosition(options.cameraAtWS);
  camera->transform().lookAt(options.cameraLooksAtWS);

  plat::GameObject& canvas = *runtime.createObject("Canvas");
  canvas.addBehaviour<plat::Canvas>();
  addShade(canvas, {640.0f, 52.0f}, {1280.0f, 104.0f});
  addLabel(canvas, "Title", {640.0f, 32.0f}, {1200.0f, 44.0f}, 34.0f).text = options.title;
  addLabel(canvas, "LookAt", {640.0f, 78.0f}, {1200.0f, 32.0f}, 20.0f).text = options.lookAt;
  // Spans x 20 to 480 and y 415 to 705; the text box on it is 20 smaller each way, leaving a
  // margin of 10.
  addShade(canvas, {250.0f, 560.0f}, {460.0f, 290.0f});
  plat::Text& board = addLabel(canvas, "Board", {250.0f, 560.0f}, {440.0f, 270.0f}, 17.0f);
  board.alignment = {plat::HorizontalAlign::left, plat::VerticalAlign::top};
  board.color = kBoardInk;
  auto& logBoard = canvas.addBehaviour<LogBoard>();
  // Must match the form note() writes, separator included, or the board stays empty.
  logBoard.prefix = std::string(options.sample) + ": ";
  logBoard.text = &board;
  return canvas;
}

void LogBoard::awake() {
  // Starts at the log's present end, so earlier lines, such as a previous sample's, are not shown.
  readUpTo_ = plat::Log::count();
}

void LogBoard::update() {
  const std::vector<plat::LogLine> lines = plat::Log::linesSince(readUpTo_);
  // Counts every line read, matching or not, so none is read twice.
  readUpTo_ += lines.size();
  for (const plat::LogLine& line : lines)
    if (line.text.starts_with(prefix)) shown_ += line.text.substr(prefix.size()) + "\n";
  // Each stored line ends in a newline, so counting newlines counts lines. With 11 stored and
  // linesShown at 9, the loop cuts the two oldest from the front.
  auto count = static_cast<std::size_t>(std::count(shown_.begin(), shown_.end(), '\n'));
  for (; count > linesShown; --count) shown_.erase(0, shown_.find('\n') + 1);
  if (text) text->text = shown_;
}

}  // namespace samples
