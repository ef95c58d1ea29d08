/*
 * Turns library files into symbols and sounds of a Library. A load parses first, then addChecked
 * compares names, looks for problems and only then moves the results in, so an error before that
 * point leaves the library as it was. A folder or a group of sources is parsed by several threads,
 * a single text by the caller alone, with its symbol references left to validateLibrary. The
 * library itself is touched by the calling thread only.
 */
#include "runtime/assets/library_loader.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "runtime/assets/library_reader.h"
#include "runtime/core/error.h"

namespace rt {

namespace {

using assets::LibraryContents;
using assets::ParsedFile;

constexpr std::size_t kMaxParseThreads = 8;

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Names must be unique across the library and the files being added.
void checkNames(const Library& library, const std::vector<ParsedFile>& files) {
  // Remembers which of the new files has a name first, so that the message about a second one can
  // name both files.
  std::map<std::string, std::string> symbolFile, soundFile;
  for (const ParsedFile& f : files) {
    for (const ClipSymbol& s : f.symbols) {
      std::string other;
      if (const ClipSymbol* old = library.symbol(s.name))
        other = old->file.empty() ? "the library" : old->file;
      else if (auto [it, fresh] = symbolFile.emplace(s.name, f.file); !fresh)
        other = it->second;
      if (!other.empty()) throw Error(f.file + ": symbol " + inQuotes(s.name) + " is already defined in " + other);
    }
    for (const SoundInfo& s : f.sounds) {
      std::string other;
      if (library.sound(s.id))
        other = "the library";
      else if (auto [it, fresh] = soundFile.emplace(s.id, f.file); !fresh)
        other = it->second;
      if (!other.empty()) throw Error(f.file + ": sound " + inQuotes(s.id) + " is already defined in " + other);
    }
  }
}

// The result holds pointers, not copies: into the library here, into the parsed files in addFiles.
// Both must stay unchanged while it is in use, which is why commit comes after the check.
LibraryContents contentsOf(const Library& library) {
  LibraryContents c;
  for (const auto& [name, symbol] : library.symbols()) c.symbols.emplace(name, symbol.get());
  for (const auto& [id, sound] : library.sounds()) c.sounds.push_back({&sound, ""});
  return c;
}

void addFiles(LibraryContents& c, const std::vector<ParsedFile>& files) {
  for (const ParsedFile& f : files) {
    for (const ClipSymbol& s : f.symbols) c.symbols.emplace(s.name, &s);
    for (const SoundInfo& s : f.sounds) c.sounds.push_back({&s, f.file});
  }
}

void commit(Library& library, std::vector<ParsedFile>& files) {
  for (ParsedFile& f : files) {
    for (ClipSymbol& s : f.symbols) library.addSymbol(std::move(s));
    for (SoundInfo& s : f.sounds) library.addSound(std::move(s));
  }
}

// The files are parsed side by side: reading them is most of the start. The
// first file in name order that fails is the one reported.
std::vector<ParsedFile> parseAll(const std::vector<LibrarySource>& sources) {
  // One slot per source: no two threads write to the same element, and the results keep the order
  // of the sources however the work is shared out.
  std::vector<std::optional<ParsedFile>> parsed(sources.size());
  std::vector<std::exception_ptr> errors(sources.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic counter hands each index to one thread; a thread leaves when the number it draws
    // is past the end.
    for (std::size_t i; (i = next++) < sources.size();) {
      // An exception that left a thread's function would end the program, so it is stored until
      // the threads are done.
      try {
        parsed[i].emplace(assets::parseLibraryFile(sources[i].text, sources[i].file));
      } catch (...) {
        errors[i] = std::current_exception();
      }
    }
  };
  // hardware_concurrency returns 0 when the number is not known, hence the floor of 1.
  const auto cores = static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()));
  // The calling thread works too, so one is taken off: 4 cores and 10 files give 3 helpers.
  // Without sources the minimum is 0 and the subtraction wraps to a huge number; the loop's test
  // of sources.size() then keeps threads from starting.
  const std::size_t helpers = std::min({cores, sources.size(), kMaxParseThreads}) - 1;
  {
    // The vector's destructor joins the helpers at the closing brace, so the slots are complete
    // when they are read below.
    std::vector<std::jthread> threads;
    for (std::size_t k = 0; k < helpers && sources.size() > 1; ++k) threads.emplace_back(work);
    work();
  }
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
  std::vector<ParsedFile> files;
  files.reserve(sources.size());
  // An empty slot would have an error beside it and have been rethrown above, so each one holds a
  // value here.
  for (auto& p : parsed) files.push_back(std::move(*p));
  return files;
}

enum class References { Checked, LeftForLater };

// Checks the files against each other and the library, then adds them.
void addChecked(Library& library, std::vector<ParsedFile> files, const std::filesystem::path& root,
                References references) {
  checkNames(library, files);
  LibraryContents checked;
  // What the library holds already takes part in the check, so that new files may refer to it.
  if (references == References::Checked) checked = contentsOf(library);
  addFiles(checked, files);
  // Left for later: the files may refer to symbols of files not read yet.
  if (references == References::LeftForLater) checked.symbols.clear();
  assets::throwProblems(assets::findProblems(checked, library, root));
  commit(library, files);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(path.string() + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw Error(path.string() + ": cannot be read");
  return text.str();
}

}  // namespace

void loadLibraryFolder(Library& library, const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) throw Error("asset library folder " + folder.string() + " not found");
  std::vector<std::filesystem::path> paths;
  // The error_code form of the step replaces ++, which would throw filesystem_error; a listing
  // that breaks off midway ends the loop and is reported below.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto& p = it->path();
    // Editors leave hidden backup files next to the real ones.
    std::error_code typeError;
    if (p.extension() == ".json" && !p.filename().string().starts_with(".") && it->is_regular_file(typeError))
      paths.push_back(p);
  }
  if (ec) throw Error("asset library folder " + folder.string() + " cannot be listed: " + ec.message());
  if (paths.empty()) throw Error("asset library folder " + folder.string() + " holds no .json files");
  // The order of a directory listing is unspecified; sorting fixes the order of loading and
  // thereby which error is reported.
  std::sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });

  // Sound files are relative to one folder: a second folder must not move them.
  const bool oldSoundFiles = std::any_of(library.sounds().begin(), library.sounds().end(),
                                         [](const auto& entry) { return !entry.second.file.empty(); });
  // Also false when no root is set or the comparison fails; a library that already has sound files
  // then refuses the folder.
  const bool sameRoot = !library.root().empty() && std::filesystem::equivalent(library.root(), folder, ec);
  if (oldSoundFiles && !sameRoot)
    throw Error("asset library folder " + folder.string() + ": the library already holds sound files relative to " +
                (library.root().empty() ? std::string("the working folder") : library.root()));

  std::vector<LibrarySource> sources;
  for (const auto& p : paths) sources.push_back({readFile(p), p.string()});
  addChecked(library, parseAll(sources), folder, References::Checked);
  // Set only after addChecked has succeeded, so a failed load keeps the old root. The check got
  // the new folder as an argument.
  library.setRoot(folder.string());
}

void loadLibraryText(Library& library, const std::string& text, const std::string& file) {
  std::vector<ParsedFile> files;
  files.push_back(assets::parseLibraryFile(text, file));
  addChecked(library, std::move(files), library.root(), References::LeftForLater);
}

void loadLibrarySources(Library& library, const std::vector<LibrarySource>& sources) {
  addChecked(library, parseAll(sources), library.root(), References::Checked);
}

void validateLibrary(const Library& library) {
  assets::throwProblems(assets::findProblems(contentsOf(library), library, library.root()));
}

}  // namespace rt
