// Reading a library of the real one's size: a few hundred symbols with
// drawings, texts, nested clips and moving children, over several files.
// Goal: well under 100 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"

namespace {

// Returns one JSON member, "S" and the number with its object, without a trailing comma;
// makeLibrary puts the commas between symbols.
std::string symbolText(int i) {
  const std::string n = std::to_string(i);
  std::string s =
      "\"S" + n + "\": {\"frames\": 120, \"labels\": {\"start\": 1, \"loop\": 40, \"end\": 120}, \"children\": [";
  s += R"({"name": "bg", "draw": [{"rect": [0, 0, 1920, 1080], "fill": "#7ec8f0"},
           {"star": [100, 100, 50, 20, 5], "fill": {"color": "#ffcc00", "alpha": 0.5},
            "stroke": {"color": "#000000", "width": 4}},
           {"regular": [300, 300, 40, 6, 30], "fill": "#00ff00"},
           {"polygon": [[0, 0], [40, 0], [40, 40], [20, 60], [0, 40]], "fill": "#ff00ff"}]},)";
  // The raw literal stops after "Hello " so that the number can be spliced in, and the next one
  // opens with the closing quote: symbol 7 gets the text "Hello 7".
  s +=
      R"({"name": "title", "text": {"text": "Hello )" + n +
      R"(", "size": 48, "color": "#ffffff", "bold": true, "align": "center", "width": 600, "height": 80},)"
      R"( "x": 10, "y": 20},)";
  for (int c = 0; c < 8; ++c) {
    // Each symbol nests a few lower-numbered ones, across files.
    const int ref = i > 0 ? (i * 7 + c) % i : -1;
    // Since i * 7 is a multiple of i, ref equals c % i: symbol 3 nests S0, S1, S2, S0 and so on,
    // and later ones use S0 to S7. It is always below i, so no symbol can contain itself. S0 has
    // nothing lower to nest and draws circles instead.
    if (ref < 0) {
      s += R"({"name": "d)" + std::to_string(c) +
           R"(", "draw": [{"circle": [0, 0, 10], "fill": "#333333"}], "frames": [1, 60]},)";
    } else {
      s +=
          R"({"name": "c)" + std::to_string(c) + R"(", "symbol": "S)" + std::to_string(ref) +
          R"(", "frames": [1, 120], "keys": [{"frame": 1, "x": 0, "tween": true}, )"
          R"({"frame": 60, "x": 500, "rotation": 30, "tween": true}, {"frame": 120, "x": 0}]},)";
    }
  }
  // The children before this one each end in a comma; this last one has none and closes both the
  // list and the symbol.
  s += R"({"name": "bt", "symbol": "Button", "frames": [100, 120], "x": 960, "y": 800, "mouseEnabled": true}]})";
  return s;
}

// Deals the symbols out in turn: with 8 files, file 1 gets S1, S9, S17 and so on, 50 of the 400.
// S0 to S7 thus sit in eight different files, and most references cross from one file to another.
std::vector<rt::LibrarySource> makeLibrary(int symbols, int files) {
  std::vector<rt::LibrarySource> sources;
  for (int f = 0; f < files; ++f) {
    std::string text = "{\"symbols\": {";
    if (f == 0)
      text +=
          R"("Button": {"frames": 2, "children": [)"
          R"({"draw": [{"rect": [0, 0, 100, 50], "radius": 8, "fill": "#ff0000"}]}]})";
    // File 0 already holds Button, so its first numbered symbol needs a comma in front.
    bool first = f != 0;
    for (int i = f; i < symbols; i += files) {
      if (!first) text += ",";
      text += symbolText(i);
      first = false;
    }
    text += "}, \"sounds\": {";
    for (int k = 0; k < 20; ++k) {
      if (k) text += ",";
      // Numbering from f * 20 keeps sound names unique across files: file 3 holds snd60 to snd79.
      text += "\"snd" + std::to_string(f * 20 + k) + "\": {\"length\": 1200}";
    }
    text += "}}";
    sources.push_back({text, "file" + std::to_string(f) + ".json"});
  }
  return sources;
}

void BM_LoadLibrary(benchmark::State& state) {
  const auto sources = makeLibrary(static_cast<int>(state.range(0)), 8);
  std::size_t bytes = 0;
  for (const auto& s : sources) bytes += s.text.size();
  rt::Runtime runtime;
  for (auto _ : state) {
    // A new library for each iteration, so that every load starts empty; the runtime and the JSON
    // text are made once, outside the timing.
    rt::Library library(runtime);
    rt::loadLibrarySources(library, sources);
    benchmark::DoNotOptimize(library.symbols().size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_LoadLibrary)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
