#include "runtime/render/renderer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/error.h"
#include "runtime/core/stage.h"
#include "runtime/render/band_workers.h"
#include "runtime/render/cairo_ptr.h"
#include "runtime/render/damage.h"
#include "runtime/render/paint_shapes.h"
#include "runtime/render/paint_text.h"
#include "runtime/render/still_art.h"
#include "runtime/render/tree_painter.h"

namespace rt {

namespace {

constexpr int kMaxThreads = 8;
// Below this many pixels a frame is drawn in one piece.
constexpr long kMinPixelsForBands = 512L * 384;
// Bands are no thinner than this, and there are a few per thread so that a
// busy band does not hold the others up.
constexpr int kMinBandRows = 32;
constexpr int kBandsPerThread = 2;

int threadsFor(const RenderOptions& options) {
  if (options.threads > 0) return std::min(options.threads, kMaxThreads);
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
}

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

struct Renderer::Impl {
  // A horizontal strip of the image with its own cairo surface over the
  // shared pixels, so that strips can be drawn at the same time.
  struct Band {
    int top = 0;
    int rows = 0;
    cairo::SurfacePtr surface;
    paint::TextPainter text;
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
  };

  explicit Impl(RenderOptions o) : options(o), still(threadsFor(o)) {}

  void ensureImage(int w, int h);
  // Draws the whole image, or only inside the rectangles when given.
  void drawBands(const Stage& stage, const std::vector<PixelRect>* only);
  void drawBand(Band& band, const Stage& stage, const std::vector<PixelRect>* only);
  // The rows of the bands that the rectangles touch, joined where they meet.
  std::vector<PixelRect> bandsOf(const std::vector<PixelRect>& damaged) const;
  [[nodiscard]] cairo::SurfacePtr wholeImage() const;

  RenderOptions options;
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<Band> bands;
  std::unique_ptr<BandWorkers> workers;  // made when a frame first needs them
  DamageTracker damage;
  StillArt still;
};

void Renderer::Impl::ensureImage(int w, int h) {
  if (w <= 0 || h <= 0) {
    bands.clear();
    pixels.clear();
    width = height = stride = 0;
    return;
  }
  if (w == width && h == height) return;
  damage.forget();
  bands.clear();
  width = height = stride = 0;
  const int rowBytes = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  if (rowBytes <= 0) throw Error("cannot make a " + sizeText(w, h) + " image: too wide");
  pixels.assign(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(h), 0);
  const long area = static_cast<long>(w) * h;
  const int threads = threadsFor(options);
  const int wanted = area < kMinPixelsForBands || threads == 1 ? 1 : threads * kBandsPerThread;
  const int count = std::clamp(h / kMinBandRows, 1, wanted);
  const int rows = (h + count - 1) / count;
  for (int top = 0; top < h; top += rows) {
    Band band;
    band.top = top;
    band.rows = std::min(rows, h - top);
    band.surface.reset(cairo_image_surface_create_for_data(pixels.data() + static_cast<std::size_t>(top) * rowBytes,
                                                           CAIRO_FORMAT_ARGB32, w, band.rows, rowBytes));
    if (const cairo_status_t status = cairo_surface_status(band.surface.get()); status != CAIRO_STATUS_SUCCESS) {
      bands.clear();
      throw Error("cannot make a " + sizeText(w, h) + " image: " + cairo_status_to_string(status));
    }
    // Drawing code works in whole-image coordinates.
    cairo_surface_set_device_offset(band.surface.get(), 0, -top);
    bands.push_back(std::move(band));
  }
  if (bands.size() > 1 && !workers) workers = std::make_unique<BandWorkers>(threads - 1);
  width = w;
  height = h;
  stride = rowBytes;
}

void Renderer::Impl::drawBands(const Stage& stage, const std::vector<PixelRect>* only) {
  // The tree is only read while the bands are drawn, and the caller waits.
  const auto drawOne = [&](int i) { drawBand(bands[i], stage, only); };
  try {
    if (workers)
      workers->run(static_cast<int>(bands.size()), drawOne);
    else
      drawOne(0);
  } catch (...) {
    damage.forget();
    throw;
  }
  for (const auto& band : bands)
    if (band.status != CAIRO_STATUS_SUCCESS) {
      damage.forget();
      throw Error(std::string("drawing the stage failed: ") + cairo_status_to_string(band.status));
    }
}

void Renderer::Impl::drawBand(Band& band, const Stage& stage, const std::vector<PixelRect>* only) {
  band.status = CAIRO_STATUS_SUCCESS;
  const PixelRect whole{0, band.top, width, band.rows};
  // A damaged band is drawn whole: cairo's antialiasing depends a little on
  // the extent it draws into, and a band drawn on its own surface comes out
  // as in a full draw.
  if (only && std::none_of(only->begin(), only->end(), [&](const PixelRect& r) { return r.intersects(whole); }))
    return;
  // A fresh context per frame: no clip, group or matrix survives a frame
  // that failed half-way.
  cairo::ContextPtr ctx(cairo_create(band.surface.get()));
  cairo_t* cr = ctx.get();
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  paint::setColor(cr, options.background, 1);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const Rect area{0, static_cast<double>(band.top), static_cast<double>(width), static_cast<double>(band.rows)};
  TreePainter(cr, band.text, area, &still).draw(stage, Matrix{}, 1);
  cairo_surface_flush(band.surface.get());
  band.status = cairo_status(cr);
}

std::vector<PixelRect> Renderer::Impl::bandsOf(const std::vector<PixelRect>& damaged) const {
  std::vector<PixelRect> rows;
  for (const Band& band : bands) {
    const PixelRect whole{0, band.top, width, band.rows};
    if (std::none_of(damaged.begin(), damaged.end(), [&](const PixelRect& r) { return r.intersects(whole); }))
      continue;
    if (!rows.empty() && rows.back().bottom() == band.top)
      rows.back().height += band.rows;
    else
      rows.push_back(whole);
  }
  return rows;
}

cairo::SurfacePtr Renderer::Impl::wholeImage() const {
  // const_cast: cairo wants writable data, but the surface is only read.
  return cairo::SurfacePtr(cairo_image_surface_create_for_data(const_cast<std::uint8_t*>(pixels.data()),
                                                               CAIRO_FORMAT_ARGB32, width, height, stride));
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
StillArtStats Renderer::stillArt() const { return {impl_->still.tilesDrawn(), impl_->still.tileCount()}; }
int Renderer::height() const { return impl_->height; }

void Renderer::draw(const Stage& stage) {
  Impl& im = *impl_;
  im.ensureImage(stage.stageWidth(), stage.stageHeight());
  // Seen as drawn, so that the next drawChanges compares with this picture.
  (void)im.damage.update(stage);
  if (im.bands.empty()) return;
  im.still.prepare(stage, {PixelRect{0, 0, im.width, im.height}}, im.workers.get());
  im.drawBands(stage, nullptr);
  im.still.endFrame();
}

std::vector<PixelRect> Renderer::drawChanges(const Stage& stage) {
  Impl& im = *impl_;
  im.ensureImage(stage.stageWidth(), stage.stageHeight());
  const std::vector<PixelRect> changed = im.damage.update(stage);
  if (im.bands.empty() || changed.empty()) return {};
  std::vector<PixelRect> rows = im.bandsOf(changed);
  im.still.prepare(stage, rows, im.workers.get());
  im.drawBands(stage, &changed);
  im.still.endFrame();
  return rows;
}

PixelView Renderer::pixels() const {
  if (impl_->bands.empty()) return {};
  return {impl_->pixels.data(), impl_->width, impl_->height, impl_->stride};
}

Rgba Renderer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height)
    throw Error("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                sizeText(impl_->width, impl_->height) + " image");
  std::uint32_t word;
  std::memcpy(&word, impl_->pixels.data() + static_cast<std::size_t>(y) * impl_->stride + x * 4, sizeof word);
  const auto a = static_cast<std::uint8_t>(word >> 24);
  auto channel = [&](int shift) {
    const unsigned v = (word >> shift) & 0xFF;
    return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
  };
  return {channel(16), channel(8), channel(0), a};
}

void Renderer::writePng(const std::filesystem::path& file) const {
  if (impl_->bands.empty()) throw Error("cannot write " + file.string() + ": the stage has no area to draw");
  const cairo::SurfacePtr image = impl_->wholeImage();
  cairo_status_t status = cairo_surface_status(image.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(image.get(), file.c_str());
  if (status != CAIRO_STATUS_SUCCESS)
    throw Error("cannot write the PNG file " + file.string() + ": " + cairo_status_to_string(status));
}

}  // namespace rt
