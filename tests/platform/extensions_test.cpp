/*
 * Checks the bridge to native extensions with a fake one in place of a real advertising library. A
 * test registers a factory, creates a context from its id and makes calls through it; results come
 * back directly, while status messages travel the other way through a StatusSender and reach
 * listeners as events between frames. Failures inside an extension end up in the log, not in the
 * caller.
 */
#include "runtime/platform/extensions.h"

#include <gtest/gtest.h>

#include "platform/trace_capture.h"
#include "runtime/core/runtime.h"

namespace rt {
namespace {

// Records calls; "show" answers with a status message, "ping" returns a value.
class FakeAds : public Extension {
 public:
  // Belongs to the fixture; the fake holds only a reference, so tests read the calls without going
  // through the extension.
  struct Log {
    std::vector<std::pair<std::string, std::vector<ExtValue>>> calls;
  };
  FakeAds(StatusSender sender, Log& log) : sender_(std::move(sender)), log_(log) {}

  std::optional<ExtValue> call(const std::string& operation, const std::vector<ExtValue>& args) override {
    log_.calls.emplace_back(operation, args);
    // Sent from inside call(), which is the case where a listener could be re-entered if delivery
    // were immediate.
    if (operation == "show") sender_.send("ads", R"({"type":"interstitial","action":"closed"})");
    if (operation == "ping") return ExtValue(42);
    if (operation == "explode") throw std::runtime_error("boom");
    return std::nullopt;
  }
  const StatusSender& sender() const { return sender_; }

 private:
  StatusSender sender_;
  Log& log_;
};

struct ExtensionsTest : ::testing::Test {
  // Declared first because the members below are built from it, and members are initialised in
  // declaration order.
  Runtime runtime;
  test::TraceCapture trace{runtime};
  Extensions& extensions = runtime.get<Extensions>();
  FakeAds::Log log;
  // Not owned: the factory sets it while createContext() runs and then gives the object away as a
  // unique_ptr.
  FakeAds* fake = nullptr;
  std::vector<std::pair<std::string, std::string>> statuses;

  std::shared_ptr<ExtensionContext> open() {
    extensions.registerExtension("test.ads", [this](StatusSender sender) {
      auto ext = std::make_unique<FakeAds>(std::move(sender), log);
      fake = ext.get();
      return ext;
    });
    auto context = extensions.createContext("test.ads");
    // The listener goes on the context itself, so a test must keep the returned pointer for as
    // long as it expects statuses.
    if (context)
      context->addEventListener(ExtensionContext::kStatus, ListenerKey::of(this, 0), [this](Event& e) {
        statuses.emplace_back(e.data["code"].get<std::string>(), e.data["level"].get<std::string>());
      });
    return context;
  }
};

TEST_F(ExtensionsTest, DesktopHasNoExtensions) {
  EXPECT_FALSE(extensions.isSupported());
  EXPECT_EQ(extensions.createContext("com.shapewalk.ads"), nullptr);
  ASSERT_TRUE(open());
  // Registering one extension makes the feature supported as a whole, yet an unknown id still
  // gives null.
  EXPECT_TRUE(extensions.isSupported());
  EXPECT_EQ(extensions.createContext("other.id"), nullptr);
}

TEST_F(ExtensionsTest, CallsReachTheExtensionAndAreTraced) {
  auto context = open();
  ASSERT_TRUE(context);
  // EXPECT_FALSE tests for an empty optional here, meaning that the operation returned nothing,
  // not that it returned false.
  EXPECT_FALSE(context->call("init", std::string(R"({"appId":"a b"})")));
  EXPECT_FALSE(context->call("hideBanner", true));
  EXPECT_FALSE(context->call("setBannerPosition", -2));
  EXPECT_FALSE(context->call("mixed", "x\ny", false, 7));
  EXPECT_EQ(context->call("ping"), ExtValue(42));

  ASSERT_EQ(log.calls.size(), 5u);
  EXPECT_EQ(log.calls[0].first, "init");
  EXPECT_EQ(log.calls[0].second, std::vector<ExtValue>{std::string(R"({"appId":"a b"})")});
  EXPECT_EQ(log.calls[3].second, (std::vector<ExtValue>{std::string("x\ny"), false, 7}));
  // Strings are traced quoted and escaped, while booleans and numbers stand bare. The newline in
  // "x\ny" becomes a backslash and an n, which keeps each call on one line.
  EXPECT_EQ(trace.of("ext"), (std::vector<std::string>{R"(init "{\"appId\":\"a b\"}")", "hideBanner true",
                                                        "setBannerPosition -2", R"(mixed "x\ny" false 7)", "ping"}));
}

TEST_F(ExtensionsTest, StatusArrivesBetweenFramesNeverInsideTheCall) {
  auto context = open();
  ASSERT_TRUE(context);
  context->call("show");
  EXPECT_TRUE(statuses.empty());
  // One frame is enough to deliver what was sent during the call.
  runtime.runFrames(1);
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0].first, "ads");
  EXPECT_EQ(statuses[0].second, R"({"type":"interstitial","action":"closed"})");

  // Unprompted messages, in the order sent.
  fake->sender().send("log", "one");
  fake->sender().send("log", "two");
  runtime.runFrames(1);
  ASSERT_EQ(statuses.size(), 3u);
  EXPECT_EQ(statuses[1].second, "one");
  EXPECT_EQ(statuses[2].second, "two");
}

TEST_F(ExtensionsTest, ClosedContextGetsNothingAndFailuresStayInside) {
  auto context = open();
  ASSERT_TRUE(context);
  // The exception becomes an empty result plus a log line with its text.
  EXPECT_FALSE(context->call("explode"));
  EXPECT_TRUE(trace.logHas("ext test.ads explode failed: boom"));

  context->call("show");
  // The status is already sent when the context goes away, so this covers a message still on its
  // way. The two frames give it ample time to arrive wrongly.
  context.reset();
  runtime.runFrames(2);
  EXPECT_TRUE(statuses.empty());
}

TEST_F(ExtensionsTest, FactoryThatFailsGivesNoContext) {
  extensions.registerExtension("broken", [](StatusSender) -> std::unique_ptr<Extension> { return nullptr; });
  extensions.registerExtension("throws", [](StatusSender) -> std::unique_ptr<Extension> {
    throw std::runtime_error("no device");
  });
  // A null result and an exception look alike to the caller; the log line tells why the throwing
  // one failed.
  EXPECT_EQ(extensions.createContext("broken"), nullptr);
  EXPECT_EQ(extensions.createContext("throws"), nullptr);
  EXPECT_TRUE(trace.logHas("ext throws failed to start: no device"));
}

}  // namespace
}  // namespace rt
