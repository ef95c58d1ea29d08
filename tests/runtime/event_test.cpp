// Dispatch rules: identity by key, changes during a dispatch, errors.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

// Two handlers on one object let a test tell whether the member is part of a listener's identity.
struct Counter {
  void on(rt::Event&) { ++calls; }
  void other(rt::Event&) { ++otherCalls; }
  int calls = 0;
  int otherCalls = 0;
};

TEST(Events, SameObjectAndMemberIsOneListener) {
  rt::EventDispatcher d;
  Counter c;
  EXPECT_TRUE(d.listen("done", &c, &Counter::on));
  EXPECT_FALSE(d.listen("done", &c, &Counter::on));
  // The same object with another member is a new key, so other hears both dispatches. The handler
  // on hears one: the refused repeat adds no call, and unlisten comes before the second dispatch.
  EXPECT_TRUE(d.listen("done", &c, &Counter::other));
  d.dispatchEvent("done");
  EXPECT_EQ(c.calls, 1);
  EXPECT_TRUE(d.unlisten("done", &c, &Counter::on));
  d.dispatchEvent("done");
  EXPECT_EQ(c.calls, 1);
  EXPECT_EQ(c.otherCalls, 2);
}

TEST(Events, ChangesDuringADispatch) {
  rt::EventDispatcher d;
  std::vector<std::string> order;
  d.addEventListener("e", rt::ListenerKey::of(&d, 1), [&](rt::Event&) {
    order.push_back("first");
    // The closure still uses its captures after removing itself, so the dispatcher has to keep a
    // running listener alive until it returns. The one added under key 4 waits for the next
    // dispatch.
    d.removeEventListener("e", rt::ListenerKey::of(&d, 1));  // itself
    d.removeEventListener("e", rt::ListenerKey::of(&d, 2));  // one that has not run yet
    d.addEventListener("e", rt::ListenerKey::of(&d, 4), [&](rt::Event&) { order.push_back("added"); });
  });
  d.addEventListener("e", rt::ListenerKey::of(&d, 2), [&](rt::Event&) { order.push_back("removed"); });
  d.addEventListener("e", rt::ListenerKey::of(&d, 3), [&](rt::Event&) { order.push_back("third"); });
  d.dispatchEvent("e");
  EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
  order.clear();
  d.dispatchEvent("e");
  EXPECT_EQ(order, (std::vector<std::string>{"third", "added"}));
}

TEST(Events, AnErrorInAListenerIsLoggedAndTheOthersRun) {
  rt::Runtime rt;
  fixture::TraceLog trace(rt);
  auto s = rt.make<rt::Sprite>();
  bool second = false;
  // The throw must not reach the caller of dispatchEvent; it ends this listener alone, and its
  // text goes to the trace.
  s->addEventListener("e", rt::ListenerKey::of(s.get(), 1), [](rt::Event&) { throw std::runtime_error("boom"); });
  s->addEventListener("e", rt::ListenerKey::of(s.get(), 2), [&](rt::Event&) { second = true; });
  s->dispatchEvent("e");
  EXPECT_TRUE(second);
  EXPECT_TRUE(trace.contains("log error in listener"));
  EXPECT_TRUE(trace.contains("boom"));
}

TEST(Events, WeakMemberListenerOfAGoneObjectDoesNothing) {
  rt::EventDispatcher d;
  auto c = std::make_shared<Counter>();
  d.listen("e", c, &Counter::on);
  std::weak_ptr<Counter> w = c;
  c.reset();
  EXPECT_TRUE(w.expired()) << "the listener does not keep its object alive";
  // The check here is that nothing crashes: a call through a plain pointer would reach a destroyed
  // Counter.
  d.dispatchEvent("e");
}

TEST(Events, ADispatcherDestroyedByItsOwnListener) {
  rt::Runtime rt;
  auto holder = rt.make<rt::Sprite>();
  auto s = rt.make<rt::Sprite>();
  holder->addChild(s);
  bool later = false;
  // Once s is reset below, the holder has the last reference, so emptying it here would destroy
  // the dispatcher while its listeners are still being run.
  s->addEventListener("e", rt::ListenerKey::of(nullptr, 1), [&](rt::Event&) { holder->removeChildren(); });
  s->addEventListener("e", rt::ListenerKey::of(nullptr, 2), [&](rt::Event&) { later = true; });
  rt::DisplayObject* raw = s.get();
  s.reset();
  raw->dispatchEvent("e");
  EXPECT_TRUE(later) << "the dispatch keeps its target alive to the end";
}

TEST(Events, BubblingPathIsFixedAtTheStartAndCarriesTargets) {
  rt::Runtime rt;
  auto top = rt.make<rt::Sprite>();
  auto mid = rt.make<rt::Sprite>();
  auto leaf = rt.make<rt::Sprite>();
  top->addChild(mid);
  mid->addChild(leaf);
  std::vector<std::string> seen;
  mid->addEventListener("position", {}, [&](rt::Event& e) {
    seen.push_back(e.target == leaf.get() && e.currentTarget == mid.get() ? "mid ok" : "mid wrong");
    // Cutting mid loose here does not keep top from hearing the event, because the path was
    // settled before this listener ran.
    top->removeChild(mid.get());
  });
  top->addEventListener("position", {}, [&](rt::Event& e) { seen.push_back(e.currentTarget == top.get() ? "top" : "?"); });
  rt::Event e("position", true);
  leaf->dispatchEvent(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"mid ok", "top"}));
  // Without the bubbling flag the event stays at the leaf; if it rose, mid would add a third
  // entry.
  rt::Event plain("position");
  leaf->dispatchEvent(plain);  // not bubbling: nobody on the leaf
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
