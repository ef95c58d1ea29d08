// The main clip and the composition root of the app: frame 1 shows the
// launch picture while the advertising splash runs, frame 2 holds the root
// clip. Prepares the global state, waits for the end of the splash, then
// starts the screen fitting, the frame ticker and activation handling.
#pragma once

#include "runtime/core/movie_clip.h"

namespace game {

class GameRoot;

class MainApp : public rt::MovieClip {
 public:
  MainApp();
  void constructed() override;

  std::shared_ptr<GameRoot> game() const;
  bool running() const { return running_; }

 private:
  void onAddedToStage(rt::Event&);
  void init();
  void onSplashComplete();
  void initStart();
  void onResize(rt::Event&);
  void applyFitting();
  void onActivate(rt::Event&);
  void onDeactivate(rt::Event&);
  std::shared_ptr<MainApp> self();

  bool started_ = false;
  bool running_ = false;
};

}  // namespace game
