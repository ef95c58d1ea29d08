// Fresh copies of pictures from a content library: a display object can
// have one parent only, so a picture shown in several places is copied.
#pragma once

#include <memory>

#include "runtime/core/display_object.h"

namespace rt {
class Library;
}

namespace game {

// A new object that looks like picture: a clip is made anew from library by
// the symbol it was made from; a drawn shape or a text is copied as it is.
// The transform is copied except the position. Null when it cannot be made
// (a clip of no symbol of library, or another kind of object).
std::shared_ptr<rt::DisplayObject> copyPicture(const rt::DisplayObject& picture, rt::Library* library);

}  // namespace game
