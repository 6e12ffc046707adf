/*
 * Reads tooltip elements into TooltipDef objects and checks the title, body, style and anchor they
 * end up with. A tooltip's values can come from its own attributes, its title and body children, a
 * definition it names and the document's default tooltip, and the tests pin down which source
 * wins. They also keep apart a value that was not given and one that was given but empty or zero.
 * A colour that cannot be parsed ends the load with an error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/addons/ui/TooltipDef.h"
#include "engine/addons/ui/U.h"
#include "tests/engine/addons/ui/LoaderFixture.h"

using flixel::addons::ui::TooltipDefPtr;
using flixel::text::FlxTextBorderStyle;

namespace {

class TooltipDefinitionsTest : public LoaderFixture {
protected:
    // Builds a layout from the document just to have its definitions at hand, loads the tooltip
    // through it and destroys it again. The returned definition is used after the layout is gone.
    // By default the document defines nothing, so only the element itself counts.
    TooltipDefPtr read(const std::string& tooltip, const std::string& document = "<data/>") {
        auto made = layout(document);
        TooltipDefPtr d = made->_loadTooltipData(el(tooltip));
        made->destroy();
        return d;
    }
};

}  // namespace

TEST_F(TooltipDefinitionsTest, ATextAttributeIsTheTitle) {
    auto d = read(R"(<tooltip text="Hello"/>)");
    EXPECT_EQ(d->title, "Hello");
    EXPECT_EQ(d->body, "");
    const auto& s = *d->style;
    ASSERT_TRUE(s.titleFormat);
    // A title without a look of its own is given opaque black text, no border and a zero offset,
    // while the width of -1 marks that none was set.
    EXPECT_EQ(s.titleFormat->format.color, 0xFF000000u);
    EXPECT_EQ(s.titleWidth, -1.0);
    ASSERT_TRUE(s.titleOffset);
    EXPECT_EQ(s.titleOffset->get_x(), 0);
    EXPECT_EQ(s.titleBorder->style, FlxTextBorderStyle::NONE);
    // The title gets a format from the attribute alone, but without a body element there is no
    // body format at all.
    EXPECT_FALSE(s.bodyFormat);
    EXPECT_FALSE(s.bodyOffset);
    EXPECT_EQ(d->anchor, nullptr);
    // What the document does not give keeps the "not given" marks, save the paddings.
    EXPECT_EQ(s.borderSize, -1.0);
    EXPECT_FALSE(s.background);
    EXPECT_FALSE(s.arrow);
    EXPECT_EQ(s.autoSizeHorizontal, true);
    EXPECT_EQ(s.autoSizeVertical, true);
    for (const auto& p : {s.leftPadding, s.rightPadding, s.topPadding, s.bottomPadding}) EXPECT_EQ(p, 0.0);
}

TEST_F(TooltipDefinitionsTest, ChildrenAreReadAfterTheAttribute) {
    auto d = read(R"(<tooltip text="Attr"><title text="Child" color="0xff0000ff" width="60" x="3" y="2"/>
                     <body text="Words" size="12"/></tooltip>)");
    // Where both give a title, the child's text wins over the attribute's.
    EXPECT_EQ(d->title, "Child");
    EXPECT_EQ(d->body, "Words");
    EXPECT_EQ(d->style->titleFormat->format.color, 0xFF0000FFu);
    EXPECT_EQ(d->style->titleWidth, 60.0);
    EXPECT_EQ(d->style->titleOffset->get_x(), 3);
    EXPECT_EQ(d->style->titleOffset->get_y(), 2);
    EXPECT_EQ(d->style->bodyFormat->get_size(), 12);

    // An empty title text keeps the attribute's title but its look still replaces the title look.
    d = read(R"(<tooltip text="Attr"><title text="" color="0xff00ff00"/><body text=""/></tooltip>)");
    EXPECT_EQ(d->title, "Attr");
    EXPECT_EQ(d->style->titleFormat->format.color, 0xFF00FF00u);
    EXPECT_EQ(d->body, "");
    // An empty body text still creates a body format, unlike a missing body element.
    EXPECT_TRUE(d->style->bodyFormat);
}

TEST_F(TooltipDefinitionsTest, Paddings) {
    struct Case {
        const char* attributes;
        double left, right, top, bottom;
    };
    // pad_all overrides the single sides: with 4 for all, the left 9 and the bottom 1 are ignored.
    // Without it, each side that is not given is 0.
    const Case cases[] = {
        {R"(pad_all="4" pad_left="9" pad_bottom="1")", 4, 4, 4, 4},
        {R"(pad_left="3")", 3, 0, 0, 0},
        {R"(pad_right="2" pad_top="5" pad_bottom="6")", 0, 2, 5, 6},
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto s = read(std::string("<tooltip ") + c.attributes + "/>")->style;
        EXPECT_EQ(s->leftPadding, c.left);
        EXPECT_EQ(s->rightPadding, c.right);
        EXPECT_EQ(s->topPadding, c.top);
        EXPECT_EQ(s->bottomPadding, c.bottom);
    }
}

TEST_F(TooltipDefinitionsTest, BoxLook) {
    auto s =
        read(R"(<tooltip text="T" background="0xff112233" border="2" border_color="red" arrow="tips/arrow"
                     auto_size_horizontal="false" auto_size_vertical="1"/>)")
            ->style;
    EXPECT_EQ(static_cast<uint32_t>(*s->background), 0xFF112233u);
    EXPECT_EQ(s->borderSize, 2.0);
    // Colours may be given by name as well as in hex; "red" becomes opaque red.
    EXPECT_EQ(static_cast<uint32_t>(*s->borderColor), 0xFFFF0000u);
    // The arrow's short path goes through U::gfx, so the style holds the resolved asset id.
    EXPECT_EQ(s->arrow, flixel::addons::ui::U::gfx("tips/arrow"));
    // Both "false" and "1" are understood as truth values here.
    EXPECT_EQ(s->autoSizeHorizontal, false);
    EXPECT_EQ(s->autoSizeVertical, true);
    // The box's "border" is a thickness; the title reads it too, but it is no border word.
    EXPECT_EQ(s->titleBorder->style, FlxTextBorderStyle::NONE);

    // An empty arrow attribute is kept as an empty string, whereas a missing one leaves the arrow
    // unset.
    EXPECT_EQ(read(R"(<tooltip arrow=""/>)")->style->arrow, "");
    EXPECT_FALSE(read(R"(<tooltip/>)")->style->arrow);
}

TEST_F(TooltipDefinitionsTest, DefaultAndNamedDefinitionsMerge) {
    const std::string document = R"(<data>
        <default name="tooltip" background="0xff000080" pad_all="3" border="1"><title color="0xffffff00"/></default>
        <definition name="warn" background="0xffff0000"><body text="careful"/></definition>
        <definition name="big_text" size="20"/>
    </data>)";
    // This element names no definition and still takes its background, padding and border from the
    // document's default tooltip.
    auto d = read(R"(<tooltip><title text="T"/></tooltip>)", document);
    EXPECT_EQ(static_cast<uint32_t>(*d->style->background), 0xFF000080u);
    EXPECT_EQ(d->style->leftPadding, 3.0);
    EXPECT_EQ(d->style->borderSize, 1.0);
    // The element's title child merged into the definition's one.
    EXPECT_EQ(d->title, "T");
    EXPECT_EQ(d->style->titleFormat->format.color, 0xFFFFFF00u);

    // The definition's name is matched without regard to case. For the background, the default's
    // value stays ahead of the one in "warn", but the element's own border of 4 replaces the
    // default's 1. A body child can name a definition of its own, here for its size.
    d = read(R"(<tooltip use_def="WARN" border="4"><body use_def="big_text"/></tooltip>)", document);
    EXPECT_EQ(static_cast<uint32_t>(*d->style->background), 0xFF000080u);  // the default came first
    EXPECT_EQ(d->style->borderSize, 4.0);
    EXPECT_EQ(d->style->bodyFormat->get_size(), 20);

    // With no element of its own the default alone (the tooltip manager's default look).
    auto made = layout(document);
    // An empty Xml stands for having no element. read() always parses one, so this case calls the
    // loader on a layout directly.
    d = made->_loadTooltipData(flixel::addons::ui::Xml());
    EXPECT_EQ(static_cast<uint32_t>(*d->style->background), 0xFF000080u);
    EXPECT_EQ(d->style->topPadding, 3.0);
    made->destroy();
}

// The anchor child gives the sides and flushes, while the offsets come from x and y on the tooltip
// element itself: 4 and -2.
TEST_F(TooltipDefinitionsTest, AnAnchorChild) {
    auto d = read(
        R"(<tooltip x="4" y="-2"><anchor x="right" x-flush="left" y="bottom" y-flush="top"/></tooltip>)");
    ASSERT_TRUE(d->anchor);
    EXPECT_EQ(d->anchor->x->side, "right");
    EXPECT_EQ(d->anchor->x->flush, "left");
    EXPECT_EQ(d->anchor->y->side, "bottom");
    EXPECT_EQ(d->anchor->y->flush, "top");
    EXPECT_EQ(d->anchor->x->offset, 4);
    EXPECT_EQ(d->anchor->y->offset, -2);
}

// Covers the box background, the box border and a title colour nested in a child. The same error
// with the offending text comes out of each, with no fallback to a default colour.
TEST_F(TooltipDefinitionsTest, AColourThatIsNoColourStopsTheLoad) {
    for (const char* tooltip : {R"(<tooltip background="nope"/>)", R"(<tooltip border_color="nope"/>)",
                                R"(<tooltip><title text="a" color="nope"/></tooltip>)"}) {
        SCOPED_TRACE(tooltip);
        EXPECT_EQ(raised([&] { read(tooltip); }), "U.parseHex() unable to parse hex String nope");
    }
}
