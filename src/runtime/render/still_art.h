// Still art: the children of a container flagged cacheAsBitmap are split into
// runs of still ones (see draw::still) and the rest. A run is rasterised once
// into square tiles at the holder's scale and rotation and placed at whole
// device pixels, so a background that moves costs a copy; a change of its
// content, scale or rotation rasterises it again. Children that animate are
// drawn as always, between the runs. A full draw and a damaged one place the
// same tiles, so they stay alike pixel for pixel.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/core/container.h"
#include "runtime/render/cairo_ptr.h"
#include "runtime/render/paint_text.h"
#include "runtime/render/pixel_rect.h"

namespace rt {

class DrawWorkers;
class Stage;

class StillArt {
 public:
  // Tiles are at most this many pixels a side, laid from a run's top left
  // corner, so a small run takes one small tile.
  static constexpr int kTile = 256;
  static constexpr std::size_t kTileBytes = std::size_t{kTile} * kTile * 4;

  // threads: how many tile jobs may run at once; budget: bytes of tiles kept
  // between frames.
  static constexpr std::size_t kLeastBudget = std::size_t{24} << 20;
  explicit StillArt(int threads = 1, std::size_t budget = kLeastBudget);

  struct Tile {
    cairo::SurfacePtr surface;  // none once drawn when nothing showed in it
    bool opaque = false;        // every pixel covered: copied, not blended
    // Per row, the longest stretch of covered pixels [first, second):
    // copied, not blended, and what hides the art below.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> solid;
    std::uint64_t used = 0;  // the last frame that needed it
  };
  // The tiles of one look of a run: its content under one linear
  // transform. A run keeps the looks it showed lately, so art that cycles
  // through a few looks (a turning wheel) is rasterised once per look.
  struct Entry {
    PixelRect bounds;  // in the run's own pixels: device pixels less the placement
    std::unordered_map<std::uint64_t, Tile> tiles;
    std::uint64_t seen = 0;  // the last frame that placed it

    // A run no larger than a tile takes one tile, its own size.
    bool single() const { return bounds.width <= kTile && bounds.height <= kTile; }
    // Tile (ix, iy) in the run's own pixels.
    PixelRect tileRect(long ix, long iy) const;
    // Calls use(ix, iy) for every tile that meets r (the run's own pixels).
    template <class Use>
    void eachTileIn(const PixelRect& r, Use&& use) const;
  };
  // Where a run shows this frame: children [first, end) of its holder, drawn
  // as the entry's tiles moved by (dx, dy) device pixels.
  struct Placement {
    std::size_t first = 0;
    std::size_t end = 0;
    Entry* entry = nullptr;
    int dx = 0;
    int dy = 0;
    Matrix linear;  // the holder's transform less its translation
  };

  // The tiles kept for a stage of this size: room for three of its frames,
  // and at least 24 MB. A bigger screen has bigger looks and keeps as many.
  static std::size_t budgetFor(int width, int height);
  void setBudget(std::size_t bytes) { budget_ = bytes; }

  // Whether runs under a holder with this transform come from tiles; far
  // out they are painted as always.
  static bool placeable(const Matrix& m);

  // Finds the runs on the stage for a new frame. A run whose look changed
  // shows other tiles, which differ a little from the old ones even in
  // pixels whose art did not change: changedAreas then holds the device
  // pixels its old tiles covered and its new ones will cover.
  void place(const Stage& stage);
  const std::vector<PixelRect>& changedAreas() const { return changed_; }
  // Rasterises the tiles of the placed runs that the rows (device pixels)
  // need and that are not kept yet, on up to `threads` of the workers'
  // threads.
  void rasterise(const std::vector<PixelRect>& rows, DrawWorkers* workers, int threads = 1);
  // The run that starts at a holder's child, or null: found by the last
  // place, valid until the next.
  const Placement* runAt(const DisplayObjectContainer& holder, std::size_t index) const;
  // Whether the run's tiles cover the area (device pixels) opaque at alpha.
  static bool covers(const Placement& run, const Rect& area, double alpha);
  // Composites the run's tiles that meet the area (device pixels) at alpha.
  static void paint(cairo_t* cr, const Placement& run, const Rect& area, double alpha);
  // Drops looks not placed for a while, then tiles beyond the budget, least
  // recently used first.
  void endFrame();
  void clear();

  std::size_t tileCount() const;
  std::size_t bytes() const;
  // Tiles rasterised since this object was made.
  std::uint64_t tilesDrawn() const { return tilesDrawn_; }

 private:
  struct Job {
    const DisplayObjectContainer* holder = nullptr;
    std::size_t first = 0;
    std::size_t end = 0;
    Matrix linear;
    long ix = 0;
    long iy = 0;
    Tile* tile = nullptr;
    PixelRect rect;  // the tile's, in the run's own pixels
  };
  void visit(const DisplayObject& o, const Matrix& parent);
  void placeRuns(const DisplayObjectContainer& holder, const Matrix& m);
  void place(const DisplayObjectContainer& holder, std::size_t first, std::size_t end, const Matrix& m);
  void rasterise(const Job& job, paint::TextPainter& text) const;

  int threads_;
  std::size_t budget_;
  std::uint64_t frame_ = 0;
  std::uint64_t tilesDrawn_ = 0;
  // A run is its holder and first child; a look adds the hash of what
  // decides its pixels.
  using RunId = std::pair<const void*, const void*>;
  struct Shown {
    std::uint64_t look = 0;
    PixelRect at;  // the look's bounds where it was placed, in device pixels
    std::uint64_t seen = 0;
  };
  std::vector<PixelRect> changed_;  // of the frame being placed
  std::map<std::pair<RunId, std::uint64_t>, Entry> entries_;
  std::map<RunId, Shown> shown_;  // what each run showed last
  std::unordered_map<const DisplayObjectContainer*, std::vector<Placement>> placements_;
  std::vector<Job> jobs_;
  std::vector<paint::TextPainter> text_;  // one per tile job running at once
};

}  // namespace rt
