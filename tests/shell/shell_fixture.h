#pragma once

#include "game/vo/game_data.h"
#include "runtime/core/runtime.h"

// A run with the game's global state bound to it.
struct ShellRun {
  ShellRun() { game::GameData::init(rt.stage()); }
  rt::Runtime rt;
};
