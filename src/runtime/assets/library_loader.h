// Reads the asset library's data files into a Library. The format is
// described in assets/FORMAT.md. Reading is data only: nothing in a file can
// run code or reach outside the library's folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/library.h"

namespace rt {

// Loads every *.json file of the folder (sorted by name) and validates the
// whole: a broken file or reference throws rt::Error naming file and symbol.
// Sets the library's root to the folder. On error the library is unchanged.
void loadLibraryFolder(Library& library, const std::filesystem::path& folder);
// One file's text; `file` names it in messages. Checks the file on its own and
// against the names already loaded (duplicates), not its references, so that
// files may refer to each other: call validateLibrary once all are in.
// On error the library is unchanged.
void loadLibraryText(Library& library, const std::string& text, const std::string& file);
// Checks every reference between symbols and sounds already loaded: unknown
// symbols, recursive clips, missing sound files (relative to the root).
void validateLibrary(const Library& library);

struct LibrarySource {
  std::string text;
  std::string file;  // names it in messages
};
// Reads and validates several files as one: they may refer to each other and
// to what the library holds already. Nothing is added unless all is valid.
void loadLibrarySources(Library& library, const std::vector<LibrarySource>& sources);

}  // namespace rt
