// The sprite button: white label tints, centring a group label, and setting labels by kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/addons/ui/U.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/text/FlxText.h"
#include "tests/engine/addons/ui/UiButtonFixture.h"

using namespace flixel;
using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUISpriteButton;
using flixel::addons::ui::U;
using Group = flixel::group::FlxTypedSpriteGroup<FlxSprite>;

namespace {

// A plain white sprite stands in for an icon; only its size matters to the centring.
std::shared_ptr<FlxSprite> block(int w, int h) {
    auto s = std::make_shared<FlxSprite>();
    s->makeGraphic(w, h, util::FlxColor(0xFFFFFFFFu));
    return s;
}

}  // namespace

class UiSpriteButton : public UiButtonTest {
protected:
    void SetUp() override {
        UiButtonTest::SetUp();
        startUi([](RecordingScreen&) {});
    }
};

TEST_F(UiSpriteButton, GroupLabelMembersAreCentredOnOneAnother) {
    auto group = std::make_shared<Group>();
    auto small = block(10, 10);
    auto large = block(30, 20);
    group->add(small);
    group->add(large);
    FlxUISpriteButton button(0, 0, group);
    EXPECT_EQ(button.down_toggle_color, util::FlxColor(0xFFFFFFFFu));
    button.autoCenterLabel();
    // Members are centred in the largest extent, 30 x 20: (30 - 10) / 2 = 10 across and (20 - 10)
    // / 2 = 5 down. The large one fills that extent and stays at 0.
    EXPECT_EQ(small->x, 10);
    EXPECT_EQ(small->y, 5);
    EXPECT_EQ(large->x, 0);
    EXPECT_EQ(large->y, 0);
    EXPECT_EQ(group->get_width(), 30);
    EXPECT_EQ(group->get_height(), 20);
    // Then the group's extent sits in the middle of the 80 x 20 button.
    EXPECT_EQ(button._centerLabelOffset->get_x(), 25);
    EXPECT_EQ(button._centerLabelOffset->get_y(), 0);
    // Resizing centres the label again without another call: (100 - 30) / 2 = 35 and (40 - 20) / 2
    // = 10.
    button.resize(100, 40);
    EXPECT_EQ(button._centerLabelOffset->get_x(), 35);
    EXPECT_EQ(button._centerLabelOffset->get_y(), 10);

    // An empty slot is skipped.
    group->remove(large, false);
    // Removing without splicing leaves a null in the member list, so the centring code has to test
    // each slot. Only the small block counts now, giving (100 - 10) / 2 = 45.
    ASSERT_EQ(group->get_members().size(), 2u);
    EXPECT_NO_THROW(button.autoCenterLabel());
    EXPECT_EQ(small->x, 0);
    EXPECT_EQ(button._centerLabelOffset->get_x(), 45);

    FlxUISpriteButton bare;
    bare.autoCenterLabel();
    EXPECT_EQ(bare._centerLabelOffset->get_x(), 0);
}

TEST_F(UiSpriteButton, SetButtonLabelByKind) {
    FlxUIButton labelled(0, 0, std::string("old"));
    // The button lives on the stack, so the shared pointer gets a deleter that does nothing.
    U::setButtonLabel(std::shared_ptr<FlxSprite>(&labelled, [](FlxSprite*) {}), "new");
    EXPECT_EQ(labelled.label->text, "new");

    auto group = std::make_shared<Group>();
    auto first = std::make_shared<text::FlxText>(0, 0, 0, std::string("a"));
    auto second = std::make_shared<text::FlxText>(0, 0, 0, std::string("b"));
    // A block comes first so that the search has to pass a member that is not text. Only the first
    // text found is changed.
    group->add(block(4, 4));
    group->add(first);
    group->add(second);
    auto sprite = std::make_shared<FlxUISpriteButton>(0, 0, group);
    U::setButtonLabel(sprite, "first text");
    EXPECT_EQ(first->text, "first text");
    EXPECT_EQ(second->text, "b");

    // A label without text, a null pointer and a sprite that is not a button are all left alone
    // without an exception.
    auto plain = std::make_shared<FlxUISpriteButton>(0, 0, block(4, 4));
    EXPECT_NO_THROW(U::setButtonLabel(plain, "nothing"));
    EXPECT_NO_THROW(U::setButtonLabel(nullptr, "nothing"));
    EXPECT_NO_THROW(U::setButtonLabel(block(2, 2), "nothing"));
}
