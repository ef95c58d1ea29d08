// Reads one library file into plain symbols and sounds. Every value is
// checked where it is read, so a message can say which file, symbol, child
// and key is wrong; unknown keys are refused so that typos do not pass.
#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>
#include <span>
#include <sstream>
#include <string_view>

#include "runtime/assets/library_reader.h"
#include "runtime/core/error.h"
#include "runtime/core/json_text.h"

namespace rt::assets {

namespace {

using nlohmann::json;
using Keys = std::span<const std::string_view>;

std::string inQuotes(std::string_view s) {
  std::string out = "\"";
  out.append(s).push_back('"');
  return out;
}

std::string num(double d) {
  std::ostringstream out;
  out.precision(12);
  out << d;
  return out.str();
}

// Where a value sits, for messages: "file: symbol \"S\": child \"c\"". A chain
// of parts on the stack, joined only when a message is made: reading stays
// cheap. A Where must not outlive its parent.
class Where {
 public:
  explicit Where(std::string_view file) : part_(file) {}
  Where(const Where* parent, std::string part) : parent_(parent), part_(std::move(part)) {}
  Where operator/(std::string part) const { return Where(this, std::move(part)); }
  [[noreturn]] void fail(const std::string& message) const { throw Error(str() + ": " + message); }
  std::string str() const { return parent_ ? parent_->str() + ": " + part_ : part_; }

 private:
  const Where* parent_ = nullptr;
  std::string part_;
};

// Names a value in messages; also made only when a message is. Plain text,
// or a key that is shown in quotes.
class What {
 public:
  What(const char* text) : text_(text) {}         // NOLINT(google-explicit-constructor): written inline
  What(const std::string& text) : text_(text) {}  // NOLINT(google-explicit-constructor)
  static What key(std::string_view k) {
    What w(k);
    w.quoted_ = true;
    return w;
  }
  std::string str() const { return quoted_ ? inQuotes(text_) : std::string(text_); }

 private:
  explicit What(std::string_view text) : text_(text) {}
  // A view, not a copy, so the text must outlive the What. A string put together in an argument
  // lasts until the call returns, which is enough as long as no function stores its What.
  std::string_view text_;
  bool quoted_ = false;
};

std::string typeName(const json& v) {
  switch (v.type()) {
    case json::value_t::string:
      return "a string";
    case json::value_t::boolean:
      return "true or false";
    case json::value_t::object:
      return "an object";
    case json::value_t::array:
      return "a list";
    case json::value_t::null:
      return "null";
    default:
      // The json library has separate types for signed, unsigned and floating numbers; messages
      // call them all a number.
      return v.is_number() ? "a number" : "something else";
  }
}

double toNumber(const json& v, const Where& w, What what) {
  if (!v.is_number()) w.fail(what.str() + " must be a number, not " + typeName(v));
  const double d = v.get<double>();
  // Range tests in callers count on a finite result: NaN is neither below a minimum nor above a
  // maximum and would slip through both comparisons.
  if (!std::isfinite(d)) w.fail(what.str() + " is out of range");
  return d;
}

int toInt(const json& v, const Where& w, What what, int min, int max) {
  if (!v.is_number()) w.fail(what.str() + " must be a whole number, not " + typeName(v));
  // 2.0 is refused as well, because the json library stores it as a floating number.
  if (!v.is_number_integer()) w.fail(what.str() + " must be a whole number, not " + v.dump());
  bool inRange = false;
  // Parsed numbers without a minus sign are stored as unsigned and are compared as such. Read as
  // signed, 18446744073709551615 would turn into -1 and could pass a range that includes -1.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    inRange = u <= static_cast<std::uint64_t>(std::max(max, 0)) && (min <= 0 || u >= static_cast<std::uint64_t>(min));
  } else {
    const auto i = v.get<std::int64_t>();
    inRange = i >= min && i <= max;
  }
  if (!inRange)
    w.fail(what.str() + " is " + v.dump() + ", outside " + std::to_string(min) + ".." + std::to_string(max));
  return static_cast<int>(v.get<std::int64_t>());
}

const json& toList(const json& v, const Where& w, What what) {
  if (!v.is_array()) w.fail(what.str() + " must be a list, not " + typeName(v));
  return v;
}

template <std::size_t N>
std::array<double, N> numbers(const json& v, const Where& w, What what) {
  toList(v, w, what);
  if (v.size() != N) w.fail(what.str() + " must hold " + std::to_string(N) + " numbers");
  std::array<double, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = toNumber(v[i], w, what);
  return out;
}

// An object's fields by type. Keys outside `allowed` are refused up front;
// the others are looked up by their place in `allowed`.
class Fields {
 public:
  // Goes through the object's own keys, not the allowed ones, so an unknown key is reported before
  // the value of a known one is looked at. The slots point into value, which must therefore
  // outlive the Fields.
  Fields(const json& value, Where where, What what, Keys allowed) : allowed_(allowed), where_(std::move(where)) {
    // slots_ has room for kMaxKeys entries, and a longer key table could write past them. The
    // longest table here, kChildKeys, has 18; raise the limit before a table outgrows it.
    assert(allowed.size() <= kMaxKeys);
    if (!value.is_object()) where_.fail(what.str() + " must be an object, not " + typeName(value));
    for (const auto& [key, v] : value.items()) {
      const std::size_t slot = slotOf(key);
      if (slot >= allowed.size())
        where_.fail("unknown key " + inQuotes(key) +
                    didYouMean(key, std::vector<std::string>(allowed.begin(), allowed.end())));
      slots_[slot] = &v;
    }
  }

  const Where& where() const { return where_; }
  // A key that is not in allowed_ gives null just like one that is absent, so a name misspelt in a
  // call here reads as missing without an error.
  const json* find(std::string_view key) const {
    const std::size_t slot = slotOf(key);
    return slot < allowed_.size() ? slots_[slot] : nullptr;
  }
  bool has(std::string_view key) const { return find(key) != nullptr; }

  std::optional<double> number(std::string_view key) const {
    const json* v = find(key);
    return v ? std::optional(toNumber(*v, where_, What::key(key))) : std::nullopt;
  }
  // The limits themselves are allowed, and the fallback goes through the same test as a given
  // value.
  double number(std::string_view key, double fallback, double min, double max) const {
    const double d = number(key).value_or(fallback);
    if (d < min || d > max) where_.fail(inQuotes(key) + " is " + num(d) + ", outside " + range(min, max));
    return d;
  }
  // Unlike in number, the fallback is not tested against the range: toSound and readKeyframes pass
  // 0 with a minimum of 1, having made sure beforehand that the key is there.
  int integer(std::string_view key, int fallback, int min, int max) const {
    const json* v = find(key);
    return v ? toInt(*v, where_, What::key(key), min, max) : fallback;
  }
  // An absent key gives nullopt, not false, so that a keyframe can tell it from an explicit false
  // and keep the value it had.
  std::optional<bool> flag(std::string_view key) const {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) where_.fail(inQuotes(key) + " must be true or false, not " + typeName(*v));
    return v->get<bool>();
  }
  std::optional<std::string> text(std::string_view key) const {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) where_.fail(inQuotes(key) + " must be a string, not " + typeName(*v));
    return v->get<std::string>();
  }
  // An empty result means that the key is absent, since a given empty string is refused.
  std::string name(std::string_view key) const {
    auto s = text(key);
    if (s && s->empty()) where_.fail(inQuotes(key) + " must not be empty");
    return s.value_or("");
  }

 private:
  static constexpr std::size_t kMaxKeys = 20;

  // Returns allowed_.size() for a key that is not listed; callers must test for that before they
  // use the slot.
  std::size_t slotOf(std::string_view key) const {
    return static_cast<std::size_t>(std::find(allowed_.begin(), allowed_.end(), key) - allowed_.begin());
  }
  static std::string range(double min, double max) {
    if (max == HUGE_VAL) return "the numbers from " + num(min) + " up";
    return num(min) + ".." + num(max);
  }

  Keys allowed_;
  std::array<const json*, kMaxKeys> slots_{};
  Where where_;
};

// As an upper limit it lets any finite number through, and range() then words the message without
// an upper end.
constexpr double kAny = HUGE_VAL;

// --- Drawings ---------------------------------------------------------------

std::uint32_t toColor(const json& v, const Where& w, What what) {
  const std::string* s = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
  // The six digits are checked before stoul runs, because stoul alone accepts a sign or leading
  // spaces and stops quietly at the first wrong character. #FF8000 passes and becomes 16744448,
  // that is 0xFF8000.
  const bool ok = s && s->size() == 7 && (*s)[0] == '#' &&
                  std::all_of(s->begin() + 1, s->end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
  if (!ok) w.fail(what.str() + " must be a colour \"#RRGGBB\", not " + v.dump());
  return static_cast<std::uint32_t>(std::stoul(s->substr(1), nullptr, 16));
}

std::uint32_t colorField(const Fields& f, const char* key, std::uint32_t fallback) {
  const json* v = f.find(key);
  return v ? toColor(*v, f.where(), What::key(key)) : fallback;
}

constexpr std::string_view kFillKeys[] = {"color", "alpha"};
constexpr std::string_view kStrokeKeys[] = {"color", "width", "alpha"};

// The short form, a plain colour string, means full alpha. In the object form both keys may be
// left out: {} is opaque black.
Fill toFill(const json& v, const Where& w) {
  if (v.is_string()) return Fill{toColor(v, w, "\"fill\""), 1};
  // Tested before Fields does it, so that the message can name both accepted forms.
  if (!v.is_object()) w.fail("\"fill\" must be a colour or an object, not " + typeName(v));
  const Fields f(v, w / "fill", "a fill", kFillKeys);
  return Fill{colorField(f, "color", 0), f.number("alpha", 1, 0, 1)};
}

// The three keys are optional: {} is an opaque black stroke of width 1. A width of 0 is accepted.
Stroke toStroke(const json& v, const Where& w) {
  if (!v.is_object()) w.fail("\"stroke\" must be an object, not " + typeName(v));
  const Fields f(v, w / "stroke", "a stroke", kStrokeKeys);
  return Stroke{colorField(f, "color", 0), f.number("width", 1, 0, kAny), f.number("alpha", 1, 0, 1)};
}

Point toPoint(const json& v, const Where& w, What what) {
  if (!v.is_array() || v.size() != 2) w.fail(what.str() + ": a point must be [x, y], not " + v.dump());
  return {toNumber(v[0], w, what), toNumber(v[1], w, what)};
}

std::vector<Point> toPoints(const json& v, const Where& w, What what, std::size_t least) {
  toList(v, w, what);
  // The count is checked before a single point is read, so a list that is too long gives one
  // message about its size.
  if (v.size() < least || v.size() > static_cast<std::size_t>(kMaxVertices))
    w.fail(what.str() + " must hold " + std::to_string(least) + " to " + std::to_string(kMaxVertices) +
           " points, not " + std::to_string(v.size()));
  std::vector<Point> pts;
  pts.reserve(v.size());
  for (const json& p : v) pts.push_back(toPoint(p, w, what));
  return pts;
}

// Points around (cx, cy); the first one straight up, then clockwise.
std::vector<Point> ring(double cx, double cy, int count, double startDeg, const std::function<double(int)>& radius) {
  std::vector<Point> pts;
  pts.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    // With y pointing down, angles grow clockwise and -90 is straight up. Count 4 and startDeg 0
    // give -90, 0, 90 and 180 degrees: top, right, bottom, left. A positive startDeg turns the
    // whole ring clockwise, the first point included.
    const double a = (startDeg - 90 + 360.0 * k / count) * std::numbers::pi / 180;
    pts.push_back({cx + radius(k) * std::cos(a), cy + radius(k) * std::sin(a)});
  }
  return pts;
}

// Reads x, y, width and height in that order; a width or height of 0 passes.
Rect toBox(const json& v, const Where& w, What what) {
  auto n = numbers<4>(v, w, what);
  if (n[2] < 0 || n[3] < 0) w.fail(what.str() + " has a negative width or height");
  return {n[0], n[1], n[2], n[3]};
}

// The keys that decide the kind of a drawing item. Each must be in kPrimitiveKeys as well, or
// Fields would refuse it as unknown before the kinds are counted.
constexpr std::string_view kShapeKeys[] = {"rect", "ellipse", "circle", "polygon", "line", "star", "regular"};
constexpr std::string_view kPrimitiveKeys[] = {"rect", "ellipse", "circle", "polygon", "line",
                                               "star", "regular", "radius", "fill",    "stroke"};

Primitive toPrimitive(const json& v, const Where& w) {
  const Fields f(v, w, "a drawing item", kPrimitiveKeys);
  // Collects the kinds that are present instead of stopping at the first, so that two in one item
  // are noticed and both named.
  std::vector<std::string_view> kinds;
  for (std::string_view k : kShapeKeys)
    if (f.has(k)) kinds.push_back(k);
  if (kinds.size() != 1)
    w.fail(kinds.empty()
               ? "needs one of \"rect\", \"ellipse\", \"circle\", \"polygon\", \"line\", \"star\", \"regular\""
               : "has both " + inQuotes(kinds[0]) + " and " + inQuotes(kinds[1]));
  const std::string kind(kinds[0]);
  const json& g = *f.find(kind);
  const std::string what = inQuotes(kind);
  Primitive p;
  // The key is in the common table, so without this test a radius on another kind would be
  // accepted and then have no effect.
  if (f.has("radius") && kind != "rect") w.fail("\"radius\" belongs to a \"rect\" only");
  if (kind == "rect") {
    p.kind = Primitive::Kind::Rect;
    p.rect = toBox(g, w, what);
    p.cornerRadius = f.number("radius", 0, 0, kAny);
  } else if (kind == "ellipse") {
    p.kind = Primitive::Kind::Ellipse;
    p.rect = toBox(g, w, what);
  } else if (kind == "circle") {
    // A circle is stored as an ellipse by its bounding box: [50, 40, 10] becomes x 40, y 30, width
    // 20 and height 20.
    auto n = numbers<3>(g, w, what);
    if (n[2] < 0) w.fail("\"circle\" has a negative radius");
    p.kind = Primitive::Kind::Ellipse;
    p.rect = {n[0] - n[2], n[1] - n[2], 2 * n[2], 2 * n[2]};
  } else if (kind == "polygon" || kind == "line") {
    p.kind = kind == "line" ? Primitive::Kind::Line : Primitive::Kind::Polygon;
    // Two points make a line; a polygon needs three.
    p.points = toPoints(g, w, what, kind == "line" ? 2 : 3);
  } else if (kind == "star") {
    if (!g.is_array() || g.size() != 5) w.fail("\"star\" must be [cx, cy, outerRadius, innerRadius, points]");
    const double cx = toNumber(g[0], w, what), cy = toNumber(g[1], w, what);
    const double outer = toNumber(g[2], w, what), inner = toNumber(g[3], w, what);
    if (outer < 0 || inner < 0) w.fail("\"star\" has a negative radius");
    // A tip takes two vertices, one outer and one inner, so half of kMaxVertices is the limit.
    const int tips = toInt(g[4], w, "the number of points of a \"star\"", 3, kMaxVertices / 2);
    p.kind = Primitive::Kind::Polygon;
    // Even places lie on the outer radius, odd ones on the inner, beginning with a tip straight
    // up. Five tips make ten points, 36 degrees apart.
    p.points = ring(cx, cy, 2 * tips, 0, [&](int k) { return k % 2 == 0 ? outer : inner; });
  } else {
    // Only "regular" is left for this branch. A kind added to kShapeKeys needs a branch of its own
    // above, or it would be read as this one.
    if (!g.is_array() || g.size() != 5) w.fail("\"regular\" must be [cx, cy, radius, sides, rotationDegrees]");
    const double cx = toNumber(g[0], w, what), cy = toNumber(g[1], w, what), r = toNumber(g[2], w, what);
    if (r < 0) w.fail("\"regular\" has a negative radius");
    const int sides = toInt(g[3], w, "the number of sides of a \"regular\"", 3, kMaxVertices);
    p.kind = Primitive::Kind::Polygon;
    // Rotation 0 puts a corner straight up, so four sides stand on a corner; 45 degrees gives a
    // square with level sides.
    p.points = ring(cx, cy, sides, toNumber(g[4], w, what), [&](int) { return r; });
  }
  if (const json* fill = f.find("fill")) {
    if (p.kind == Primitive::Kind::Line) w.fail("a \"line\" takes a \"stroke\", not a \"fill\"");
    p.fill = toFill(*fill, w);
  }
  if (const json* stroke = f.find("stroke")) p.stroke = toStroke(*stroke, w);
  // Tested after both keys are read. A line has had its fill refused by now, so it gets through
  // only with a stroke.
  if (!p.fill && !p.stroke) w.fail("draws nothing: give it a \"fill\" or a \"stroke\"");
  return p;
}

// --- Children ---------------------------------------------------------------

constexpr std::string_view kTextKeys[] = {"text", "size", "color", "bold", "align", "width", "height", "font"};

TextSpec toText(const json& v, const Where& w) {
  if (!v.is_object()) w.fail("\"text\" must be an object, not " + typeName(v));
  const Fields f(v, w / "text", "\"text\"", kTextKeys);
  // A fresh TextSpec supplies the fallbacks for font, size, colour, width and height, so those
  // defaults live in its definition. The fallbacks for text, bold and align are given here.
  TextSpec t;
  t.text = f.text("text").value_or("");
  t.format.font = f.text("font").value_or(t.format.font);
  if (t.format.font.empty()) f.where().fail("\"font\" must not be empty");
  t.format.size = f.number("size").value_or(t.format.size);
  // The range test in number lets its limits through, so a size strictly above 0 needs a test of
  // its own.
  if (t.format.size <= 0) f.where().fail("\"size\" must be above 0");
  t.format.color = colorField(f, "color", t.format.color);
  t.format.bold = f.flag("bold").value_or(false);
  const std::string align = f.text("align").value_or("left");
  if (align == "left")
    t.format.align = TextFormat::Align::Left;
  else if (align == "center")
    t.format.align = TextFormat::Align::Center;
  else if (align == "right")
    t.format.align = TextFormat::Align::Right;
  else
    f.where().fail("\"align\" must be \"left\", \"center\" or \"right\", not " + inQuotes(align));
  t.width = f.number("width", t.width, 0, kAny);
  t.height = f.number("height", t.height, 0, kAny);
  return t;
}

// Sets the transform keys that are present; the others keep their values.
void readTransform(const Fields& f, TransformSpec& t) {
  if (f.has("scale") && (f.has("scaleX") || f.has("scaleY")))
    f.where().fail("give \"scale\" or \"scaleX\"/\"scaleY\", not both");
  // t arrives with the defaults or, for a later keyframe, with the transform of the one before. A
  // key that is left out therefore carries on from there and does not go back to a default.
  t.x = f.number("x").value_or(t.x);
  t.y = f.number("y").value_or(t.y);
  // With "scale" 2 both axes become 2; the next two lines then find no key of their own and keep
  // that.
  if (auto s = f.number("scale")) t.scaleX = t.scaleY = *s;
  t.scaleX = f.number("scaleX").value_or(t.scaleX);
  t.scaleY = f.number("scaleY").value_or(t.scaleY);
  t.rotation = f.number("rotation").value_or(t.rotation);
  t.alpha = f.number("alpha", t.alpha, 0, 1);
  t.visible = f.flag("visible").value_or(t.visible);
}

constexpr std::string_view kKeyframeKeys[] = {"frame",  "tween", "x",        "y",     "scaleX",
                                              "scaleY", "scale", "rotation", "alpha", "visible"};

// Needs p with its frame span set and one keyframe in place, since the loop looks at the last
// keyframe and copies from it. Take a child on frames 1..10 at x 0 with the keys frame 1, y 5 and
// frame 10, x 90. The first changes the existing keyframe to (0, 5); the second adds one at (90,
// 5), with y carried over.
void readKeyframes(const json& keys, const Where& w, Placement& p) {
  toList(keys, w, "\"keys\"");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Fields f(keys[i], w / ("keyframe " + std::to_string(i + 1)), "a keyframe", kKeyframeKeys);
    if (!f.has("frame")) f.where().fail("needs a \"frame\"");
    const int frame = f.integer("frame", 0, 1, kMaxFrames);
    if (frame < p.firstFrame || frame > p.lastFrame)
      f.where().fail("frame " + std::to_string(frame) + " lies outside the child's frames " +
                     std::to_string(p.firstFrame) + ".." + std::to_string(p.lastFrame));
    // A first key on the span's first frame refines the child's own keyframe.
    const bool refinesFirst = i == 0 && frame == p.firstFrame;
    if (!refinesFirst) {
      // Equal frames fail too. A second key on the span's first frame also ends here, because only
      // the first key in the list may refine.
      if (frame <= p.keyframes.back().frame)
        f.where().fail("frames must increase: frame " + std::to_string(frame) + " follows frame " +
                       std::to_string(p.keyframes.back().frame));
      // The transform is carried over but the tween flag is not: a new keyframe tweens only if it
      // says so itself.
      p.keyframes.push_back(Keyframe{frame, p.keyframes.back().transform, false});
    }
    // Taken after the push_back, which may move the vector's elements and leave an earlier
    // reference dangling.
    Keyframe& k = p.keyframes.back();
    readTransform(f, k.transform);
    // For a refined first keyframe the fallback is the child's own "tween"; for a new one it is
    // false.
    k.tween = f.flag("tween").value_or(k.tween);
  }
  // A tween runs towards the next keyframe, so the last one cannot have it. This also catches a
  // child with "tween" and an empty list of keys.
  if (p.keyframes.back().tween)
    w.fail("the keyframe at frame " + std::to_string(p.keyframes.back().frame) + " tweens, but no keyframe follows it");
}

constexpr std::string_view kChildKeys[] = {"name",   "symbol", "draw",         "text",  "frame",   "frames",
                                           "keys",   "tween",  "mouseEnabled", "x",     "y",       "scaleX",
                                           "scaleY", "scale",  "rotation",     "alpha", "visible", "cacheAsBitmap"};

Placement toPlacement(const json& v, const Where& symbolWhere, std::size_t index, int clipFrames) {
  // Named children are easier to find by their name than by their place.
  std::string label = "child " + std::to_string(index + 1);
  // The label is made before Fields has checked v, so the types are tested here: get_ref on a
  // value that is not a string would throw the json library's own error, without file or symbol.
  // An empty name keeps the numbered label.
  if (auto name = v.is_object() ? v.find("name") : v.end();
      name != v.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
    label = "child " + inQuotes(name->get_ref<const std::string&>());
  const Fields f(v, symbolWhere / label, "a child", kChildKeys);
  // A reference to the Where kept inside f. Places built from it below point back at it, so they
  // must not outlive f.
  const Where& w = f.where();
  Placement p;
  p.name = f.text("name").value_or("");

  // Adding up the three tests catches none as well as two or three at once.
  const int kinds = int(f.has("symbol")) + int(f.has("draw")) + int(f.has("text"));
  if (kinds != 1) w.fail("needs exactly one of \"symbol\", \"draw\" or \"text\"");
  p.symbol = f.name("symbol");
  if (const json* draw = f.find("draw")) {
    toList(*draw, w, "\"draw\"");
    if (draw->empty()) w.fail("\"draw\" needs at least one item");
    for (std::size_t i = 0; i < draw->size(); ++i)
      p.drawing.push_back(toPrimitive((*draw)[i], w / ("draw item " + std::to_string(i + 1))));
  }
  if (const json* text = f.find("text")) p.text = toText(*text, w);

  if (f.has("frame") && f.has("frames")) w.fail("give \"frame\" or \"frames\", not both");
  // Without "frame" or "frames" the child stays for the whole clip.
  p.firstFrame = 1;
  p.lastFrame = clipFrames;
  if (f.has("frame")) p.firstFrame = p.lastFrame = f.integer("frame", 1, 1, kMaxFrames);
  if (const json* span = f.find("frames")) {
    toList(*span, w, "\"frames\"");
    if (span->size() != 2) w.fail("\"frames\" must be [first, last]");
    p.firstFrame = toInt((*span)[0], w, "the first of \"frames\"", 1, kMaxFrames);
    p.lastFrame = toInt((*span)[1], w, "the last of \"frames\"", 1, kMaxFrames);
    if (p.lastFrame < p.firstFrame)
      w.fail("frames " + std::to_string(p.firstFrame) + ".." + std::to_string(p.lastFrame) + " are reversed");
  }
  // Testing the last frame is enough: the first is at least 1 and not after the last by now. The
  // reads above allow up to kMaxFrames, so a frame that is only too late for this clip gets the
  // message with the clip's own range.
  if (p.lastFrame > clipFrames) {
    const std::string span = p.firstFrame == p.lastFrame ? "frame " + std::to_string(p.firstFrame) + " lies"
                                                         : "frames " + std::to_string(p.firstFrame) + ".." +
                                                               std::to_string(p.lastFrame) + " lie";
    w.fail(span + " outside the clip's frames 1.." + std::to_string(clipFrames));
  }

  // The child's own transform keys become a keyframe on its first frame, so a placement has at
  // least one keyframe and its first one begins the span.
  Keyframe first{p.firstFrame, {}, false};
  readTransform(f, first.transform);
  first.tween = f.flag("tween").value_or(false);
  p.keyframes.push_back(first);
  // With keys present, readKeyframes checks that no tween is left without a target; the other
  // branch does so for a child that has none.
  if (const json* keys = f.find("keys"))
    readKeyframes(*keys, w, p);
  else if (first.tween)
    w.fail("\"tween\" needs a keyframe to tween to");
  p.mouseEnabled = f.flag("mouseEnabled").value_or(true);
  p.cacheAsBitmap = f.flag("cacheAsBitmap").value_or(false);
  // The symbol name is empty just when the child is a drawing or a text.
  if (p.cacheAsBitmap && p.symbol.empty()) w.fail("only a symbol's instance can be flagged \"cacheAsBitmap\"");
  return p;
}

// --- Symbols, sounds, files --------------------------------------------------

constexpr std::string_view kSymbolKeys[] = {"frames", "labels", "children", "tables", "cacheAsBitmap"};

NumberTable toTable(const json& v, const Where& w) {
  toList(v, w, "its rows");
  if (v.empty() || v.size() > static_cast<std::size_t>(kMaxTableRows))
    w.fail("must hold 1 to " + std::to_string(kMaxTableRows) + " rows, not " + std::to_string(v.size()));
  NumberTable table;
  table.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Where row = w / ("row " + std::to_string(i + 1));
    toList(v[i], row, "a row");
    if (v[i].empty() || v[i].size() > static_cast<std::size_t>(kMaxTableColumns))
      row.fail("must hold 1 to " + std::to_string(kMaxTableColumns) + " numbers, not " + std::to_string(v[i].size()));
    // Row 1 sets the width for the rest: [[1, 2], [3]] fails at row 2. The index test comes first
    // because the table is still empty at row 1 and front() would be undefined.
    if (i > 0 && v[i].size() != table.front().size())
      row.fail("holds " + std::to_string(v[i].size()) + " numbers, row 1 holds " +
               std::to_string(table.front().size()));
    auto& out = table.emplace_back();
    for (const json& n : v[i]) out.push_back(toNumber(n, row, "an entry"));
  }
  return table;
}

ClipSymbol toSymbol(const std::string& name, const json& v, const std::string& file, const Where& inFile) {
  const Where w = inFile / ("symbol " + inQuotes(name));
  if (name.empty()) inFile.fail("a symbol name must not be empty");
  const Fields f(v, w, "a symbol", kSymbolKeys);
  ClipSymbol s;
  s.name = name;
  s.file = file;
  // Read before labels and children, which are both checked against the clip's number of frames.
  s.frames = f.integer("frames", 1, 1, kMaxFrames);
  s.cacheAsBitmap = f.flag("cacheAsBitmap").value_or(false);
  if (const json* labels = f.find("labels")) {
    if (!labels->is_object()) w.fail("\"labels\" must be an object, not " + typeName(*labels));
    // Turned round, from frame to label, to catch two labels on one frame; s.labels is keyed by
    // name and would hold both without a clash.
    std::map<int, std::string> byFrame;
    for (const auto& [label, frame] : labels->items()) {
      if (label.empty()) w.fail("a label name must not be empty");
      const int n = toInt(frame, w, "label " + inQuotes(label), 1, kMaxFrames);
      if (n > s.frames)
        w.fail("label " + inQuotes(label) + " is on frame " + std::to_string(n) + ", outside the clip's frames 1.." +
               std::to_string(s.frames));
      if (auto [it, fresh] = byFrame.emplace(n, label); !fresh)
        w.fail("labels " + inQuotes(it->second) + " and " + inQuotes(label) + " are both on frame " +
               std::to_string(n));
      s.labels[label] = n;
    }
  }
  if (const json* children = f.find("children")) {
    toList(*children, w, "\"children\"");
    s.placements.reserve(children->size());
    for (std::size_t i = 0; i < children->size(); ++i)
      s.placements.push_back(toPlacement((*children)[i], w, i, s.frames));
  }
  if (const json* tables = f.find("tables")) {
    if (!tables->is_object()) w.fail("\"tables\" must be an object, not " + typeName(*tables));
    for (const auto& [table, rows] : tables->items()) {
      if (table.empty()) w.fail("a table name must not be empty");
      s.tables[table] = toTable(rows, w / ("table " + inQuotes(table)));
    }
  }
  return s;
}

constexpr std::string_view kSoundKeys[] = {"length", "file"};

SoundInfo toSound(const std::string& id, const json& v, const Where& inFile) {
  const Where w = inFile / ("sound " + inQuotes(id));
  if (id.empty()) inFile.fail("a sound id must not be empty");
  const Fields f(v, w, "a sound", kSoundKeys);
  if (!f.has("length")) w.fail("needs a \"length\" in milliseconds");
  SoundInfo s;
  s.id = id;
  s.lengthMs = f.integer("length", 0, 1, std::numeric_limits<int>::max());
  // Optional: empty means that no file was given, and the path test below is skipped.
  s.file = f.name("file");
  // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters would be negative
  // there and count as below 0x20.
  const bool control = std::any_of(s.file.begin(), s.file.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  // A NUL would cut the name where the file is opened; shown escaped.
  if (control) w.fail("\"file\" " + json(s.file).dump() + " must not hold control characters");
  if (!s.file.empty()) {
    // Data must not reach outside the library's folder.
    const std::filesystem::path path(s.file);
    // Whole path parts are compared, so a..b.ogg passes while a/../b.ogg is refused. The root test
    // covers absolute paths and, on Windows, a path that starts with a drive letter.
    const bool escapes =
        path.has_root_path() ||
        std::any_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
    if (escapes) w.fail("\"file\" " + inQuotes(s.file) + " must be a path inside the library's folder");
  }
  return s;
}

// Duplicate keys are invisible once parsed, so the parser reports them as
// each object closes. The path of keys and list positions names the place.
class DuplicateKeys {
 public:
  explicit DuplicateKeys(const std::string& file) : file_(file) {}

  // The parser calls this as it reads. levels_ is the stack of open objects and lists; keys_ is
  // one list for all open objects, each owning the part from its firstKey on. In {"a": {"b": 1,
  // "b": 2}} keys_ has grown to a, b, b when the inner object closes; its part starts at 1, so the
  // second b is found. Without a duplicate the list is cut back to a, and the outer object goes
  // on.
  bool operator()(int, json::parse_event_t event, json& parsed) {
    using E = json::parse_event_t;
    // Counts an item of the enclosing list. It must run before the push below, after which the top
    // level would be the item itself and no longer its list.
    if ((event == E::object_start || event == E::array_start || event == E::value) && !levels_.empty() &&
        !levels_.back().object)
      ++levels_.back().index;
    if (event == E::object_start || event == E::array_start)
      levels_.push_back({event == E::object_start, {}, 0, keys_.size()});
    if (event == E::key) {
      levels_.back().key = parsed.get<std::string>();
      keys_.push_back(levels_.back().key);
    }
    if (event == E::object_end) {
      // The closing object is still on the stack here, because message reads the place from
      // levels_; it is popped only afterwards.
      if (auto dup = duplicateSince(levels_.back().firstKey)) throw Error(message(*dup));
      keys_.resize(levels_.back().firstKey);
    }
    if (event == E::object_end || event == E::array_end) levels_.pop_back();
    // False would make the parser drop the value from the result.
    return true;
  }

 private:
  struct Level {
    bool object = true;
    std::string key;           // in an object: the key being read
    int index = 0;             // in a list: the current item, from 1
    std::size_t firstKey = 0;  // the object's keys are keys_[firstKey..]
  };

  // Up to 16 keys are compared pair by pair without further memory; more are sorted as views,
  // which puts equal ones side by side. With several duplicates the two ways can name different
  // ones: for b, a, b, a the first finds b, while sorting would find a.
  std::optional<std::string> duplicateSince(std::size_t first) const {
    const auto begin = keys_.begin() + static_cast<std::ptrdiff_t>(first);
    if (keys_.end() - begin <= 16) {
      for (auto a = begin; a != keys_.end(); ++a)
        if (std::find(a + 1, keys_.end(), *a) != keys_.end()) return *a;
      return std::nullopt;
    }
    std::vector<std::string_view> sorted(begin, keys_.end());
    std::sort(sorted.begin(), sorted.end());
    auto it = std::adjacent_find(sorted.begin(), sorted.end());
    return it == sorted.end() ? std::nullopt : std::optional<std::string>(*it);
  }

  // The depth tells what is repeated. Level 0 is the file's top object, level 1 the symbols or
  // sounds and level 2 one of them. A clash while two levels are open is therefore a repeated
  // symbol or sound name, and one with four open under "labels" a repeated label.
  std::string message(const std::string& key) const {
    const std::string section = levels_[0].key;
    const bool named = levels_.size() >= 2 && (section == "symbols" || section == "sounds");
    if (!named) return file_ + ": duplicate key " + inQuotes(key);
    const std::string kind = section == "symbols" ? "symbol" : "sound";
    if (levels_.size() == 2) return file_ + ": duplicate " + kind + " " + inQuotes(key);
    std::string where = file_ + ": " + kind + " " + inQuotes(levels_[1].key);
    if (levels_.size() == 4 && levels_[2].key == "labels") return where + ": duplicate label " + inQuotes(key);
    std::string path;
    // The last level is the object with the clash itself, so the walk stops before it. A key that
    // leads to a list is passed over, since the list adds its item's name and number: a clash in
    // the text object of the second child gives child 2: "text": before the message.
    for (std::size_t i = 2; i + 1 < levels_.size(); ++i) {
      const Level& l = levels_[i];
      if (!l.object)
        path += itemName(levels_[i - 1].key) + " " + std::to_string(l.index) + ": ";
      else if (levels_[i + 1].object)
        path += inQuotes(l.key) + ": ";
    }
    return where + ": " + path + "duplicate key " + inQuotes(key);
  }

  static std::string itemName(const std::string& listKey) {
    if (listKey == "children") return "child";
    if (listKey == "keys") return "keyframe";
    if (listKey == "draw") return "draw item";
    return inQuotes(listKey) + " item";
  }

  // A reference, so the file name must live as long as the parse.
  const std::string& file_;
  std::vector<Level> levels_;
  std::vector<std::string> keys_;
};

constexpr std::string_view kFileKeys[] = {"symbols", "sounds"};

}  // namespace

ParsedFile parseLibraryFile(const std::string& text, const std::string& file) {
  // Repeated keys have to be caught during this step, as the finished tree keeps one value per
  // key. The Fields made from here on point into root, while the returned symbols and sounds own
  // their data.
  const json root = readJson(text, file, DuplicateKeys(file));
  const Where inFile(file);
  const Fields f(root, inFile, "a library file", kFileKeys);
  ParsedFile out;
  out.file = file;
  if (const json* symbols = f.find("symbols")) {
    if (!symbols->is_object()) inFile.fail("\"symbols\" must be an object, not " + typeName(*symbols));
    out.symbols.reserve(symbols->size());
    // The json library's default object is sorted by key, so symbols come out in name order, not
    // in the order of the file; with several bad ones, the first by name is reported.
    for (const auto& [name, value] : symbols->items()) out.symbols.push_back(toSymbol(name, value, file, inFile));
  }
  if (const json* sounds = f.find("sounds")) {
    if (!sounds->is_object()) inFile.fail("\"sounds\" must be an object, not " + typeName(*sounds));
    for (const auto& [id, value] : sounds->items()) out.sounds.push_back(toSound(id, value, inFile));
  }
  return out;
}

}  // namespace rt::assets
