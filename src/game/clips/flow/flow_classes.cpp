#include "game/clips/flow/flow_classes.h"

#include <memory>

#include "game/clips/flow/back_button.h"
#include "game/clips/flow/game_root.h"
#include "game/clips/flow/language_clip.h"
#include "game/clips/flow/pinned_back_button.h"
#include "game/clips/flow/placeholder_world.h"
#include "game/clips/flow/settings_box.h"
#include "game/clips/flow/settings_button.h"
#include "game/clips/flow/tindlebay_loading2.h"
#include "game/clips/flow/title_intro.h"
#include "game/clips/flow/two_world_menu.h"
#include "game/clips/flow/world_menu.h"
#include "runtime/core/library.h"

namespace game {

namespace {

void bindCaption(rt::Library& library, const char* name, LanguageClip::Arrival arrival) {
  library.bindClass(name, [arrival] { return std::make_shared<LanguageClip>(arrival); });
}

// The factory captures the pointer, not the text, so music must outlive the binding; the string
// literals passed below do. PlaceholderWorld makes its own copy when a clip is created.
void bindWorld(rt::Library& library, const char* name, const char* music) {
  library.bindClass(name, [music] { return std::make_shared<PlaceholderWorld>(music); });
}

}  // namespace

void bindFlowClasses(rt::Library& library) {
  library.bind<GameRoot>("GameRoot");
  library.bind<TindlebayLoading2>("TindlebayLoading2");
  library.bind<TitleIntro>("TitleIntro");
  library.bind<WorldMenu>("WorldMenu");
  library.bind<TwoWorldMenu>("TwoWorldMenu");
  library.bind<BackButton>("BackButton");
  library.bind<PinnedBackButton>("PinnedBackButton");
  library.bind<SettingsButton>("SettingsButton");
  library.bind<SettingsBox>("SettingsBox");

  // The captions of the screens.
  bindCaption(library, "MenuTitleCaption", LanguageClip::Arrival::goAtOnce);
  bindCaption(library, "LandCaption", LanguageClip::Arrival::goAtOnce);
  bindCaption(library, "OceanCaption", LanguageClip::Arrival::goAtOnce);
  bindCaption(library, "ParkCaption", LanguageClip::Arrival::goAtOnce);
  bindCaption(library, "DinoCaption", LanguageClip::Arrival::goAtOnce);
  // The start caption stops on frame 1 first; the other captions go straight to the language
  // frame.
  bindCaption(library, "StartCaption", LanguageClip::Arrival::stopFirst);

  bindPlaceholderWorlds(library);
}

// One class serves four worlds; only the land differs in music, bgm2 against bgm3.
void bindPlaceholderWorlds(rt::Library& library) {
  bindWorld(library, "LandWorld", "bgm2");
  bindWorld(library, "OceanWorld", "bgm3");
  bindWorld(library, "ParkWorld", "bgm3");
  bindWorld(library, "DinoIslandWorld", "bgm3");
}

}  // namespace game
