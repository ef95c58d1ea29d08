/*
 * Checks the reading of the JSON package description: the shipped file loads, malformed texts
 * raise an Error that names both file and problem, and an id prefix is removed only from the
 * front.
 */
#include "runtime/platform/package_info.h"

#include <gtest/gtest.h>

#include "runtime/core/error.h"

namespace rt {
namespace {

TEST(PackageInfo, ShippedDescriptionLoads) {
  const auto info = PackageInfo::load(SHAPEWALK_SOURCE_DIR "/assets/package.json");
  EXPECT_FALSE(info.applicationId.empty());
  EXPECT_EQ(info.aspectRatio, "landscape");
  // Holds as long as the shipped description has no prefix that its id starts with.
  EXPECT_EQ(info.bareApplicationId(), info.applicationId);
}

TEST(PackageInfo, MalformedDescriptionsNameTheFileAndTheProblem) {
  // The number cases overflow a double, whose largest value is about 1.8e308. Inside an object the
  // message also names the key, while a bare 3E333 has none.
  const std::pair<const char*, const char*> cases[] = {
      {"{", "not valid JSON"},
      {R"({"applicationId": "com.x", "aspectRatio": "landscape", "v": 1e400})", "number overflow parsing '1e400' at key \"v\""},
      {"3E333", "not valid JSON: number overflow parsing '3E333'"},
      {"[]", "one JSON object"},
      {R"({"aspectRatio": "landscape"})", "missing \"applicationId\""},
      {R"({"applicationId": 7, "aspectRatio": "landscape"})", "\"applicationId\" must be a text"},
      {R"({"applicationId": "a&b=c", "aspectRatio": "landscape"})", "\"applicationId\" must be letters"},
      {R"({"applicationId": "", "aspectRatio": "landscape"})", "\"applicationId\" must be letters"},
      {R"({"applicationId": "com.x"})", "missing \"aspectRatio\""},
      {R"({"applicationId": "com.x", "aspectRatio": "sideways"})", "\"aspectRatio\" must be"},
  };
  for (const auto& [text, problem] : cases) {
    try {
      (void)PackageInfo::parse(text, "pkg/package.json");
      // Reached only when parse() did not throw. ADD_FAILURE lets the remaining cases run.
      ADD_FAILURE() << "accepted " << text;
    } catch (const Error& e) {
      const std::string message = e.what();
      // parse() gets the text directly and uses the path only as a label for its messages.
      EXPECT_TRUE(message.starts_with("pkg/package.json: ")) << message;
      EXPECT_NE(message.find(problem), std::string::npos) << message;
    }
  }
  EXPECT_THROW((void)PackageInfo::load("/nonexistent/package.json"), Error);
}

TEST(PackageInfo, PrefixIsStrippedOnlyWhereItStands) {
  auto info = PackageInfo::parse(R"({"applicationId": "pkg.com.x", "aspectRatio": "any", "idPrefix": "pkg."})", "p");
  EXPECT_EQ(info.bareApplicationId(), "com.x");
  // The prefix now stands in the middle and stays. The result follows the changed fields, so it is
  // worked out on each call.
  info.applicationId = "com.pkg.x";
  EXPECT_EQ(info.bareApplicationId(), "com.pkg.x");
  info.idPrefix.clear();
  info.applicationId = "pkg.com.x";
  EXPECT_EQ(info.bareApplicationId(), "pkg.com.x");
}

}  // namespace
}  // namespace rt
