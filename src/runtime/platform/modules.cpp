/*
 * Loads shared libraries from one directory and passes events to their C entry point. load() only
 * schedules the work; loadNow() then checks the name, opens the file and finds the entry, and done
 * gets either a Module or the reason for the failure. A Module owns its open library through
 * Loaded, so destroying the Module closes its handle.
 */
#include "runtime/platform/modules.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/module_abi.h"

namespace rt {

namespace {

using LogEventEntry = decltype(&shapewalk_log_event);

constexpr std::size_t kMaxNameLength = 64;

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

std::filesystem::path executableDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty path means unknown; loadNow() then refuses to load until setDirectory() gives one.
  if (ec || !exe.is_absolute()) return {};
  return exe.parent_path();
}

std::string loaderError() {
  const char* e = dlerror();
  return e ? e : "unknown loader error";
}

}  // namespace

// Owns the handle from dlopen. logEvent points into the library, so it must not be used once the
// destructor has closed the handle.
struct Module::Loaded {
  std::string name;
  void* handle = nullptr;
  LogEventEntry logEvent = nullptr;

  Loaded(std::string n, void* h, LogEventEntry entry) : name(std::move(n)), handle(h), logEvent(entry) {}
  ~Loaded() { dlclose(handle); }
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
};

Module::Module(std::unique_ptr<Loaded> loaded) : loaded_(std::move(loaded)) {}
// A moved-from Module has no Loaded, so name() and logEvent() must not be called on it.
Module::Module(Module&&) noexcept = default;
Module& Module::operator=(Module&&) noexcept = default;
Module::~Module() = default;

const std::string& Module::name() const { return loaded_->name; }

Module::CallResult Module::logEvent(std::string_view eventName, const Record& params) {
  const std::string name(eventName);
  // A C string ends at its first NUL, so the module would get a shortened name.
  if (name.find('\0') != std::string::npos) return {false, "event name holds a NUL byte"};
  std::optional<std::string> json;
  if (!params.is_null()) {
    json = params.dump(-1, ' ', false, Record::error_handler_t::replace);
    if (json->find('\0') != std::string::npos) return {false, "parameters hold a NUL byte"};
  }
  const int code = loaded_->logEvent(name.c_str(), json ? json->c_str() : nullptr);
  if (code != 0) return {false, std::string(SHAPEWALK_LOG_EVENT_ENTRY) + " returned " + std::to_string(code)};
  return {true, {}};
}

Modules::Modules(Runtime& runtime) : runtime_(runtime), directory_(executableDirectory()) {}

void Modules::setDirectory(std::filesystem::path directory) {
  if (!directory.is_absolute()) throw Error("module directory must be absolute: " + directory.string());
  directory_ = std::move(directory);
}

void Modules::load(std::string name, Done done) {
  runtime_.scheduler().schedule(runtime_.now() + loadDelayMs_,
                                [this, name = std::move(name), done = std::move(done)] { done(loadNow(name)); });
}

void Modules::load(std::string name, Done done, std::weak_ptr<const void> owner) {
  runtime_.scheduler().schedule(
      runtime_.now() + loadDelayMs_, [this, name = std::move(name), done = std::move(done)] { done(loadNow(name)); },
      std::move(owner));
}

ModuleLoad Modules::loadNow(const std::string& name) const {
  auto fail = [&](std::string error) {
    runtime_.log("module " + name + " not loaded: " + error);
    return ModuleLoad{std::nullopt, std::move(error)};
  };
  // Without '/' and '.' in the name, the path built below stays directly in directory_: "../x" is
  // refused.
  if (name.empty() || name.size() > kMaxNameLength || !std::all_of(name.begin(), name.end(), isNameChar))
    return fail("a module name may hold only letters, digits, '-' and '_'");
  if (directory_.empty()) return fail("the app's directory is unknown");

  const auto path = directory_ / (name + ".so");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return fail("no module file " + path.string());

  // Clears an older error, so that loaderError() tells of this load.
  dlerror();
  // RTLD_NOW resolves symbols at once, so a missing function fails here and not at a later call;
  // RTLD_LOCAL keeps the module's symbols from serving libraries loaded afterwards.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return fail(loaderError());
  void* entry = dlsym(handle, SHAPEWALK_LOG_EVENT_ENTRY);
  if (!entry) {
    // No Loaded owns the handle yet, so it is closed by hand.
    dlclose(handle);
    return fail(path.string() + " has no entry point " SHAPEWALK_LOG_EVENT_ENTRY);
  }
  LogEventEntry logEvent = nullptr;
  static_assert(sizeof logEvent == sizeof entry);
  // Copies the bits because C++ does not guarantee a cast from an object pointer to a function
  // pointer.
  std::memcpy(&logEvent, &entry, sizeof entry);
  runtime_.log("module " + name + " loaded from " + path.string());
  return ModuleLoad{Module(std::make_unique<Module::Loaded>(name, handle, logEvent)), {}};
}

}  // namespace rt
