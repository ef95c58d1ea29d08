// Reads the asset library's data files into a Library.
#pragma once

#include <filesystem>
#include <string>

#include "runtime/core/library.h"

namespace rt {

// Loads every *.json file of the folder (sorted by name) and validates the
// whole: a broken file or reference throws rt::Error naming file and symbol.
void loadLibraryFolder(Library& library, const std::filesystem::path& folder);
// One file's text; `file` names it in messages.
void loadLibraryText(Library& library, const std::string& text, const std::string& file);
// Checks every reference between symbols and sounds already loaded.
void validateLibrary(const Library& library);

}  // namespace rt
