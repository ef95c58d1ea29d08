// The sounds of a right drop, shared by every piece event: the chime, and
// the voice that says a piece's colour and then its shape.
#pragma once

#include <memory>

#include "runtime/core/display_object.h"

namespace game::voice {

inline constexpr const char kChime[] = "done1";
inline constexpr const char kChimeGroup[] = "games";
inline constexpr const char kVoiceGroup[] = "man";

void playChime();
// The colour word now and the shape word when it has been said. A newer
// voice cuts both. Words that are not sounds are left out; the shape word
// is not said once `owner` is gone.
void readPiece(const rt::DisplayObject& piece, std::weak_ptr<const void> owner);

}  // namespace game::voice
