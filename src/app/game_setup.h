#pragma once

#include "runtime/driver/app_setup.h"

namespace app {

// The game: the library in assets/library/ with its main clip "MainApp".
rt::AppSetup gameSetup();

}  // namespace app
