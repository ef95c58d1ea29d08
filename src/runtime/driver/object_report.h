// What the headless driver reads off display objects: the values that
// `expect` compares and the lines that `dump` writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/display_object.h"
#include "runtime/driver/script.h"

namespace rt {

// Rounded to 0.01 with trailing zeros dropped: "12", "0.5", "-3.25".
std::string compactNumber(double v);

// The property as text; for a missing object only `exists` has a value.
// Throws rt::Error when the property does not apply (frame of a shape).
[[nodiscard]] std::string readProperty(const DisplayObject* obj, script::Property property);

// None when the object's property matches `want` (numbers within 0.01),
// else what was found instead.
[[nodiscard]] std::optional<std::string> mismatch(const DisplayObject* obj, script::Property property,
                                                  const std::string& want);

// One line per object of the subtree, indented two spaces per depth:
// name class [frame=F/T label="L"] [text="..."] visible alpha x y scaleX scaleY rotation.
// `name` stands for the top object (its path may say more than its own name).
std::vector<std::string> dumpTree(const DisplayObject& top, std::string_view name);

}  // namespace rt
