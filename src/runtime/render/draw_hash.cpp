#include "runtime/render/draw_hash.h"

namespace rt::draw {

void addGlow(Hash& h, const std::optional<GlowFilter>& g) {
  h.add(g.has_value());
  if (g) h.add(std::uint64_t{g->color}).add(g->alpha).add(g->blurX).add(g->blurY).add(g->strength);
}

void addPrimitive(Hash& h, const Primitive& p) {
  h.add(static_cast<std::uint64_t>(p.kind)).add(p.rect.x).add(p.rect.y).add(p.rect.width).add(p.rect.height);
  h.add(p.cornerRadius).add(std::uint64_t{p.points.size()});
  for (const Point& q : p.points) h.add(q.x).add(q.y);
  h.add(p.fill.has_value());
  if (p.fill) h.add(std::uint64_t{p.fill->color}).add(p.fill->alpha);
  h.add(p.stroke.has_value());
  if (p.stroke) h.add(std::uint64_t{p.stroke->color}).add(p.stroke->width).add(p.stroke->alpha);
}

void addText(Hash& h, const TextField& t) {
  const TextFormat& f = t.format();
  h.add(t.text()).add(f.font).add(f.size).add(std::uint64_t{f.color}).add(f.bold);
  h.add(static_cast<std::uint64_t>(f.align)).add(t.boxWidth()).add(t.boxHeight());
}

}  // namespace rt::draw
