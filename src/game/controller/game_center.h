// The more-apps page: a scrolled page with a large cover that changes every
// few seconds and a download button for the cover shown, the maker's apps in
// two columns with their own download buttons, and a rate button. Covers,
// apps and the rate address come from the configuration. It works on a view
// clip that it is given (bg, btnClose, and content with covers, btnDownload,
// apps and rateView) and draws nothing itself.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/controller/page_touch.h"
#include "runtime/core/container.h"
#include "runtime/core/movie_clip.h"

namespace rt {
class Runtime;
}

namespace game {

class ScreenSolution;
class SlideCtrller;
class Ticker;

class GameCenter {
 public:
  static constexpr int STEP_WAIT = 1;
  static constexpr int STEP_FADE_OUT = 2;
  static constexpr int STEP_FADE_IN = 3;
  static constexpr double kWaitMs = 5000;
  static constexpr double kFadedOut = 0.2;
  static constexpr double kFadedIn = 0.9;
  static constexpr double kColumnX = 978;
  static constexpr double kRowY = 394;
  static constexpr double kCloseX = 79;
  static constexpr double kCloseY = 81;
  // Room left under the page's end when it is scrolled to the bottom.
  static constexpr double kBottomRoom = 10;

  struct Cover {
    int frame = 1;
    rt::Record link;
  };

  explicit GameCenter(rt::Runtime& runtime);
  ~GameCenter();
  GameCenter(const GameCenter&) = delete;
  GameCenter& operator=(const GameCenter&) = delete;
  static GameCenter& getInstance();

  // Takes the view: hides it, reads covers and apps from the configuration
  // (so only once it has arrived), lays out the list, drops the items the
  // configuration does not name, and sets up the scrolling. Call it once per
  // view: the items dropped are gone. Throws rt::Error for a view that lacks
  // a part the page works on.
  void init(const std::shared_ptr<rt::DisplayObjectContainer>& view);
  // Shows the view at the top of the page and runs the cover rotation.
  // Throws rt::Error before init.
  void show();
  // Hides the view and stops the rotation, which goes on where it stopped
  // when the page is shown again.
  void hide();

  const std::shared_ptr<rt::DisplayObjectContainer>& view() const { return view_; }
  std::shared_ptr<rt::DisplayObjectContainer> content() const;
  std::shared_ptr<rt::MovieClip> part(const char* name) const;
  const std::shared_ptr<SlideCtrller>& scroller() const { return scroller_; }
  const std::vector<Cover>& covers() const { return covers_; }
  int curCoverId() const { return curCoverId_; }
  int step() const { return step_; }
  double times() const { return times_; }
  bool rotating() const { return rotating_; }

 private:
  void detach();
  void readCovers();
  void placeApps();
  void layout();
  void onResize(rt::Record&) { layout(); }
  void onTick(rt::Record& record);
  void showCover();
  void onCloseClick(rt::Event&) { hide(); }
  void onContentPress(rt::Event& e) { tap_.pressed(e); }
  void onContentClick(rt::Event& e);
  void onAppClick(const rt::Event& e, const rt::DisplayObjectContainer& apps);
  void openCover();

  rt::Runtime& runtime_;
  ScreenSolution& screen_;
  Ticker& ticker_;
  std::shared_ptr<rt::DisplayObjectContainer> view_;
  std::vector<Cover> covers_;
  // Item name to the address its download opens.
  std::map<std::string, rt::Record> apps_;
  bool android_ = false;
  int curCoverId_ = 0;
  int step_ = STEP_WAIT;
  double times_ = kWaitMs;
  std::shared_ptr<SlideCtrller> scroller_;
  PageTap tap_;
  bool following_ = false;
  bool rotating_ = false;
};

}  // namespace game
