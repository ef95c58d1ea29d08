/*
 * Names the game's library folder and root class, and leaves the binding to bindGameClasses().
 */
#include "app/game_setup.h"

#include "game/game_classes.h"

namespace app {

rt::AppSetup gameSetup() { return rt::AppSetup{"library", "MainApp", [](rt::Library& l) { game::bindGameClasses(l); }}; }

}  // namespace app
