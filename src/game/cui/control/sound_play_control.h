// The sound service of the game's clips: four groups ("bg" music, "games"
// interface sounds, "warn" animation effects, "man" the voice), each
// playing one sound at a time. A play replaces the group's current sound.
// The state belongs to the current run (GameData::init).
#pragma once

#include <functional>
#include <string>

namespace game {

class SoundPlayControl {
 public:
  using Callback = std::function<void()>;

  SoundPlayControl() = delete;

  // Throws rt::Error, with nothing changed, for an id the library does not
  // hold or a negative loop count or start time where the group uses them.
  // "bg" always loops 1000 times; "warn" and "man" start at 0; the callback
  // is kept for "man" only and runs when that voice ends by itself. A name
  // other than the four plays nothing.
  static void playSoundMethod(const std::string& group, const std::string& id, int loops = 0, int startMs = 0,
                              Callback callback = {}, int volumeFactor = 1);
  // "bg", "games" and "warn" stop their group; any other name stops the
  // voice. Stopping "bg" clears bgS even when no music plays.
  static void stopSoundMethod(const std::string& group);

  // The music that plays takes the level at once.
  static void vol_bg(double level);
  // "games" and "warn" take the level at once ("warn" without its factor);
  // the voice keeps the level it started with.
  static void vol_game(double level);
  // The music that plays takes the level; bgvol stays.
  static void mute(double level = 0);

  [[nodiscard]] static double bgvol();
  [[nodiscard]] static double gamevol();
  // Music on: the root clip starts the menu music only while it is set.
  [[nodiscard]] static bool bgS();
  // The voice's pending completion callback; empty when none.
  [[nodiscard]] static const Callback& comFunc();

 private:
  struct State;
  static State& state();
};

}  // namespace game
