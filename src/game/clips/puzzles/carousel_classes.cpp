/*
 * Ties the library name "CarouselEvent" to the class that implements it.
 */
#include "game/clips/puzzles/carousel_classes.h"

#include "game/clips/puzzles/carousel_event.h"

namespace game {

void bindCarouselClasses(rt::Library& library) { library.bind<CarouselEvent>("CarouselEvent"); }

}  // namespace game
