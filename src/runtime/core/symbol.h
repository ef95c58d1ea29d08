// What the asset library knows of a clip symbol and a sound: plain data,
// read from the library's files and validated on load.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/graphics.h"
#include "runtime/core/text_field.h"

namespace rt {

struct TransformSpec {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  friend bool operator==(const TransformSpec&, const TransformSpec&) = default;
};

struct Keyframe {
  int frame = 1;
  TransformSpec transform;
  // Interpolate linearly towards the next keyframe (an editor motion tween).
  bool tween = false;
};

struct TextSpec {
  std::string text;
  TextFormat format;
  double width = 100;
  double height = 30;
};

// One child of a clip over one contiguous span of its frames.
struct Placement {
  std::string name;                 // instance name; may be empty
  std::string symbol;               // library class; empty for an inline drawing or text
  std::vector<Primitive> drawing;   // inline shape
  std::optional<TextSpec> text;     // inline text field
  int firstFrame = 1;
  int lastFrame = 1;
  std::vector<Keyframe> keyframes;  // at least one; the first at firstFrame
  bool mouseEnabled = true;
  bool cacheAsBitmap = false;  // this instance only, whatever its symbol says

  TransformSpec transformAt(int frame) const;
  bool moves() const { return keyframes.size() > 1; }
};

// Rows of numbers that a symbol carries for the code that builds it; every
// row of one table has the same length.
using NumberTable = std::vector<std::vector<double>>;

struct ClipSymbol {
  std::string name;
  int frames = 1;
  std::map<std::string, int> labels;
  std::vector<Placement> placements;  // bottom first
  std::string file;                   // where it was read, for messages
  std::map<std::string, NumberTable> tables{};
  // Every instance starts with its cacheAsBitmap flag set: still scenery.
  bool cacheAsBitmap = false;
};

struct SoundInfo {
  std::string id;
  int lengthMs = 0;
  std::string file;  // optional audio file, relative to the library's folder
};

}  // namespace rt
