// What a child must be able to read at a glance, checked on a whole run of a
// world: at every event, each piece the child may take and each place it
// goes is at least 80 x 80 design units (stage pixels at 1920 x 1080), lies
// in the band that every screen from 4:3 to 20:9 shows (design x 0..1920,
// y 108..972) and inside its tray where it has one (a child "tray" of its
// holder or of the holder's parent), and nothing is drawn over it where the
// child presses or drops; no two targets of one board look alike unless the
// same pieces fit both; and the rabbit is on the screen while the walk is
// under way and the camera is not moving. It knows the boards' naming rules
// (ChildPlayer::boardOf), no world in particular.
//
// A whole run hooks it in with attach(child) (it looks before each drag) and
// calls lookAtWalk on each look of its own (WorldRun::walkInView says
// when for the road-walk worlds). Each finding is kept once, by
// the event, the object and the rule, in the order first seen.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "child_player.h"
#include "runtime/core/container.h"
#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"

namespace testsupport {

class ReadableCheck {
 public:
  static constexpr double kMinSide = 80;
  static constexpr double kBandTop = 108;
  static constexpr double kBandBottom = 972;
  static constexpr double kDesignWidth = 1920;

  // `design` is the root clip, fitted to the stage: its space is the design space.
  ReadableCheck(rt::Runtime& rt, const rt::DisplayObject& design) : rt_(rt), design_(design) {}

  // Looks at the event before each of the child's drags.
  void attach(ChildPlayer& child) {
    child.beforeDrag = [this](const rt::DisplayObjectPtr& event) { lookAtEvent(event); };
  }

  void lookAtEvent(const rt::DisplayObjectPtr& event) {
    const std::optional<Board> board = ChildPlayer::boardOf(event);
    if (!board) return;
    const std::string where = event->name();
    for (const auto& piece : board->pieces) {
      if (!ChildPlayer::takeable(piece)) continue;
      readable(where, *piece, "piece");
      if (auto tray = trayOf(*piece)) {
        const rt::Rect p = design(piece->stageBounds());
        const rt::Rect t = design(tray->stageBounds());
        if (p.left() < t.left() - 1 || p.top() < t.top() - 1 || p.right() > t.right() + 1 ||
            p.bottom() > t.bottom() + 1)
          note(where, *piece, "sticks out of its tray", describe(p) + " in " + describe(t));
      }
      const rt::Point c = piece->stageBounds().center();
      if (!reaches(*piece, c)) note(where, *piece, "is not what a press at its middle takes", "");
      uncovered(where, *piece, c, *piece, *board);
    }
    for (const Place& place : board->places) {
      if (!place.free) continue;
      readable(where, *place.at, "place");
      uncovered(where, *place.at, place.at->stageBounds().center(), *place.face, *board);
    }
    alike(where, *board);
  }

  // `walking`: the walk is under way and no camera move runs; `where` names
  // the stretch of the walk (the road point last reached) for the finding.
  void lookAtWalk(const std::string& where, const rt::DisplayObject& rabbit, bool walking) {
    if (!walking || !rabbit.visible()) return;
    const rt::Rect r = rabbit.stageBounds();
    const rt::Stage& stage = rt_.stage();
    if (r.left() < 0 || r.top() < 0 || r.right() > stage.stageWidth() || r.bottom() > stage.stageHeight())
      note("walk from " + where, rabbit, "is off the screen",
           "at " + std::to_string(rt_.now()) + " ms, " + describe(r));
  }

  // "EVENT: OBJECT RULE", and the same with where it was seen, for messages.
  const std::vector<std::string>& findings() const { return findings_; }
  std::string report() const {
    std::string out;
    for (const auto& line : details_) out += line + "\n";
    return out;
  }

 private:
  rt::Rect design(const rt::Rect& stage) const {
    const rt::Point a = design_.globalToLocal({stage.left(), stage.top()});
    const rt::Point b = design_.globalToLocal({stage.right(), stage.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  static std::string describe(const rt::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.x, r.y, r.width, r.height);
    return text;
  }

  // Large enough for a finger, and in the band every screen shows.
  void readable(const std::string& where, const rt::DisplayObject& o, const char* what) {
    const rt::Rect d = design(o.stageBounds());
    if (d.width < kMinSide - 0.5 || d.height < kMinSide - 0.5)
      note(where, o, std::string("is a small ") + what, describe(d));
    if (d.left() < -0.5 || d.right() > kDesignWidth + 0.5 || d.top() < kBandTop - 0.5 || d.bottom() > kBandBottom + 0.5)
      note(where, o, std::string("is a ") + what + " outside the band every screen shows", describe(d));
  }

  static rt::DisplayObjectPtr trayOf(const rt::DisplayObject& piece) {
    const rt::DisplayObjectContainer* holder = piece.parent();
    if (!holder) return nullptr;
    if (auto tray = holder->getChildByName("tray")) return tray;
    const rt::DisplayObjectContainer* up = holder->parent();
    return up ? up->getChildByName("tray") : nullptr;
  }

  static bool within(const rt::DisplayObject* o, const rt::DisplayObject& holder) {
    for (; o; o = o->parent())
      if (o == &holder) return true;
    return false;
  }

  bool reaches(const rt::DisplayObject& piece, rt::Point p) { return within(rt_.stage().hitTarget(p).get(), piece); }

  // The topmost drawing under a stage point, whatever takes touches.
  static const rt::DisplayObject* drawnAt(const rt::DisplayObject& o, rt::Point p) {
    if (!o.visible() || o.alpha() <= 0) return nullptr;
    if (const auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o)) {
      const auto& kids = c->children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (const rt::DisplayObject* hit = drawnAt(**it, p)) return hit;
    }
    if (o.contentBounds() && o.hitContent(o.globalToLocal(p))) return &o;
    return nullptr;
  }

  // Only the thing itself, what shows it, or a piece may lie over it.
  void uncovered(const std::string& where, const rt::DisplayObject& o, rt::Point p, const rt::DisplayObject& face,
                 const Board& board) {
    const rt::DisplayObject* top = drawnAt(rt_.stage(), p);
    if (!top || within(top, o) || within(top, face)) return;
    for (const auto& piece : board.pieces)
      if (within(top, *piece)) return;
    std::string by;
    for (const rt::DisplayObject* a = top; a && a != &rt_.stage(); a = a->parent())
      if (!a->name().empty()) {
        by = a->name() + " (" + a->className() + ")";
        break;
      }
    note(where, o, "is covered where the child presses", "by " + (by.empty() ? top->className() : by));
  }

  // What a target looks like: its drawings on the stage, from its corner,
  // to 8 pixels, with their colours.
  std::string look(const rt::DisplayObject& target) const {
    const rt::Rect at = target.stageBounds();
    std::vector<std::string> parts;
    collect(target, at, parts);
    std::sort(parts.begin(), parts.end());
    std::string out;
    for (const auto& p : parts) out += p + ";";
    return out;
  }
  static void collect(const rt::DisplayObject& o, const rt::Rect& at, std::vector<std::string>& parts) {
    if (!o.visible() || o.alpha() <= 0) return;
    if (const auto* shape = dynamic_cast<const rt::Shape*>(&o))
      for (const rt::Primitive& prim : shape->graphics().items()) {
        std::string part = std::to_string(static_cast<int>(prim.kind)) + ":" +
                           std::to_string(prim.fill ? prim.fill->color : 0) + "/" +
                           std::to_string(prim.fill ? std::lround(prim.fill->alpha * 10) : 0) + "/" +
                           std::to_string(prim.stroke ? prim.stroke->color : 0);
        std::vector<rt::Point> points = prim.points;
        if (points.empty()) points = {{prim.rect.left(), prim.rect.top()}, {prim.rect.right(), prim.rect.bottom()}};
        for (const rt::Point& q : points) {
          const rt::Point s = o.localToGlobal(q);
          part +=
              " " + std::to_string(std::lround((s.x - at.x) / 8)) + "," + std::to_string(std::lround((s.y - at.y) / 8));
        }
        parts.push_back(part);
      }
    if (const auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
      for (const auto& kid : c->children()) collect(*kid, at, parts);
  }

  // Two faces that look alike must take the same pieces.
  void alike(const std::string& where, const Board& board) {
    std::vector<rt::DisplayObjectPtr> faces;
    for (const Place& place : board.places)
      if (std::find(faces.begin(), faces.end(), place.face) == faces.end()) faces.push_back(place.face);
    auto fitting = [&](const rt::DisplayObjectPtr& face) {
      std::set<const rt::DisplayObject*> out;
      for (const Place& place : board.places)
        if (place.face == face)
          for (const auto& piece : board.pieces)
            if (board.fits(*piece, place)) out.insert(piece.get());
      return out;
    };
    for (std::size_t i = 0; i < faces.size(); ++i)
      for (std::size_t j = i + 1; j < faces.size(); ++j)
        if (look(*faces[i]) == look(*faces[j]) && fitting(faces[i]) != fitting(faces[j]))
          note(where, *faces[i], "looks like " + faces[j]->name() + " but takes other pieces", "");
  }

  void note(const std::string& where, const rt::DisplayObject& o, const std::string& rule, const std::string& detail) {
    const std::string key = where + ": " + o.name() + " " + rule;
    if (!seen_.insert(key).second) return;
    findings_.push_back(key);
    details_.push_back(detail.empty() ? key : key + " " + detail);
  }

  rt::Runtime& rt_;
  const rt::DisplayObject& design_;
  std::set<std::string> seen_;
  std::vector<std::string> findings_;
  std::vector<std::string> details_;
};

}  // namespace testsupport
