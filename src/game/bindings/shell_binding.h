// The app shell's classes: the main clip, the launch picture, the root clip
// with its screens and captions, the network monitor and the cross-promotion
// overlay with its tiles.
#pragma once

namespace rt {
class Library;
}

namespace game {

void bindShell(rt::Library& library);

}  // namespace game
