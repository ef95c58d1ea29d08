/*
 * Frame scripts on the main clip stop the playhead and attach a click handler to the button that
 * the current frame holds; the handler then jumps to the other label, whose script does the same.
 * The button clip handles its own dimming through mouse listeners, and the animation writes log
 * lines from two of its frames.
 */
#include "driver/demo/demo_clips.h"

#include <memory>

#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"
#include "runtime/core/text_field.h"

namespace demo {

DemoRoot::DemoRoot() {
  addFrameScript(1, [this] {
    stop();
    onButton("btstart", &DemoRoot::onStart);
    log("screen intro");
  });
  addFrameScript(2, [this] {
    stop();
    onButton("btback", &DemoRoot::onBack);
    if (auto back = child<rt::MovieClip>("btback"))
      if (auto caption = back->child<rt::TextField>("caption")) caption->setText("Back");
    log("screen menu");
  });
}

void DemoRoot::onButton(const std::string& button, void (DemoRoot::*handler)(rt::Event&)) {
  // The button is built anew each time its frame is entered, so it is looked up here.
  if (auto b = getChildByName(button)) b->listen(rt::ev::kClick, std::static_pointer_cast<DemoRoot>(shared_from_this()), handler);
}

void DemoRoot::onStart(rt::Event&) { gotoAndStop("menu"); }

void DemoRoot::onBack(rt::Event&) { gotoAndStop("intro"); }

void DemoRoot::log(const std::string& text) {
  if (runtime()) runtime()->log(text);
}

void DemoButton::constructed() {
  setButtonMode(true);
  setMouseChildren(false);
  // shared_from_this() needs an owning shared_ptr, which does not exist yet in a constructor, so
  // the listeners are attached here.
  auto self = std::static_pointer_cast<DemoButton>(shared_from_this());
  listen(rt::ev::kMouseDown, self, &DemoButton::onDown);
  listen(rt::ev::kMouseUp, self, &DemoButton::onUp);
  // Rolling out restores full alpha as well, so the button does not stay dimmed.
  listen(rt::ev::kRollOut, self, &DemoButton::onUp);
}

void DemoButton::onDown(rt::Event&) { setAlpha(0.7); }

void DemoButton::onUp(rt::Event&) { setAlpha(1); }

DemoCueAnim::DemoCueAnim() {
  addFrameScript(12, [this] {
    if (runtime()) runtime()->log("cue half");
  });
  addFrameScript(24, [this] {
    if (runtime()) runtime()->log("cue over");
  });
}

}  // namespace demo
