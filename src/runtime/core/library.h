// The asset library: clip symbols and sounds by name, and the registry of
// C++ classes bound to symbol names. create() builds the bound class (or a
// plain clip) with its frame-1 children and queues its frame-1 script.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/movie_clip.h"
#include "runtime/core/symbol.h"

namespace rt {

class Runtime;

// A library of its own (remote content) is held by a shared_ptr: the clips
// it makes keep it and build their timeline children from it, never from
// the runtime's library.
class Library : public std::enable_shared_from_this<Library> {
 public:
  using Factory = std::function<MovieClipPtr()>;

  explicit Library(Runtime& runtime) : runtime_(runtime) {}

  void addSymbol(ClipSymbol symbol);
  void addSound(SoundInfo sound);
  const ClipSymbol* symbol(const std::string& name) const;
  std::shared_ptr<const ClipSymbol> symbolPtr(const std::string& name) const;
  const SoundInfo* sound(const std::string& id) const;
  // The symbol's table `name` with `columns` numbers a row; throws rt::Error
  // naming the file and the symbol when the symbol, the table or that width
  // is missing.
  const NumberTable& table(const std::string& symbol, const std::string& name, std::size_t columns) const;
  const std::map<std::string, std::shared_ptr<const ClipSymbol>>& symbols() const { return symbols_; }
  const std::map<std::string, SoundInfo>& sounds() const { return sounds_; }
  // Folder that sound files are relative to.
  const std::string& root() const { return root_; }
  void setRoot(std::string root) { root_ = std::move(root); }

  // A name binds once: a second binding throws an Error naming it.
  void bindClass(const std::string& name, Factory factory);
  template <class T>
  void bind(const std::string& name) {
    bindClass(name, [] { return std::make_shared<T>(); });
  }
  bool isBound(const std::string& name) const { return classes_.contains(name); }

  // A name that is neither a symbol nor a bound class is an error that names it.
  bool has(const std::string& name) const { return symbols_.contains(name) || classes_.contains(name); }
  MovieClipPtr create(const std::string& name);
  template <class T>
  std::shared_ptr<T> createAs(const std::string& name) {
    return std::dynamic_pointer_cast<T>(create(name));
  }

 private:
  Runtime& runtime_;
  std::map<std::string, std::shared_ptr<const ClipSymbol>> symbols_;
  std::map<std::string, SoundInfo> sounds_;
  std::map<std::string, Factory> classes_;
  std::string root_;
};

}  // namespace rt
