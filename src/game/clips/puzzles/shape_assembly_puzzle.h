// The drag-and-snap core of the shape puzzles. The clip holds boards
// "box1".."boxN", shown one after the other; on each the child drags every
// piece onto its outline. A right drop snaps the piece in with the chime and
// the spoken colour and shape; when the board is complete the rabbit reacts
// and the next board pops in; after the last one the member's closing runs
// and ends with sende().
//
// Two variants decide which outline a piece fits (PairedShapePuzzle,
// KindMatchShapePuzzle). A member puzzle derives from one, changes its
// options() in its constructor and overrides the steps it has of its own:
// setUp (frame 1), opening, showbox, check, betweenBoxes, closing,
// boardFilled, afterSnap, afterDone.
//
// Every timer, delayed call and tween the puzzle starts is owned by the
// clip, so none of them acts on a puzzle that is gone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/clips/puzzles/puzzle_options.h"
#include "game/clips/worlds/event_clip.h"
#include "runtime/core/scheduler.h"
#include "runtime/time/tweens.h"

namespace game {

class ShapeAssemblyPuzzle : public EventClip {
 public:
  static constexpr int kBoxEndDelayMs = 1000;
  // Pop-in, approach turn, flight home and snap flight.
  static constexpr double kMoveSeconds = 0.5;
  static constexpr double kReadDelaySeconds = 0.3;
  static constexpr double kSnapScale = 1.5;
  // Properties written on each piece of the board shown.
  static constexpr const char kPx[] = "px";
  static constexpr const char kPy[] = "py";
  static constexpr const char kInitRotation[] = "initRotation";
  static constexpr const char kHh[] = "hh";

  ~ShapeAssemblyPuzzle() override;

  // Stops the clip and sets setUp() as its frame-1 script; a member that
  // overrides it calls it first.
  void constructed() override;
  // Once: bid 1, the opening, then the first board at once or after the
  // opening delay.
  void work() override;

  const PuzzleOptions& options() const { return options_; }
  int bid() const { return bid_; }
  int total() const { return total_; }
  int count() const { return count_; }
  const std::shared_ptr<rt::DisplayObjectContainer>& nowbox() const { return nowbox_; }
  // The last piece pressed, and whether its drag still runs.
  const rt::DisplayObjectPtr& dragAim() const { return dragAim_; }
  bool dragging() const { return dragging_; }
  // The last one-shot timer the core started (opening delay, box end).
  rt::TimerId tid() const { return tid_; }
  // The boards "box1".."boxN" that the clip holds, counted from 1 on.
  int boxCount() const;
  std::shared_ptr<rt::DisplayObjectContainer> board(int n) const;

 protected:
  // What the core keeps of each piece of the board shown.
  struct BoardPiece {
    rt::DisplayObjectPtr clip;
    // By kind: the outlines the piece may turn to, in child order.
    std::vector<rt::DisplayObjectPtr> aims;
    // The outline the piece last turned to in this drag, or none.
    rt::DisplayObjectPtr rotated;
    double homeScaleX = 1;
    double homeScaleY = 1;
    // Distance scale: from home to the piece's outline, taken at the press.
    double homeDistance = 0;
  };

  explicit ShapeAssemblyPuzzle(PuzzleOptions defaults) : options_(std::move(defaults)) {}
  PuzzleOptions& options() { return options_; }

  // Frame 1: every board hidden. Members hide and stop their own children too.
  virtual void setUp();
  virtual void opening() {}
  virtual void showbox() = 0;
  // The reaction, then played().
  virtual void check();
  // The next board through betweenBoxes(), or the closing after the last.
  virtual void played();
  virtual void betweenBoxes() { showbox(); }
  virtual void closing() = 0;
  // BoxEnd::MemberHandles: the board's last right drop has been made.
  virtual void boardFilled() {}
  // After every snap, once the core's steps are done.
  virtual void afterSnap(const rt::DisplayObjectPtr& piece, const rt::DisplayObjectPtr& outline) {}

  // The piece's colour and then its shape on the voice.
  void read(const rt::DisplayObject& piece);
  // "done" on the clip, afterDone(), then the analytics name; once.
  void sende() { EventClip::sende(options_.analyticsName); }
  // The label, and the part of it that plays from its frame.
  void pose(const RabbitPose& pose);
  // "happy2" or "happy3", equally likely.
  std::string happyLabel();
  void hideBoards();


  // For the variants' showbox: nowbox = "box" + bid, shown; null (and a log
  // line) when the clip has no such board.
  std::shared_ptr<rt::DisplayObjectContainer> openBoard();
  // Takes the piece's home, pops it in and arms it for a press.
  void popIn(const rt::DisplayObjectPtr& piece, std::vector<rt::DisplayObjectPtr> aims = {});
  // total and count = 0: the board can be played.
  void startBoard(int total);

  // The variant's rules. At the press, before the piece moves:
  virtual void pressed(BoardPiece& piece) = 0;
  // While it moves (turning approaches only):
  virtual void approach(BoardPiece& piece) = 0;
  // At the release: the free outline that takes it, or null.
  virtual rt::DisplayObjectPtr matchingOutline(const BoardPiece& piece) = 0;
  // The outline the distance scale measures to.
  virtual rt::DisplayObjectPtr ownOutline(const BoardPiece& piece) = 0;

  // The approach turn toward outline; remembered in piece.rotated.
  void turnTo(BoardPiece& piece, const rt::DisplayObjectPtr& outline);
  // Stage bounds overlap.
  static bool overlaps(const rt::DisplayObject& a, const rt::DisplayObject& b);

 private:
  void ondown(const rt::DisplayObjectPtr& piece);
  void stageMove(rt::Event&);
  void stageUp(rt::Event&);
  void follow(const BoardPiece& piece);
  double lift(const BoardPiece& piece) const;
  void measureLiftAtPress(const BoardPiece& piece);
  void scaleByDistance(BoardPiece& piece);
  void stopFollowing();
  void snap(BoardPiece& piece, const rt::DisplayObjectPtr& outline);
  void flyHome(BoardPiece& piece);
  void boxEnd();
  void arm(const rt::DisplayObjectPtr& piece);
  void disarm(rt::DisplayObject& piece);
  BoardPiece* find(const rt::DisplayObject* piece);
  rt::ListenerKey pressKey() const;

  PuzzleOptions options_;
  int bid_ = 0;
  int total_ = 0;
  int count_ = 0;
  std::shared_ptr<rt::DisplayObjectContainer> nowbox_;
  std::vector<BoardPiece> pieces_;
  rt::DisplayObjectPtr dragAim_;
  bool dragging_ = false;
  std::weak_ptr<rt::DisplayObject> dragStage_;
  rt::TimerId tid_ = 0;
  bool started_ = false;
};

}  // namespace game
