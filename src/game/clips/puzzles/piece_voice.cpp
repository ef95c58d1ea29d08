/*
 * Checks each sound id against the library before playing it, so an empty or unknown word is
 * skipped.
 */
#include "game/clips/puzzles/piece_voice.h"

#include <string>

#include "game/clips/puzzles/shape_piece.h"
#include "game/cui/control/sound_play_control.h"
#include "game/vo/game_data.h"

namespace game::voice {

namespace {

bool isSound(const std::string& id) { return !id.empty() && GameData::runtime().library().sound(id); }

void say(const std::string& word) {
  if (isSound(word)) SoundPlayControl::playSoundMethod(kVoiceGroup, word);
}

}  // namespace

void playChime() {
  if (isSound(kChime)) SoundPlayControl::playSoundMethod(kChimeGroup, kChime);
}

void readPiece(const rt::DisplayObject& piece, std::weak_ptr<const void> owner) {
  const ShapeWords words = ShapePiece::wordsOf(piece);
  if (!isSound(words.color)) {
    // With no colour sound there is no end to wait for, so the shape is said at once.
    say(words.shape);
    return;
  }
  // The weak owner is tested when the colour ends, not now.
  SoundPlayControl::playSoundMethod(kVoiceGroup, words.color, 0, 0, [shape = words.shape, owner] {
    if (!owner.expired()) say(shape);
  });
}

}  // namespace game::voice
