#include "runtime/driver/object_path.h"

namespace rt {

PathLookup findObject(Runtime& runtime, std::string_view path) {
  DisplayObjectPtr current;
  std::string walked;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = path.find('.', start);
    const std::string name(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (!current) {
      if (name == "stage") {
        current = runtime.stagePtr();
      } else if (name == "root") {
        current = runtime.root();
        if (!current) return {nullptr, "the stage has no main clip"};
      } else {
        current = runtime.stage().getChildByName(name);
        if (!current) return {nullptr, "the stage has no child \"" + name + "\""};
      }
    } else {
      auto* container = dynamic_cast<DisplayObjectContainer*>(current.get());
      DisplayObjectPtr next = container ? container->getChildByName(name) : nullptr;
      if (!next) return {nullptr, walked + " has no child \"" + name + "\""};
      current = std::move(next);
    }
    walked += walked.empty() ? name : "." + name;
    if (dot == std::string_view::npos) return {current, {}};
    start = dot + 1;
  }
}

}  // namespace rt
