// Stand-ins for the ocean's event clips and shape pieces, bound under the
// real class names over the fixture symbols in tests/fixtures/ocean, and the
// library of the ocean: the real world, rabbits, cue animations, screens and
// sounds with those stand-ins. Shared by the ocean's tests and its benchmark.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/bindings/event_core_binding.h"
#include "game/bindings/ocean_binding.h"
#include "game/bindings/shell_binding.h"
#include "game/clips/flow/placeholder_world.h"
#include "game/clips/worlds/event_clip.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"

namespace oceantest {

// What a stand-in does with the rabbit and the camera, as the real clip might.
struct StandInScript {
  std::string atWork{};  // label set by work(); empty sets none
  std::string atDone{};  // label set just before "done"
  enum class Shown { Always, HiddenWhileRunning, HiddenToTheEnd } shown = Shown::Always;
  // A 2 s moveCamera on the world at work(), as the shell dance makes on its animation's "jump".
  std::optional<rt::Point> cameraMove{};
  // From work() to "done": longer than the world's 2 s framing move (and any
  // camera move of its own), and off the 20 ms beat.
  double runMs = 730;
};

// Reports "done" a while after work(); logs "work NAME" and "done NAME".
class StandInEvent : public game::EventClip {
 public:
  explicit StandInEvent(StandInScript script) : script_(std::move(script)) {}

  void work() override {
    runtime()->log("work " + name());
    if (!script_.atWork.empty()) rabbit->gotoAndStop(script_.atWork);
    if (script_.shown != StandInScript::Shown::Always) rabbit->setVisible(false);
    if (script_.cameraMove) world()->moveCamera(script_.cameraMove->x, script_.cameraMove->y);
    runtime()->get<rt::Timers>().setTimeout(
        script_.runMs, [this] { closing(); }, weak_from_this());
  }

 protected:
  virtual void closing() { finish(); }
  void finish() {
    if (!script_.atDone.empty()) rabbit->gotoAndStop(script_.atDone);
    if (script_.shown == StandInScript::Shown::HiddenWhileRunning) rabbit->setVisible(true);
    runtime()->log("done " + name());
    done();
  }

 private:
  StandInScript script_;
};

// The tail puzzle's closing as the real one runs it: the camera calls, and
// the fish animation found as the first "mv" of the clip's own layer, whose
// "over" ends the event.
class TailStandIn : public StandInEvent {
 public:
  TailStandIn() : StandInEvent({.atDone = "walk2", .shown = StandInScript::Shown::HiddenWhileRunning}) {}

 protected:
  void closing() override {
    world()->setCamera(0.9);
    world()->moveCamera(0, -300, 1);
    setVisible(false);
    mv_ = parent() ? parent()->child<rt::MovieClip>("mv") : nullptr;
    if (!mv_) {
      runtime()->log("no mv beside " + name());
      return;
    }
    auto me = std::static_pointer_cast<TailStandIn>(shared_from_this());
    mv_->listen("jump", me, &TailStandIn::onJump);
    mv_->listen("over", me, &TailStandIn::onOver);
    mv_->setVisible(true);
    mv_->gotoAndPlay(2);
  }

 private:
  void onJump(rt::Event&) {
    mv_->unlisten("jump", std::static_pointer_cast<TailStandIn>(shared_from_this()), &TailStandIn::onJump);
    world()->moveCamera(-300, -1000, 1);
  }
  void onOver(rt::Event&) {
    mv_->unlisten("over", std::static_pointer_cast<TailStandIn>(shared_from_this()), &TailStandIn::onOver);
    finish();
  }

  std::shared_ptr<rt::MovieClip> mv_;
};

// A shape piece with its two words.
class StandInPiece : public rt::MovieClip {
 public:
  StandInPiece(std::string color, std::string shape) {
    setProp("color", std::move(color));
    setProp("shape", std::move(shape));
  }
};

struct PieceWords {
  const char* className;
  const char* color;
  const char* shape;
};

inline const std::vector<PieceWords>& endPictureWords() {
  static const std::vector<PieceWords> words = {
      {"PieceRedCircle", "red", "circle"},       {"PieceOrangeOval", "orange", "oval"},
      {"PieceYellowStar", "yellow", "star"},     {"PieceGreenTriangle", "green", "triangle"},
      {"PieceBlueSquare", "blue", "square"},     {"PiecePurpleHeart", "purple", "heart"},
      {"PiecePinkPentagon", "pink", "pentagon"}, {"PieceBrownTrapezoid", "brown", "trapezoid"},
      {"PieceRedDiamond", "red", "diamond"},
  };
  return words;
}

// The game's classes the ocean needs, the world's own and the stand-ins.
inline void bindOceanClasses(rt::Library& lib) {
  game::bindShell(lib);
  game::bindCueAnimations(lib);
  game::bindOceanWorldClip(lib);
  // The island's world clip is not loaded here; the root clip's frame for it
  // takes a stand-in.
  game::bindPlaceholderWorld(lib, "DinoIslandWorld", "bgm3");
  using Shown = StandInScript::Shown;
  const std::vector<std::pair<std::string, StandInScript>> events = {
      {"SeaweedPuzzle", {.atDone = "happy2"}},
      {"ConchEvent", {.atWork = "happy2", .atDone = "hold3"}},
      {"AnemoneSlotEvent", {.shown = Shown::HiddenWhileRunning}},
      {"ShellDancePuzzle",
       {.atWork = "dance1", .atDone = "happy8", .cameraMove = rt::Point{-300, -1000}, .runMs = 2730}},
      {"ShipwreckPuzzle", {.atDone = "happy2"}},
      {"SquidPuzzle", {.atDone = "happy2"}},
      {"SubmarinePuzzle", {.atDone = "happy2"}},
      {"OceanStagePuzzle", {.atDone = "happy2", .shown = Shown::HiddenToTheEnd}},
  };
  for (const auto& [name, script] : events)
    lib.bindClass(name, [s = script] { return std::make_shared<StandInEvent>(s); });
  lib.bind<TailStandIn>("TailPuzzle");
  for (const PieceWords& w : endPictureWords()) {
    const std::string color = w.color, shape = w.shape;
    lib.bindClass(w.className, [color, shape] { return std::make_shared<StandInPiece>(color, shape); });
  }
}

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw rt::Error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::filesystem::path assetLibrary() { return std::filesystem::path(SHAPEWALK_SOURCE_DIR) / "assets/library"; }

// The real files the ocean is made of, by name prefix; the puzzles' and
// pieces' own files are left out, the fixture stands in for them.
inline bool oceanFile(const std::string& file) {
  for (const char* prefix : {"ocean_world", "rabbits", "cue_anims", "flow", "shell", "sounds"})
    if (file.starts_with(prefix)) return true;
  return false;
}

inline void loadOceanLibrary(rt::Library& lib) {
  std::vector<rt::LibrarySource> sources;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(assetLibrary()))
    if (entry.path().extension() == ".json" && oceanFile(entry.path().filename().string()))
      files.push_back(entry.path());
  files.push_back(std::filesystem::path(SHAPEWALK_SOURCE_DIR) / "tests/fixtures/ocean/ocean_standins.json");
  std::sort(files.begin(), files.end());
  for (const auto& f : files) sources.push_back({readFile(f), f.filename().string()});
  lib.setRoot(assetLibrary().string());
  rt::loadLibrarySources(lib, sources);
}

}  // namespace oceantest
