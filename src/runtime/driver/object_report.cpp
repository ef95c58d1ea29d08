/*
 * Turns display objects into text, either one property at a time for a comparison or a whole
 * subtree as indented lines. Decimal properties are fetched by number(), whose empty result also
 * tells mismatch() to compare as text through readProperty(). Decimals in the output go through
 * compactNumber(), so a reported value and a dumped one look alike. Objects are only read, and
 * nothing is kept between calls.
 */
#include "runtime/driver/object_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "runtime/core/container.h"
#include "runtime/core/error.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/text_field.h"

namespace rt {

namespace {

constexpr double kTolerance = 0.01;

std::string boolText(bool v) { return v ? "true" : "false"; }

// Quotes a text for one line: backslash, quote and line breaks escaped.
std::string inQuotes(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + '"';
}

const MovieClip& asClip(const DisplayObject& obj, script::Property property) {
  if (auto* clip = dynamic_cast<const MovieClip*>(&obj)) return *clip;
  throw Error(std::string(script::propertyName(property)) + " needs a clip, but \"" + obj.name() + "\" is a " +
              obj.className());
}

// Empty for a property that is not a decimal. Frame is left out too, so frame numbers are compared
// exactly, as text, and not within the tolerance.
std::optional<double> number(script::Property property, const DisplayObject& obj) {
  using P = script::Property;
  switch (property) {
    case P::Alpha: return obj.alpha();
    case P::X: return obj.x();
    case P::Y: return obj.y();
    case P::ScaleX: return obj.scaleX();
    case P::ScaleY: return obj.scaleY();
    case P::Rotation: return obj.rotation();
    default: return std::nullopt;
  }
}

void dumpInto(std::vector<std::string>& out, const DisplayObject& obj, std::string_view name, int depth) {
  std::string line(static_cast<std::size_t>(depth) * 2, ' ');
  line += name.empty() ? "-" : std::string(name);
  line += ' ';
  line += obj.className();
  if (auto* clip = dynamic_cast<const MovieClip*>(&obj)) {
    line += " frame=" + std::to_string(clip->currentFrame()) + "/" + std::to_string(clip->totalFrames());
    line += " label=" + inQuotes(clip->currentLabel());
  }
  if (auto* text = dynamic_cast<const TextField*>(&obj)) line += " text=" + inQuotes(text->text());
  line += " visible=" + boolText(obj.visible());
  line += " alpha=" + compactNumber(obj.alpha());
  line += " x=" + compactNumber(obj.x());
  line += " y=" + compactNumber(obj.y());
  line += " scaleX=" + compactNumber(obj.scaleX());
  line += " scaleY=" + compactNumber(obj.scaleY());
  line += " rotation=" + compactNumber(obj.rotation());
  out.push_back(std::move(line));
  // Children follow their parent in container order, one level deeper, so the recursion goes as
  // deep as the display tree.
  if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&obj)) {
    for (const DisplayObjectPtr& child : container->children()) dumpInto(out, *child, child->name(), depth + 1);
  }
}

}  // namespace

std::string compactNumber(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
  char buf[64];
  // For 12 this prints "12.00", which is stripped to "12." and then "12"; 0.5 ends as "0.5". A
  // tiny negative such as -0.001 prints "-0.00" and shrinks to "-0", hence the last correction to
  // "0".
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string readProperty(const DisplayObject* obj, script::Property property) {
  using P = script::Property;
  if (property == P::Exists) return boolText(obj != nullptr);
  if (!obj) throw Error("no such object");
  switch (property) {
    case P::Visible: return boolText(obj->visible());
    case P::Frame: return std::to_string(asClip(*obj, property).currentFrame());
    case P::Label: return asClip(*obj, property).currentLabel();
    case P::Class: return obj->className();
    // The dereference relies on the cases above, plus the early return for Exists, covering
    // exactly the properties for which number() is empty. A new property that is not a decimal
    // needs its own case here.
    default: return compactNumber(*number(property, *obj));
  }
}

std::optional<std::string> mismatch(const DisplayObject* obj, script::Property property, const std::string& want) {
  // A missing object skips the numeric branch, so readProperty() answers for Exists and throws for
  // the rest.
  if (obj) {
    if (auto have = number(property, *obj)) {
      double wanted = 0;
      auto [end, ec] = std::from_chars(want.data(), want.data() + want.size(), wanted);
      if (ec != std::errc{} || end != want.data() + want.size()) throw Error("not a number: \"" + want + "\"");
      // The extra 1e-9 absorbs rounding: 0.31 - 0.3 comes out slightly above 0.01 in binary and
      // still has to match. A NaN fails this test and is reported as "nan".
      if (std::fabs(*have - wanted) <= kTolerance + 1e-9) return std::nullopt;
      return compactNumber(*have);
    }
  }
  std::string have = readProperty(obj, property);
  if (have == want) return std::nullopt;
  // A label may be empty or hold spaces and line breaks, so it is quoted to stay readable on one
  // line.
  if (property == script::Property::Label) return inQuotes(have);
  return have;
}

std::vector<std::string> dumpTree(const DisplayObject& top, std::string_view name) {
  std::vector<std::string> out;
  dumpInto(out, top, name, 0);
  return out;
}

}  // namespace rt
