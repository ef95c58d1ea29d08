// The words of a right drop, with the real lengths of the voice sounds
// (red 510 ms, circle 663 ms, blue 487 ms, square 650 ms).
#include "game/clips/puzzles/piece_voice.h"
#include "game/clips/puzzles/shape_piece.h"
#include "puzzle_fixture.h"

namespace puzzle_test {
namespace {

using Strings = std::vector<std::string>;

// Starts the paired puzzle with board 1 ready for drops, and reads the voice's part of the trace.
struct VoiceTest : PuzzleTest {
  void SetUp() override {
    puzzle = start<PairedPuzzle>("e_paired");
    box1 = puzzle->board(1);
    settle();
  }
  void drop(const std::string& piece, const std::string& outline) {
    hand.dropOn(*box1->getChildByName(piece), *box1->getChildByName(outline));
  }
  // The voice's lines without their times.
  Strings said(std::size_t from) const {
    Strings out;
    // "play red @1234" becomes "play red", so whole sequences can be compared without knowing
    // their times.
    for (const std::string& l : sounds("man", from)) out.push_back(l.substr(0, l.find(" @")));
    return out;
  }

  std::shared_ptr<PairedPuzzle> puzzle;
  std::shared_ptr<rt::DisplayObjectContainer> box1;
};

TEST_F(VoiceTest, TheColourIsSaidThenTheShapeWhenTheColourHasEnded) {
  const std::size_t mark = lines.size();
  drop("t1", "h1");
  const std::int64_t dropAt = rt.now();
  rt.advanceBy(3000);
  const Strings voice = sounds("man", mark);
  ASSERT_EQ(voice.size(), 4u);
  EXPECT_EQ(said(mark), (Strings{"play red", "end red", "play circle", "end circle"}));
  const auto timeOf = [](const std::string& l) { return std::stoll(l.substr(l.find('@') + 1)); };
  EXPECT_EQ(timeOf(voice[1]), timeOf(voice[0]) + 510);
  // The shape starts in the same millisecond in which the colour ends, with no frame of waiting
  // between them.
  EXPECT_EQ(timeOf(voice[2]), timeOf(voice[1]));
  // A lower bound only, since the words begin on the first frame after the 300 ms.
  EXPECT_GE(timeOf(voice[0]), dropAt + 300);
  EXPECT_EQ(sounds("games", mark).front(), "play done1 @" + std::to_string(dropAt));
}

TEST_F(VoiceTest, ASecondSnapWithinTheWordsCutsTheRestOfThem) {
  const std::size_t mark = lines.size();
  drop("t1", "h1");
  // "red" starts a little after 300 ms and lasts 510 ms, so the second drop falls inside it. The
  // "circle" that was to follow must not be heard either.
  rt.advanceBy(400);  // "red" is being said
  drop("t2", "h2");
  rt.advanceBy(3000);
  EXPECT_EQ(said(mark), (Strings{"play red", "stop red", "play blue", "end blue", "play square", "end square"}));
}

// Words to give a piece and the voice lines expected from them.
struct UnsaidCase {
  std::string color;
  std::string shape;
  Strings said;
};

TEST_F(VoiceTest, WordsWithoutASoundAreLeftOut) {
  const std::vector<UnsaidCase> cases = {
      {"", "", {}},
      {"red", "wobbly", {"play red", "end red"}},
      {"sky", "circle", {"play circle", "end circle"}},
  };
  // Stands in for the puzzle as the owner whose life the reading depends on; it lives through all
  // the cases.
  const auto owner = std::make_shared<int>(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color + "/" + c.shape);
    const auto piece = rt.make<rt::Sprite>();
    game::ShapePiece::setWords(*piece, {c.color, c.shape});
    // A new mark for each case keeps the lines of the earlier ones out.
    const std::size_t mark = lines.size();
    rt.call([&] { game::voice::readPiece(*piece, owner); });
    rt.advanceBy(3000);
    EXPECT_EQ(said(mark), c.said);
  }
}

TEST_F(VoiceTest, TheShapeIsNotSaidOnceTheOwnerIsGone) {
  const auto piece = box1->getChildByName("t1");
  auto owner = std::make_shared<int>(0);
  const std::size_t mark = lines.size();
  rt.call([&] { game::voice::readPiece(*piece, owner); });
  // The test held the only lasting reference, so the owner dies while the colour is still to end.
  // The colour is heard to its end, but the step to the shape finds no owner and stops.
  owner.reset();
  rt.advanceBy(3000);
  EXPECT_EQ(said(mark), (Strings{"play red", "end red"}));
}

TEST_F(VoiceTest, NothingActsOnAPuzzleThatIsGone) {
  const std::size_t mark = lines.size();
  drop("t1", "h1");
  drop("t2", "h2");
  // The world is left before the words, the flights and the box end.
  rt.call([&] { rt.stage().removeChild(world.get()); });
  // Each of these pointers could keep part of the tree alive, so all are let go before the puzzle
  // itself.
  world.reset();
  scene.reset();
  layer.reset();
  rabbit.reset();
  box1.reset();
  const std::weak_ptr<PairedPuzzle> gone = puzzle;
  puzzle.reset();
  // If something still held the puzzle, the silence checked below would say nothing about a puzzle
  // that is gone.
  ASSERT_TRUE(gone.expired());
  // Runs past the 300 ms of the words, the 500 ms of the flights and the 1000 ms to the next
  // board.
  rt.advanceBy(5000);
  EXPECT_TRUE(said(mark).empty());
  for (const std::string& l : traced({"log"}, mark)) EXPECT_EQ(l.find("error"), std::string::npos) << l;
}

}  // namespace
}  // namespace puzzle_test
