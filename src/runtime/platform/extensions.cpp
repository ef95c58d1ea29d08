/*
 * Connects the app with in-process extensions: calls go in through callWith(), statuses come back
 * through StatusSender. createContext() makes the context first, so that the sender given to the
 * factory can point at it, and then stores the extension in it. The sender's link is weak, so an
 * extension that keeps its sender does not keep its own context alive.
 */
#include "runtime/platform/extensions.h"

#include <algorithm>
#include <exception>

#include "runtime/core/runtime.h"

namespace rt {

void StatusSender::send(std::string code, std::string level) const {
  Runtime& runtime = *runtime_;
  const auto weak = context_;
  if (weak.expired()) return;
  runtime.scheduler().schedule(
      runtime.now(),
      [weak, code = std::move(code), level = std::move(level)] {
        // The lock keeps the context alive while listeners run, even if one of them drops the last
        // other reference.
        if (const auto context = weak.lock()) {
          Event e(ExtensionContext::kStatus, false, Record{{"code", code}, {"level", level}});
          context->dispatchEvent(e);
        }
      },
      weak);
}

std::string describeExtArgs(const std::vector<ExtValue>& args) {
  std::string out;
  for (const auto& arg : args) {
    if (!out.empty()) out += ' ';
    // Bytes that are not valid UTF-8 are replaced, as dump() would otherwise throw on them.
    if (const auto* s = std::get_if<std::string>(&arg))
      out += Record(*s).dump(-1, ' ', false, Record::error_handler_t::replace);
    else if (const auto* b = std::get_if<bool>(&arg))
      out += *b ? "true" : "false";
    else
      out += std::to_string(std::get<int>(arg));
  }
  return out;
}

std::optional<ExtValue> ExtensionContext::callWith(std::string_view operation, const std::vector<ExtValue>& args) {
  const std::string op(operation);
  const std::string shownArgs = describeExtArgs(args);
  // Traced before the call, so an operation that throws leaves its line too.
  runtime_.trace("ext", shownArgs.empty() ? op : op + " " + shownArgs);
  try {
    return extension_->call(op, args);
  } catch (const std::exception& e) {
    runtime_.log("ext " + id_ + " " + op + " failed: " + e.what());
  } catch (...) {
    runtime_.log("ext " + id_ + " " + op + " failed");
  }
  return std::nullopt;
}

EventDispatcher::ErrorSink ExtensionContext::errorSink() const {
  // The sink captures the runtime, not this, so it does not depend on the context's lifetime.
  Runtime* runtime = &runtime_;
  return [runtime](const std::string& message) { runtime->log(message); };
}

void Extensions::registerExtension(std::string id, ExtensionFactory factory) {
  const auto it = std::find_if(factories_.begin(), factories_.end(), [&](const auto& f) { return f.first == id; });
  if (it != factories_.end())
    it->second = std::move(factory);
  else
    factories_.emplace_back(std::move(id), std::move(factory));
}

std::shared_ptr<ExtensionContext> Extensions::createContext(const std::string& id) {
  const auto it = std::find_if(factories_.begin(), factories_.end(), [&](const auto& f) { return f.first == id; });
  if (it == factories_.end()) return nullptr;
  auto context = std::make_shared<ExtensionContext>(ExtensionContext::Key{}, runtime_, id);
  try {
    context->extension_ = it->second(StatusSender(runtime_, context));
  } catch (const std::exception& e) {
    runtime_.log("ext " + id + " failed to start: " + e.what());
    return nullptr;
  }
  // A factory may return null; such a context is not handed out, since callWith() uses extension_
  // unchecked.
  if (!context->extension_) return nullptr;
  return context;
}

}  // namespace rt
