// A registry of named callbacks with priorities 1 (called first) to 10.
// A callback is a pair of function and object and is removed by the same
// pair. Removal only marks an entry; the next broadcast of that name
// purges it, so callbacks may change the registry while it is walked.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/event.h"

namespace game {

class Listener {
 public:
  using Callback = std::function<void(rt::Record&)>;
  static constexpr int kDefaultPriority = 5;

  // Registers the pair; nothing when it is already there (a marked entry
  // of the same pair is revived instead, so the add is not lost). A
  // priority outside 1..10 throws rt::Error.
  template <class T, class U>
  void addListener(const std::string& name, T* obj, void (U::*fn)(rt::Record&), int priority = kDefaultPriority) {
    add(name, rt::ListenerKey::of(obj, fn), obj ? Callback([obj, fn](rt::Record& r) { (obj->*fn)(r); }) : Callback(),
        {}, false, priority);
  }
  // Display objects and other shared objects are held weakly: once gone,
  // their entry is skipped.
  template <class T, class U>
  void addListener(const std::string& name, const std::shared_ptr<T>& obj, void (U::*fn)(rt::Record&),
                   int priority = kDefaultPriority) {
    std::weak_ptr<T> weak = obj;
    add(name, rt::ListenerKey::of(obj.get(), fn), [weak, fn](rt::Record& r) {
      if (auto self = weak.lock()) (self.get()->*fn)(r);
    }, obj, true, priority);
  }
  template <class T, class U>
  void removeListener(const std::string& name, const T* obj, void (U::*fn)(rt::Record&)) {
    remove(name, rt::ListenerKey::of(obj, fn));
  }
  template <class T, class U>
  bool hasListener(const std::string& name, const T* obj, void (U::*fn)(rt::Record&)) const {
    return find(name, rt::ListenerKey::of(obj, fn)) != nullptr;
  }

  // Calls the live entries of the name, priority 1 first, each with the
  // record (or a fresh one) whose "message" is the name. An error from a
  // callback ends the broadcast and reaches the caller; nothing is purged
  // then.
  void broadcast(const std::string& name, rt::Record* data = nullptr);
  void broadcast(const std::string& name, rt::Record& data) { broadcast(name, &data); }

  // Entries still listed under the name, marked ones included (entries of
  // objects that are gone are purged like marked ones).
  std::size_t entryCount(const std::string& name) const;

 private:
  struct Entry {
    rt::ListenerKey key;
    Callback callback;
    std::weak_ptr<const void> owner;
    bool weakOwner = false;
    bool del = false;
    bool live() const { return !del && callback && key.owner && !(weakOwner && owner.expired()); }
  };
  using Slots = std::array<std::vector<Entry>, 11>;

  void add(const std::string& name, rt::ListenerKey key, Callback cb, std::weak_ptr<const void> owner, bool weakOwner,
           int priority);
  void remove(const std::string& name, const rt::ListenerKey& key);
  Entry* find(const std::string& name, const rt::ListenerKey& key);
  const Entry* find(const std::string& name, const rt::ListenerKey& key) const;

  std::map<std::string, Slots> names_;
};

}  // namespace game
