// The app's package description (assets/package.json):
//   {"applicationId": "com.example.app", "aspectRatio": "landscape"}
// applicationId: letters, digits, '.', '-' and '_' only, since it ends up
// in request addresses. aspectRatio: "landscape", "portrait" or "any", the
// shape of the initial window. Other keys are ignored.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rt {

class Runtime;

struct PackageInfo {
  std::string applicationId;
  std::string aspectRatio = "landscape";
  // What the packaging runtime puts before application ids. This runtime
  // adds none; a package made by one that does sets it here.
  std::string idPrefix;

  // The id without idPrefix, where it begins with it; unchanged otherwise.
  [[nodiscard]] std::string bareApplicationId() const;

  // Throw rt::Error naming `source` (or the file) when the description is
  // malformed or misses a key.
  [[nodiscard]] static PackageInfo parse(std::string_view text, const std::string& source);
  [[nodiscard]] static PackageInfo load(const std::filesystem::path& file);
};

// The description the app runs with; the app sets it from the file at start,
// tests set any.
class Package {
 public:
  explicit Package(Runtime&) {}
  const PackageInfo& info() const { return info_; }
  void set(PackageInfo info) { info_ = std::move(info); }

 private:
  PackageInfo info_;
};

}  // namespace rt
