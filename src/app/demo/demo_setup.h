#pragma once

#include "app/app_setup.h"

namespace app::demo {

// The demo library in assets/demo/ with its main clip "DemoRoot".
AppSetup setup();

}  // namespace app::demo
