// The three slot-fill events: the amusement park's castle, the ocean's
// anemone and the land world's mushroom.
#pragma once

#include "game/clips/puzzles/slot_fill_event.h"

namespace game {

// Pieces raised and lifted 20 above half their height; the closing keeps the
// rabbit in "happy3" and "done" waits for doneMov.
class CastleSlotEvent : public SlotFillEvent {
 public:
  static constexpr const char kAnalyticsName[] = "游乐场-城堡";
  CastleSlotEvent();
};

// Four targets, eight pieces; the rabbit is hidden while doneMov plays.
class AnemoneSlotEvent : public SlotFillEvent {
 public:
  static constexpr const char kAnalyticsName[] = "海洋海葵";
  AnemoneSlotEvent();
};

// Pieces shown at their placed scale and flown onto their slots; "done"
// comes 2000 ms after the closing starts, whatever doneMov is doing.
class MushroomSlotEvent : public SlotFillEvent {
 public:
  static constexpr const char kAnalyticsName[] = "完成蘑菇";
  static constexpr int kDoneDelayMs = 2000;
  MushroomSlotEvent();
};

}  // namespace game
