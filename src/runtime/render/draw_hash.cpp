/*
 * Feeds the values that decide a glow's or a text field's look into a hash.
 */
#include "runtime/render/draw_hash.h"

namespace rt::draw {

void addGlow(Hash& h, const std::optional<GlowFilter>& g) {
  // The flag keeps a missing glow apart from one that is set.
  h.add(g.has_value());
  if (g) h.add(std::uint64_t{g->color}).add(g->alpha).add(g->blurX).add(g->blurY).add(g->strength);
}

void addText(Hash& h, const TextField& t) {
  const TextFormat& f = t.format();
  h.add(t.text()).add(f.font).add(f.size).add(std::uint64_t{f.color}).add(f.bold);
  h.add(static_cast<std::uint64_t>(f.align)).add(t.boxWidth()).add(t.boxHeight());
}

}  // namespace rt::draw
