// Copies of the resource clip's pictures.
#include "game/ui/picture_copy.h"

#include <gtest/gtest.h>

#include "appinfo/appinfo_fixture.h"
#include "runtime/core/shape.h"
#include "runtime/core/text_field.h"

namespace {

// Keeps the pictures in a library of their own, apart from the runtime's, because copyPicture
// looks for a clip's symbol in the library it is handed. The runtime is declared first and so
// outlives the library and the clip.
struct PictureCopyTest : ::testing::Test {
  PictureCopyTest() {
    resources = std::make_shared<rt::Library>(rt);
    clip = game::ExternalResManager::loadResourceClip(
        *resources, readSourceFile("tests/fixtures/appinfo/resources.json"), "resources.json");
  }
  rt::Runtime rt;
  std::shared_ptr<rt::Library> resources;
  std::shared_ptr<rt::MovieClip> clip;
};

TEST_F(PictureCopyTest, AClipIsMadeAnewFromItsSymbolAndAShapeIsCopied) {
  for (const char* name : {"cp_sea", "cp_space"}) {
    SCOPED_TRACE(name);
    auto original = clip->getChildByName(name);
    // Neither value is a default, so the checks below can tell a carried-over scale and rotation
    // from those of a new object.
    original->setScale(0.5);
    original->setRotation(10);
    auto copy = game::copyPicture(*original, resources.get());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->className(), original->className());
    EXPECT_EQ(copy->name(), name);
    EXPECT_EQ(copy->runtime(), &rt);
    EXPECT_DOUBLE_EQ(copy->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(copy->rotation(), 10);
    EXPECT_DOUBLE_EQ(copy->x(), 0) << "the position is the new holder's";
    // Measured in each object's own space, where its scale and rotation play no part, so this
    // compares the drawings themselves.
    EXPECT_EQ(copy->getBounds(copy.get()), original->getBounds(original.get()));
    // Copying must not take the picture out of the clip, which has to serve further copies.
    EXPECT_EQ(original->parent(), clip.get());
  }
  auto sea =
      std::dynamic_pointer_cast<rt::MovieClip>(game::copyPicture(*clip->getChildByName("cp_sea"), resources.get()));
  ASSERT_TRUE(sea);
  EXPECT_EQ(sea->numChildren(), 1) << "built with its own children";
}

TEST_F(PictureCopyTest, ATextIsCopied) {
  // Made by the runtime and not from a symbol: a text needs no library entry to be copied, unlike
  // the clips in the next test.
  auto text = rt.make<rt::TextField>();
  text->setText("Sea");
  text->setBox(180, 40);
  auto copy = std::dynamic_pointer_cast<rt::TextField>(game::copyPicture(*text, resources.get()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->text(), "Sea");
  EXPECT_DOUBLE_EQ(copy->boxWidth(), 180);
}

// The result is null in four cases: a clip and a sprite made without a symbol, no library at all,
// and a library that does not hold the symbol.
TEST_F(PictureCopyTest, WhatNoSymbolOfTheLibraryMadeCannotBeCopied) {
  EXPECT_FALSE(game::copyPicture(*rt.make<rt::MovieClip>(), resources.get()));
  EXPECT_FALSE(game::copyPicture(*rt.make<rt::Sprite>(), resources.get()));
  EXPECT_FALSE(game::copyPicture(*clip->getChildByName("cp_sea"), nullptr));
  rt::Library other(rt);
  EXPECT_FALSE(game::copyPicture(*clip->getChildByName("cp_sea"), &other));
}

}  // namespace
