/*
 * Puts the two caption clips on the stage in three languages and checks that each stops on its
 * language's frame. The language has to be set before GameData::init, and the clip made after
 * both.
 */
#include "game/clips/flow/language_clip.h"

#include "flow_fixture.h"
#include "runtime/core/text_field.h"

namespace {

struct CaptionCase {
  std::string language;
  int frame;
  std::string menuTitle;
};

// Both members of the kind: the menu's title goes at once, the intro's
// caption stops first.
TEST_F(FlowTest, CaptionsShowTheFrameOfTheLanguageAndStayThere) {
  const std::vector<CaptionCase> cases = {
      {"en-GB", 1, "Choose a world"}, {"zh-CN", 2, "选择世界"}, {"zh-TW", 3, "選擇世界"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    rt.get<rt::Device>().setLanguage(c.language);
    game::GameData::init(rt.stage());
    for (const char* name : {"MenuTitleCaption", "StartCaption"}) {
      std::shared_ptr<game::LanguageClip> caption;
      rt.call([&] {
        caption = rt.library().createAs<game::LanguageClip>(name);
        rt.stage().addChild(caption);
      });
      ASSERT_NE(caption, nullptr) << name;
      // A clip that still played would have left its frame within these three.
      rt.runFrames(3);
      EXPECT_EQ(caption->currentFrame(), c.frame) << name;
      EXPECT_FALSE(caption->isPlaying());
      // Just the clip that goes to its frame at once has its text compared; the other is judged by
      // its frame alone.
      if (caption->arrival() == game::LanguageClip::Arrival::goAtOnce) {
        auto text = std::dynamic_pointer_cast<rt::TextField>(caption->getChildAt(0));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), c.menuTitle);
      }
      rt.stage().removeChild(caption.get());
    }
  }
}

}  // namespace
