/*
 * Checks the library folder, binds the classes, loads the folder and makes the root clip, in that
 * order. A missing folder or root class throws rt::Error before the root is set.
 */
#include "app/app_setup.h"

#include "runtime/assets/library_loader.h"
#include "runtime/core/error.h"

namespace app {

void startApp(rt::Runtime& runtime, const AppSetup& setup, const std::filesystem::path& assets) {
  const std::filesystem::path folder = assets / setup.libraryFolder;
  // With ec, a folder that cannot be examined gives false here instead of a filesystem_error.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) throw rt::Error("no asset library at " + folder.string());
  rt::Library& library = runtime.library();
  if (setup.bindClasses) setup.bindClasses(library);
  rt::loadLibraryFolder(library, folder);
  if (!library.has(setup.rootClass))
    throw rt::Error("the asset library at " + folder.string() + " has no root class \"" + setup.rootClass + "\"");
  runtime.setRoot(library.create(setup.rootClass));
  runtime.flushScripts();
}

}  // namespace app
