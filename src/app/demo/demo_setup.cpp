/*
 * Pairs the demo's library folder and root clip with the C++ classes bound to its clip names.
 */
#include "app/demo/demo_setup.h"

#include "app/demo/demo_clips.h"

namespace app::demo {

AppSetup setup() {
  return {"demo", "DemoRoot", [](rt::Library& library) {
            library.bind<DemoRoot>("DemoRoot");
            library.bind<DemoButton>("DemoButton");
            library.bind<DemoCueAnim>("DemoCueAnim");
          }};
}

}  // namespace app::demo
