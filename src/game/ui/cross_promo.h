// The cross-promotion overlay above the root clip's screens: a column of
// tiles along the left edge, one for each of the maker's other apps, and
// three buttons held to the right-hand corners. Hidden when made; the screen
// flow shows and hides it. The tiles are laid out once a run, when the
// app-info resource clip has arrived and the overlay is on the stage.
#pragma once

#include <memory>
#include <vector>

#include "runtime/core/container.h"
#include "runtime/core/movie_clip.h"

namespace rt {
class Runtime;
}

namespace game {

class AutoResize;
class CrossPromoTile;

class CrossPromo : public rt::MovieClip {
 public:
  static constexpr int kTilesOnPhone = 4;
  static constexpr int kTilesOnPad = 5;
  static constexpr double kTileSize = 200;  // design pixels, the tile's height

  CrossPromo();
  ~CrossPromo() override;

  // The run's overlay, made from the library on first use; it joins the
  // app-info manager, which lays it out when its resources arrive.
  static std::shared_ptr<CrossPromo> getInstance();
  // The run's overlay if it has been made, else null.
  static std::shared_ptr<CrossPromo> existing(rt::Runtime& runtime);

  void constructed() override;
  // Lays out the tiles from the manager's next entries. Once a run: a
  // further call is logged and changes nothing.
  void initCrosspromos();
  bool laidOut() const { return laidOut_; }

  std::shared_ptr<rt::MovieClip> parentButton() const { return child<rt::MovieClip>("btnParent"); }
  std::shared_ptr<rt::MovieClip> moreButton() const { return child<rt::MovieClip>("btnMore"); }
  std::shared_ptr<rt::MovieClip> videoButton() const { return child<rt::MovieClip>("btnVideo"); }
  std::shared_ptr<rt::DisplayObjectContainer> tileLayer() const { return tileLayer_; }
  // The tiles, top first; "c0", "c1", ... in the tile layer.
  std::vector<std::shared_ptr<CrossPromoTile>> tiles() const;

 private:
  void onAddedToStage(rt::Event&);
  void onParent(rt::Event&);
  void onMore(rt::Event&);
  void anchor(const std::shared_ptr<rt::MovieClip>& button, double referenceY);

  std::shared_ptr<rt::DisplayObjectContainer> tileLayer_;
  std::vector<std::shared_ptr<AutoResize>> anchors_;
  bool laidOut_ = false;
};

// The screen flow's two calls: the root clip's "start" frame shows the
// overlay, the intro's end hides it. Before the overlay exists they do
// nothing.
void showCrossPromo(rt::Runtime& runtime);
void hideCrossPromo(rt::Runtime& runtime);

}  // namespace game
