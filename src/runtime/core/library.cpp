/*
 * Keeps symbols, sounds and class factories by name and turns a name into a live clip. create()
 * takes the bound class or a plain clip, gives it its runtime, name and library, then binds the
 * symbol, which leads back to create() for child symbols on frame 1. The frame-1 script is only
 * queued, for the runtime to run later.
 */
#include "runtime/core/library.h"

#include "runtime/core/error.h"
#include "runtime/core/runtime.h"

namespace rt {

void Library::addSymbol(ClipSymbol symbol) {
  auto name = symbol.name;
  // Replaces a symbol of the same name; clips already made share ownership of the old one and keep
  // their timeline.
  symbols_[name] = std::make_shared<const ClipSymbol>(std::move(symbol));
}

void Library::addSound(SoundInfo sound) {
  auto id = sound.id;
  sounds_[id] = std::move(sound);
}

// The pointer is borrowed; symbolPtr() is the one to hold across a replacement.
const ClipSymbol* Library::symbol(const std::string& name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const ClipSymbol> Library::symbolPtr(const std::string& name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second;
}

const SoundInfo* Library::sound(const std::string& id) const {
  auto it = sounds_.find(id);
  return it == sounds_.end() ? nullptr : &it->second;
}

const NumberTable& Library::table(const std::string& symbolName, const std::string& name,
                                  std::size_t columns) const {
  const ClipSymbol* s = symbol(symbolName);
  if (!s) throw Error("no symbol \"" + symbolName + "\" in the asset library for its table \"" + name + "\"");
  const std::string where = s->file + ": symbol \"" + symbolName + "\": ";
  auto it = s->tables.find(name);
  if (it == s->tables.end()) throw Error(where + "has no table \"" + name + "\"");
  // The reader has made every row as long as the first.
  if (it->second.front().size() != columns)
    throw Error(where + "table \"" + name + "\" has " + std::to_string(it->second.front().size()) +
                " numbers a row, not " + std::to_string(columns));
  return it->second;
}

void Library::bindClass(const std::string& name, Factory factory) {
  // A silent replacement would make the result depend on the order of binding.
  if (!classes_.emplace(name, std::move(factory)).second)
    throw Error("class \"" + name + "\" is bound twice in the asset library");
}

MovieClipPtr Library::create(const std::string& name) {
  auto cls = classes_.find(name);
  auto sym = symbolPtr(name);
  if (cls == classes_.end() && !sym) throw Error("unknown class name \"" + name + "\" in the asset library");
  MovieClipPtr clip = cls != classes_.end() ? cls->second() : std::make_shared<MovieClip>();
  if (!clip) throw Error("class \"" + name + "\" made no clip");
  // Needed before bindSymbol(), which reads the runtime's frame count and cannot build symbol
  // children without it.
  clip->setRuntime(&runtime_);
  clip->setClassName(name);
  // The lock is empty when no shared_ptr owns the library, as with the runtime's own member;
  // children then come from the runtime's library.
  if (auto self = weak_from_this().lock()) clip->setSourceLibrary(std::move(self));
  // Children first: their frame-1 scripts are queued before this clip's.
  clip->bindSymbol(sym);
  // Before constructed(), so that a class sees the flag it was made with.
  if (sym && sym->cacheAsBitmap) clip->setCacheAsBitmap(true);
  clip->constructed();
  // Queued even if no script is set yet, since the lookup happens when it runs. A later jump
  // changes the entry number and so cancels it.
  runtime_.queueScript(clip, 1, clip->entry());
  return clip;
}

}  // namespace rt
