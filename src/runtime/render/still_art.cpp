#include "runtime/render/still_art.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/shape.h"
#include "runtime/core/stage.h"
#include "runtime/core/text_field.h"
#include "runtime/render/band_workers.h"
#include "runtime/render/draw_hash.h"
#include "runtime/render/draw_rules.h"
#include "runtime/render/paint_shapes.h"
#include "runtime/render/tree_painter.h"

namespace rt {

namespace {

// A run placed further out than this is not cached (its pixels could not
// be addressed); it is drawn as always.
constexpr double kFarthest = 1 << 28;
// A run not placed for this many frames gives up its tiles.
constexpr std::uint64_t kKeepFrames = 120;

std::uint64_t tileKey(long ix, long iy) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) | static_cast<std::uint32_t>(iy);
}

long floorDiv(long v, long d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

// Hashes what decides a run's pixels (relative to its holder) and gathers
// their extent in the run's pixels.
void survey(const DisplayObject& o, const Matrix& parent, draw::Hash& h, Rect& extent, bool& any) {
  const bool skip = draw::skipped(o);
  h.add(skip);
  if (skip) return;
  const Matrix m = parent * o.localMatrix();
  h.add(o.localMatrix()).add(std::min(o.alpha(), 1.0));
  if (!paint::usable(m)) return;
  std::optional<Rect> local;
  if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    h.add(std::uint64_t{c->children().size()});
    for (const auto& child : c->children()) survey(*child, m, h, extent, any);
    return;
  }
  if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
    h.add(shape->graphics().contentHash());
    local = shape->graphics().bounds();
  } else if (const auto* field = dynamic_cast<const TextField*>(&o)) {
    draw::addText(h, *field);
    local = Rect{0, 0, field->boxWidth(), field->boxHeight()};
  }
  if (!local) return;
  const Rect r = m.mapRect(*local);
  extent = any ? extent.united(r) : r;
  any = true;
}

enum class Coverage { None, Some, Full };

Coverage coverageOf(cairo_surface_t* s) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  bool none = true, full = true;
  for (int y = 0; y < StillArt::kTile && (none || full); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < StillArt::kTile; ++x) {
      const std::uint32_t alpha = row[x] >> 24;
      none = none && alpha == 0;
      full = full && alpha == 0xFF;
    }
  }
  return none ? Coverage::None : full ? Coverage::Full : Coverage::Some;
}

}  // namespace

StillArt::StillArt(int threads, std::size_t budget) : threads_(std::max(threads, 1)), budget_(budget) {
  text_.resize(static_cast<std::size_t>(threads_));
}

void StillArt::prepare(const Stage& stage, const std::vector<PixelRect>& rows, BandWorkers* workers) {
  ++frame_;
  placements_.clear();
  jobs_.clear();
  rows_ = rows;
  visit(stage, Matrix{});
  if (jobs_.empty()) return;
  const int count = std::min(threads_, static_cast<int>(jobs_.size()));
  const auto share = [&](int k) {
    for (std::size_t j = static_cast<std::size_t>(k); j < jobs_.size(); j += static_cast<std::size_t>(count))
      rasterise(jobs_[j], text_[static_cast<std::size_t>(k)]);
  };
  if (workers && count > 1)
    workers->run(count, share);
  else
    share(0);
  tilesDrawn_ += jobs_.size();
}

// Mirrors the tree painter's walk, so that it meets the holders the painter
// meets, with the same transforms.
void StillArt::visit(const DisplayObject& o, const Matrix& parent) {
  if (draw::skipped(o)) return;
  const Matrix m = parent * o.localMatrix();
  if (!paint::usable(m)) return;
  const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o);
  if (!c) return;
  if (c->cacheAsBitmap()) {
    placeRuns(*c, m);
    return;
  }
  for (const auto& child : c->children()) visit(*child, m);
}

void StillArt::placeRuns(const DisplayObjectContainer& holder, const Matrix& m) {
  const auto& children = holder.children();
  std::size_t i = 0;
  while (i < children.size()) {
    if (!draw::still(*children[i])) {
      visit(*children[i], m);
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < children.size() && draw::still(*children[end])) ++end;
    place(holder, i, end, m);
    i = end;
  }
}

void StillArt::place(const DisplayObjectContainer& holder, std::size_t first, std::size_t end, const Matrix& m) {
  if (!(std::abs(m.tx) < kFarthest && std::abs(m.ty) < kFarthest)) {
    for (std::size_t i = first; i < end; ++i) visit(*holder.children()[i], m);
    return;
  }
  const Matrix linear{m.a, m.b, m.c, m.d, 0, 0};
  draw::Hash h;
  h.add(linear);
  Rect extent;
  bool any = false;
  for (std::size_t i = first; i < end; ++i) survey(*holder.children()[i], linear, h, extent, any);

  Entry& entry = entries_[{&holder, holder.children()[first].get()}];
  if (entry.seen == 0 || entry.key != h.value()) {
    entry.tiles.clear();
    entry.key = h.value();
    entry.bounds = any ? PixelRect::covering(extent, draw::kMargin) : PixelRect{};
  }
  entry.seen = frame_;
  const auto dx = static_cast<int>(std::lround(m.tx));
  const auto dy = static_cast<int>(std::lround(m.ty));
  placements_[&holder].push_back(Placement{first, end, &entry, dx, dy});

  for (const PixelRect& row : rows_) {
    const PixelRect need = PixelRect{row.x - dx, row.y - dy, row.width, row.height}.intersected(entry.bounds);
    if (need.empty()) continue;
    for (long iy = floorDiv(need.y, kTile); iy <= floorDiv(need.bottom() - 1, kTile); ++iy)
      for (long ix = floorDiv(need.x, kTile); ix <= floorDiv(need.right() - 1, kTile); ++ix) {
        auto [it, made] = entry.tiles.try_emplace(tileKey(ix, iy));
        it->second.used = frame_;
        if (made) jobs_.push_back(Job{&holder, first, end, linear, ix, iy, &it->second});
      }
  }
}

void StillArt::rasterise(const Job& job, paint::TextPainter& text) const {
  cairo::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTile, kTile));
  const double left = static_cast<double>(job.ix) * kTile, top = static_cast<double>(job.iy) * kTile;
  cairo_surface_set_device_offset(surface.get(), -left, -top);
  {
    cairo::ContextPtr ctx(cairo_create(surface.get()));
    cairo_t* cr = ctx.get();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    TreePainter painter(cr, text, Rect{left, top, kTile, kTile});
    for (std::size_t i = job.first; i < job.end; ++i) painter.draw(*job.holder->children()[i], job.linear, 1);
  }
  cairo_surface_flush(surface.get());
  // Placed at whole pixels, the tile is used in its own pixel grid.
  cairo_surface_set_device_offset(surface.get(), 0, 0);
  const Coverage coverage = coverageOf(surface.get());
  job.tile->drawn = true;
  job.tile->opaque = coverage == Coverage::Full;
  if (coverage != Coverage::None) job.tile->surface = std::move(surface);
}

const StillArt::Placement* StillArt::runAt(const DisplayObjectContainer& holder, std::size_t index) const {
  const auto it = placements_.find(&holder);
  if (it == placements_.end()) return nullptr;
  for (const Placement& p : it->second)
    if (p.first == index) return &p;
  return nullptr;
}

void StillArt::paint(cairo_t* cr, const Placement& run, const Rect& area, double alpha) {
  const Entry& entry = *run.entry;
  const PixelRect shown = PixelRect::covering(area, 0);
  const PixelRect need =
      PixelRect{shown.x - run.dx, shown.y - run.dy, shown.width, shown.height}.intersected(entry.bounds);
  if (need.empty()) return;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  for (long iy = floorDiv(need.y, kTile); iy <= floorDiv(need.bottom() - 1, kTile); ++iy)
    for (long ix = floorDiv(need.x, kTile); ix <= floorDiv(need.right() - 1, kTile); ++ix) {
      const auto it = entry.tiles.find(tileKey(ix, iy));
      if (it == entry.tiles.end() || !it->second.surface) continue;
      const double x = static_cast<double>(ix * kTile + run.dx), y = static_cast<double>(iy * kTile + run.dy);
      cairo_set_source_surface(cr, it->second.surface.get(), x, y);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_rectangle(cr, x, y, kTile, kTile);
      if (alpha >= 1) {
        // Over an opaque tile a copy gives the same pixels as blending.
        cairo_set_operator(cr, it->second.opaque ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
        cairo_fill(cr);
      } else {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
      }
    }
  cairo_restore(cr);
}

void StillArt::endFrame() {
  std::size_t count = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.seen > kKeepFrames) {
      it = entries_.erase(it);
      continue;
    }
    count += it->second.tiles.size();
    ++it;
  }
  if (count * kTileBytes <= budget_) return;
  // Oldest first; what this frame used stays.
  std::vector<std::pair<std::uint64_t, std::pair<Entry*, std::uint64_t>>> old;
  for (auto& [id, entry] : entries_)
    for (const auto& [key, tile] : entry.tiles)
      if (tile.used != frame_) old.push_back({tile.used, {&entry, key}});
  std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [used, where] : old) {
    if (count * kTileBytes <= budget_) break;
    where.first->tiles.erase(where.second);
    --count;
  }
}

void StillArt::clear() {
  entries_.clear();
  placements_.clear();
  jobs_.clear();
}

std::size_t StillArt::tileCount() const {
  std::size_t n = 0;
  for (const auto& [id, entry] : entries_) n += entry.tiles.size();
  return n;
}

}  // namespace rt
