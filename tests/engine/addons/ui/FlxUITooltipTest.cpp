/*
 * Builds tooltip boxes without a manager and checks their parts, looks and layout. The anchor
 * given to a box decides which way its arrow points and where the arrow hangs on the box; the
 * style decides paddings, border and colours. show() then sizes the box, lays out the texts and
 * places the whole beside the target. Text sizes depend on the font, so most expected positions
 * are worked out from the measured parts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FlxUITooltip.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"

using flixel::FlxObject;
using flixel::FlxSprite;
using flixel::addons::ui::Anchor;
using flixel::addons::ui::FlxUITooltip;
using flixel::addons::ui::TooltipStyleDef;
using flixel::util::FlxColor;

namespace {

// The arrow's animations are named after the direction it points in, so the current name tells the
// direction without looking at pixels.
std::string arrowName(const FlxUITooltip& t) {
    return t._arrow->animation->get_name();
}

uint32_t px(const FlxSprite& s, int x, int y) {
    return s.graphic->bitmap->getPixel32(x, y);
}

// The order is left, right, top, bottom: padded(4, 4, 3, 5) leaves 3 above the texts and 5 below.
// The style goes through styleFix() before a tooltip gets it.
std::shared_ptr<TooltipStyleDef> padded(double l, double r, double t, double b) {
    auto s = std::make_shared<TooltipStyleDef>();
    s->leftPadding = l;
    s->rightPadding = r;
    s->topPadding = t;
    s->bottomPadding = b;
    return FlxUITooltip::styleFix(s, nullptr);
}

}  // namespace

TEST(FlxUITooltip, BuiltInBox) {
    FlxUITooltip t(100, 50);
    // Group members are drawn in this order, so the outline lies under the box and the arrow lies
    // over the box's border.
    const std::vector<std::shared_ptr<FlxSprite>> order = {t._arrowBkg, t._bkg, t._arrow, t._titleText,
                                                           t._bodyText};
    ASSERT_EQ(t.get_members(), order);
    for (const auto& m : order) EXPECT_EQ(m->scrollFactor->get_x(), 0);

    EXPECT_EQ(t._bkg->graphic->key, "100,50,0x00FFFFCA,1,0xFF000000");
    EXPECT_EQ(t._bkg->graphic->bitmap->width(), 100);
    EXPECT_EQ(t._bkg->graphic->bitmap->height(), 50);
    // The corners and two edge points must be border; (1, 1) and (98, 48) below are the outermost
    // inner pixels, so together they fix the border at one pixel.
    for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 49}, {99, 49}, {50, 0}, {0, 25}})
        EXPECT_EQ(px(*t._bkg, x, y), 0xFF000000u) << x << "," << y;
    // An opaque box: the background shows without its alpha byte.
    EXPECT_EQ(px(*t._bkg, 1, 1) & 0xFFFFFFu, 0xFFFFCAu);
    EXPECT_EQ(px(*t._bkg, 98, 48) & 0xFFFFFFu, 0xFFFFCAu);

    EXPECT_EQ(arrowName(t), "right");
    const Anchor& a = *t._anchorArrow;
    EXPECT_EQ(a.x->side, "right");
    EXPECT_EQ(a.x->flush, "left");
    // One border width back towards the box, so the arrow overlaps the border instead of standing
    // next to it.
    EXPECT_EQ(a.x->offset, -1);
    EXPECT_EQ(a.y->side, "top");
    EXPECT_EQ(a.y->flush, "top");
    EXPECT_EQ(a.y->offset, 1);
    // The same colours as in the box's key, here as signed decimals: 0x00FFFFCA is 16777162 and
    // 0xFF000000 is -16777216.
    EXPECT_EQ(t._arrowBkg->graphic->key, "arrowBkg:16777162,1,-16777216,right");
    // The outline is the arrow's shape in the border colour, one pixel further each way.
    EXPECT_EQ(t._arrowBkg->graphic->bitmap->width(), t._arrow->frameWidth + 1);
}

TEST(FlxUITooltip, ArrowFollowsTheAnchor) {
    struct Case {
        Anchor anchor;
        const char* frame;
        const char* xSide;
        const char* xFlush;
        double xOffset;
        const char* ySide;
        const char* yFlush;
        double yOffset;
    };
    // The arrow points back at the target, so a box to its right gets a "left" arrow hung on the
    // box's left side. The offset moves it one border width inwards: +1 from the left or top, -1
    // from the bottom.
    const Case cases[] = {
        {{0, 0, "right", "top", "left", "top"}, "left", "left", "right", 1, "top", "top", 1},
        {{0, 0, "left", "top", "left", "bottom"}, "down", "left", "left", 1, "bottom", "top", -1},
        {{0, 0, "left", "bottom", "left", "top"}, "up", "left", "left", 1, "top", "bottom", 1},
    };
    for (const Case& c : cases) {
        FlxUITooltip t(100, 50);
        // The box was built with the default anchor, so the setter has to redo the arrow's frame,
        // its anchor and the outline together.
        t.set_anchor(std::make_shared<Anchor>(c.anchor));
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(arrowName(t), c.frame);
        const Anchor& a = *t._anchorArrow;
        EXPECT_EQ(a.x->side, c.xSide);
        EXPECT_EQ(a.x->flush, c.xFlush);
        EXPECT_EQ(a.x->offset, c.xOffset);
        EXPECT_EQ(a.y->side, c.ySide);
        EXPECT_EQ(a.y->flush, c.yFlush);
        EXPECT_EQ(a.y->offset, c.yOffset);
        EXPECT_EQ(t._arrowBkg->graphic->key, std::string("arrowBkg:16777162,1,-16777216,") + c.frame);
    }
}

TEST(FlxUITooltip, ArrowAnchorWithoutASideToPointFromIsACopy) {
    FlxUITooltip t(100, 50);
    auto centred = std::make_shared<Anchor>(3, 4, "left", "center", "left", "center");
    auto r = t.getArrowAnchor(centred, nullptr);
    ASSERT_TRUE(r);
    // The result must be a separate object: its x offset becomes 4 while the caller's anchor keeps
    // 3.
    EXPECT_NE(r, centred);
    EXPECT_EQ(r->x->offset, 3 + 1);  // inside on the left: one border width in
    EXPECT_EQ(r->y->offset, 4);
    EXPECT_EQ(centred->x->offset, 3);
}

TEST(FlxUITooltip, ShowSizesAndPlacesTheTexts) {
    FlxUITooltip t(100, 50, nullptr, padded(4, 4, 3, 5));
    FlxObject target(400, 200, 60, 20);
    t.show(target, "Title", "Body text");
    const double boxW = t._bkg->get_width(), boxH = t._bkg->get_height();
    const double textRight = std::max(t._titleText->get_width(), t._bodyText->get_width());
    // The wider text decides. Its width is cut to a whole number before the paddings 4 + 4 are
    // added, so 61.5 would give 61 + 8 = 69.
    EXPECT_EQ(boxW, static_cast<int>(textRight) + 8);
    EXPECT_TRUE(t.visible);
    EXPECT_TRUE(t.active);
    // Left of the target, tops aligned; the arrow sticks out one border width inside the box's right edge.
    EXPECT_EQ(t._arrow->x + t._arrow->get_width(), 400);
    // The arrow starts on the box's last pixel column, which is the border.
    EXPECT_EQ(t._bkg->x + boxW - 1, t._arrow->x);
    EXPECT_EQ(t.y, 200);
    // Inside the paddings: the title's top-left is (4, 3) from the box's.
    EXPECT_EQ(t._titleText->x - t._bkg->x, 4);
    EXPECT_EQ(t._titleText->y - t._bkg->y, 3);
    EXPECT_GT(t._bodyText->y, t._titleText->y);
    EXPECT_LE(t._bodyText->y + t._bodyText->get_height(), t._bkg->y + boxH);
    // The texts do not count in the height used for placing.
    EXPECT_EQ(t.get_height(), boxH);

    t.hide();
    EXPECT_FALSE(t.visible);
    EXPECT_FALSE(t.active);
}

TEST(FlxUITooltip, ALoneTitleIsCentredAndALoneBodyKeepsItsPlace) {
    FlxUITooltip t(100, 50, nullptr, padded(2, 2, 6, 2));
    FlxObject target(400, 200, 60, 20);
    t.show(target, "Only", "", true, false);
    const double h = static_cast<int>(t._titleText->textField->get_textHeight() + 4);
    const double H = t._bkg->get_height();
    // The room left by the paddings (6 + 2) and the title is halved, cut to a whole number and
    // added to the top padding. With H = 40 and h = 15 that is 6 + 8 = 14.
    EXPECT_EQ(t._titleText->y - t._bkg->y, 6 + static_cast<int>((H - 8 - h) * 0.5));

    // The box is reused on purpose: the empty title has to leave the centred place the first show
    // gave it.
    t.show(target, "", "Only a body");
    EXPECT_EQ(t._titleText->x, t._bkg->x);
    EXPECT_EQ(t._titleText->y, t._bkg->y);
    EXPECT_EQ(t._titleText->get_width(), t._bkg->get_width());
    // The body still sits below the (empty) title's line.
    const double emptyLine = static_cast<int>(t._titleText->textField->get_textHeight() + 4);
    EXPECT_EQ(t._bodyText->y - t._bkg->y, emptyLine + 6);
}

TEST(FlxUITooltip, FixedSizeDoesNotGrowFromShowToShow) {
    FlxUITooltip t(100, 50, nullptr, padded(4, 4, 2, 2));
    FlxObject target(400, 200, 60, 20);
    // The paddings must be added to the size given at construction, 100 + 8 and 50 + 4. Adding
    // them to the last result would give 116 by 58 on the second show.
    for (int i = 0; i < 3; ++i) {
        t.show(target, "Title", "Body", false, false);
        EXPECT_EQ(t._bkg->get_width(), 108);
        EXPECT_EQ(t._bkg->get_height(), 54);
    }
}

TEST(FlxUITooltip, RightOfTheObjectTheArrowLeadsTheBox) {
    auto anchor = std::make_shared<Anchor>(0, 0, "right", "top", "left", "top");
    FlxUITooltip t(100, 50, anchor);
    FlxObject target(100, 100, 40, 20);
    t.show(target, "Title", "Body");
    EXPECT_EQ(arrowName(t), "left");
    EXPECT_EQ(t._arrow->x, t.x);
    // The target's right edge is 100 + 40 = 140, and the arrow touches it with the box behind.
    EXPECT_EQ(t._arrow->x, 140);
    EXPECT_EQ(t._bkg->x - t._arrow->x, t._arrow->get_width() - 1);
}

TEST(FlxUITooltip, AnOutlineFirstNeededAtShowIsDrawnUnderTheBox) {
    auto s = std::make_shared<TooltipStyleDef>();
    // Without a border there is no outline to build, so the group starts with four members instead
    // of five.
    s->borderSize = 0;
    FlxUITooltip t(100, 50, nullptr, s);
    EXPECT_EQ(t._arrowBkg, nullptr);
    EXPECT_EQ(t.get_length(), 4);
    FlxObject target(400, 200, 60, 20);
    t.show(target, "Title", "Body");
    ASSERT_TRUE(t._arrowBkg);
    ASSERT_EQ(t.get_members()[0], t._arrowBkg);
    EXPECT_EQ(t.get_members()[1], t._bkg);
    // A part added this late still needs the scroll factor of 0 that the others got at
    // construction, or it would drift away from them as the camera scrolls.
    EXPECT_EQ(t._arrowBkg->scrollFactor->get_y(), 0);
    // Shown again, it stays the one member.
    t.show(target, "Title", "Body");
    EXPECT_EQ(t.get_length(), 5);
}

// Sharing follows from the cache key: equal size, colours and border give one graphic, and another
// border colour gives a new key and so a new bitmap.
TEST(FlxUITooltip, EqualLooksShareOneBoxBitmap) {
    FlxUITooltip a(100, 50), b(100, 50);
    EXPECT_EQ(a._bkg->graphic, b._bkg->graphic);
    auto red = std::make_shared<TooltipStyleDef>();
    red->borderColor = FlxColor(0xFFFF0000u);
    FlxUITooltip c(100, 50, nullptr, red);
    EXPECT_NE(c._bkg->graphic, a._bkg->graphic);
    EXPECT_EQ(c._bkg->graphic->key, "100,50,0x00FFFFCA,1,0xFFFF0000");
}

TEST(FlxUITooltip, AnArrowImageThatCannotBeLoadedGivesNoArrow) {
    std::vector<std::string> log;
    // Installed before the tooltip is built so that messages from construction are caught too.
    platform::setTraceSink([&](const std::string& line) { log.push_back(line); });
    auto s = std::make_shared<TooltipStyleDef>();
    s->arrow = std::string("no/such/arrow.png");
    FlxUITooltip t(100, 50, nullptr, s);
    FlxObject target(400, 200, 60, 20);
    t.show(target, "Title", "Body");
    // The sink refers to the local log, so it is taken off before the test ends.
    platform::setTraceSink(nullptr);
    EXPECT_FALSE(t._arrow->visible);
    EXPECT_FALSE(t._arrowBkg->visible);
    bool named = false;
    for (const auto& l : log) named = named || l.find("no/such/arrow.png") != std::string::npos;
    EXPECT_TRUE(named);
}
