// Where a file that the library names lies on disk. Library data never
// names a file outside the library's folder, also through a symlink.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rt::assets {

// `file` relative to `root` (the working folder when empty), with every
// symlink on the way followed; none when the result lies outside `root`, or
// `file` is absolute or empty. The file need not exist.
[[nodiscard]] std::optional<std::filesystem::path> fileInLibrary(const std::filesystem::path& root,
                                                                 const std::string& file);

}  // namespace rt::assets
