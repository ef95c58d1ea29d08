/*
 * Keeps listeners in the order they were added and calls those whose type matches an event.
 * Entries are shared between the list and the snapshot of a running dispatch, so the removed flag
 * is what tells that dispatch about a removal, a clearing or the destruction of the dispatcher.
 */
#include "runtime/core/event.h"

#include <algorithm>
#include <iostream>

namespace rt {

EventDispatcher::~EventDispatcher() {
  // A listener may destroy its own dispatcher; the flags stop the running snapshot from calling
  // the rest.
  for (auto& e : entries_) e->removed = true;
}

bool EventDispatcher::addEventListener(const std::string& type, ListenerKey key, Handler handler) {
  if (hasEventListener(type, key)) return false;
  entries_.push_back(std::make_shared<Entry>(Entry{type, key, std::move(handler)}));
  return true;
}

bool EventDispatcher::removeEventListener(const std::string& type, ListenerKey key) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const auto& e) { return e->type == type && e->key == key; });
  if (it == entries_.end()) return false;
  (*it)->removed = true;  // a running dispatch holds a copy and must skip it
  entries_.erase(it);
  return true;
}

void EventDispatcher::removeAllListeners() {
  for (auto& e : entries_) e->removed = true;
  entries_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->type == type; });
}

bool EventDispatcher::hasEventListener(const std::string& type, ListenerKey key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->type == type && e->key == key; });
}

void EventDispatcher::dispatchEvent(Event& event) {
  event.target = this;
  notifyListeners(event);
}

void EventDispatcher::notifyListeners(Event& event) {
  std::vector<std::shared_ptr<Entry>> snapshot;
  for (const auto& e : entries_)
    if (e->type == event.type) snapshot.push_back(e);
  // With no match the event's currentTarget keeps its earlier value.
  if (snapshot.empty()) return;
  event.currentTarget = this;
  // Fetched before the first handler runs, because the virtual call needs a live object.
  const ErrorSink report = errorSink();
  // `this` may be destroyed by a listener; from here on only the snapshot
  // and the event are touched.
  for (const auto& entry : snapshot) {
    if (entry->removed) continue;
    try {
      // The snapshot's share of the entry keeps this handler alive even if it unregisters itself
      // while running.
      entry->handler(event);
    } catch (const std::exception& ex) {
      report("error in listener for \"" + event.type + "\": " + ex.what());
    } catch (...) {
      report("error in listener for \"" + event.type + "\"");
    }
  }
}

EventDispatcher::ErrorSink EventDispatcher::errorSink() const {
  return [](const std::string& message) { std::cerr << message << '\n'; };
}

}  // namespace rt
