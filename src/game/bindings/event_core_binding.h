// What the events of every world share: the shape pieces with their words,
// the outlines, the boards that give words to their pieces, the cue
// animations and the rabbit's switch animation.
#pragma once

namespace rt {
class Library;
}

namespace game {

void bindEventCore(rt::Library& library);

// Its two halves, for a run that puts stand-ins in place of the pieces.
void bindShapePieces(rt::Library& library);
void bindCueAnimations(rt::Library& library);

}  // namespace game
