// Objects named by a dotted path of instance names, as the headless driver's
// scripts write them: "stage" is the stage, "root" the main clip, and any
// other first name a child of the stage ("root.game.btback").
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/runtime.h"

namespace rt {

struct PathLookup {
  DisplayObjectPtr object;  // null when some name on the way is missing
  std::string missing;      // then: which name, and where it was looked for
};

[[nodiscard]] PathLookup findObject(Runtime& runtime, std::string_view path);

}  // namespace rt
