// Events and the dispatcher that display objects and services share.
//
// Listener rule, fixed once for every dispatch: the listener list is copied
// when a dispatch starts; a listener removed during the dispatch is skipped if
// it has not run yet; a listener added during the dispatch is not called by
// it. Adding a listener whose key is already registered for that type adds
// nothing. An exception that escapes a listener is reported to the
// development log and the dispatch goes on with the next listener.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

// Open key-value record: event fields, broadcast records, open properties.
using Record = nlohmann::json;

class EventDispatcher;

struct Event {
  explicit Event(std::string type_, bool bubbles_ = false, Record data_ = Record::object())
      : type(std::move(type_)), bubbles(bubbles_), data(std::move(data_)) {}

  std::string type;
  bool bubbles = false;
  Record data;
  // Valid for the length of the dispatch.
  EventDispatcher* target = nullptr;
  EventDispatcher* currentTarget = nullptr;

  void stopPropagation() { propagationStopped = true; }
  bool propagationStopped = false;
};

// Identity of a listener: the object it belongs to plus a tag (usually the
// member function), so that the same pair removes it again.
struct ListenerKey {
  const void* owner = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> tag{};
  const std::type_info* tagType = nullptr;

  friend bool operator==(const ListenerKey& l, const ListenerKey& r) {
    return l.owner == r.owner && l.tag == r.tag && (l.tagType == r.tagType || (l.tagType && r.tagType && *l.tagType == *r.tagType));
  }

  template <class Tag>
  static ListenerKey of(const void* owner, Tag tag) {
    static_assert(sizeof(Tag) <= sizeof(std::array<unsigned char, 2 * sizeof(void*)>));
    ListenerKey k;
    k.owner = owner;
    std::memcpy(k.tag.data(), &tag, sizeof(Tag));
    k.tagType = &typeid(Tag);
    return k;
  }
};

using Handler = std::function<void(Event&)>;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher();

  // Returns false when the key was already registered for the type.
  bool addEventListener(const std::string& type, ListenerKey key, Handler handler);
  bool removeEventListener(const std::string& type, ListenerKey key);
  void removeAllListeners();
  bool hasEventListener(const std::string& type) const;
  bool hasEventListener(const std::string& type, ListenerKey key) const;

  // Member-function listeners on objects owned by shared_ptr: the listener
  // holds the object weakly and does nothing once it is gone.
  template <class T, class U>
  bool listen(const std::string& type, const std::shared_ptr<T>& obj, void (U::*member)(Event&)) {
    std::weak_ptr<T> weak = obj;
    return addEventListener(type, ListenerKey::of(obj.get(), member), [weak, member](Event& e) {
      if (auto self = weak.lock()) (self.get()->*member)(e);
    });
  }
  template <class T, class U>
  bool unlisten(const std::string& type, const std::shared_ptr<T>& obj, void (U::*member)(Event&)) {
    return removeEventListener(type, ListenerKey::of(obj.get(), member));
  }
  // Member-function listeners on objects that outlive the dispatcher or
  // remove themselves before they go (service singletons).
  template <class T, class U>
  bool listen(const std::string& type, T* obj, void (U::*member)(Event&)) {
    return addEventListener(type, ListenerKey::of(obj, member), [obj, member](Event& e) { (obj->*member)(e); });
  }
  template <class T, class U>
  bool unlisten(const std::string& type, T* obj, void (U::*member)(Event&)) {
    return removeEventListener(type, ListenerKey::of(obj, member));
  }

  // Plain dispatch to this object's own listeners (no bubbling); display
  // objects override to bubble through their parents.
  virtual void dispatchEvent(Event& event);
  void dispatchEvent(const std::string& type) {
    Event e(type);
    dispatchEvent(e);
  }

 protected:
  // Runs this object's listeners for the event as its current target.
  void notifyListeners(Event& event);
  // Where errors that escape listeners go. It must not refer to this object,
  // which a listener may destroy.
  using ErrorSink = std::function<void(const std::string&)>;
  virtual ErrorSink errorSink() const;

 private:
  struct Entry {
    std::string type;
    ListenerKey key;
    Handler handler;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace rt
