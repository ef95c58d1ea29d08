#include "runtime/assets/library_loader.h"

#include "runtime/core/error.h"

namespace rt {

// Placeholder until the reader lands.
void loadLibraryFolder(Library&, const std::filesystem::path& folder) {
  throw Error("asset reader not built yet: " + folder.string());
}
void loadLibraryText(Library&, const std::string&, const std::string& file) {
  throw Error("asset reader not built yet: " + file);
}
void validateLibrary(const Library&) {}

}  // namespace rt
