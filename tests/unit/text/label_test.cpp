/*
 * Checks that a Label knows its size and line count as soon as it is created or changed, with no
 * frame run in between. Most sizes are compared with those of another label or an earlier text,
 * because exact values depend on the installed fonts. The labels are never given a parent, so
 * clearing the autorelease pool after each test is what lets go of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Label.h"

using namespace engine;

namespace {

// No frame loop runs here, so the tests drain the autorelease pool themselves.
class LabelTest : public ::testing::Test {
  protected:
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

TEST_F(LabelTest, ContentSizeIsMeasuredAtOnce) {
    Label* label = Label::createWithSystemFont("加载中", "Verdana", 40);
    ASSERT_NE(label, nullptr);
    Size three = label->getContentSize();
    EXPECT_GT(three.width, 100.0f);
    EXPECT_GT(three.height, 40.0f);
    label->setString("加载中加载中");
    EXPECT_GT(label->getContentSize().width, three.width);
    EXPECT_EQ(label->getString(), "加载中加载中");
    // Each line repeats the first text, so the height should be twice the one measured at the
    // start.
    label->setString("加载中\n加载中");
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_NEAR(label->getContentSize().height, 2 * three.height, 1.0f);
}

TEST_F(LabelTest, TextBoxIsTheContentSizeAndWraps) {
    Label* label =
        Label::createWithSystemFont("Are you sure you want to exit this game?", "Verdana", 36,
                                    Size(300, 200), TextHAlignment::CENTER);
    EXPECT_EQ(label->getContentSize(), Size(300, 200));
    EXPECT_GE(label->getStringNumLines(), 3);
    // Zero dimensions remove the box: the text returns to one line and the size is measured from
    // it again.
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_GT(label->getContentSize().width, 300.0f);
}

TEST_F(LabelTest, EmptyOrZeroSizedLabelsAreValid) {
    // Combines empty text with a font file that does not exist; neither may make creation return
    // null.
    Label* empty = Label::createWithTTF("", "no/such/rounded.ttf", 40);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    Label* zeroFont = Label::createWithSystemFont("abc", "Arial", 0);
    ASSERT_NE(zeroFont, nullptr);
    EXPECT_EQ(zeroFont->getContentSize(), Size::ZERO);
    EXPECT_EQ(Label::create()->getContentSize(), Size::ZERO);
}

TEST_F(LabelTest, MissingFontFileStillMeasuresLikeTheSystemFont) {
    Label* ttf = Label::createWithTTF("Hello", "no/such/rounded.ttf", 30);
    Label* system = Label::createWithSystemFont("Hello", "Arial", 30);
    // Exact equality holds only if the missing file ends up with faces that measure the same as
    // Arial's.
    EXPECT_EQ(ttf->getContentSize(), system->getContentSize());
}

}  // namespace
