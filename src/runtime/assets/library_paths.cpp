/*
 * Turns a library's file name into a real path by canonicalizing both folder and target, then
 * comparing them part by part.
 */
#include "runtime/assets/library_paths.h"

#include <algorithm>
#include <system_error>

namespace rt::assets {

std::optional<std::filesystem::path> fileInLibrary(const std::filesystem::path& root, const std::string& file) {
  namespace fs = std::filesystem;
  const fs::path rel(file);
  if (rel.empty() || rel.has_root_path()) return std::nullopt;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(root.empty() ? fs::current_path(ec) : fs::absolute(root, ec), ec);
  if (ec) return std::nullopt;
  const fs::path target = fs::weakly_canonical(base / rel, ec);
  if (ec) return std::nullopt;
  // Inside means every part of the folder's path starts the target's path.
  const auto [left, right] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  // Whole parts are compared, so /lib2/a does not pass for a file in /lib. A target that ends with
  // the folder is the folder itself, as "." gives, and is refused.
  if (left != base.end() || right == target.end()) return std::nullopt;
  return target;
}

}  // namespace rt::assets
