#include "game/game_classes.h"

#include "game/clips/flow/game_root.h"
#include "game/main_app.h"
#include "game/ui/launch_screen.h"

namespace game {

void bindGameClasses(rt::Library& library) {
  library.bind<MainApp>("MainApp");
  library.bind<LaunchScreen>("LaunchScreen");
  library.bind<GameRoot>("GameRoot");
}

}  // namespace game
