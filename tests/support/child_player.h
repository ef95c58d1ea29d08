// A child at the screen: it waits until a piece it may take lies still, then
// drags it over several frames onto the place it belongs and lets go. It
// knows the boards' naming, not the puzzles' state: a piece is there to take
// when it is shown and a press on it is heard, a place is free while it shows
// empty. The naming rules are those of the shared puzzle and event clips
// (paired, by-kind, tray choice, slot fill), the same in every world.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/clips/puzzles/kind_match_shape_puzzle.h"
#include "game/clips/puzzles/paired_shape_puzzle.h"
#include "game/clips/puzzles/shape_assembly_puzzle.h"
#include "game/clips/puzzles/shape_outline.h"
#include "game/clips/puzzles/slot_fill_event.h"
#include "game/clips/puzzles/tray_choice_event.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"

namespace testsupport {

struct Drag {
  rt::DisplayObjectPtr piece;
  rt::DisplayObjectPtr target;
};

class ChildPlayer {
 public:
  // How often the child looks, and for how long a piece must lie still.
  static constexpr int kLookMs = 100;
  static constexpr int kStillLooks = 3;
  static constexpr int kDragFrames = 12;
  static constexpr int kFrameMs = 40;

  explicit ChildPlayer(rt::Runtime& rt) : rt_(rt) {}

  // One look at the event: a drag when a piece has lain still long enough.
  // Returns whether it dragged.
  bool look(const rt::DisplayObjectPtr& event) {
    const std::optional<Drag> next = nextDrag(event);
    if (!next) {
      still_ = 0;
      return false;
    }
    const rt::Rect at = next->piece->stageBounds();
    if (next->piece != lastPiece_ || !same(at, lastBounds_)) {
      lastPiece_ = next->piece;
      lastBounds_ = at;
      still_ = 0;
      return false;
    }
    if (++still_ < kStillLooks) return false;
    drag(*next);
    still_ = 0;
    lastPiece_.reset();
    return true;
  }

  int drags() const { return drags_; }
  // Drags whose press did not reach the piece (something covered it).
  const std::vector<std::string>& missedPresses() const { return missed_; }
  // Pieces and places that stuck out of the screen when the child took them.
  const std::vector<std::string>& outOfView() const { return outOfView_; }

  static std::optional<Drag> nextDrag(const rt::DisplayObjectPtr& event) {
    if (auto* puzzle = dynamic_cast<game::ShapeAssemblyPuzzle*>(event.get())) return boardDrag(*puzzle);
    if (auto* tray = dynamic_cast<game::TrayChoiceEvent*>(event.get())) return trayDrag(*tray);
    if (auto* slots = dynamic_cast<game::SlotFillEvent*>(event.get())) return slotDrag(*slots);
    return std::nullopt;
  }

 private:
  // Shown, and a press on it is heard (by the piece or a holder of it).
  static bool takeable(const rt::DisplayObjectPtr& piece) {
    if (!piece || !piece->mouseEnabled()) return false;
    bool heard = false;
    for (const rt::DisplayObject* o = piece.get(); o; o = o->parent()) {
      if (!o->visible() || o->alpha() <= 0) return false;
      heard = heard || o->hasEventListener(rt::ev::kMouseDown);
    }
    if (!heard) return false;
    const rt::Rect b = piece->stageBounds();
    return b.width > 4 && b.height > 4;
  }
  static bool empty(const rt::DisplayObjectPtr& outline) { return outline && !game::ShapeOutline::isDone(*outline); }

  static std::string numbered(char letter, int k) { return std::string(1, letter).append(std::to_string(k)); }

  static std::optional<Drag> boardDrag(const game::ShapeAssemblyPuzzle& puzzle) {
    const auto board = puzzle.nowbox();
    if (!board || puzzle.dragging()) return std::nullopt;
    if (dynamic_cast<const game::PairedShapePuzzle*>(&puzzle)) {
      for (int k = 1; auto piece = board->getChildByName(numbered('t', k)); ++k) {
        auto outline = board->getChildByName(numbered('h', k));
        if (takeable(piece) && empty(outline)) return Drag{piece, outline};
      }
      return std::nullopt;
    }
    const auto pieces = board->child<rt::DisplayObjectContainer>("boxa");
    const auto outlines = board->child<rt::DisplayObjectContainer>("boxb");
    if (!pieces || !outlines) return std::nullopt;
    for (const auto& piece : pieces->children()) {
      if (!takeable(piece)) continue;
      const std::string kind = game::KindMatchShapePuzzle::kindOf(piece->name());
      for (const auto& outline : outlines->children())
        if (game::KindMatchShapePuzzle::kindOf(outline->name()) == kind && empty(outline)) return Drag{piece, outline};
    }
    return std::nullopt;
  }

  static std::optional<Drag> trayDrag(const game::TrayChoiceEvent& tray) {
    const auto tbox = tray.child<rt::DisplayObjectContainer>("tbox");
    const auto hmc = tray.getChildByName("hmc");
    if (!tbox || !hmc || !hmc->visible()) return std::nullopt;
    for (const auto& piece : tbox->children())
      if (piece->name().size() > 1 && piece->name()[1] == '1' && takeable(piece)) return Drag{piece, hmc};
    return std::nullopt;
  }

  static std::optional<Drag> slotDrag(const game::SlotFillEvent& slots) {
    const auto sbox = slots.child<rt::DisplayObjectContainer>("sbox");
    const auto mbox = slots.child<rt::DisplayObjectContainer>("mbox");
    if (!sbox || !mbox) return std::nullopt;
    for (const auto& piece : sbox->children()) {
      const std::string& n = piece->name();
      if (n.size() < 3 || !takeable(piece)) continue;
      const auto target = mbox->child<rt::DisplayObjectContainer>(std::string("m") + n[1]);
      auto slot = target ? target->getChildByName(std::string("kk") + n[2]) : nullptr;
      if (slot && !slot->visible()) return Drag{piece, slot};
    }
    return std::nullopt;
  }

  static bool same(const rt::Rect& a, const rt::Rect& b) {
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5 && std::abs(a.width - b.width) < 0.5 &&
           std::abs(a.height - b.height) < 0.5;
  }

  // Press on the piece, carry it frame by frame so that its centre comes to
  // the target's centre (the piece may lift, turn or change size on the way),
  // then let go there.
  void drag(const Drag& d) {
    ++drags_;
    for (const auto& o : {d.piece, d.target})
      if (!inView(o->stageBounds()))
        outOfView_.push_back(d.piece->name() + (o == d.target ? " -> " + d.target->name() : ""));
    const std::optional<rt::Point> start = pressPoint(*d.piece);
    if (!start) {
      missed_.push_back(d.piece->name());
      return;
    }
    rt_.press(*start);
    for (int f = 1; f <= kDragFrames; ++f) {
      rt_.advanceBy(kFrameMs);
      const rt::Point c = d.piece->stageBounds().center();
      const rt::Point t = d.target->stageBounds().center();
      const double share = 1.0 / (kDragFrames - f + 1);
      const rt::Point at = rt_.stage().pointer();
      rt_.move({at.x + (t.x - c.x) * share, at.y + (t.y - c.y) * share});
    }
    // A last correction for a piece that changed size on the final move.
    const rt::Point c = d.piece->stageBounds().center();
    const rt::Point t = d.target->stageBounds().center();
    const rt::Point at = rt_.stage().pointer();
    rt_.move({at.x + t.x - c.x, at.y + t.y - c.y});
    rt_.release(rt_.stage().pointer());
  }

  // A point of the piece's drawing that a press reaches: the centre if it
  // can, else the first of a grid over its bounds.
  std::optional<rt::Point> pressPoint(const rt::DisplayObject& piece) {
    const rt::Rect b = piece.stageBounds();
    auto reaches = [&](rt::Point p) {
      for (const rt::DisplayObject* o = rt_.stage().hitTarget(p).get(); o; o = o->parent())
        if (o == &piece) return true;
      return false;
    };
    if (reaches(b.center())) return b.center();
    for (int gy = 1; gy < 8; ++gy)
      for (int gx = 1; gx < 8; ++gx) {
        const rt::Point p{b.x + b.width * gx / 8, b.y + b.height * gy / 8};
        if (reaches(p)) return p;
      }
    return std::nullopt;
  }

  bool inView(const rt::Rect& b) const {
    return b.left() >= 0 && b.top() >= 0 && b.right() <= rt_.stage().stageWidth() &&
           b.bottom() <= rt_.stage().stageHeight();
  }

  rt::Runtime& rt_;
  rt::DisplayObjectPtr lastPiece_;
  rt::Rect lastBounds_{};
  int still_ = 0;
  int drags_ = 0;
  std::vector<std::string> missed_;
  std::vector<std::string> outOfView_;
};

}  // namespace testsupport
