// A child at the screen: it waits until a piece it may take lies still, then
// drags it over several frames onto the place it belongs and lets go. It
// knows the boards' naming, not the puzzles' state: a piece is there to take
// when it is shown and a press on it is heard, a place is free while it shows
// empty. The naming rules are those of the shared puzzle and event clips
// (paired, by-kind, tray choice, slot fill), the same in every world.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/clips/puzzles/carousel_event.h"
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

// A place a piece is dropped on, and what the child sees of it: the place
// itself, or for a slot (hidden until filled) the target that holds it.
struct Place {
  rt::DisplayObjectPtr at;
  rt::DisplayObjectPtr face;
  bool free = false;
};

// What an event offers now, by the boards' naming rules: its pieces, the
// places they go and which piece fits which place.
struct Board {
  std::vector<rt::DisplayObjectPtr> pieces;
  std::vector<Place> places;
  std::function<bool(const rt::DisplayObject& piece, const Place& place)> fits;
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
    if (beforeDrag) beforeDrag(event);
    drag(*next);
    still_ = 0;
    lastPiece_.reset();
    return true;
  }

  // Runs just before each drag, with the event as the child sees it.
  std::function<void(const rt::DisplayObjectPtr& event)> beforeDrag;

  int drags() const { return drags_; }
  // Drags whose press did not reach the piece (something covered it).
  const std::vector<std::string>& missedPresses() const { return missed_; }
  // Pieces and places that stuck out of the screen when the child took them.
  const std::vector<std::string>& outOfView() const { return outOfView_; }

  static std::optional<Drag> nextDrag(const rt::DisplayObjectPtr& event) {
    if (auto* puzzle = dynamic_cast<game::ShapeAssemblyPuzzle*>(event.get()); puzzle && puzzle->dragging())
      return std::nullopt;
    const std::optional<Board> board = boardOf(event);
    if (!board) return std::nullopt;
    for (const auto& piece : board->pieces) {
      if (!takeable(piece)) continue;
      for (const Place& place : board->places)
        if (place.free && board->fits(*piece, place)) return Drag{piece, place.at};
    }
    return std::nullopt;
  }

  // The open board of a puzzle, the tray and outline of a tray choice, the
  // tray and slots of a slot fill; none for other clips.
  static std::optional<Board> boardOf(const rt::DisplayObjectPtr& event) {
    if (auto* puzzle = dynamic_cast<game::ShapeAssemblyPuzzle*>(event.get())) return puzzleBoard(*puzzle);
    if (auto* tray = dynamic_cast<game::TrayChoiceEvent*>(event.get())) return trayBoard(*tray);
    if (auto* slots = dynamic_cast<game::SlotFillEvent*>(event.get())) return slotBoard(*slots);
    if (auto* carousel = dynamic_cast<game::CarouselEvent*>(event.get())) return carouselBoard(*carousel);
    return std::nullopt;
  }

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

 private:
  static bool empty(const rt::DisplayObjectPtr& outline) { return outline && !game::ShapeOutline::isDone(*outline); }
  static std::string numbered(char letter, int k) { return std::string(1, letter).append(std::to_string(k)); }
  static char at(const rt::DisplayObject& o, std::size_t i) { return o.name().size() > i ? o.name()[i] : '\0'; }

  static std::optional<Board> puzzleBoard(const game::ShapeAssemblyPuzzle& puzzle) {
    const auto board = puzzle.nowbox();
    if (!board) return std::nullopt;
    Board out;
    if (dynamic_cast<const game::PairedShapePuzzle*>(&puzzle)) {
      for (int k = 1; auto piece = board->getChildByName(numbered('t', k)); ++k) {
        out.pieces.push_back(piece);
        if (auto outline = board->getChildByName(numbered('h', k)))
          out.places.push_back({outline, outline, empty(outline)});
      }
      // "tK" goes onto "hK".
      out.fits = [](const rt::DisplayObject& piece, const Place& place) {
        return piece.name().substr(1) == place.at->name().substr(1);
      };
      return out;
    }
    const auto pieces = board->child<rt::DisplayObjectContainer>("boxa");
    const auto outlines = board->child<rt::DisplayObjectContainer>("boxb");
    if (!pieces || !outlines) return std::nullopt;
    out.pieces = pieces->children();
    for (const auto& outline : outlines->children()) out.places.push_back({outline, outline, empty(outline)});
    out.fits = [](const rt::DisplayObject& piece, const Place& place) {
      return game::KindMatchShapePuzzle::kindOf(piece.name()) == game::KindMatchShapePuzzle::kindOf(place.at->name());
    };
    return out;
  }

  static std::optional<Board> trayBoard(const game::TrayChoiceEvent& tray) {
    const auto tbox = tray.child<rt::DisplayObjectContainer>("tbox");
    const auto hmc = tray.getChildByName("hmc");
    if (!tbox || !hmc) return std::nullopt;
    // The piece with "1" second is the right one.
    return Board{tbox->children(), {{hmc, hmc, hmc->visible()}}, [](const rt::DisplayObject& piece, const Place&) {
                   return at(piece, 1) == '1';
                 }};
  }

  static std::optional<Board> slotBoard(const game::SlotFillEvent& slots) {
    const auto sbox = slots.child<rt::DisplayObjectContainer>("sbox");
    const auto mbox = slots.child<rt::DisplayObjectContainer>("mbox");
    if (!sbox || !mbox) return std::nullopt;
    Board out{sbox->children(), {}, {}};
    for (const auto& target : mbox->children())
      if (auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(target))
        for (const char* slot : {"kk1", "kk2"})
          if (auto kk = holder->getChildByName(slot)) out.places.push_back({kk, target, !kk->visible()});
    // A letter, the target's number, the slot's number: "p21" into m2's kk1.
    out.fits = [](const rt::DisplayObject& piece, const Place& place) {
      return at(piece, 1) == at(*place.face, 1) && at(piece, 2) == at(*place.at, 2);
    };
    return out;
  }

  // The carousel's tray at a halt, and the target on the horse that stands there.
  static std::optional<Board> carouselBoard(const game::CarouselEvent& carousel) {
    const auto tray = carousel.child<rt::DisplayObjectContainer>("box1");
    const auto target = carousel.recbox();
    if (!tray || !target) return std::nullopt;
    return Board{tray->children(), {{target, target, carousel.offering()}},
                 [](const rt::DisplayObject& piece, const Place&) {
                   return piece.name() == game::CarouselEvent::kRightPiece;
                 }};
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
