/*
 * Keeps runs of still children as ready-drawn tiles, so that a frame copies pixels instead of
 * drawing the shapes and text again. A frame starts with place, which walks the stage, hashes the
 * look of each run and notes where it lands. Then rasterise draws the tiles that are needed and
 * not there yet, on several threads if given workers. The painter finds a run with runAt, may ask
 * covers whether it hides what lies beneath, and calls paint to blend it. Last, endFrame drops old
 * looks and trims tiles to the budget. Placements point into the entries, so they hold only until
 * the next place or clear.
 */
#include "runtime/render/still_art.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/core/shape.h"
#include "runtime/core/stage.h"
#include "runtime/core/text_field.h"
#include "runtime/render/draw_hash.h"
#include "runtime/render/draw_rules.h"
#include "runtime/render/draw_workers.h"
#include "runtime/render/paint_shapes.h"
#include "runtime/render/tree_painter.h"

namespace rt {

namespace {

// A run placed further out than this is not cached (its pixels could not
// be addressed); it is drawn as always.
constexpr double kFarthest = 1 << 28;
// A run not placed for this many frames gives up its tiles.
constexpr std::uint64_t kKeepFrames = 120;

// Rounds towards minus infinity, so pixels left of or above the origin get tiles of their own:
// with d = 4, -1 and -4 give -1, and -5 gives -2. d must be positive.
long floorDiv(long v, long d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

// Both indices pass through 32 bits first; otherwise a negative iy would sign-extend over the half
// that holds ix. (-1, 2) gives 0xFFFFFFFF00000002.
std::uint64_t tileKey(long ix, long iy) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) | static_cast<std::uint32_t>(iy);
}

// Where a drawing reaches under m, or nothing for an empty one. Turned, the
// box around an ellipse is wider than the ellipse, so ellipses get their own
// extent: a wheel turning through its looks then fits the same small tile.
std::optional<Rect> drawingExtent(const Graphics& g, const Matrix& m) {
  // Without turn or skew a box maps to a box, so the bounds of the whole drawing serve and the
  // primitives need no walk.
  if (m.b == 0 && m.c == 0) {
    const std::optional<Rect> local = g.bounds();
    return local ? std::optional<Rect>(m.mapRect(*local)) : std::nullopt;
  }
  std::optional<Rect> out;
  for (const Primitive& p : g.items()) {
    Rect r;
    if (p.kind == Primitive::Kind::Ellipse && std::isfinite(p.rect.width) && std::isfinite(p.rect.height)) {
      // The support of an ellipse widened by half its stroke, along x and y.
      const double rx = std::abs(p.rect.width) / 2, ry = std::abs(p.rect.height) / 2;
      const double half = p.stroke ? p.stroke->width / 2 : 0;
      // A circle of radius 10 turned by 45 degrees gets hypot(7.07, 7.07) = 10 here, where the
      // corners of its mapped box would reach 14.1.
      const double ex = std::hypot(m.a * rx, m.c * ry) + half * std::hypot(m.a, m.c);
      const double ey = std::hypot(m.b * rx, m.d * ry) + half * std::hypot(m.b, m.d);
      const Point c = m.apply(p.rect.center());
      r = Rect{c.x - ex, c.y - ey, 2 * ex, 2 * ey};
    } else {
      r = m.mapRect(p.bounds());
    }
    out = out ? out->united(r) : r;
  }
  return out;
}

// Hashes what decides a run's pixels (relative to its holder) and gathers
// their extent in the run's pixels.
void survey(const DisplayObject& o, const Matrix& parent, draw::Hash& h, Rect& extent, bool& any) {
  const bool skip = draw::skipped(o);
  // Hashed even when the object is skipped, so that hiding or showing a child changes the look of
  // the run.
  h.add(skip);
  if (skip) return;
  const Matrix m = parent * o.localMatrix();
  h.add(o.localMatrix()).add(std::min(o.alpha(), 1.0));
  // An object whose transform cannot be used still counts in the hash but adds nothing to the
  // extent.
  if (!paint::usable(m)) return;
  std::optional<Rect> r;
  if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    // The count separates trees that list the same objects in the same order but nest them
    // differently.
    h.add(std::uint64_t{c->children().size()});
    for (const auto& child : c->children()) survey(*child, m, h, extent, any);
    return;
  }
  if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
    h.add(shape->graphics().contentHash());
    r = drawingExtent(shape->graphics(), m);
  } else if (const auto* field = dynamic_cast<const TextField*>(&o)) {
    draw::addText(h, *field);
    r = m.mapRect(Rect{0, 0, field->boxWidth(), field->boxHeight()});
  }
  if (!r) return;
  // The first rectangle replaces the default one; uniting with that would stretch the extent
  // towards the origin.
  extent = any ? extent.united(*r) : *r;
  any = true;
}

// Full lets a tile be copied outright, and None lets it do without a surface.
enum class Coverage { None, Some, Full };

// How much of the tile is covered, and each row's longest covered stretch.
Coverage coverageOf(cairo_surface_t* s, std::vector<std::pair<std::uint16_t, std::uint16_t>>& solid) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  bool none = true, full = true;
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  solid.assign(static_cast<std::size_t>(h), {0, 0});
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    int start = 0;
    auto& best = solid[static_cast<std::size_t>(y)];
    // Runs one step past the row with an alpha of 0, which closes a stretch that touches the right
    // edge. Alphas FF FF 00 FF FF give [0, 2) at x = 2 and [3, 5) at x = 5; the second is no
    // longer, so the first stays.
    for (int x = 0; x <= w; ++x) {
      const std::uint32_t alpha = x < w ? row[x] >> 24 : 0;
      if (x < w) {
        none = none && alpha == 0;
        full = full && alpha == 0xFF;
      }
      if (alpha == 0xFF) continue;
      if (x - start > best.second - best.first)
        best = {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(x)};
      start = x + 1;
    }
  }
  return none ? Coverage::None : full ? Coverage::Full : Coverage::Some;
}

// Each byte of x times a / 255, rounded.
std::uint32_t scaled(std::uint32_t x, std::uint32_t a) {
  // Two channels share one multiplication, each in a 16-bit lane that cannot overflow (255 * 255 +
  // 128 + 254 = 65407). Adding 128 and then the high byte divides by 255 with rounding: 200 at 128
  // gives 25728, then 25828, and 25828 >> 8 is 100.
  std::uint32_t rb = (x & 0x00FF00FFu) * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = ((x >> 8) & 0x00FF00FFu) * a + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}

// The plain addition cannot carry between channels as long as src is premultiplied: no channel
// exceeds sa, and the scaled destination adds at most 255 - sa.
std::uint32_t over(std::uint32_t d, std::uint32_t src) {
  const std::uint32_t sa = src >> 24;
  return sa == 0 ? d : sa == 255 ? src : src + scaled(d, 255 - sa);
}

// Premultiplied source over destination, the source first taken at a8.
void blendRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t a8, bool opaque) {
  // The caller vouches with opaque that all n source pixels have full alpha; at a lower a8 the
  // flag changes nothing.
  if (a8 == 255 && opaque) {
    std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  // Still art is mostly clear or solid: four pixels at a time skip or copy.
  if (a8 == 255) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
      const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i a = _mm_and_si128(src, alpha);
      // A mask of 0xFFFF means that all 16 bytes matched, here that all four alphas are zero, so
      // the destination stays as it is.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) continue;
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
        continue;
      }
      for (int k = i; k < i + 4; ++k) d[k] = over(d[k], s[k]);
    }
  }
#endif
  // Takes the last pixels that do not fill a group of four, and the whole row when a8 is below
  // 255.
  for (; i < n; ++i) d[i] = over(d[i], a8 == 255 ? s[i] : scaled(s[i], a8));
}

std::size_t tileBytes(const StillArt::Tile& tile) {
  // A tile that came out blank keeps no surface and costs nothing against the budget.
  if (!tile.surface) return 0;
  return static_cast<std::size_t>(cairo_image_surface_get_stride(tile.surface.get())) *
         static_cast<std::size_t>(cairo_image_surface_get_height(tile.surface.get()));
}

}  // namespace

// Each thread gets a text painter of its own, so that jobs running side by side never share one.
StillArt::StillArt(int threads, std::size_t budget) : threads_(std::max(threads, 1)), budget_(budget) {
  text_.resize(static_cast<std::size_t>(threads_));
}

// The frame number goes up first because the walk stamps it on every run it places; rasterise and
// endFrame compare against the same number.
void StillArt::place(const Stage& stage) {
  ++frame_;
  placements_.clear();
  changed_.clear();
  visit(stage, Matrix{});
}

// All jobs are collected on the calling thread before any of them runs, so the tile maps do not
// change while workers draw. Each job holds a pointer to its tile while more tiles are added,
// which needs maps that keep their elements in place.
void StillArt::rasterise(const std::vector<PixelRect>& rows, DrawWorkers* workers, int threads) {
  jobs_.clear();
  for (const auto& held : placements_)
    for (const Placement& run : held.second) {
      const DisplayObjectContainer* holder = held.first;
      Entry& entry = *run.entry;
      for (const PixelRect& row : rows) {
        // Rows are in device pixels and tiles in the run's own: for a run placed at dx = 100, a
        // row starting at 0 starts at -100 here.
        const PixelRect need = PixelRect{row.x - run.dx, row.y - run.dy, row.width, row.height}.intersected(entry.bounds);
        entry.eachTileIn(need, [&](long ix, long iy) {
          auto [it, made] = entry.tiles.try_emplace(tileKey(ix, iy));
          // Stamped on tiles that already exist too, which keeps endFrame from dropping them in
          // this frame. A tile that several rows touch is queued only by the first.
          it->second.used = frame_;
          if (made) jobs_.push_back(Job{holder, run.first, run.end, run.linear, ix, iy, &it->second, entry.tileRect(ix, iy)});
        });
      }
    }
  if (jobs_.empty()) return;
  // Without workers every job runs here, whatever the threads asked for.
  const int count = workers ? std::min({threads_, std::max(threads, 1), static_cast<int>(jobs_.size())}) : 1;
  // Thread k takes every count-th job from k on: of 7 jobs on 3 threads, thread 0 draws 0, 3 and
  // 6. No job is taken twice, and k stays below threads_, the size of text_.
  const auto share = [&](int k) {
    for (std::size_t j = static_cast<std::size_t>(k); j < jobs_.size(); j += static_cast<std::size_t>(count))
      rasterise(jobs_[j], text_[static_cast<std::size_t>(k)]);
  };
  if (count > 1)
    workers->run(count, share);
  else
    share(0);
  tilesDrawn_ += jobs_.size();
}

// Room for three frames of 4-byte pixels, but no less than kLeastBudget: 1920 by 1080 gives
// 24,883,200 bytes. Widening to size_t comes before the product, and negative sides count as 0.
std::size_t StillArt::budgetFor(int width, int height) {
  const auto side = [](int v) { return static_cast<std::size_t>(std::max(v, 0)); };
  const std::size_t frame = side(width) * side(height) * 4;
  return std::max(kLeastBudget, 3 * frame);
}

// Also false for a NaN offset. The limit keeps the rounded offsets in place well within an int.
bool StillArt::placeable(const Matrix& m) { return std::abs(m.tx) < kFarthest && std::abs(m.ty) < kFarthest; }

// Mirrors the tree painter's walk, so that it meets the holders the painter
// meets, with the same transforms.
void StillArt::visit(const DisplayObject& o, const Matrix& parent) {
  if (draw::skipped(o)) return;
  const Matrix m = parent * o.localMatrix();
  if (!paint::usable(m)) return;
  const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o);
  if (!c) return;
  // Runs are formed only directly under a holder with this flag; other containers are just walked
  // through.
  if (c->cacheAsBitmap()) {
    placeRuns(*c, m);
    return;
  }
  for (const auto& child : c->children()) visit(*child, m);
}

// Splits the children into the longest stretches of still neighbours, keeping the drawing order:
// still, still, moving, still gives the runs [0, 2) and [3, 4). The moving child is visited, since
// it may contain holders itself.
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
  if (!placeable(m)) {
    // Even when the run is too far out to place, its children are walked for holders nested inside
    // them.
    for (std::size_t i = first; i < end; ++i) visit(*holder.children()[i], m);
    return;
  }
  // The offset is left out of both the hash and the drawing, so a holder that only moves keeps its
  // tiles and gets a new dx and dy.
  const Matrix linear{m.a, m.b, m.c, m.d, 0, 0};
  draw::Hash h;
  h.add(linear);
  Rect extent;
  bool any = false;
  for (std::size_t i = first; i < end; ++i) survey(*holder.children()[i], linear, h, extent, any);

  // The holder and the first child name the run from frame to frame, while the look names one
  // appearance of it. Entries are keyed by both, so a run that returns to an earlier look finds
  // its tiles again if endFrame has not dropped them.
  const RunId id{&holder, holder.children()[first].get()};
  const std::uint64_t look = h.value();
  Entry& entry = entries_[{id, look}];
  // A seen of 0 marks an entry just made. Its bounds are worked out once, as an equal look means
  // an equal extent; a run that draws nothing gets empty bounds and so no tiles.
  if (entry.seen == 0) entry.bounds = any ? PixelRect::covering(extent, draw::kMargin) : PixelRect{};
  entry.seen = frame_;
  const auto dx = static_cast<int>(std::lround(m.tx));
  const auto dy = static_cast<int>(std::lround(m.ty));
  const PixelRect at{entry.bounds.x + dx, entry.bounds.y + dy, entry.bounds.width, entry.bounds.height};
  const auto [last, firstTime] = shown_.try_emplace(id);
  if (firstTime || last->second.look != look) {
    changed_.push_back(last->second.at);
    changed_.push_back(at);
  }
  last->second = Shown{look, at, frame_};
  placements_[&holder].push_back(Placement{first, end, &entry, dx, dy, linear});
}

// Grid tiles start at multiples of kTile in the run's pixels and are cut to the bounds, so those
// at the edge can be smaller. The solid rows of a tile count from this rectangle's corner.
PixelRect StillArt::Entry::tileRect(long ix, long iy) const {
  if (single()) return bounds;
  return PixelRect{static_cast<int>(ix * kTile), static_cast<int>(iy * kTile), kTile, kTile}.intersected(bounds);
}

// Right and bottom are exclusive, hence the - 1: an area from 0 to kTile touches column 0 and not
// column 1. A single tile has the key (0, 0) wherever its bounds lie.
template <class Use>
void StillArt::Entry::eachTileIn(const PixelRect& r, Use&& use) const {
  const PixelRect in = r.intersected(bounds);
  if (in.empty()) return;
  if (single()) {
    use(0, 0);
    return;
  }
  for (long iy = floorDiv(in.y, kTile); iy <= floorDiv(in.bottom() - 1, kTile); ++iy)
    for (long ix = floorDiv(in.x, kTile); ix <= floorDiv(in.right() - 1, kTile); ++ix) use(ix, iy);
}

// Writes only to the job's own tile and the text painter passed in, which is what lets jobs run in
// parallel.
void StillArt::rasterise(const Job& job, paint::TextPainter& text) const {
  const PixelRect& r = job.rect;
  cairo::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height));
  const auto left = static_cast<double>(r.x), top = static_cast<double>(r.y);
  // Shifts the run's pixel (left, top) to the surface's pixel (0, 0), so the painter can work in
  // run coordinates.
  cairo_surface_set_device_offset(surface.get(), -left, -top);
  {
    cairo::ContextPtr ctx(cairo_create(surface.get()));
    cairo_t* cr = ctx.get();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    TreePainter painter(cr, text, Rect{left, top, static_cast<double>(r.width), static_cast<double>(r.height)});
    // Drawn at alpha 1, since paint applies the alpha it is given when it blends the tile.
    for (std::size_t i = job.first; i < job.end; ++i) painter.draw(*job.holder->children()[i], job.linear, 1);
  }
  // Cairo must finish pending drawing before coverageOf reads the pixels directly.
  cairo_surface_flush(surface.get());
  // Placed at whole pixels, the tile is used in its own pixel grid.
  cairo_surface_set_device_offset(surface.get(), 0, 0);
  const Coverage coverage = coverageOf(surface.get(), job.tile->solid);
  job.tile->opaque = coverage == Coverage::Full;
  // A blank tile stays in the map without a surface, so later frames neither draw it again nor
  // paint it.
  if (coverage != Coverage::None) job.tile->surface = std::move(surface);
}

// Only the index of a run's first child matches; an index inside a run gives null.
const StillArt::Placement* StillArt::runAt(const DisplayObjectContainer& holder, std::size_t index) const {
  const auto it = placements_.find(&holder);
  if (it == placements_.end()) return nullptr;
  for (const Placement& p : it->second)
    if (p.first == index) return &p;
  return nullptr;
}

namespace {

// The area (device pixels) in the run's own pixels.
PixelRect runPixels(const StillArt::Placement& run, const Rect& area) {
  const PixelRect shown = PixelRect::covering(area, 0);
  return {shown.x - run.dx, shown.y - run.dy, shown.width, shown.height};
}

}  // namespace

// True only if the tiles hide everything under area. Just the longest covered stretch of a row is
// known, so the answer can be false for a covered area: with stretches [0, 3) and [5, 12), columns
// 1 to 3 count as open. A tile not drawn yet or blank also gives false.
bool StillArt::covers(const Placement& run, const Rect& area, double alpha) {
  if (alpha < 1) return false;
  const Entry& entry = *run.entry;
  const PixelRect need = runPixels(run, area);
  if (need.empty() || need.intersected(entry.bounds) != need) return false;
  bool all = true;
  entry.eachTileIn(need, [&](long ix, long iy) {
    // eachTileIn cannot be stopped, so the remaining tiles are passed over once one has failed.
    if (!all) return;
    const auto it = entry.tiles.find(tileKey(ix, iy));
    if (it == entry.tiles.end() || !it->second.surface) {
      all = false;
      return;
    }
    if (it->second.opaque) return;
    const PixelRect t = entry.tileRect(ix, iy);
    const PixelRect in = t.intersected(need);
    for (int y = in.y; y < in.bottom() && all; ++y) {
      const auto& span = it->second.solid[static_cast<std::size_t>(y - t.y)];
      all = span.first <= in.x - t.x && span.second >= in.right() - t.x;
    }
  });
  return all;
}

void StillArt::paint(cairo_t* cr, const Placement& run, const Rect& area, double alpha) {
  const Entry& entry = *run.entry;
  const PixelRect shown = PixelRect::covering(area, 0);
  const PixelRect need = runPixels(run, area).intersected(entry.bounds);
  if (need.empty()) return;
  cairo_surface_t* target = cairo_get_group_target(cr);
  // Pixels are written directly only when no group is open and the target is an ARGB32 image, the
  // format of the tiles.
  const bool direct = target == cairo_get_target(cr) && cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
                      cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32;
  const auto eachTile = [&](auto&& use) {
    entry.eachTileIn(need, [&](long ix, long iy) {
      const auto it = entry.tiles.find(tileKey(ix, iy));
      if (it == entry.tiles.end() || !it->second.surface) return;
      const PixelRect r = entry.tileRect(ix, iy);
      use(it->second, PixelRect{r.x + run.dx, r.y + run.dy, r.width, r.height});
    });
  };
  if (!direct) {
    // Inside a group: through cairo, onto the group's scratch image.
    cairo_save(cr);
    // Tile positions are already in device pixels, so the current transform must not apply to
    // them.
    cairo_identity_matrix(cr);
    eachTile([&](const Tile& tile, const PixelRect& at) {
      cairo_set_source_surface(cr, tile.surface.get(), at.x, at.y);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_rectangle(cr, at.x, at.y, at.width, at.height);
      // Saved and restored around each tile because clips only narrow; without it the second tile
      // would be clipped to the first as well.
      cairo_save(cr);
      cairo_clip(cr);
      cairo_paint_with_alpha(cr, alpha);
      cairo_restore(cr);
    });
    cairo_restore(cr);
    return;
  }
  // Straight onto the cell's pixels: a call into cairo per tile and cell
  // would cost more than the copy.
  double ox = 0, oy = 0;
  cairo_surface_get_device_offset(target, &ox, &oy);
  // Direct access to the pixels needs a flush before it and the mark_dirty at the end, or cairo
  // could work from stale contents.
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  // A target with a device offset of -256 holds the pixels from 256 on; its rectangle is needed to
  // turn device positions into memory positions.
  const PixelRect inTarget{static_cast<int>(-ox), static_cast<int>(-oy), cairo_image_surface_get_width(target),
                           cairo_image_surface_get_height(target)};
  // This clip keeps the row writes below inside both the target's memory and the area asked for.
  const PixelRect clip = shown.intersected(inTarget);
  const auto a8 = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  eachTile([&](const Tile& tile, const PixelRect& at) {
    const PixelRect r = at.intersected(clip);
    if (r.empty()) return;
    const int x = at.x, y = at.y;
    const unsigned char* from = cairo_image_surface_get_data(tile.surface.get());
    const int fromStride = cairo_image_surface_get_stride(tile.surface.get());
    for (int row = r.y; row < r.bottom(); ++row) {
      const auto* s =
          reinterpret_cast<const std::uint32_t*>(from + static_cast<std::ptrdiff_t>(row - y) * fromStride) + (r.x - x);
      auto* d = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row - inTarget.y) * stride) +
                (r.x - inTarget.x);
      if (tile.opaque || a8 != 255) {
        blendRow(d, s, r.width, a8, tile.opaque);
        continue;
      }
      // Blended up to the row's covered stretch, copied along it, blended after.
      const auto& span = tile.solid[static_cast<std::size_t>(row - y)];
      // Moves the stretch from tile columns to columns of r: a tile at 100, r from 110 and 50
      // wide, and a stretch [20, 40) give 10 and 30. So 10 pixels are blended, 20 copied and 20
      // blended.
      const int from0 = std::clamp(span.first + x - r.x, 0, r.width);
      const int to0 = std::clamp(span.second + x - r.x, from0, r.width);
      blendRow(d, s, from0, 255, false);
      blendRow(d + from0, s + from0, to0 - from0, 255, true);
      blendRow(d + to0, s + to0, r.width - to0, 255, false);
    }
  });
  cairo_surface_mark_dirty(target);
}

void StillArt::endFrame() {
  std::size_t total = 0;
  std::erase_if(shown_, [&](const auto& run) { return frame_ - run.second.seen > kKeepFrames; });
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A look last placed in frame 1 is still kept in frame 121 and goes in frame 122, together
    // with all its tiles.
    if (frame_ - it->second.seen > kKeepFrames) {
      it = entries_.erase(it);
      continue;
    }
    for (const auto& [key, tile] : it->second.tiles) total += tileBytes(tile);
    ++it;
  }
  if (total <= budget_) return;
  // Oldest first; what this frame used stays.
  std::vector<std::pair<std::uint64_t, std::pair<Entry*, std::uint64_t>>> old;
  for (auto& [id, entry] : entries_)
    for (const auto& [key, tile] : entry.tiles)
      if (tile.used != frame_) old.push_back({tile.used, {&entry, key}});
  std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Stops as soon as the total fits. If the tiles used in this frame exceed the budget by
  // themselves, the total stays above it.
  for (const auto& [used, where] : old) {
    if (total <= budget_) break;
    const auto it = where.first->tiles.find(where.second);
    total -= tileBytes(it->second);
    where.first->tiles.erase(it);
  }
}

// Placements and jobs hold pointers into the entries, so they have to go along with them.
void StillArt::clear() {
  entries_.clear();
  shown_.clear();
  placements_.clear();
  jobs_.clear();
}

std::size_t StillArt::bytes() const {
  std::size_t n = 0;
  for (const auto& [id, entry] : entries_)
    for (const auto& [key, tile] : entry.tiles) n += tileBytes(tile);
  return n;
}

// Counts blank tiles too, although they add nothing to bytes.
std::size_t StillArt::tileCount() const {
  std::size_t n = 0;
  for (const auto& [id, entry] : entries_) n += entry.tiles.size();
  return n;
}

}  // namespace rt
