// Binds the world clips and what belongs to them (their end pictures) to
// their library names. Call it after the stand-in worlds are bound, so that
// the real worlds take their names over, and before the library is read.
#pragma once

namespace rt {
class Library;
}

namespace game {

void bindWorldClasses(rt::Library& library);

}  // namespace game
