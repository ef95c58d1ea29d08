/*
 * Binds the classes that surround the worlds. It covers the same screens and captions as
 * bindFlowClasses but binds no world clip, so the names LandWorld, OceanWorld, ParkWorld and
 * DinoIslandWorld must come from the world bindings or from bindPlaceholderWorlds.
 */
#include "game/bindings/shell_binding.h"

#include <memory>

#include "game/clips/flow/back_button.h"
#include "game/clips/flow/game_root.h"
#include "game/clips/flow/language_clip.h"
#include "game/clips/flow/pinned_back_button.h"
#include "game/clips/flow/settings_box.h"
#include "game/clips/flow/settings_button.h"
#include "game/clips/flow/tindlebay_loading2.h"
#include "game/clips/flow/title_intro.h"
#include "game/clips/flow/two_world_menu.h"
#include "game/clips/flow/world_menu.h"
#include "game/main_app.h"
#include "game/ui/cross_promo.h"
#include "game/ui/cross_promo_tile.h"
#include "game/ui/launch_screen.h"
#include "game/ui/network_monitor.h"
#include "runtime/core/library.h"

namespace game {

namespace {

// The factory copies arrival, because it can run after this function has returned; a reference to
// the parameter would dangle by then.
void bindCaption(rt::Library& library, const char* name, LanguageClip::Arrival arrival) {
  library.bindClass(name, [arrival] { return std::make_shared<LanguageClip>(arrival); });
}

}  // namespace

void bindShell(rt::Library& library) {
  library.bind<MainApp>("MainApp");
  library.bind<LaunchScreen>("LaunchScreen");

  library.bind<GameRoot>("GameRoot");
  library.bind<TindlebayLoading2>("TindlebayLoading2");
  library.bind<TitleIntro>("TitleIntro");
  library.bind<WorldMenu>("WorldMenu");
  library.bind<TwoWorldMenu>("TwoWorldMenu");
  library.bind<BackButton>("BackButton");
  library.bind<PinnedBackButton>("PinnedBackButton");
  library.bind<SettingsButton>("SettingsButton");
  library.bind<SettingsBox>("SettingsBox");
  bindCaption(library, "MenuTitleCaption", LanguageClip::Arrival::goAtOnce);
  bindCaption(library, "LandCaption", LanguageClip::Arrival::goAtOnce);
  bindCaption(library, "OceanCaption", LanguageClip::Arrival::goAtOnce);
  bindCaption(library, "ParkCaption", LanguageClip::Arrival::goAtOnce);
  bindCaption(library, "DinoCaption", LanguageClip::Arrival::goAtOnce);
  // The one caption that stops on frame 1 before it jumps to its language frame.
  bindCaption(library, "StartCaption", LanguageClip::Arrival::stopFirst);

  library.bind<NetworkMonitor>("NetworkMonitor");
  library.bind<CrossPromo>("CrossPromo");
  // Both tiles run the same code under two library names, so a change to CrossPromoTile reaches
  // both.
  library.bind<CrossPromoTile>("TPL_CP1");
  library.bind<CrossPromoTile>("TPL_CP2");
}

}  // namespace game
