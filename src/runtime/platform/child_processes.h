// Programs started without a shell, from an argument vector, and reaped
// once they end so none is left a zombie. Nobody waits on them.
#pragma once

#include <string>
#include <vector>

namespace rt {

class ChildProcesses {
 public:
  ChildProcesses() = default;
  ~ChildProcesses() { reapExited(); }
  ChildProcesses(const ChildProcesses&) = delete;
  ChildProcesses& operator=(const ChildProcesses&) = delete;

  struct Started {
    bool ok = false;
    std::string error;  // why it could not start
  };
  // argv[0] is looked up on PATH. The child reads no input (stdin is
  // /dev/null) and starts with default signal handling.
  [[nodiscard]] Started start(const std::vector<std::string>& argv);

  // Collects the children that have ended, without blocking; returns how
  // many still run.
  std::size_t reapExited();
  std::size_t running() const { return pids_.size(); }

 private:
  std::vector<int> pids_;
};

}  // namespace rt
