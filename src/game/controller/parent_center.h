// The parents' page: a scrolled page of texts for parents whose buttons open
// addresses outside the app. The buttons are those of the page's contentView
// named like the keys of the configuration's `parentMessage`; each opens the
// address under its name. It works on a view clip that it is given (bg,
// btnBack, and content with contentView, one frame per language) and draws
// nothing itself.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/controller/page_touch.h"
#include "runtime/core/container.h"
#include "runtime/core/movie_clip.h"

namespace rt {
class Runtime;
}

namespace game {

class ScreenSolution;
class SlideCtrller;

class ParentCenter {
 public:
  static constexpr double kBackX = 119;
  static constexpr double kBackY = 113;

  explicit ParentCenter(rt::Runtime& runtime);
  ~ParentCenter();
  ParentCenter(const ParentCenter&) = delete;
  ParentCenter& operator=(const ParentCenter&) = delete;
  static ParentCenter& getInstance();

  // Takes the view: hides it, reads the links from the configuration (so
  // only once it has arrived), lays it out now and on every resize and sets
  // up the scrolling. A second view replaces the first. Throws rt::Error
  // for a view that lacks a part the page works on.
  void init(const std::shared_ptr<rt::DisplayObjectContainer>& view);
  // Shows the view at the top of the page. Throws rt::Error before init.
  void show();
  // What the back button does.
  void hide();

  const std::shared_ptr<rt::DisplayObjectContainer>& view() const { return view_; }
  std::shared_ptr<rt::DisplayObjectContainer> content() const;
  std::shared_ptr<rt::MovieClip> contentView() const;
  const std::shared_ptr<SlideCtrller>& scroller() const { return scroller_; }
  // Button name to address, as the configuration gave them.
  const std::map<std::string, rt::Record>& links() const { return links_; }

 private:
  void detach();
  void readLinks();
  void layout();
  void onResize(rt::Record&) { layout(); }
  void onBackClick(rt::Event&) { hide(); }
  void onContentPress(rt::Event& e) { tap_.pressed(e); }
  void onContentClick(rt::Event& e);

  rt::Runtime& runtime_;
  ScreenSolution& screen_;
  std::shared_ptr<rt::DisplayObjectContainer> view_;
  std::map<std::string, rt::Record> links_;
  std::shared_ptr<SlideCtrller> scroller_;
  PageTap tap_;
  bool following_ = false;
};

}  // namespace game
