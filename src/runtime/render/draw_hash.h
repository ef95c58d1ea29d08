// A 64-bit hash of what decides an object's pixels, shared by the damage
// tracker and the still-art cache.
#pragma once

#include <optional>

#include "runtime/core/display_object.h"
#include "runtime/core/graphics.h"
#include "runtime/core/text_field.h"
#include "runtime/core/value_hash.h"

namespace rt::draw {

using Hash = ValueHash;

void addGlow(Hash& h, const std::optional<GlowFilter>& g);
void addText(Hash& h, const TextField& t);

}  // namespace rt::draw
