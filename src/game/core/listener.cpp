/*
 * Keeps the callbacks of each name in lists indexed by priority, slot 0 staying empty. find()
 * searches all lists of a name, so a pair has one entry whatever its priority, and remove() needs
 * none. broadcast() calls the live entries first and erases the dead ones after its walk.
 */
#include "game/core/listener.h"

#include "runtime/core/error.h"

namespace game {

void Listener::add(const std::string& name, rt::ListenerKey key, Callback cb, std::weak_ptr<const void> owner,
                   bool weakOwner, int priority) {
  if (priority < 1 || priority > 10)
    throw rt::Error("listener priority " + std::to_string(priority) + " for \"" + name + "\" is outside 1 to 10");
  Slots& slots = names_[name];
  // Only the mark changes: a pair added at 5 and again at 1 stays at 5, with its old callback and
  // place.
  if (Entry* e = find(name, key)) {
    e->del = false;
    return;
  }
  slots[static_cast<std::size_t>(priority)].push_back(Entry{key, std::move(cb), std::move(owner), weakOwner, false});
}

void Listener::remove(const std::string& name, const rt::ListenerKey& key) {
  if (Entry* e = find(name, key)) e->del = true;
}

Listener::Entry* Listener::find(const std::string& name, const rt::ListenerKey& key) {
  return const_cast<Entry*>(static_cast<const Listener*>(this)->find(name, key));
}

const Listener::Entry* Listener::find(const std::string& name, const rt::ListenerKey& key) const {
  auto it = names_.find(name);
  if (it == names_.end()) return nullptr;
  for (const auto& list : it->second)
    for (const auto& e : list)
      if (e.key == key) return &e;
  return nullptr;
}

void Listener::broadcast(const std::string& name, rt::Record* data) {
  auto it = names_.find(name);
  if (it == names_.end()) return;
  // An entry that a callback adds at the current or a later priority is still called in this
  // round; one added at an earlier priority waits for the next.
  for (std::size_t p = 1; p <= 10; ++p) {
    // Re-read the list each step: callbacks may append to it. Entries are
    // copied out before the call since an append may move the list.
    for (std::size_t i = 0; i < names_[name][p].size(); ++i) {
      const Entry& e = names_[name][p][i];
      if (!e.live()) continue;
      Callback cb = e.callback;
      rt::Record own = rt::Record::object();
      rt::Record& record = data ? *data : own;
      if (!record.is_object()) record = rt::Record::object();
      // Set again before each call, since callbacks share the caller's record and an earlier one
      // may have changed it.
      record["message"] = name;
      cb(record);
    }
  }
  for (std::size_t p = 1; p <= 10; ++p) {
    auto& list = names_[name][p];
    // From the back, so an erase shifts only entries already checked.
    for (std::size_t i = list.size(); i-- > 0;)
      if (!list[i].live()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::size_t Listener::entryCount(const std::string& name) const {
  auto it = names_.find(name);
  if (it == names_.end()) return 0;
  std::size_t n = 0;
  for (const auto& list : it->second) n += list.size();
  return n;
}

}  // namespace game
