/*
 * Asks the parental gate's sums and checks what right, wrong, late and misplaced answers lead to.
 * A show() stores the callback with its arguments and draws a question; a right tap closes the
 * gate and calls back one second later, while a wrong one shakes the question and draws another.
 * During either wait the gate takes no touches, so the tests advance time past it before the next
 * tap. The gate is one shared instance, so start() gives it a new view for each run, and the
 * random source is seeded to make draws repeatable.
 */
#include "game/controller/parent_check.h"

#include <algorithm>
#include <array>
#include <set>

#include "gate_fixture.h"
#include "runtime/core/error.h"

namespace {

using game::ParentCheck;

struct Size {
  int width;
  int height;
};

TEST_F(GateTest, InitHidesTheViewAndFitsPanelAndBackButtonToTheScreen) {
  const std::vector<Size> sizes = {{1920, 1080}, {1280, 720}, {2048, 1536}, {2400, 1080}};
  start(sizes[0].width, sizes[0].height);
  EXPECT_FALSE(view->visible());
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    fit(size.width, size.height);  // the gate follows every resize
    // The scale follows the width alone, so the height left over is split evenly. At 2048x1536 the
    // panel is 1152 high and starts at 192; at 2400x1080 it is 1350 high and starts at -135, cut
    // at top and bottom.
    const double s = size.width / 1920.0;
    EXPECT_DOUBLE_EQ(content()->scaleX(), s);
    EXPECT_DOUBLE_EQ(content()->scaleY(), s);
    EXPECT_DOUBLE_EQ(content()->y(), (size.height - 1080 * s) / 2);
    EXPECT_DOUBLE_EQ(content()->x(), 0) << "x stays as placed";
    EXPECT_DOUBLE_EQ(back()->scaleX(), s);
    EXPECT_DOUBLE_EQ(back()->x(), 119 * s);
    EXPECT_DOUBLE_EQ(back()->y(), 113 * s) << "placed by scale, not by scaleY";
  }
}

TEST_F(GateTest, TheRequestToAskAParentShowsTheFrameOfTheLanguage) {
  const std::vector<std::pair<std::string, int>> cases = {{"en-US", 1}, {"zh-CN", 2}, {"zh-TW", 3}};
  for (const auto& [language, frame] : cases) {
    SCOPED_TRACE(language);
    // Each round makes a new view under the new language and hands it to the gate; content() then
    // reads the latest view.
    start(1920, 1080, language);
    auto ask = content()->child<rt::MovieClip>("txtAskParents");
    EXPECT_EQ(ask->currentFrame(), frame);
    rt.runFrames(3);
    EXPECT_EQ(ask->currentFrame(), frame) << "and stays on it";
  }
}

TEST_F(GateTest, EveryQuestionIsASmallSumShownAmongFiveDifferentAnswers) {
  start();
  PageOpener opener;
  // Indexed by the addend itself, 0 to 11; slot 0 must stay empty.
  std::array<int, 12> addends{};
  std::array<int, 5> rightAt{};
  const int questions = 4000;
  for (int n = 0; n < questions; ++n) {
    // Showing the gate again without an answer draws a new question, so no time has to pass
    // between rounds.
    gate().show(&PageOpener::openOnly, &opener, std::string("parentCenter"));
    const auto& q = gate().question();
    ASSERT_EQ(q.answer, q.add1 + q.add2);
    ASSERT_GE(q.answer, 2);
    // The largest addends give 11 + 11 = 22, the smallest 1 + 1 = 2.
    ASSERT_LE(q.answer, 22);
    ASSERT_EQ(textOf(*inputView(), "add1"), std::to_string(q.add1));
    ASSERT_EQ(textOf(*inputView(), "add2"), std::to_string(q.add2));
    ASSERT_EQ(slot(), "");
    std::set<int> different;
    for (int i = 0; i < 5; ++i) {
      ASSERT_EQ(shown(i), std::to_string(q.options[i]));
      ASSERT_GE(q.options[i], 0);
      ASSERT_LE(q.options[i], 98);
      different.insert(q.options[i]);
    }
    // The set drops repeats, so five entries mean five different options and exactly one right
    // one.
    ASSERT_EQ(different.size(), 5u);
    // rightOption() gives -1 when no option fits, which must not reach the array index below.
    ASSERT_GE(rightOption(), 0);
    ++rightAt[rightOption()];
    ++addends[q.add1];
    ++addends[q.add2];
  }
  EXPECT_TRUE(view->visible());
  // 8000 addends: 1 and 11 come 1 in 20, 2 to 10 each 1 in 10.
  EXPECT_EQ(addends[0], 0);
  // The margins are about four standard deviations, for example 80 against roughly 19.5 for a
  // count of 400. Another seed should seldom break them, but a changed distribution will.
  for (int a : {1, 11}) EXPECT_NEAR(addends[a], 400, 80) << a;
  for (int a = 2; a <= 10; ++a) EXPECT_NEAR(addends[a], 800, 110) << a;
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(rightAt[i], questions / 5, 110) << "the right answer at option" << i + 1;
  EXPECT_TRUE(opener.calls.empty());
}

TEST_F(GateTest, ARightAnswerOpensTheWayASecondLaterWithTheArgumentsOnce) {
  start();
  PageOpener opener;
  // The values after the object are kept with the callback and handed to it when the gate opens.
  gate().show(&PageOpener::open, &opener, std::string("gameCenter"), 7);
  const int right = rightOption();
  tapOption(right);
  EXPECT_EQ(slot(), std::to_string(gate().answer()));
  EXPECT_FALSE(gate().takesTouches());
  // Nothing of the gate reacts meanwhile, and nothing under it is reached.
  tap(*back());
  tapOption(right);
  tapOption(wrongOption());
  // While the gate waits, its view itself takes the press, so nothing lying below gets it.
  EXPECT_EQ(rt.stage().hitTarget(option(right)->stageBounds().center()), view);
  EXPECT_DOUBLE_EQ(inputView()->x(), ParentCheck::kInputX) << "no shake";
  rt.advanceBy(999);
  EXPECT_TRUE(view->visible());
  EXPECT_TRUE(opener.calls.empty());
  // The full second is up: the call, the hiding and the return of touches are expected together.
  rt.advanceBy(1);
  EXPECT_EQ(opener.calls, std::vector<std::string>{"gameCenter 7"});
  EXPECT_FALSE(view->visible());
  EXPECT_TRUE(gate().takesTouches());
  rt.advanceBy(5000);
  EXPECT_EQ(opener.calls.size(), 1u);
  // The message is built just when the check fails, so front() is not read on an empty list.
  EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(GateTest, AWrongAnswerShakesTheQuestionThenAsksANewOne) {
  start();
  PageOpener opener;
  gate().show(&PageOpener::openOnly, &opener, std::string("parentCenter"));
  // A copy, since the question is redrawn before the comparison below.
  const auto before = gate().question();
  const int right = rightOption();
  tapOption(wrongOption());
  EXPECT_FALSE(gate().takesTouches());
  std::vector<double> xs;
  // Six frames cover 250 ms of the 300 ms shake, enough to see its three legs of 100 ms each.
  for (int f = 0; f < 6; ++f) {
    rt.runFrames(1);
    xs.push_back(inputView()->x());
    // The third frame lies at 125 ms, in the middle of the shake, when both taps must be ignored.
    if (f == 2) {
      tapOption(right);  // the old question's right answer, mid-shake
      tap(*back());
    }
  }
  // Right to 1137, back, right again: three legs in 0.3 s, seen at 24
  // frames a second.
  const auto firstPeak = std::find_if(xs.begin(), xs.end(), [](double x) { return x > 1080; });
  // Each search goes on from the last find, which proves the order out, back, out. A missing leg
  // leaves the end iterator, and the later searches then give the end as well.
  const auto dip = std::find_if(firstPeak, xs.end(), [](double x) { return x < 1000; });
  const auto secondPeak = std::find_if(dip, xs.end(), [](double x) { return x > 1080; });
  EXPECT_NE(secondPeak, xs.end()) << ::testing::PrintToString(xs);
  EXPECT_LE(*std::max_element(xs.begin(), xs.end()), ParentCheck::kShakeX);
  // Brings the time to 450 ms, past the end of the shake, so the question is back in place and
  // touches count again.
  rt.advanceBy(200);
  EXPECT_DOUBLE_EQ(inputView()->x(), ParentCheck::kInputX);
  EXPECT_TRUE(gate().takesTouches());
  EXPECT_TRUE(view->visible()) << "the back button did not react during the shake";
  EXPECT_EQ(slot(), "") << "the press mid-shake did not count";
  EXPECT_NE(gate().question().options, before.options);
  EXPECT_EQ(gate().answer(), gate().question().add1 + gate().question().add2);
  rt.advanceBy(2000);
  EXPECT_TRUE(opener.calls.empty());
}

TEST_F(GateTest, EveryWrongAnswerDrawsANewSum) {
  start();
  PageOpener opener;
  gate().show(&PageOpener::openOnly, &opener, std::string("parentCenter"));
  int newSums = 0;
  const int rounds = 30;
  for (int n = 0; n < rounds; ++n) {
    const auto before = gate().question();
    tapOption(wrongOption());
    // Outlasts the 300 ms shake; without the wait the next tap would be ignored.
    rt.advanceBy(400);
    ASSERT_TRUE(gate().takesTouches());
    const auto& after = gate().question();
    ASSERT_NE(after.options, before.options);
    if (after.add1 != before.add1 || after.add2 != before.add2) ++newSums;
  }
  // A fresh draw repeats the same two addends about 1 time in 100.
  EXPECT_GE(newSums, rounds - 3);
  // After thirty wrong answers the first callback is still kept, and a right one calls it once.
  tapOption(rightOption());
  rt.advanceBy(1000);
  EXPECT_EQ(opener.calls, std::vector<std::string>{"parentCenter"});
}

TEST_F(GateTest, TheBackButtonClosesWithoutCallingAndTheNextShowCallsOnlyTheNewCallback) {
  start();
  PageOpener first;
  PageOpener second;
  gate().show(&PageOpener::openOnly, &first, std::string("parentCenter"));
  const auto asked = gate().question();
  tap(*back());
  EXPECT_FALSE(view->visible());
  // Longer than the opening delay, so a call still pending after the close would show.
  rt.advanceBy(3000);
  EXPECT_TRUE(first.calls.empty());
  gate().show(&PageOpener::openOnly, &second, std::string("gameCenter"));
  EXPECT_TRUE(view->visible());
  EXPECT_NE(gate().question().options, asked.options) << "a new question";
  tapOption(rightOption());
  rt.advanceBy(1000);
  EXPECT_TRUE(first.calls.empty());
  EXPECT_EQ(second.calls, std::vector<std::string>{"gameCenter"});
}

TEST_F(GateTest, ShowingTheGateAgainWhileItOpensDropsTheOpeningUnderWay) {
  start();
  PageOpener first;
  PageOpener second;
  gate().show(&PageOpener::openOnly, &first, std::string("parentCenter"));
  tapOption(rightOption());
  // Half of the delay has passed, so the first opening is pending when the gate is shown anew.
  rt.advanceBy(500);
  gate().show(&PageOpener::openOnly, &second, std::string("gameCenter"));
  EXPECT_TRUE(gate().takesTouches());
  EXPECT_EQ(slot(), "");
  // Goes well past the moment the first opening was due; neither callback may run, as the new
  // question has no answer yet.
  rt.advanceBy(2000);
  EXPECT_TRUE(view->visible()) << "the new question is still asked";
  EXPECT_TRUE(first.calls.empty());
  EXPECT_TRUE(second.calls.empty());
}

TEST_F(GateTest, ACallbackObjectHeldBySharedPointerIsNotCalledOnceItIsGone) {
  start();
  auto opener = std::make_shared<PageOpener>();
  // Given as a shared pointer, the object may go before the delay ends, unlike the raw pointers
  // elsewhere, whose objects have to outlive the call.
  gate().show(&PageOpener::openOnly, opener, std::string("parentCenter"));
  std::weak_ptr<PageOpener> watch = opener;
  tapOption(rightOption());
  opener.reset();
  EXPECT_TRUE(watch.expired()) << "the gate does not keep it alive";
  // The gate still closes on time and just leaves out the call, without logging an error.
  rt.advanceBy(1000);
  EXPECT_FALSE(view->visible());
  EXPECT_TRUE(logLines.empty());
}

TEST_F(GateTest, AnErrorInTheCallbackIsLoggedAndLeavesTheGateUsable) {
  start();
  // A plain callable without object or arguments is accepted too.
  gate().show([] { throw rt::Error("the page is missing"); });
  tapOption(rightOption());
  rt.advanceBy(1000);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("the page is missing"), std::string::npos);
  // The error does not stop the closing: the view is hidden and touches return as after a normal
  // call.
  EXPECT_FALSE(view->visible());
  EXPECT_TRUE(gate().takesTouches());
}

TEST_F(GateTest, BadUseIsRefusedWithAClearError) {
  // Sets up the game data alone, because start() would already give the gate a view.
  game::GameData::init(rt.stage());
  PageOpener opener;
  EXPECT_THROW(gate().show(&PageOpener::openOnly, &opener, std::string("parentCenter")), rt::Error) << "before init";
  EXPECT_THROW(gate().init(nullptr), rt::Error);
  auto broken = rt.library().create("ParentGate");
  auto panel = broken->child<rt::MovieClip>("content");
  panel->removeChild(panel->getChildByName("option3").get());
  // Caught by hand instead of with EXPECT_THROW, since the message must name the missing child by
  // its path.
  try {
    gate().init(broken);
    ADD_FAILURE() << "a view without option3 was taken";
  } catch (const rt::Error& e) {
    EXPECT_NE(std::string(e.what()).find("content.option3"), std::string::npos) << e.what();
  }
  // A complete view is accepted after the refusals. The null object is then refused in show()
  // itself, not a second later when the call would be made.
  start();
  PageOpener* nobody = nullptr;
  EXPECT_THROW(gate().show(&PageOpener::openOnly, nobody, std::string("parentCenter")), rt::Error);
}

}  // namespace
