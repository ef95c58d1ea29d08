// What an app runs: one asset library folder, the class of the main clip
// and the C++ classes bound to its symbols.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "runtime/core/runtime.h"

namespace rt {

struct AppSetup {
  std::string libraryFolder;  // below the assets folder
  std::string rootClass;
  std::function<void(Library&)> bindClasses;
};

// Binds the classes, loads the library and puts the main clip on the stage.
// Throws rt::Error with the reader's message when the library is missing or
// malformed, or lacks the root class.
void startApp(Runtime& runtime, const AppSetup& setup, const std::filesystem::path& assets);

}  // namespace rt
