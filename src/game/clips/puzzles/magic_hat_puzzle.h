// The land's magic hat: three boards in which every outline ("h" + a code
// of two characters) takes the pieces whose second and third characters
// give the same code. For the whole event the rabbit is drawn by the
// puzzle, above its boards; between the boards it plays one part of its hat
// animation `maoMov`. At the end it goes back where it was, an interstitial
// is asked for and "done" follows.
#pragma once

#include <memory>
#include <string>

#include "game/clips/puzzles/shape_assembly_puzzle.h"

namespace game {

class MagicHatPuzzle : public ShapeAssemblyPuzzle {
 public:
  static constexpr int kOpeningDelayMs = 1000;
  static constexpr const char kSa[] = "sa";
  static constexpr const char kSb[] = "sb";

  // What follows each board: the hat animation's frame and the wait before
  // the next step.
  struct HatPart {
    int maoFrame;
    int playedAfterMs;
  };
  static constexpr HatPart kHatParts[] = {{60, 1000}, {129, 1000}, {199, 2000}};

  MagicHatPuzzle();

  // The code of a piece or outline name: its second and third characters;
  // "" when the name is shorter.
  [[nodiscard]] static std::string codeOf(const std::string& name);
  [[nodiscard]] static bool isOutline(const rt::DisplayObject& child) { return child.name().starts_with("h"); }

  // Where the rabbit was before the event; null while the puzzle holds none.
  std::shared_ptr<rt::DisplayObjectContainer> rabbitParent() const { return rabbitParent_.lock(); }

 protected:
  void setUp() override;
  void opening() override;
  void showbox() override;
  void check() override;
  void closing() override;
  void afterSnap(const rt::DisplayObjectPtr& piece, const rt::DisplayObjectPtr& outline) override;

  void pressed(BoardPiece& piece) override;
  void approach(BoardPiece& piece) override;
  rt::DisplayObjectPtr matchingOutline(const BoardPiece& piece) override;
  rt::DisplayObjectPtr ownOutline(const BoardPiece& piece) override;

 private:
  void takeRabbit();
  void giveRabbitBack();
  void showTrunk(int frame);

  std::vector<rt::DisplayObjectPtr> nowaims_;
  std::weak_ptr<rt::DisplayObjectContainer> rabbitParent_;
  int index_ = 0;
  double px_ = 0;
  double py_ = 0;
  rt::TimerId checkTimer_ = 0;
};

}  // namespace game
