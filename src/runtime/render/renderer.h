// Draws the display tree into an offscreen image: the window shows that
// image and snapshots write it, so both see the same picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "runtime/render/pixel_rect.h"

namespace rt {

class Stage;

struct RenderOptions {
  std::uint32_t background = 0xFFFFFF;  // 0xRRGGBB, opaque
  // Threads that draw a large frame in cells; 0 takes one per core (up to 8);
  // one draws it in one piece.
  int threads = 0;
};

// One pixel with straight (not premultiplied) alpha.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The drawn image: rows of native-endian 32-bit 0xAARRGGBB words (alpha
// premultiplied), `stride` bytes apart. Valid until the next draw.
struct PixelView {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// What the renderer keeps of still art, for benchmarks and tests.
struct StillArtStats {
  std::uint64_t tilesDrawn = 0;  // since the renderer was made
  std::size_t tilesKept = 0;
};

class Renderer {
 public:
  explicit Renderer(RenderOptions options = {});
  ~Renderer();
  Renderer(Renderer&&) noexcept;
  Renderer& operator=(Renderer&&) noexcept;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  std::uint32_t background() const;
  void setBackground(std::uint32_t rgb);

  // Draws the stage's tree at the stage's size; a stage without area leaves
  // an empty image. Throws rt::Error when the image cannot be made or
  // drawing fails; the next draw starts afresh.
  void draw(const Stage& stage);
  // Redraws only the cells that changed since the previous draw (see
  // damage.h) and returns a few rectangles that hold them; none when the
  // picture stays as it was. The image is then the same, pixel for
  // pixel, as a full draw would make it.
  std::vector<PixelRect> drawChanges(const Stage& stage);

  // Draws into memory the caller owns (rows of 32-bit pixels, stride bytes
  // apart, at least the stage's size) instead of the renderer's own image,
  // until another target or none is set: a window draws straight into what it
  // shows. A new target is drawn whole at the next draw.
  void setTarget(std::uint8_t* data, int stride);

  // How many of the options' threads draw the next frames (at least one).
  // One thread draws the picture in one piece, more in cells: going from
  // one to the other draws the next frame whole.
  void setThreads(int n);

  StillArtStats stillArt() const;

  int width() const;
  int height() const;
  PixelView pixels() const;
  // Throws rt::Error outside the image.
  Rgba pixel(int x, int y) const;
  // Throws rt::Error naming the file when it cannot be written.
  void writePng(const std::filesystem::path& file) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
