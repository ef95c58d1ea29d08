// An event clip in which every piece has a slot of its own. The tray `sbox`
// holds the pieces, each named letter + target digit + slot digit; the
// targets `m1`.. in `mbox` each hold a marker `circle` and the slots `kk1`,
// `kk2`, the filled drawings of their pieces. The child drags the pieces, in
// any order, each into its own slot, where the slot's drawing shows while the
// piece grows and fades with the chime and the spoken colour and shape. When
// enough pieces are placed the closing `doneMov` plays and the clip reports
// "done".
//
// Members (CastleSlotEvent, AnemoneSlotEvent, MushroomSlotEvent) differ only
// by their Member table. Every timer, delayed call and tween is owned by the
// clip.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/clips/worlds/event_clip.h"
#include "runtime/core/scheduler.h"
#include "runtime/time/tweens.h"

namespace game {

class SlotFillEvent : public EventClip, public Initable {
 public:
  static constexpr double kMoveSeconds = 0.5;
  static constexpr double kReadDelaySeconds = 0.3;
  static constexpr double kFadeScale = 1.5;
  static constexpr const char kPx[] = "px";
  static constexpr const char kPy[] = "py";

  enum class Flight {
    // Set on the slot's origin at once, then grown and faded in place.
    FromSlotOrigin,
    // Moved onto the centre of the slot's bounds while growing and fading.
    ToSlotCentre,
  };

  struct Member {
    std::string analyticsName;
    int targets = 3;
    int piecesToClose = 6;
    bool popIn = true;
    bool raiseOnPress = false;
    double extraLift = 0;
    Flight flight = Flight::FromSlotOrigin;
    double flightSeconds = 1;
    bool hideTargetsAtClosing = false;
    // None: the rabbit is hidden for the closing.
    std::optional<std::string> closingPose;
    // 0: "done" waits for doneMov's "over"; else it comes so long after the
    // closing starts.
    int doneDelayMs = 0;
  };

  ~SlotFillEvent() override;

  void constructed() override;
  // Frame 1: tray, markers, slots and closing hidden; the pieces' homes taken.
  void init() override;
  // Once: offers the pieces.
  void work() override;

  const Member& member() const { return member_; }
  int kcount() const { return kcount_; }
  int closings() const { return closings_; }
  const rt::DisplayObjectPtr& dragged() const { return dragged_; }
  rt::TimerId tid() const { return tid_; }

  // The slot that takes a piece by its name, or null.
  [[nodiscard]] rt::DisplayObjectPtr slotFor(const rt::DisplayObject& piece) const;

 protected:
  explicit SlotFillEvent(Member member) : member_(std::move(member)) {}

  std::shared_ptr<rt::DisplayObjectContainer> sbox() const { return child<rt::DisplayObjectContainer>("sbox"); }
  std::shared_ptr<rt::DisplayObjectContainer> mbox() const { return child<rt::DisplayObjectContainer>("mbox"); }
  std::shared_ptr<rt::MovieClip> doneMov() const { return child<rt::MovieClip>("doneMov"); }
  std::shared_ptr<rt::DisplayObjectContainer> target(int n) const;

 private:
  void arm(const rt::DisplayObjectPtr& piece);
  void disarm(rt::DisplayObject& piece);
  void ondown(const rt::DisplayObjectPtr& piece);
  void stageUp(rt::Event&);
  void stopFollowing();
  void place(const rt::DisplayObjectPtr& piece, const rt::DisplayObjectPtr& slot);
  void counted();
  void closing();
  void closingOver(rt::Event&);
  void sende() { EventClip::sende(member_.analyticsName); }

  Member member_;
  int kcount_ = 0;
  int closings_ = 0;
  rt::DisplayObjectPtr dragged_;
  bool dragging_ = false;
  std::weak_ptr<rt::Stage> dragStage_;
  rt::TimerId tid_ = 0;
  bool started_ = false;
};

}  // namespace game
