/*
 * Writes a stage to a PNG and loads it back with cairo to check its size and two pixels, then
 * checks that a failed write throws an error naming the path and leaves no file.
 */
#include "runtime/render/snapshot.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "render/scene.h"
#include "runtime/core/error.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::TempDir;

TEST(Snapshot, WritesThePngThatTheRendererDraws) {
  rt::Runtime rt{rt::Runtime::Options{120, 80, 24}};
  scene::rect(rt, rt.stage(), {10, 10, 20, 20});
  TempDir dir;
  const fs::path file = dir.path() / "stage.png";
  rt::writeStagePng(rt, file);

  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> png(
      cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
  ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png.get()), 120);
  EXPECT_EQ(cairo_image_surface_get_height(png.get()), 80);
  // Cairo asks for a flush before a surface's memory is read directly.
  cairo_surface_flush(png.get());
  auto word = [&](int x, int y) {
    // Rows are stepped by the stride in bytes, and the mask drops the top byte, which is not
    // colour.
    const auto* row = cairo_image_surface_get_data(png.get()) + y * cairo_image_surface_get_stride(png.get());
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  };
  EXPECT_EQ(word(15, 15), 0xFF0000u);
  EXPECT_EQ(word(50, 50), 0xFFFFFFu);
}

TEST(Snapshot, UnwritablePathThrowsNamingIt) {
  rt::Runtime rt{rt::Runtime::Options{16, 16, 24}};
  TempDir dir;
  // The folder in between is never created, so the file cannot be opened.
  const fs::path file = dir.path() / "missing-folder" / "stage.png";
  try {
    rt::writeStagePng(rt, file);
    FAIL() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
