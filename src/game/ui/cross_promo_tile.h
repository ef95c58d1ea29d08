// One cross-promotion tile ("TPL_CP1" or "TPL_CP2"): a picture of another app
// of the maker in its child `c`. A press pulses the tile and opens the app's
// store page, through the checked URL opener only.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/movie_clip.h"

namespace game {

class CrossPromoTile : public rt::MovieClip {
 public:
  static constexpr double kPulseSeconds = 0.3;
  static constexpr double kPulseScale = 1.1;

  void constructed() override;

  double initScale() const { return initScale_; }
  const std::string& link() const { return link_; }
  // Sets the tile's scale and remembers it as the one a pulse returns to.
  void setInitScale(double scale);
  void setLink(std::string link) { link_ = std::move(link); }
  // Puts picture at (0, 0) in `c`, in place of any picture before.
  void setPicture(const std::shared_ptr<rt::DisplayObject>& picture);

  std::shared_ptr<rt::MovieClip> holder() const { return child<rt::MovieClip>("c"); }

 private:
  void onClick(rt::Event&);

  double initScale_ = 1;
  std::string link_;
};

}  // namespace game
