// Where the land's road climbs, a gap waits in it: three pieces `bt1`..`bt3`
// pop up, the child drags the one right piece into the gap `mv`, it flies in
// and fades, the filled gap `doneMc` shows, the gap's own animation `mv.mov`
// plays (frame 2 of `mv`) and at its "over" the clip reports "done". The
// clips never touch the rabbit nor the camera.
//
// The members differ only in the right piece, how the dragged piece sits
// under the finger, the test that accepts the drop and the analytics name.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/clips/puzzles/shape_choice_event.h"

namespace game {

class UphillPieceEvent : public ShapeChoiceEvent {
 public:
  static constexpr double kMoveSeconds = 0.5;
  static constexpr double kFlightScale = 3;
  static constexpr int kAnimFrame = 2;
  static constexpr std::array<const char*, 3> kPieces{"bt1", "bt2", "bt3"};
  // Kept on each piece.
  static constexpr const char kPx[] = "px";
  static constexpr const char kPy[] = "py";
  static constexpr const char kTurned[] = "rotated";

  enum class Grip { origin, lifted };  // origin at the finger, or lifted by half the piece's height
  enum class Accept { fingerInGap, boundsOverlap };
  struct Member {
    std::string rightPiece;
    Grip grip = Grip::origin;
    Accept accept = Accept::boundsOverlap;
    std::string analyticsName;
  };

  void constructed() override;
  // Once: offers the three pieces.
  void work() override;

  const std::string& rid() const { return rid_; }
  const Member& member() const { return member_; }
  const rt::DisplayObjectPtr& dragged() const { return dragged_; }
  bool accepted() const { return accepted_; }

 protected:
  explicit UphillPieceEvent(Member member) : ShapeChoiceEvent(member.analyticsName), member_(std::move(member)) {}

 private:
  std::shared_ptr<rt::MovieClip> gap() const { return child<rt::MovieClip>("mv"); }
  rt::DisplayObjectPtr doneMc() const { return getChildByName("doneMc"); }

  void setUp();
  void ondown(rt::Event& e);
  void onDragMove() override;
  void onDragEnd() override;
  void place(rt::DisplayObject& piece) const;
  bool acceptsDrop(const rt::DisplayObject& piece) const;
  void rightDrop(const rt::DisplayObjectPtr& piece);
  void flyHome(const rt::DisplayObjectPtr& piece);
  void flownIn();
  void animOver(rt::Event&);
  void stopTakingPresses();

  Member member_;
  std::string rid_;
  rt::DisplayObjectPtr dragged_;
  std::weak_ptr<rt::MovieClip> listenedAnim_;
  bool started_ = false;
  bool accepted_ = false;
};

class Uphill1Event : public UphillPieceEvent {
 public:
  static constexpr const char kAnalyticsName[] = "陆地上坡1";
  Uphill1Event() : UphillPieceEvent({"bt1", Grip::origin, Accept::fingerInGap, kAnalyticsName}) {}
};

class Uphill2Event : public UphillPieceEvent {
 public:
  static constexpr const char kAnalyticsName[] = "陆地上坡2";
  Uphill2Event() : UphillPieceEvent({"bt2", Grip::lifted, Accept::boundsOverlap, kAnalyticsName}) {}
};

class Uphill3Event : public UphillPieceEvent {
 public:
  static constexpr const char kAnalyticsName[] = "陆地上坡3";
  Uphill3Event() : UphillPieceEvent({"bt3", Grip::origin, Accept::boundsOverlap, kAnalyticsName}) {}
};

}  // namespace game
