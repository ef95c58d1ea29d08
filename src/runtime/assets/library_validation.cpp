// Checks that need the whole library: references between symbols (which may
// lie in other files), clips that contain themselves, sound files on disk.
#include <algorithm>
#include <cctype>
#include <system_error>

#include "runtime/assets/library_paths.h"
#include "runtime/assets/library_reader.h"
#include "runtime/core/error.h"

namespace rt::assets {

namespace {

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// An unnamed child is known by its place in the list, counted from 1, so index 0 reads "child 1".
std::string childLabel(const Placement& p, std::size_t index) {
  return p.name.empty() ? "child " + std::to_string(index + 1) : "child " + inQuotes(p.name);
}

std::string symbolWhere(const ClipSymbol& s) {
  return (s.file.empty() ? "" : s.file + ": ") + "symbol " + inQuotes(s.name);
}

// Edits (insert, delete, replace, swap of neighbours) from a to b, ignoring case.
std::size_t editDistance(const std::string& a, const std::string& b) {
  const auto same = [&](std::size_t i, std::size_t j) {
    return std::tolower(static_cast<unsigned char>(a[i])) == std::tolower(static_cast<unsigned char>(b[j]));
  };
  // d[i][j] is the cost of turning the first i letters of a into the first j of b. The first row
  // and column are plain inserts and deletes, and each later cell needs only cells filled before
  // it.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(i - 1, j - 1) ? 0 : 1)});
      // Swapped neighbours cost one edit here, where two replacements would cost 2: "ab" to "ba"
      // gives 1.
      if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1)) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// Depth-first walk over "contains" edges; a reference back into the walk's
// own path is a clip that would build itself without end.
class CycleFinder {
 public:
  CycleFinder(const LibraryContents& contents, std::vector<std::string>& problems)
      : contents_(contents), problems_(problems) {}

  // A symbol goes from New to Open while its children are walked, then to Done. Returning early on
  // Done walks a shared child once; returning early on Open is what ends the recursion on a cycle.
  void visit(const ClipSymbol& s) {
    if (state_[&s] != State::New) return;
    state_[&s] = State::Open;
    path_.push_back(s.name);
    for (const Placement& p : s.placements) {
      auto it = contents_.symbols.find(p.symbol);
      // Names without a symbol here are left out: findProblems has already reported them, or they
      // are bound to a class.
      if (p.symbol.empty() || it == contents_.symbols.end()) continue;
      const ClipSymbol& child = *it->second;
      // This test must come before visit, which returns silently for an open symbol. If A holds B
      // and B holds A, the walk from A reports when B's placement leads back to A.
      if (state_[&child] == State::Open) report(child);
      visit(child);
    }
    path_.pop_back();
    state_[&s] = State::Done;
  }

 private:
  // New has to stay first: the map creates missing entries with value zero, and visit relies on
  // that meaning not yet seen.
  enum class State { New, Open, Done };

  void report(const ClipSymbol& again) {
    std::string chain;
    // The chain starts at the repeated clip, not where the walk began: with path X, A, B and a
    // reference back to A it reads "A > B > A".
    for (auto it = std::find(path_.begin(), path_.end(), again.name); it != path_.end(); ++it) chain += *it + " > ";
    problems_.push_back(symbolWhere(again) + ": contains itself (" + chain + again.name + ")");
  }

  const LibraryContents& contents_;
  std::vector<std::string>& problems_;
  std::map<const ClipSymbol*, State> state_;
  std::vector<std::string> path_;
};

}  // namespace

std::string didYouMean(const std::string& word, const std::vector<std::string>& candidates) {
  // Close enough to be a slip of the keyboard, and not a different short name.
  const std::size_t allowed = std::max<std::size_t>(1, word.size() / 3);
  const std::string* best = nullptr;
  // Starting one above the limit lets the strict comparison below accept a distance equal to it. A
  // 7-letter word allows 2 edits, a 2-letter word 1. On a tie the earlier candidate stays.
  std::size_t bestDistance = allowed + 1;
  for (const std::string& c : candidates) {
    const std::size_t d = editDistance(word, c);
    // The second test refuses a match that costs as many edits as the word has letters, so a
    // one-letter word gets no suggestion one edit away, and an empty word gets none at all.
    if (d < bestDistance && d < word.size()) {
      best = &c;
      bestDistance = d;
    }
  }
  return best ? " (did you mean " + inQuotes(*best) + "?)" : "";
}

std::vector<std::string> findProblems(const LibraryContents& contents, const Library& classes,
                                      const std::filesystem::path& root) {
  std::vector<std::string> problems;
  std::vector<std::string> known;  // for suggestions, filled on the first miss
  for (const auto& [name, symbol] : contents.symbols) {
    for (std::size_t i = 0; i < symbol->placements.size(); ++i) {
      const Placement& p = symbol->placements[i];
      // A placement with no symbol name refers to nothing and is no problem.
      if (p.symbol.empty() || contents.symbols.contains(p.symbol) || classes.isBound(p.symbol)) continue;
      if (known.empty())
        for (const auto& [n, _] : contents.symbols) known.push_back(n);
      problems.push_back(symbolWhere(*symbol) + ": " + childLabel(p, i) + " refers to unknown symbol " +
                         inQuotes(p.symbol) + didYouMean(p.symbol, known));
    }
  }

  CycleFinder cycles(contents, problems);
  // Each symbol is a starting point, since a cycle may not be reachable from any one clip. The
  // finder keeps its states between calls, so finished symbols cost nothing more and a cycle is
  // not reported again from its other members.
  for (const auto& [name, symbol] : contents.symbols) cycles.visit(*symbol);

  for (const LibraryContents::Sound& s : contents.sounds) {
    if (s.info->file.empty()) continue;
    const std::string where = (s.source.empty() ? "" : s.source + ": ") + "sound " + inQuotes(s.info->id) + ": file " +
                              inQuotes(s.info->file);
    const auto resolved = fileInLibrary(root, s.info->file);
    // An absolute name ends here as well, as fileInLibrary gives none for it.
    if (!resolved) {
      problems.push_back(where + " leads outside the library's folder");
      continue;
    }
    std::error_code ec;
    // The error code form keeps a failed disk check from throwing, so it counts as not found and
    // the other sounds are still checked. A directory of that name is also reported.
    if (std::filesystem::is_regular_file(*resolved, ec)) continue;
    const std::filesystem::path path = root / s.info->file;
    problems.push_back(where + " not found (looked for " + path.string() + ")");
  }
  return problems;
}

void throwProblems(const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  // Limits the length of the message: 25 problems give 20 lines and "(and 5 more)".
  constexpr std::size_t kShown = 20;
  std::string message;
  for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) message += (i ? "\n" : "") + problems[i];
  if (problems.size() > kShown) message += "\n(and " + std::to_string(problems.size() - kShown) + " more)";
  throw Error(message);
}

}  // namespace rt::assets
