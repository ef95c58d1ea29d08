// Objects named by a dotted path of instance names, as the headless driver's
// scripts write them: "stage" is the stage, "root" the main clip, and any
// other first name a child of the stage ("root.game.btback"). An element
// "name#k" is the k-th child of that name among its siblings, counting from 1,
// for clips that repeat a name ("root.box1.boxa.p1a#2").
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/runtime.h"

namespace rt {

struct PathLookup {
  DisplayObjectPtr object;  // null when some name on the way is missing
  std::string missing;      // then: which name, and where it was looked for
};

struct PathElement {
  std::string name;
  int index = 1;         // which child of that name, from 1
  bool counted = false;  // written as "name#k"
};

// One element of a path; throws rt::Error on an empty name or a bad k.
[[nodiscard]] PathElement parsePathElement(std::string_view text);

[[nodiscard]] PathLookup findObject(Runtime& runtime, std::string_view path);

}  // namespace rt
