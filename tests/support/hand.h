// The test's finger on puzzle boards and piece events: press on a piece,
// carry it, let go, and play whole boards by their naming rules (a paired
// board's "t1" onto "h1", "t2" onto "h2", ...; a by-kind board's pieces in
// "boxa" onto the outlines of their kind in "boxb"). It acts at once, without
// running the clock between moves; fixtures that carry otherwise say so in
// HandOptions. Also the start of an event clip.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/clips/puzzles/kind_match_shape_puzzle.h"
#include "game/clips/puzzles/shape_outline.h"
#include "game/clips/worlds/event_clip.h"
#include "runtime/core/runtime.h"

namespace testsupport {

inline rt::Point centreOf(const rt::DisplayObject& o) { return o.stageBounds().center(); }
inline rt::Point originOf(const rt::DisplayObject& o) { return o.localToGlobal({0, 0}); }

struct HandOptions {
  enum class Grip {
    origin,  // the piece's origin, the finger kept at the lift above it (a lifted shape piece)
    centre,  // the piece's centre, the finger keeping its offset from it (a piece that follows as it is)
  };
  // What a carry brings onto the stage point.
  Grip grip = Grip::origin;
  // Finger moves per carry: where the lift follows the piece's height while
  // it grows, the origin takes a few moves to come to rest on the point.
  int moves = 1;
  // A drop carries, moves the finger a pixel and carries again: for events
  // that turn the piece before it follows the finger.
  bool nudgeBeforeRelease = false;
};

class Hand {
 public:
  explicit Hand(rt::Runtime& rt, HandOptions options = {}) : rt_(rt), options_(options) {}

  // On the object's centre.
  void press(const rt::DisplayObject& o) { rt_.press(centreOf(o)); }
  void release() { rt_.release(rt_.stage().pointer()); }
  void nudge() { rt_.move({rt_.stage().pointer().x + 1, rt_.stage().pointer().y}); }
  // How far the finger is below the piece's origin.
  double lift(const rt::DisplayObject& piece) const { return rt_.stage().pointer().y - originOf(piece).y; }

  // Moves the finger so that the held piece's grip point lands on a stage point.
  void carryTo(const rt::DisplayObject& piece, rt::Point p) {
    for (int i = 0; i < options_.moves; ++i) {
      if (options_.grip == HandOptions::Grip::origin) {
        rt_.move({p.x, p.y + lift(piece)});
      } else {
        const rt::Point c = centreOf(piece);
        const rt::Point at = rt_.stage().pointer();
        rt_.move({at.x + p.x - c.x, at.y + p.y - c.y});
      }
    }
  }
  void carryOver(const rt::DisplayObject& piece, const rt::DisplayObject& target) { carryTo(piece, centreOf(target)); }

  // Press on the piece, carry it over the target, let go there.
  void dropOn(const rt::DisplayObject& piece, const rt::DisplayObject& target) {
    press(piece);
    carryOver(piece, target);
    if (options_.nudgeBeforeRelease) {
      nudge();
      carryOver(piece, target);
    }
    release();
  }

  // Every piece of a paired board onto its outline.
  void playPairs(const rt::DisplayObjectContainer& board) {
    for (int k = 1; auto piece = board.getChildByName("t" + std::to_string(k)); ++k)
      dropOn(*piece, *board.getChildByName("h" + std::to_string(k)));
  }
  // Every piece of a by-kind board onto the first free outline of its kind.
  void playKinds(const rt::DisplayObjectContainer& board) {
    auto pieces = board.child<rt::DisplayObjectContainer>("boxa");
    auto outlines = board.child<rt::DisplayObjectContainer>("boxb");
    const auto snapshot = pieces->children();
    for (const auto& piece : snapshot)
      for (const auto& o : outlines->children())
        if (game::KindMatchShapePuzzle::kindOf(o->name()) == game::KindMatchShapePuzzle::kindOf(piece->name()) &&
            !game::ShapeOutline::isDone(*o)) {
          dropOn(*piece, *o);
          break;
        }
  }

  // Hands the clip the rabbit and starts its work; `done` runs on each "done"
  // it sends.
  template <class P>
  std::shared_ptr<P> start(std::shared_ptr<P> clip, const std::shared_ptr<rt::MovieClip>& rabbit,
                           std::function<void()> done = {}) {
    clip->rabbit = rabbit;
    if (done)
      clip->addEventListener(game::EventClip::kDone, rt::ListenerKey::of(this, 0),
                             [done = std::move(done)](rt::Event&) { done(); });
    rt_.call([&] { clip->work(); });
    return clip;
  }

 private:
  rt::Runtime& rt_;
  HandOptions options_;
};

// Shows the scene's layer of that name and hides its other "...Layer" children.
inline std::shared_ptr<rt::MovieClip> showOnlyLayer(const rt::DisplayObjectContainer& scene,
                                                    const std::string& layerName) {
  for (const auto& c : scene.children())
    if (c->name().ends_with("Layer")) c->setVisible(c->name() == layerName);
  return scene.child<rt::MovieClip>(layerName);
}

}  // namespace testsupport
