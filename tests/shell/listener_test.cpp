/*
 * Checks how a message reaches its listeners: in which order, how often, and what happens when the
 * list changes while a broadcast is running. An entry is a pair of object and method, and the
 * sinks write each call into a log that the tests compare. Removal only marks an entry, and the
 * purge at the end of a broadcast drops it, so several tests change the list between or during
 * broadcasts.
 */
#include "game/core/listener.h"

#include <gtest/gtest.h>

#include "runtime/core/error.h"

namespace {

struct Sink {
  explicit Sink(std::vector<std::string>* log_, std::string id_) : log(log_), id(std::move(id_)) {}
  // Reading "message" here also proves that a broadcast without a record of its own still hands
  // one over with the name filled in.
  void on(rt::Record& r) { log->push_back(id + ":" + r["message"].get<std::string>()); }
  void other(rt::Record&) { log->push_back(id + ":other"); }
  std::vector<std::string>* log;
  std::string id;
};

TEST(Listener, PairsAreUniqueAndCalledByPriorityThenOrder) {
  std::vector<std::string> log;
  Sink a(&log, "a"), b(&log, "b"), c(&log, "c");
  game::Listener l;
  l.addListener("go", &a, &Sink::on);
  l.addListener("go", &a, &Sink::on);
  l.addListener("go", &b, &Sink::on);
  l.addListener("go", &c, &Sink::on, 1);
  l.broadcast("go");
  EXPECT_EQ(log, (std::vector<std::string>{"c:go", "a:go", "b:go"}));
  // The pair with other is not registered yet, so these calls cannot pass as duplicates; the
  // priorities 11 and 0 themselves are refused.
  EXPECT_THROW(l.addListener("go", &a, &Sink::other, 11), rt::Error);
  EXPECT_THROW(l.addListener("go", &a, &Sink::other, 0), rt::Error);
}

TEST(Listener, RemovalDuringABroadcastMarksAndPurges) {
  std::vector<std::string> log;
  game::Listener l;
  struct Remover {
    game::Listener* l;
    Sink* victim;
    void on(rt::Record&) { l->removeListener("go", victim, &Sink::on); }
  };
  Sink later(&log, "later"), early(&log, "early");
  Remover r{&l, &later};
  l.addListener("go", &early, &Sink::on);
  l.addListener("go", &r, &Remover::on);
  l.addListener("go", &later, &Sink::on);
  l.broadcast("go");
  EXPECT_EQ(log, std::vector<std::string>{"early:go"}) << "an entry removed earlier in the broadcast is skipped";
  EXPECT_EQ(l.entryCount("go"), 2u) << "and purged at its end";
  r.victim = &early;
  l.broadcast("go");
  EXPECT_EQ(l.entryCount("go"), 1u) << "an entry removed after it was called is purged too";
}

TEST(Listener, ReaddingARemovedPairBeforeThePurgeKeepsIt) {
  std::vector<std::string> log;
  Sink a(&log, "a");
  game::Listener l;
  l.addListener("go", &a, &Sink::on);
  l.removeListener("go", &a, &Sink::on);
  // The pair may still be present but marked. Were it taken for a duplicate and left marked, the
  // broadcast would skip it and the log would stay empty.
  l.addListener("go", &a, &Sink::on);
  l.broadcast("go");
  EXPECT_EQ(log, std::vector<std::string>{"a:go"});
}

TEST(Listener, AppendedDuringABroadcastIsReachedAndRecordsCarryTheMessage) {
  std::vector<std::string> log;
  game::Listener l;
  Sink late(&log, "late");
  struct Adder {
    game::Listener* l;
    Sink* s;
    void on(rt::Record& r) {
      r["seen"] = true;
      l->addListener("go", s, &Sink::on);
    }
  } adder{&l, &late};
  l.addListener("go", &adder, &Adder::on);
  rt::Record data = {{"x", 1}};
  // Listeners work on the caller's own record, so both the message name and what a listener writes
  // are visible here afterwards.
  l.broadcast("go", data);
  EXPECT_EQ(log, std::vector<std::string>{"late:go"});
  EXPECT_EQ(data["message"], "go");
  EXPECT_EQ(data["seen"], true);
  Sink* none = nullptr;
  l.addListener("go", none, &Sink::on);
  log.clear();
  // The adder runs again and adds the same pair again, which still yields a single call.
  l.broadcast("go");
  EXPECT_EQ(log, std::vector<std::string>{"late:go"}) << "an entry with no object is never called";
}

TEST(Listener, AnErrorEndsTheBroadcastAndReachesTheCaller) {
  std::vector<std::string> log;
  game::Listener l;
  struct Thrower {
    void on(rt::Record&) { throw std::runtime_error("bad"); }
  } t;
  Sink after(&log, "after");
  l.addListener("go", &t, &Thrower::on);
  l.addListener("go", &after, &Sink::on);
  EXPECT_THROW(l.broadcast("go"), std::runtime_error);
  EXPECT_TRUE(log.empty());
}

}  // namespace
