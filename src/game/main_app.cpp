/*
 * Brings the app up in steps. Once the clip is on the stage, init prepares the game data and
 * starts the advertising controller, whose completion callback moves the clip to frame 2. Fitting,
 * ticker and stage listeners start from that callback, while the frame script adds the overlay and
 * sets up the app-info manager. Later resizes refit the root clip, and activation events pause or
 * resume the ticker, the sound and the current world.
 */
#include "game/main_app.h"

#include "game/clips/flow/game_root.h"
#include "game/controller/external_res_manager.h"
#include "game/controller/gdt_controller.h"
#include "game/controller/parent_pages.h"
#include "game/controller/screen_solution.h"
#include "game/controller/sound/sound_ctrller.h"
#include "game/core/clip_self.h"
#include "game/core/ticker.h"
#include "game/ui/cross_promo.h"
#include "game/vo/game_data.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/settings.h"
#include "runtime/sound/sounds.h"

namespace game {

MainApp::MainApp() {
  stop();
  addFrameScript(2, [this] { initStart(); });
}

std::shared_ptr<MainApp> MainApp::self() { return selfOf(this); }

std::shared_ptr<GameRoot> MainApp::game() const { return child<GameRoot>("game"); }

void MainApp::constructed() {
  stop();
  // init dereferences the stage, so a clip built off the stage has to wait for the event.
  if (onStage())
    init();
  else
    listen(rt::ev::kAddedToStage, self(), &MainApp::onAddedToStage);
}

void MainApp::onAddedToStage(rt::Event&) {
  unlisten(rt::ev::kAddedToStage, self(), &MainApp::onAddedToStage);
  init();
}

void MainApp::init() {
  if (started_) return;
  started_ = true;
  // The stage is already unscaled and aligned top-left: device pixels, with
  // all fitting done here.
  rt::Stage* s = stage();
  // Must run before services that live in GameData, such as the Ticker, are fetched.
  GameData::init(*s);
  const auto& settings = runtime()->get<rt::Settings>().values();
  rt::Record ad = {{"test", false},
                   {"appId", settings.adAppId},
                   {"interstitialId", settings.adInterstitialId},
                   {"nativeId", settings.adNativeId},
                   {"bannerId", ""},
                   {"splashId", ""}};
  // Held weakly, so the callback does not keep the clip alive and does nothing once it is gone.
  std::weak_ptr<MainApp> weak = self();
  GDTController::getInstance().init(ad, [weak] {
    if (auto app = weak.lock()) app->onSplashComplete();
  });
}

void MainApp::onSplashComplete() {
  if (running_) return;
  running_ = true;
  gotoAndStop(2);
  rt::Stage& s = runtime()->stage();
  s.listen(rt::ev::kResize, self(), &MainApp::onResize);
  // The reference size goes in before applyFitting, which reads the scale worked out from it.
  ScreenSolution::getInstance().init(1920, 1080);
  applyFitting();
  Ticker::getInstance().init(self(), 24);
  s.listen(rt::ev::kActivate, self(), &MainApp::onActivate);
  s.listen(rt::ev::kDeactivate, self(), &MainApp::onDeactivate);
}

void MainApp::initStart() {
  stop();
  // The overlay first: the app-info layer, with the network monitor, must
  // lie above it.
  addChild(CrossPromo::getInstance());
  ExternalResManager::getInstance().init(self());
  installParentPages(ExternalResManager::getInstance());
}

void MainApp::onResize(rt::Event&) { applyFitting(); }

void MainApp::applyFitting() {
  rt::Stage& s = runtime()->stage();
  auto& fit = ScreenSolution::getInstance();
  fit.update(s.stageWidth(), s.stageHeight());
  if (auto g = game()) {
    g->setScale(fit.scale);
    g->setX(0);
    // Centres the scaled design vertically: a curH of 1200 at scale 1 gives (1200 - 1080) * 0.5 =
    // 60.
    g->setY((fit.curH - 1080 * fit.scale) * 0.5);
  }
}

void MainApp::onDeactivate(rt::Event&) {
  SoundCtrller::getInstance().autoMute(true);
  Ticker::getInstance().setPaused(true);
  runtime()->get<rt::Sounds>().setGlobalVolume(0);
  // Without a root clip or a current world, only the sound and the ticker are paused.
  if (auto g = game())
    if (auto world = g->nowgame()) world->pauseGame();
}

void MainApp::onActivate(rt::Event&) {
  Ticker::getInstance().setPaused(false);
  runtime()->get<rt::Sounds>().setGlobalVolume(1);
  SoundCtrller::getInstance().autoMute(false);
  if (auto g = game())
    if (auto world = g->nowgame()) world->continueGame();
}

}  // namespace game
