// A small library built in code: a root clip with the labels "intro" and
// "menu", a button that sends it to "menu", and an animation whose frame 5
// logs "cue over".
#pragma once

#include <optional>
#include <sstream>
#include <string>

#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"
#include "runtime/driver/headless_driver.h"

namespace rt::testing {

class TestButton : public MovieClip {
 public:
  void constructed() override {
    setMouseChildren(false);
    listen(ev::kClick, std::static_pointer_cast<TestButton>(shared_from_this()), &TestButton::onClick);
  }

 private:
  void onClick(Event&) { runtime()->log("clicked " + name()); }
};

class TestRoot : public MovieClip {
 public:
  TestRoot() {
    // "bt" is placed on frame 1 alone, so the root looks it up and starts listening from that
    // frame's script.
    addFrameScript(1, [this] {
      stop();
      if (auto bt = getChildByName("bt"))
        bt->listen(ev::kClick, std::static_pointer_cast<TestRoot>(shared_from_this()), &TestRoot::toMenu);
    });
    addFrameScript(2, [this] {
      stop();
      runtime()->log("menu shown");
    });
  }

 private:
  void toMenu(Event&) { gotoAndStop("menu"); }
};

class TestCueAnim : public MovieClip {
 public:
  TestCueAnim() {
    addFrameScript(5, [this] { runtime()->log("cue over"); });
  }
};

// Makes a placement with a single keyframe on its first frame, so the position is given once for
// the whole span.
inline Placement place(std::string name, std::string symbol, int first, int last, double x, double y) {
  Placement p;
  p.name = std::move(name);
  p.symbol = std::move(symbol);
  p.firstFrame = first;
  p.lastFrame = last;
  Keyframe k;
  k.frame = first;
  k.transform.x = x;
  k.transform.y = y;
  p.keyframes = {k};
  return p;
}

// A drawing has no symbol name and carries its shape directly. It spans frame 1 only until the
// caller widens it.
inline Placement drawing(std::string name, Primitive primitive) {
  Placement p = place(std::move(name), "", 1, 1, 0, 0);
  p.drawing = {std::move(primitive)};
  return p;
}

inline Primitive rect(double x, double y, double w, double h) {
  Primitive p;
  p.kind = Primitive::Kind::Rect;
  p.rect = {x, y, w, h};
  p.fill = Fill{0xff8800, 1};
  return p;
}

struct DriverRun {
  std::optional<ScriptFailure> failure;
  std::string trace;
};

class DriverFixture {
 public:
  DriverFixture() {
    Library& lib = runtime.library();
    // The button's origin is its top left corner. Placed at (200, 100) and sized 100 by 50, it has
    // its centre at (250, 125) on the stage.
    lib.addSymbol({"Button", 1, {}, {drawing("", rect(0, 0, 100, 50))}, "test"});
    // The square runs from -20 to 20 on both axes, so its centre falls on the animation's own
    // position, (500, 300).
    Placement dot = drawing("dot", rect(-20, -20, 40, 40));
    dot.lastFrame = 10;
    lib.addSymbol({"Anim", 10, {}, {dot}, "test"});
    lib.addSymbol({"Root", 2, {{"intro", 1}, {"menu", 2}},
                   {place("bt", "Button", 1, 1, 200, 100), place("anim", "Anim", 1, 2, 500, 300)}, "test"});
    // Binding comes before create("Root"), so that the tree is built from the test classes.
    lib.bind<TestButton>("Button");
    lib.bind<TestCueAnim>("Anim");
    lib.bind<TestRoot>("Root");
    runtime.setRoot(lib.create("Root"));
    // Runs the root's frame 1 script now, so a test starts with the clip stopped and listening to
    // "bt".
    runtime.flushScripts();
  }

  // The writer and driver last for one call, but the runtime belongs to the fixture, so a test can
  // check its clock and objects afterwards.
  DriverRun run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    TraceWriter writer(out);
    HeadlessDriver driver(runtime, in, writer);
    auto failure = driver.run();
    return {failure, out.str()};
  }

  Runtime runtime;
};

}  // namespace rt::testing
