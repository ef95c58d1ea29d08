// A private X server for the window tests: started on a free display,
// made the process's display while it lives, stopped at the end.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_x {

// Sets or clears environment variables and puts the old values back.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  void set(const std::string& name, const std::string& value);
  void unset(const std::string& name);

 private:
  void remember(const std::string& name);
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::optional<std::filesystem::path> findOnPath(const std::string& program);

class Xvfb {
 public:
  static constexpr int kScreenWidth = 1600;
  static constexpr int kScreenHeight = 900;

  // Throws std::runtime_error when the server does not come up.
  explicit Xvfb(const std::filesystem::path& program);
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  const std::string& display() const { return display_; }

 private:
  void stop();
  pid_t pid_ = -1;
  std::string display_;
  ScopedEnv env_;
};

}  // namespace testing_x
