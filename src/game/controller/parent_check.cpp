/*
 * Runs the parental gate as a small state machine on a supplied view. show draws a question and
 * waits for a press; a right answer starts the opening timer, which hides the view and runs the
 * callback, and a wrong one starts a shake that ends in a new question. The view's mouseChildren
 * flag serves as the lock: it is off while the timer or the shake runs, and presses and the back
 * button are ignored then. settle brings any of these states back to waiting, so init and show
 * call it before they replace anything.
 */
#include "game/controller/parent_check.h"

#include <string>

#include "game/controller/screen_solution.h"
#include "game/vo/game_data.h"
#include "runtime/core/event_types.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/runtime.h"
#include "runtime/core/text_field.h"
#include "runtime/platform/random.h"
#include "runtime/time/timers.h"
#include "runtime/time/tweens.h"

namespace game {

namespace {

constexpr double kDesignHeight = 1080;

// Indexes count from 0 and the clips from 1: index 0 is "option1".
std::string optionName(int index) { return "option" + std::to_string(index + 1); }

std::shared_ptr<rt::DisplayObjectContainer> childOf(const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                                                    const std::string& name) {
  // Passes a null holder on as null, so lookups can be chained without a test at each step.
  return holder ? holder->child<rt::DisplayObjectContainer>(name) : nullptr;
}

void setText(const std::shared_ptr<rt::DisplayObjectContainer>& holder, const char* name, const std::string& text) {
  if (auto field = holder ? holder->child<rt::TextField>(name) : nullptr) field->setText(text);
}

// The parts the gate works on; an editor clip without one of them is refused
// whole, so that the gate never opens half wired.
void checkView(const rt::DisplayObjectContainer& view) {
  auto missing = [](const std::string& path) { throw rt::Error("the parental gate's view has no " + path); };
  if (!view.getChildByName("btnBack")) missing("btnBack");
  auto content = view.child<rt::DisplayObjectContainer>("content");
  if (!content) missing("content");
  auto input = childOf(content, "inputView");
  if (!input) missing("content.inputView");
  for (const char* text : {"add1", "add2"})
    if (!input->child<rt::TextField>(text)) missing(std::string("content.inputView.") + text);
  auto slot = childOf(input, "answerView");
  if (!slot || !slot->child<rt::TextField>("numTxt")) missing("content.inputView.answerView.numTxt");
  for (int i = 0; i < GateQuestion::kOptions; ++i) {
    auto option = childOf(content, optionName(i));
    if (!option || !option->child<rt::TextField>("numTxt")) missing("content." + optionName(i) + ".numTxt");
  }
}

}  // namespace

ParentCheck::ParentCheck(rt::Runtime& runtime) : runtime_(runtime), screen_(runtime.get<ScreenSolution>()) {}

ParentCheck::~ParentCheck() {
  if (following_) screen_.removeListener(this, &ParentCheck::onResize);
  detach();
}

ParentCheck& ParentCheck::getInstance() { return GameData::instance<ParentCheck>(); }

std::shared_ptr<rt::DisplayObjectContainer> ParentCheck::part(const char* name) const {
  return childOf(childOf(view_, "content"), name);
}

std::shared_ptr<rt::DisplayObjectContainer> ParentCheck::inputView() const { return part("inputView"); }

void ParentCheck::init(const std::shared_ptr<rt::DisplayObjectContainer>& view) {
  if (!view) throw rt::Error("ParentCheck::init needs a view");
  // A refused view throws before anything changes, so the former one stays in use.
  checkView(*view);
  // Must come before detach: it puts the old view's question back and its touches on, which needs
  // view_ still set.
  settle();
  detach();
  view_ = view;
  view_->setVisible(false);
  view_->getChildByName("btnBack")->listen(rt::ev::kClick, this, &ParentCheck::onBackClick);
  layout();
  if (!following_) screen_.addListener(this, &ParentCheck::onResize);
  following_ = true;
  // This part is optional: checkView does not ask for it, and a clip that is not a MovieClip is
  // left alone.
  if (auto ask = std::dynamic_pointer_cast<rt::MovieClip>(part("txtAskParents"))) ask->gotoAndStop(GameData::lang);
  for (int i = 0; i < GateQuestion::kOptions; ++i)
    part(optionName(i).c_str())->listen(rt::ev::kMouseDown, this, &ParentCheck::onOptionPress);
}

void ParentCheck::detach() {
  if (!view_) return;
  if (auto back = view_->getChildByName("btnBack")) back->unlisten(rt::ev::kClick, this, &ParentCheck::onBackClick);
  for (int i = 0; i < GateQuestion::kOptions; ++i)
    if (auto option = part(optionName(i).c_str()))
      option->unlisten(rt::ev::kMouseDown, this, &ParentCheck::onOptionPress);
  view_.reset();
}

void ParentCheck::layout() {
  if (!view_) return;
  const double scale = screen_.scale;
  if (auto content = view_->getChildByName("content")) {
    content->setScale(scale);
    // Centres the scaled design height on the screen: a height of 900 at scale 0.5 gives (900 -
    // 540) / 2 = 180.
    content->setY((screen_.curH - kDesignHeight * scale) / 2);
  }
  if (auto back = view_->getChildByName("btnBack")) {
    back->setScale(scale);
    back->setPosition(kBackX * scale, kBackY * scale);
  }
}

void ParentCheck::show(std::function<void()> callback) {
  if (!view_) throw rt::Error("ParentCheck::show before init: the gate has no view");
  // A gate shown again starts clean: an opening or a shake still under way
  // belongs to the question being replaced.
  settle();
  callback_ = std::move(callback);
  newQuestion();
}

void ParentCheck::hide() {
  if (view_) view_->setVisible(false);
}

bool ParentCheck::takesTouches() const { return view_ && view_->mouseChildren(); }

void ParentCheck::setTouches(bool on) {
  // The view itself keeps catching touches, so that none reaches what lies
  // under the gate while its own parts are off.
  if (view_) view_->setMouseChildren(on);
}

void ParentCheck::settle() {
  if (openTimer_) runtime_.get<rt::Timers>().clear(openTimer_);
  openTimer_ = 0;
  if (shaking_) {
    if (auto input = inputView()) {
      runtime_.get<rt::Tweens>().killTweensOf(input);
      // A shake stopped part way leaves the question off its place, and the next shake would take
      // that place as its start.
      input->setX(kInputX);
    }
    shaking_ = false;
  }
  setTouches(true);
}

void ParentCheck::newQuestion() {
  auto input = inputView();
  // Clears the right answer that an earlier passing of the gate left in the slot.
  setText(childOf(input, "answerView"), "numTxt", "");
  question_ = GateQuestion::draw(runtime_.get<rt::Random>());
  setText(input, "add1", std::to_string(question_.add1));
  setText(input, "add2", std::to_string(question_.add2));
  for (int i = 0; i < GateQuestion::kOptions; ++i)
    setText(part(optionName(i).c_str()), "numTxt", std::to_string(question_.options[i]));
  view_->setVisible(true);
}

void ParentCheck::onOptionPress(rt::Event& e) {
  // The listener sits on the option, so currentTarget is the option even when the finger landed on
  // the text inside it.
  auto* option = dynamic_cast<rt::DisplayObject*>(e.currentTarget);
  if (!option || !takesTouches()) return;
  int index = -1;
  for (int i = 0; i < GateQuestion::kOptions; ++i)
    if (option->name() == optionName(i)) index = i;
  if (index < 0) return;
  // Locked before either branch, so a second press can start neither another timer nor another
  // shake.
  setTouches(false);
  if (question_.options[index] == question_.answer) {
    setText(childOf(inputView(), "answerView"), "numTxt", std::to_string(question_.answer));
    // The id is kept so that settle can stop the opening if the gate is shown again within the
    // second.
    openTimer_ = runtime_.get<rt::Timers>().setTimeout(kOpenDelayMs, [this] { openWay(); });
  } else {
    shake();
  }
}

void ParentCheck::openWay() {
  // Forgotten first, because a callback that shows the gate again runs settle, which would
  // otherwise clear a timer already over.
  openTimer_ = 0;
  // Hidden and unlocked before the callback runs; done afterwards, this would hide a gate that the
  // callback had just shown again.
  hide();
  setTouches(true);
  // A copy: the callback may show the gate again and replace its own.
  auto callback = callback_;
  if (callback) callback();
}

void ParentCheck::shake() {
  auto input = inputView();
  const double from = input->x();
  shaking_ = true;
  rt::TweenOptions last;
  // Only the last leg carries the completion, so endShake runs once, after the whole shake.
  last.onComplete = [this] { endShake(); };
  // From 970 the question goes to 1137, back to 970 and to 1137 again in 0.3 seconds. It ends
  // displaced, and endShake puts it back.
  runtime_.get<rt::Tweens>().sequence(
      input,
      {{kShakeLegSeconds, {.x = kShakeX}}, {kShakeLegSeconds, {.x = from}}, {kShakeLegSeconds, {.x = kShakeX}, last}});
}

void ParentCheck::endShake() {
  shaking_ = false;
  setTouches(true);
  if (auto input = inputView()) input->setX(kInputX);
  // The callback is untouched, so the new question still opens the way that show was asked for.
  newQuestion();
}

void ParentCheck::onBackClick(rt::Event&) {
  // During the opening delay or a shake the back button does nothing, so it cannot hide a gate
  // that is about to open or ask again.
  if (takesTouches()) hide();
}

}  // namespace game
