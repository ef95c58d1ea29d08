#include "runtime/render/renderer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/error.h"
#include "runtime/core/stage.h"
#include "runtime/render/cairo_ptr.h"
#include "runtime/render/damage.h"
#include "runtime/render/draw_workers.h"
#include "runtime/render/live_areas.h"
#include "runtime/render/paint_shapes.h"
#include "runtime/render/paint_text.h"
#include "runtime/render/still_art.h"
#include "runtime/render/tree_painter.h"

namespace rt {

namespace {

constexpr int kMaxThreads = 8;
// Below this many pixels, or on one thread, a frame is drawn in one piece.
constexpr long kMinPixelsForCells = 512L * 384;
// Otherwise the image is drawn in cells of this size, one thread a cell (the
// last column and row take what is left). cairo's antialiasing depends a
// little on the extent it draws into, so the cells stay the same from draw
// to draw: a damaged frame comes out as a full draw would. A change of
// layout draws the next frame whole.
constexpr int kCellWidth = 640;
constexpr int kCellHeight = 360;

int threadsFor(const RenderOptions& options) {
  if (options.threads > 0) return std::min(options.threads, kMaxThreads);
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
}

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

struct Renderer::Impl {
  // A piece of the image with its own cairo surface over the shared pixels,
  // so that pieces can be drawn at the same time.
  struct Cell {
    PixelRect rect;
    PixelRect dirty;  // what the frame being drawn paints of it
    cairo::SurfacePtr surface;
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
  };

  explicit Impl(RenderOptions o)
      : options(o), threads(threadsFor(o)), inUse(threads), text(static_cast<std::size_t>(threads)), still(threads) {}

  void ensureImage(int w, int h);
  // Draws the cells the rectangles touch, or all of them.
  void drawCells(const Stage& stage, const std::vector<PixelRect>* only);
  void drawCell(Cell& cell, const Stage& stage, paint::TextPainter& painter);
  [[nodiscard]] cairo::SurfacePtr wholeImage() const;

  RenderOptions options;
  int threads;  // at most
  int inUse;    // for the next frames
  bool onePiece = false;  // the image is one cell
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<std::uint8_t> pixels;
  std::uint8_t* target = nullptr;  // the caller's memory, drawn instead of pixels
  int targetStride = 0;
  std::uint8_t* drawnInto = nullptr;  // what the cells are over
  std::vector<Cell> cells;
  std::vector<paint::TextPainter> text;  // one per drawing thread
  std::unique_ptr<DrawWorkers> workers;  // made when a frame first needs them
  DamageTracker damage;
  StillArt still;
  std::vector<std::size_t> todo;  // the cells of the frame being drawn
  std::vector<PixelRect> drawn;
  LiveAreas live;
};

void Renderer::Impl::ensureImage(int w, int h) {
  if (w <= 0 || h <= 0) {
    cells.clear();
    pixels.clear();
    width = height = stride = 0;
    drawnInto = nullptr;
    return;
  }
  const int ownBytes = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  const int rowBytes = target ? targetStride : ownBytes;
  const bool whole = inUse == 1 || static_cast<long>(w) * h < kMinPixelsForCells;
  if (w == width && h == height && rowBytes == stride && (target ? target : pixels.data()) == drawnInto &&
      whole == onePiece)
    return;
  damage.forget();
  still.setBudget(StillArt::budgetFor(w, h));
  cells.clear();
  width = height = stride = 0;
  drawnInto = nullptr;
  if (ownBytes <= 0) throw Error("cannot make a " + sizeText(w, h) + " image: too wide");
  if (target && rowBytes < ownBytes) throw Error("the target's rows are too short for a " + sizeText(w, h) + " image");
  if (target)
    pixels.clear();
  else
    pixels.assign(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(h), 0);
  std::uint8_t* base = target ? target : pixels.data();
  const int cw = whole ? w : kCellWidth, ch = whole ? h : kCellHeight;
  for (int top = 0; top < h; top += ch)
    for (int left = 0; left < w; left += cw) {
      Cell cell;
      cell.rect = {left, top, std::min(cw, w - left), std::min(ch, h - top)};
      cell.surface.reset(cairo_image_surface_create_for_data(
          base + static_cast<std::size_t>(top) * rowBytes + static_cast<std::size_t>(left) * 4, CAIRO_FORMAT_ARGB32,
          cell.rect.width, cell.rect.height, rowBytes));
      if (const cairo_status_t status = cairo_surface_status(cell.surface.get()); status != CAIRO_STATUS_SUCCESS) {
        cells.clear();
        throw Error("cannot make a " + sizeText(w, h) + " image: " + cairo_status_to_string(status));
      }
      // Drawing code works in whole-image coordinates.
      cairo_surface_set_device_offset(cell.surface.get(), -left, -top);
      cells.push_back(std::move(cell));
    }
  if (cells.size() > 1 && threads > 1 && !workers) workers = std::make_unique<DrawWorkers>(threads - 1);
  onePiece = whole;
  width = w;
  height = h;
  stride = rowBytes;
  drawnInto = base;
}

void Renderer::Impl::drawCells(const Stage& stage, const std::vector<PixelRect>* only) {
  todo.clear();
  drawn.clear();
  bool parts = false;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Cell& cell = cells[i];
    cell.dirty = only ? PixelRect{} : cell.rect;
    if (only)
      for (const PixelRect& d : *only) cell.dirty = cell.dirty.united(d.intersected(cell.rect));
    if (cell.dirty.empty()) continue;
    parts = parts || cell.dirty != cell.rect;
    todo.push_back(i);
  }
  if (parts) live.collect(stage, damage);
  for (const std::size_t i : todo) {
    Cell& cell = cells[i];
    if (cell.dirty != cell.rect) cell.dirty = live.grow(cell.dirty, cell.rect);
    addMerged(drawn, cell.dirty);
  }
  try {
    still.rasterise(drawn, workers.get(), inUse);
    // The tree is only read while the cells are drawn, and the caller waits.
    std::atomic<std::size_t> next{0};
    const auto share = [&](int k) {
      for (std::size_t i; (i = next++) < todo.size();)
        drawCell(cells[todo[i]], stage, text[static_cast<std::size_t>(k)]);
    };
    const int jobs = std::min(inUse, static_cast<int>(todo.size()));
    if (workers && jobs > 1)
      workers->run(jobs, share);
    else
      share(0);
    still.endFrame();
  } catch (...) {
    damage.forget();
    throw;
  }
  for (const std::size_t i : todo)
    if (cells[i].status != CAIRO_STATUS_SUCCESS) {
      damage.forget();
      throw Error(std::string("drawing the stage failed: ") + cairo_status_to_string(cells[i].status));
    }
}

void Renderer::Impl::drawCell(Cell& cell, const Stage& stage, paint::TextPainter& painter) {
  cell.status = CAIRO_STATUS_SUCCESS;
  // A fresh context per frame: no clip, group or matrix survives a frame
  // that failed half-way.
  const PixelRect& r = cell.dirty;
  cairo::ContextPtr ctx(cairo_create(cell.surface.get()));
  cairo_t* cr = ctx.get();
  if (r != cell.rect) {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const Rect area{static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.width),
                  static_cast<double>(r.height)};
  TreePainter tree(cr, painter, area, &still, &damage);
  tree.clearFirst(options.background);
  tree.draw(stage, Matrix{}, 1);
  tree.finish();
  cairo_surface_flush(cell.surface.get());
  cell.status = cairo_status(cr);
}

cairo::SurfacePtr Renderer::Impl::wholeImage() const {
  // Only read, though cairo takes writable data.
  return cairo::SurfacePtr(cairo_image_surface_create_for_data(drawnInto, CAIRO_FORMAT_ARGB32, width, height, stride));
}

Renderer::Renderer(RenderOptions options) : impl_(std::make_unique<Impl>(options)) {}
Renderer::~Renderer() = default;
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;

std::uint32_t Renderer::background() const { return impl_->options.background; }
void Renderer::setBackground(std::uint32_t rgb) {
  if (rgb != impl_->options.background) impl_->damage.forget();
  impl_->options.background = rgb;
}
int Renderer::width() const { return impl_->width; }
void Renderer::setThreads(int n) { impl_->inUse = std::clamp(n, 1, impl_->threads); }

void Renderer::setTarget(std::uint8_t* data, int stride) {
  impl_->target = data;
  impl_->targetStride = data ? stride : 0;
}

StillArtStats Renderer::stillArt() const { return {impl_->still.tilesDrawn(), impl_->still.tileCount()}; }
int Renderer::height() const { return impl_->height; }

void Renderer::draw(const Stage& stage) {
  Impl& im = *impl_;
  im.ensureImage(stage.stageWidth(), stage.stageHeight());
  // Seen as drawn, so that the next drawChanges compares with this picture.
  (void)im.damage.update(stage);
  im.still.place(stage);
  if (im.cells.empty()) return;
  im.drawCells(stage, nullptr);
}

std::vector<PixelRect> Renderer::drawChanges(const Stage& stage) {
  Impl& im = *impl_;
  im.ensureImage(stage.stageWidth(), stage.stageHeight());
  std::vector<PixelRect> changed = im.damage.update(stage);
  // A run's tiles can change where the tracker sees nothing: a child that
  // shows nowhere still moves the run's extent.
  im.still.place(stage);
  for (const PixelRect& r : im.still.changedAreas())
    if (const PixelRect in = r.intersected({0, 0, im.width, im.height}); !in.empty()) addMerged(changed, in);
  if (im.cells.empty() || changed.empty()) return {};
  im.drawCells(stage, &changed);
  return im.drawn;
}

PixelView Renderer::pixels() const {
  if (impl_->cells.empty()) return {};
  return {impl_->drawnInto, impl_->width, impl_->height, impl_->stride};
}

Rgba Renderer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height)
    throw Error("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                sizeText(impl_->width, impl_->height) + " image");
  std::uint32_t word;
  std::memcpy(&word, impl_->drawnInto + static_cast<std::size_t>(y) * impl_->stride + x * 4, sizeof word);
  const auto a = static_cast<std::uint8_t>(word >> 24);
  auto channel = [&](int shift) {
    const unsigned v = (word >> shift) & 0xFF;
    return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
  };
  return {channel(16), channel(8), channel(0), a};
}

void Renderer::writePng(const std::filesystem::path& file) const {
  if (impl_->cells.empty()) throw Error("cannot write " + file.string() + ": the stage has no area to draw");
  const cairo::SurfacePtr image = impl_->wholeImage();
  cairo_status_t status = cairo_surface_status(image.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(image.get(), file.c_str());
  if (status != CAIRO_STATUS_SUCCESS)
    throw Error("cannot write the PNG file " + file.string() + ": " + cairo_status_to_string(status));
}

}  // namespace rt
