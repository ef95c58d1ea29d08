// The native-extension bridge: contexts opened by extension id, calls by
// operation name with text, bool and int arguments, and status messages
// (code, level) from the extension.
//
// This desktop has no native extensions, so isSupported() is false and every
// createContext() gives null, unless an in-process extension was registered
// (tests register fakes that record calls and send status messages).
//
// Every call writes the trace line "ext OPERATION ARGS": texts JSON-quoted,
// bools as true/false, ints in decimal, separated by blanks. Status messages
// never reach listeners inside the call that caused them: they are queued on
// the scheduler and dispatched between frames as the event
// ExtensionContext::kStatus with data {"code": text, "level": text}. A
// context that is gone gets nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/core/event.h"

namespace rt {

class Runtime;
class ExtensionContext;

using ExtValue = std::variant<std::string, bool, int>;

// Given to an extension when a context opens it. Call on the runtime's
// thread.
class StatusSender {
 public:
  void send(std::string code, std::string level) const;

 private:
  friend class Extensions;
  StatusSender(Runtime& runtime, std::weak_ptr<ExtensionContext> context)
      : runtime_(&runtime), context_(std::move(context)) {}
  Runtime* runtime_;
  std::weak_ptr<ExtensionContext> context_;
};

// What an extension does with a call. The result may be none.
class Extension {
 public:
  virtual ~Extension() = default;
  virtual std::optional<ExtValue> call(const std::string& operation, const std::vector<ExtValue>& args) = 0;
};

using ExtensionFactory = std::function<std::unique_ptr<Extension>(StatusSender)>;

class ExtensionContext : public EventDispatcher {
  struct Key {};

 public:
  static constexpr const char kStatus[] = "status";

  ExtensionContext(Key, Runtime& runtime, std::string id) : runtime_(runtime), id_(std::move(id)) {}

  const std::string& id() const { return id_; }

  // A failing extension (one that throws) is logged and gives none.
  template <class... Args>
  std::optional<ExtValue> call(std::string_view operation, Args&&... args) {
    return callWith(operation, std::vector<ExtValue>{ExtValue(std::forward<Args>(args))...});
  }
  std::optional<ExtValue> callWith(std::string_view operation, const std::vector<ExtValue>& args);

 protected:
  ErrorSink errorSink() const override;

 private:
  friend class Extensions;
  Runtime& runtime_;
  std::string id_;
  std::unique_ptr<Extension> extension_;
};

class Extensions {
 public:
  explicit Extensions(Runtime& runtime) : runtime_(runtime) {}

  bool isSupported() const { return !factories_.empty(); }
  // Replaces an extension of the same id.
  void registerExtension(std::string id, ExtensionFactory factory);
  // Null when no extension of that id exists or it fails to start.
  [[nodiscard]] std::shared_ptr<ExtensionContext> createContext(const std::string& id);

 private:
  Runtime& runtime_;
  std::vector<std::pair<std::string, ExtensionFactory>> factories_;
};

// The trace form of one call's arguments.
[[nodiscard]] std::string describeExtArgs(const std::vector<ExtValue>& args);

}  // namespace rt
