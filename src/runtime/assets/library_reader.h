// The asset reader's inner steps, shared by the loader functions: parsing one
// file into plain symbols and sounds, and checking a whole library.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/library.h"
#include "runtime/core/symbol.h"

namespace rt::assets {

// Largest frame count and vertex count that a file may ask for; remote data
// must not make the runtime build huge timelines or polygons.
inline constexpr int kMaxFrames = 100000;
inline constexpr int kMaxVertices = 1000;
inline constexpr int kMaxTableRows = 1000;
inline constexpr int kMaxTableColumns = 100;

struct ParsedFile {
  std::string file;
  std::vector<ClipSymbol> symbols;  // sorted by name
  std::vector<SoundInfo> sounds;    // sorted by id
};

// Parses and checks one file on its own: syntax, keys, types, frame numbers,
// labels. Throws rt::Error naming the file and the symbol or sound.
[[nodiscard]] ParsedFile parseLibraryFile(const std::string& text, const std::string& file);

// What a library holds, or is about to hold, as seen by the checks.
struct LibraryContents {
  struct Sound {
    const SoundInfo* info = nullptr;
    std::string source;  // file it was read from; empty if not known
  };
  std::map<std::string, const ClipSymbol*> symbols;
  std::vector<Sound> sounds;
};

// Every reference problem of the whole, one message each: references to
// unknown symbols (a class bound in `classes` counts as known), clips that
// contain themselves, sound files missing under `root`. Empty when valid.
[[nodiscard]] std::vector<std::string> findProblems(const LibraryContents& contents, const Library& classes,
                                                    const std::filesystem::path& root);

// Throws one rt::Error listing the problems, if there are any.
void throwProblems(const std::vector<std::string>& problems);

// " (did you mean \"x\"?)" for the candidate closest to a mistyped word, or "".
[[nodiscard]] std::string didYouMean(const std::string& word, const std::vector<std::string>& candidates);

}  // namespace rt::assets
