// Loadable modules that ship beside the app (the analytics module).
//
// A module NAME is the file NAME.so in the app's own directory: the absolute
// directory of the running executable, or the one set with setDirectory().
// The library search path is never used, and NAME may hold only letters,
// digits, '-' and '_', so it cannot point elsewhere. A module exports the C
// entry of runtime/platform/module_abi.h.
//
// load() always completes later, between frames, through the scheduler:
// with the module, or with an error (bad name, no such file, a file the
// loader rejects, no entry point). Nothing is thrown. Every outcome is also
// logged as "module NAME loaded from PATH" or "module NAME not loaded: ...".
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/event.h"

namespace rt {

class Runtime;

// A loaded module; unloaded when the last owner lets it go.
class Module {
 public:
  Module(Module&&) noexcept;
  Module& operator=(Module&&) noexcept;
  ~Module();

  const std::string& name() const;

  struct CallResult {
    bool ok = false;
    std::string error;  // e.g. "shapewalk_log_event returned 3"
  };
  // Passes the event to the module; params null means none. Texts with a
  // NUL byte inside are not passed.
  [[nodiscard]] CallResult logEvent(std::string_view eventName, const Record& params = nullptr);

 private:
  friend class Modules;
  struct Loaded;
  explicit Module(std::unique_ptr<Loaded> loaded);
  std::unique_ptr<Loaded> loaded_;
};

struct ModuleLoad {
  std::optional<Module> module;
  std::string error;  // set when module is none
};

class Modules {
 public:
  explicit Modules(Runtime& runtime);

  const std::filesystem::path& directory() const { return directory_; }
  // Throws rt::Error unless the directory is absolute.
  void setDirectory(std::filesystem::path directory);
  // How long after load() a load completes (default 0: at the next turn).
  void setLoadDelay(std::int64_t ms) { loadDelayMs_ = ms; }

  using Done = std::function<void(ModuleLoad)>;
  void load(std::string name, Done done);
  // The same, dropped when owner is gone before the load completes.
  void load(std::string name, Done done, std::weak_ptr<const void> owner);

 private:
  ModuleLoad loadNow(const std::string& name) const;

  Runtime& runtime_;
  std::filesystem::path directory_;
  std::int64_t loadDelayMs_ = 0;
};

}  // namespace rt
