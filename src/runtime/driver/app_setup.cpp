/*
 * Brings an app up in order: classes are bound before the library loads, and the root class is
 * checked before it is created.
 */
#include "runtime/driver/app_setup.h"

#include "runtime/assets/library_loader.h"
#include "runtime/core/error.h"

namespace rt {

void startApp(Runtime& runtime, const AppSetup& setup, const std::filesystem::path& assets) {
  const std::filesystem::path folder = assets / setup.libraryFolder;
  std::error_code ec;
  // With an error_code a failed lookup gives false, so it too ends in rt::Error.
  if (!std::filesystem::is_directory(folder, ec)) throw Error("no asset library at " + folder.string());
  Library& library = runtime.library();
  if (setup.bindClasses) setup.bindClasses(library);
  loadLibraryFolder(library, folder);
  if (!library.has(setup.rootClass))
    throw Error("the asset library at " + folder.string() + " has no root class \"" + setup.rootClass + "\"");
  runtime.setRoot(library.create(setup.rootClass));
  runtime.flushScripts();
}

}  // namespace rt
