// Stand-ins for the island's puzzles and shape pieces, bound under the real
// class names over the fixture symbols in tests/fixtures/island, and the
// library of the island: the real world, rabbits, cue animations, screens,
// sounds and the fall event "e_luo" with those stand-ins. Shared by the
// island's tests and its benchmark.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/bindings/event_core_binding.h"
#include "game/bindings/island_binding.h"
#include "game/bindings/shell_binding.h"
#include "game/clips/flow/placeholder_world.h"
#include "../ocean/ocean_standins.h"

namespace islandtest {

using oceantest::StandInEvent;
using oceantest::StandInScript;

// A puzzle whose closing animation the camera follows: it starts the
// world's adjust pan on itself at work() and never ends it, as the real
// dinosaur's throw and fountain do.
class PanningStandIn : public StandInEvent {
 public:
  explicit PanningStandIn(StandInScript script) : StandInEvent(std::move(script)) {}
  void work() override {
    StandInEvent::work();
    world()->adjustByMc(shared_from_this());
  }
};

inline const std::vector<oceantest::PieceWords>& endPictureWords() {
  static const std::vector<oceantest::PieceWords> words = [] {
    std::vector<oceantest::PieceWords> w = oceantest::endPictureWords();
    w.push_back({"PieceOrangeRectangle", "orange", "rectangle"});
    return w;
  }();
  return words;
}

inline void bindIslandClasses(rt::Library& lib) {
  game::bindShell(lib);
  game::bindCueAnimations(lib);
  game::bindIslandWorldClip(lib);
  // The land's, the ocean's and the park's world clips are not loaded here;
  // the root clip's frames for them take stand-ins.
  game::bindPlaceholderWorld(lib, "LandWorld", "bgm2");
  game::bindPlaceholderWorld(lib, "OceanWorld", "bgm3");
  game::bindPlaceholderWorld(lib, "ParkWorld", "bgm3");
  using Shown = StandInScript::Shown;
  const std::vector<std::pair<std::string, StandInScript>> events = {
      {"IslandPuzzleB", {.atDone = "happy2", .shown = Shown::HiddenToTheEnd}},
      {"StatuePuzzle", {.atDone = "hold1", .shown = Shown::HiddenWhileRunning}},
      {"EggPuzzleA", {.atDone = "hold1", .shown = Shown::HiddenWhileRunning}},
      {"EggPuzzleB", {.atDone = "hold1", .shown = Shown::HiddenWhileRunning}},
      {"IslandPuzzleA", {}},
      {"TimeShipPuzzle", {.atWork = "afraid", .atDone = "okok"}},
      {"MuralPuzzle", {.atDone = "happy1"}},
      {"StepsPuzzle", {.atDone = "happy1", .shown = Shown::HiddenWhileRunning}},
  };
  for (const auto& [name, script] : events)
    lib.bindClass(name, [script] { return std::make_shared<StandInEvent>(script); });
  for (const char* name : {"DinoThrowPuzzle", "FountainPuzzle"})
    lib.bindClass(name, [] {
      return std::make_shared<PanningStandIn>(StandInScript{.atDone = "happy2", .shown = Shown::HiddenWhileRunning});
    });
  for (const oceantest::PieceWords& w : endPictureWords()) {
    const std::string color = w.color, shape = w.shape;
    lib.bindClass(w.className, [color, shape] { return std::make_shared<oceantest::StandInPiece>(color, shape); });
  }
}

// The real files the island is made of, by name prefix; the puzzles' and
// pieces' own files are left out, the fixture stands in for them.
inline bool islandFile(const std::string& file) {
  for (const char* prefix : {"island_world", "rabbits", "cue_anims", "flow", "shell", "sounds", "watch_events"})
    if (file.starts_with(prefix)) return true;
  return false;
}

inline void loadIslandLibrary(rt::Library& lib) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(oceantest::assetLibrary()))
    if (entry.path().extension() == ".json" && islandFile(entry.path().filename().string()))
      files.push_back(entry.path());
  files.push_back(std::filesystem::path(SHAPEWALK_SOURCE_DIR) / "tests/fixtures/island/island_standins.json");
  std::sort(files.begin(), files.end());
  std::vector<rt::LibrarySource> sources;
  for (const auto& f : files) sources.push_back({oceantest::readFile(f), f.filename().string()});
  lib.setRoot(oceantest::assetLibrary().string());
  rt::loadLibrarySources(lib, sources);
}

}  // namespace islandtest
