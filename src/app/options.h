// The executable's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct Size {
  int width = 0;
  int height = 0;
};

struct Options {
  bool help = false;
  bool headless = false;
  bool fullscreen = false;
  std::string script;                // headless: a file, or "-" for standard input
  std::optional<std::string> trace;  // headless: a file; standard output when unset
  std::optional<Size> size;
  std::optional<std::string> language;
  std::optional<std::uint64_t> seed;
  std::optional<std::filesystem::path> assets;
  std::optional<std::filesystem::path> settings;
};

// Accepts "--name value" and "--name=value". Throws rt::Error with a one-line
// message for an unknown, repeated, misplaced or malformed option.
[[nodiscard]] Options parseOptions(std::span<const std::string_view> args);

std::string_view usage();

}  // namespace app
