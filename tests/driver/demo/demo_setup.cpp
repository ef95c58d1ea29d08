/*
 * Builds the demo's setup, whose callback binds three symbol names to the clip classes behind
 * them.
 */
#include "driver/demo/demo_setup.h"

#include "driver/demo/demo_clips.h"

namespace demo {

rt::AppSetup setup() {
  return {"demo", "DemoRoot", [](rt::Library& library) {
            library.bind<DemoRoot>("DemoRoot");
            library.bind<DemoButton>("DemoButton");
            library.bind<DemoCueAnim>("DemoCueAnim");
          }};
}

}  // namespace demo
