// The demo's clip classes: a two-screen main clip, a button and an
// animation that logs its cue frames. They show the runtime working until
// the game takes over the executable.
#pragma once

#include <string>

#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"

namespace demo {

// Frame "intro" waits for its start button, frame "menu" for its back button.
class DemoRoot : public rt::MovieClip {
 public:
  DemoRoot();

 private:
  void onStart(rt::Event& e);
  void onBack(rt::Event& e);
  void onButton(const std::string& button, void (DemoRoot::*handler)(rt::Event&));
  void log(const std::string& text);
};

// Dims while the finger is down on it.
class DemoButton : public rt::MovieClip {
 public:
  void constructed() override;

 private:
  void onDown(rt::Event& e);
  void onUp(rt::Event& e);
};

// Loops on its own and reports its cue frames to the development log.
class DemoCueAnim : public rt::MovieClip {
 public:
  DemoCueAnim();
};

}  // namespace demo
