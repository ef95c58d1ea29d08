#pragma once

#include "runtime/driver/app_setup.h"

namespace demo {

// The demo library in assets/demo/ with its main clip "DemoRoot".
rt::AppSetup setup();

}  // namespace demo
