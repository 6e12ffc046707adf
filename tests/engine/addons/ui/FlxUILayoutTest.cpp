/*
 * Drives the XML layout loader through small documents and checks what comes out: sizes,
 * positions, draw order, modes, definitions and error messages. A fixture sets a 1280 by 720 game
 * and hands the loader an owner object, which supplies plain rectangles and records the events and
 * requests it receives. Most tests load a document, then look widgets up by name; others call one
 * reader directly on a single parsed element. Expected numbers depend on that game size and on the
 * owner's defaults, so changing either shifts results across the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "UiContentFixture.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/interfaces/IHasParams.h"
#include "engine/addons/ui/interfaces/ILabeled.h"
#include "engine/core/FlxG.h"
#include "platform/Error.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUIGroup;
using flixel::addons::ui::FlxUIRegion;
using flixel::addons::ui::Rounding;
using flixel::addons::ui::Xml;
using flixel::addons::ui::interfaces::IFlxUIWidget;
using flixel::addons::ui::interfaces::IFlxUIWidgetPtr;
using platform::Dynamic;

namespace {

// Answers "ui_get:rect" with a region of the element's size, records every other request.
struct Owner : flixel::addons::ui::interfaces::IEventGetter {
    // Names in order of arrival; tests count or search them after a load to see what the loader
    // asked for or announced.
    std::vector<std::string> events;
    std::vector<std::string> requests;
    // Answer to the custom group request. It is null unless a test sets it, and it may
    // deliberately be a widget that is no group.
    IFlxUIWidgetPtr groupAnswer;
    void getEvent(const std::string& name, IFlxUIWidget*, const Dynamic&, const Dynamic&) override {
        events.push_back(name);
    }
    Dynamic getRequest(const std::string& name, IFlxUIWidget*, const Dynamic&, const Dynamic&) override {
        requests.push_back(name);
        return Dynamic();
    }
    // Each request is recorded before it is answered, so a refused one shows up in the list too. A
    // null answer means the owner has no such widget, and the loader then leaves the element out.
    IFlxUIWidgetPtr getWidgetRequest(const std::string& name, IFlxUIWidget* sender,
                                     const WidgetRequest& request) override {
        requests.push_back(name);
        // The sender has to be the layout itself, because its own size readers turn the element's
        // width and height into numbers. That way percentages and point sizes work in these
        // rectangles as they do elsewhere.
        auto* ui = dynamic_cast<FlxUI*>(sender);
        if (name == "ui_get_group:") return groupAnswer;
        if (name != "ui_get:rect" || !ui) return nullptr;
        return std::make_shared<FlxUIRegion>(0, 0, ui->_loadWidth(request.data),
                                             ui->_loadHeight(request.data));
    }
};

// A widget that is no sprite.
struct Bodiless : IFlxUIWidget {};

// Widget that accepts parameters and keeps the last set it was given, so a test can read back
// exactly what a change delivered.
struct Params : FlxUIRegion, flixel::addons::ui::interfaces::IHasParams {
    Dynamic params;
    const Dynamic& get_params() const override { return params; }
    const Dynamic& set_params(const Dynamic& p) override { return params = p; }
};

// The game size is global state shared with other tests in the process, so it is saved before it
// is replaced and put back afterwards. Percentages, screen anchors and window conditions are all
// worked out from the 1280 by 720 set here.
class LayoutTest : public UiContentFixture {
protected:
    void SetUp() override {
        UiContentFixture::SetUp();
        savedW_ = FlxG::width;
        savedH_ = FlxG::height;
        FlxG::width = 1280;
        FlxG::height = 720;
    }
    // Undoes SetUp in reverse order: the size first, the base fixture last.
    void TearDown() override {
        FlxG::width = savedW_;
        FlxG::height = savedH_;
        UiContentFixture::TearDown();
    }
    // The layout is created empty with the owner already attached and loaded in a second step, so
    // requests and events raised during the load reach the owner. An error thrown by the loader
    // passes through to the test.
    std::shared_ptr<FlxUI> layout(const std::string& text) {
        auto ui = std::make_shared<FlxUI>(Xml(), &owner);
        ui->load(Xml::parse(text, "test.xml"));
        return ui;
    }
    // Tests dereference the result straight away, so the name must belong to a widget that is a
    // sprite.
    static std::shared_ptr<FlxSprite> sprite(const std::shared_ptr<FlxUI>& ui, const std::string& name) {
        return flixel::addons::ui::interfaces::asSprite(ui->getAsset(name));
    }
    static Xml el(const std::string& text) { return Xml::parse(text, "test"); }

    // The layouts hold a plain pointer to this object. As a fixture member it outlives the
    // layouts, which are locals of the test bodies.
    Owner owner;
    int32_t savedW_ = 0, savedH_ = 0;
};

// A size text may be a number, a percentage, a point size, a reference to another widget's edge, a
// stretch between two edges or a simple sum. The target names the axis, which decides whether the
// screen's width or height and which point scale apply.
TEST_F(LayoutTest, SizeTextsEvaluate) {
    auto ui = layout(R"(<data><rect name="bar" x="10" y="20" width="100" height="40"/>
        <rect name="left_bar" x="0" width="50" height="5"/><rect name="right_bar" x="200" width="50" height="5"/>
        <rect name="m" x="-1" width="5" height="5"/></data>)");
    // Different scales per axis show which one was used. On h, 12pt is 12 * 1.5 = 18, while 1.5pt
    // loses its fraction before scaling: 1 * 1.5 ends as 1, where 2.25 would have ended as 2.
    ui->_pointX = 2;
    ui->_pointY = 1.5;
    struct Case {
        const char* target;
        const char* text;
        double expected;
    };
    // An expected 7 is the passed default and marks a text that gave no size: a percentage on x, a
    // blank before pt, a stretch with an unknown end. An unknown asset gives -1, and since m
    // really stands at -1, stretching from m.x falls back to 7 as well. The edges bar.right = 10 +
    // 100 = 110 and 200 - 50 = 150 are plain sums; in bar.right+10pt the operand alone is scaled,
    // 110 + 10 * 2 = 130. Adding 0 keeps 10, but an operand of 0.0 or nothing makes the result 0.
    const Case cases[] = {
        {"w", "100", 100},
        {"x", "-5", -5},
        {"w", "50%", 640},
        {"x", "50%", 7},
        {"scale", "50%", 0.5},
        {"h", "12pt", 18},
        {"h", "12 pt", 7},
        {"h", "1.5pt", 1},
        {"w", "bar.right", 110},
        {"h", "bar.center", 40},
        {"w", "asset:right", 1280},
        {"w", "asset:25", 25},
        {"w", "asset:nothing_here", -1},
        {"w", "stretch:left_bar.right,right_bar.left", 150},
        {"w", "stretch:left_bar.right,gone.left", 7},
        {"w", "stretch:m.x,bar.x", 7},
        {"w", "bar.right+10pt", 130},
        {"w", "bar.x-5", 5},
        {"w", "bar.x+0", 10},
        {"w", "bar.x+0.0", 0},
        {"w", "bar.x+", 0},
        {"w", "bar.x*bar.width", 1000},
    };
    for (const Case& c : cases) EXPECT_EQ(ui->_getDataSize(c.target, c.text, 7), c.expected) << c.text;
    // An axis that is neither x nor y gives 0. On a real axis a bare side refers to the screen,
    // 1280 / 2 = 640, and a dotted one to the widget, 20 + 40 = 60.
    EXPECT_EQ(ui->_getAnchorPos(nullptr, "z", "center"), 0);
    EXPECT_EQ(ui->_getAnchorPos(nullptr, "x", "center"), 640);
    EXPECT_EQ(ui->_getAnchorPos(nullptr, "y", "bar.bottom"), 60);
}

TEST_F(LayoutTest, RoundingAndResizeRatios) {
    struct Case {
        const char* round;
        double value, expected;
    };
    // Down goes to the lower integer, not towards zero, so -0.5 becomes -1. The text 0 rounds up
    // just as the word does, and an empty attribute leaves 10.2 alone.
    for (const Case& c :
         {Case{"up", 10.2, 11}, Case{"0", 10.5, 11}, Case{"down", -0.5, -1}, Case{"", 10.2, 10.2}}) {
        Xml e = el(std::string("<e round=\"") + c.round + "\"/>");
        EXPECT_EQ(FlxUI::doRound(c.value, FlxUI::getRound(e)), c.expected) << c.round;
    }
    EXPECT_EQ(FlxUI::getRound(el("<e/>"), "floor"), Rounding::Floor);
    // The y of the returned point is not a second ratio. It is 1 for resize_ratio_y and for the
    // plain attribute, and it repeats the second argument, here 0, when the element names no
    // ratio; x is then -1.
    auto ratio = FlxUI::getResizeRatio(el(R"(<e resize_ratio_y="2"/>)"));
    EXPECT_EQ(ratio->get_x(), 2);
    EXPECT_EQ(ratio->get_y(), 1);
    ratio = FlxUI::getResizeRatio(el(R"(<e resize_ratio="1.5"/>)"));
    EXPECT_EQ(ratio->get_x(), 1.5);
    EXPECT_EQ(ratio->get_y(), 1);
    ratio = FlxUI::getResizeRatio(el("<e/>"), 0);
    EXPECT_EQ(ratio->get_x(), -1);
    EXPECT_EQ(ratio->get_y(), 0);
}

// Bounds are children of the element, so they act on a widget that already has its first size: 300
// is cut to 250 by a maximum and raised to 350 by a minimum. An axis without a bound keeps its
// size, here the default height of 10.
TEST_F(LayoutTest, SecondPassAppliesSizeBounds) {
    auto ui = layout(R"(<data>
        <rect name="exact" width="200"><exact_size width="100" height="50"/></rect>
        <rect name="max" width="300"><max_size width="250" round="floor"/></rect>
        <rect name="min" width="300"><min_size width="350"/></rect>
        <rect name="free" width="300" height="20"/>
        </data>)");
    EXPECT_EQ(sprite(ui, "exact")->get_width(), 100);
    EXPECT_EQ(sprite(ui, "exact")->get_height(), 50);
    EXPECT_EQ(sprite(ui, "max")->get_width(), 250);
    EXPECT_EQ(sprite(ui, "max")->get_height(), 10) << "an unbounded height stays";
    EXPECT_EQ(sprite(ui, "min")->get_width(), 350);
    EXPECT_EQ(sprite(ui, "free")->get_width(), 300);
}

// A root layout registers a region named screen, and the override moves and resizes that region.
// Percentages and anchors that refer to the screen follow it instead of the game size.
TEST_F(LayoutTest, ScreenRegionAndOverride) {
    auto ui = layout(R"(<data><screen_override x="10" width="800" height="600"/></data>)");
    EXPECT_EQ(ui->screenWidth(), 800);
    EXPECT_EQ(ui->screenHeight(), 600);
    EXPECT_EQ(sprite(ui, "screen")->x, 10);
    // The name is already taken, and adding under a taken name is refused rather than replacing
    // the widget.
    EXPECT_FALSE(ui->addAsset(std::make_shared<FlxUIRegion>(), "screen"));
    auto plain = layout("<data/>");
    EXPECT_EQ(plain->screenWidth(), 1280);
    auto nested = plain->createUI(el(R"(<data><screen_override width="5"/></data>)"));
    EXPECT_FALSE(nested->getAsset("screen", false)) << "only a root layout has its own screen";
    EXPECT_EQ(nested->screenWidth(), 1280);
}

// An anchor picks a point on the screen or on a widget, the flush says which edge of the moved
// widget lands there, and the element's own x and y are added as an offset.
TEST_F(LayoutTest, PositionAnchorsCentringAndOffsets) {
    auto ui = layout(R"(<data><rect name="t" x="100" y="100" width="50" height="50"/></data>)");
    auto w = std::make_shared<FlxUIRegion>(0, 0, 100, 40);
    struct Case {
        const char* xml;
        double x, y;
    };
    // The widget is 100 by 40 and starts at (3, 3), so a 3 in the result means that axis was not
    // touched. Flush right gives 1280 - 100 = 1180, plus x="10" makes 1190; a centre flush at the
    // bottom gives 720 - 40 / 2 = 700. A flush without a side moves nothing. Centring beats the
    // anchor: 640 - 50 + 5 = 595. The rectangle t has its middle at 125, hence 75 and 105. An
    // unknown center_on also keeps center_on_x from acting, and x="1" is added to the 3.
    const Case cases[] = {
        {R"(<e><anchor x="right" x-flush="right"/></e>)", 1180, 3},
        {R"(<e x="10"><anchor x="right" x-flush="right"/></e>)", 1190, 3},
        {R"(<e><anchor y="bottom" y-flush="center"/></e>)", 3, 700},
        {R"(<e><anchor x-flush="right" y-flush="bottom"/></e>)", 3, 3},
        {R"(<e><anchor x="center"/></e>)", 640, 3},
        {R"(<e center_x="true" x="5"><anchor x="right"/></e>)", 595, 3},
        {R"(<e center_on="t"/>)", 75, 105},
        {R"(<e center_on="nobody" center_on_x="t" x="1"/>)", 4, 3},
        {R"(<e center_on_y="t"/>)", 3, 105},
        {R"(<e><anchor x="t.right" round="floor"/></e>)", 150, 3},
    };
    for (const Case& c : cases) {
        // Offsets are added to where the widget stands, so every case has to start from the same
        // place.
        w->set_x(3);
        w->set_y(3);
        ui->_loadPosition(el(c.xml), w);
        EXPECT_EQ(w->x, c.x) << c.xml;
        EXPECT_EQ(w->y, c.y) << c.xml;
    }
    auto bodiless = std::make_shared<Bodiless>();
    // Put straight into the index, since no element of the document yields a widget without a
    // position. Centring on it must raise an error that names the element being placed, because
    // that is what a layout's writer can search for.
    ui->_asset_index->emplace("ghost", bodiless);
    try {
        ui->_loadPosition(el(R"(<rect name="late" center_on="ghost"/>)"), w);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("\"late\""), std::string::npos) << e.what();
    }
    // Here the widget to be placed is itself no sprite, which is an error even though the element
    // asks for no position.
    EXPECT_THROW(ui->_loadPosition(el(R"(<rect name="me"/>)"), bodiless), platform::Error);
}

TEST_F(LayoutTest, GlobalsAndPointSize) {
    auto ui = layout("<data/>");
    auto w = std::make_shared<FlxUIRegion>();
    w->set_visible(false);
    w->ID = 4;
    // Missing attributes mean defaults, not "leave as is": the hidden widget with ID 4 comes back
    // visible, active and with ID 0. Applying globals again therefore overwrites what was set by
    // hand.
    ui->_loadGlobals(el("<e/>"), w);
    EXPECT_TRUE(w->visible && w->active);
    EXPECT_EQ(w->ID, 0);
    ui->_loadGlobals(el(R"(<e visible="0" num_id="7" alpha="2"/>)"), w);
    EXPECT_FALSE(w->visible);
    EXPECT_EQ(w->ID, 7);
    EXPECT_EQ(w->alpha, 1);
    struct Case {
        const char* xml;
        double x, y;
    };
    // A single value sets both axes and may be below 1. Separate x and y come out no smaller than
    // 1, and an axis that is not named ends at 1.
    for (const Case& c :
         {Case{R"(<point_size x="2" y="3"/>)", 2, 3}, Case{R"(<point_size value="1.5"/>)", 1.5, 1.5},
          Case{R"(<point_size x="2"/>)", 2, 1}, Case{R"(<point_size value="0.5"/>)", 0.5, 0.5},
          Case{R"(<point_size x="0.5" y="0.5"/>)", 1, 1}}) {
        // The scales live in the layout and outlast a call, so they are reset to keep one case
        // from leaking into the next.
        ui->_pointX = ui->_pointY = 1;
        ui->_loadPointSize(el(std::string("<d>") + c.xml + "</d>"));
        EXPECT_EQ(ui->_pointX, c.x) << c.xml;
        EXPECT_EQ(ui->_pointY, c.y) << c.xml;
    }
}

// Without resize the free space is shared out as gaps: 300 - 3 * 50 = 150 over two gaps is 75, so
// b starts at 50 + 75 = 125 and c at 250.
TEST_F(LayoutTest, AlignSpreadsOrResizesBetweenBounds) {
    const std::string rects =
        R"(<rect name="a" width="50"/><rect name="b" width="50"/><rect name="c" width="50"/>)";
    auto ui = layout(
        "<data>" + rects +
        R"(<align axis="horizontal"><bounds left="0" right="300"/><objects value="a,b,c"/></align></data>)");
    EXPECT_EQ(sprite(ui, "a")->x, 0);
    EXPECT_EQ(sprite(ui, "b")->x, 125);
    EXPECT_EQ(sprite(ui, "c")->x, 250);

    // With resize the spacing is fixed and the widths give way: (300 - 2 * 10) / 3 is cut to 93,
    // so starts are 103 apart. The axis and the object names are matched without regard to case.
    ui = layout("<data>" + rects + R"(<align axis="Horizontal" resize="true" spacing="10">
        <bounds left="0" right="300"/><objects value="A,b,c"/></align></data>)");
    for (const char* n : {"a", "b", "c"}) EXPECT_EQ(sprite(ui, n)->get_width(), 93) << n;
    EXPECT_EQ(sprite(ui, "b")->x, 103);
    EXPECT_EQ(sprite(ui, "c")->x, 206);

    // Each slot is (300 - 10) / 2 = 145 wide. A widget that may not grow stays 50 wide but still
    // takes up its whole slot, so b starts at 10.5 + 145 + 10 = 165.5. The fraction of the left
    // bound is kept.
    ui = layout("<data>" + rects + R"(<align axis="horizontal" resize="true" spacing="10" grow="false">
        <bounds left="10.5" right="310.5"/><objects value="a,b"/></align></data>)");
    EXPECT_EQ(sprite(ui, "a")->get_width(), 50) << "not allowed to grow";
    EXPECT_EQ(sprite(ui, "a")->x, 10.5);
    EXPECT_EQ(sprite(ui, "b")->x, 10.5 + 145 + 10);

    ui =
        layout("<data>" + rects +
               R"(<align axis="vertical"><bounds top="300" bottom="0"/><objects value="a"/></align></data>)");
    EXPECT_EQ(sprite(ui, "a")->y, 0) << "inverted bounds skip the alignment";

    // Each of the two documents has one mistake only, so that the exact text shows which check
    // spoke. The error leaves the load itself, not a later call.
    try {
        layout(R"(<data><align axis="horizontal"/></data>)");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "FlxUI._alignThing(): <objects> node not found!");
    }
    try {
        layout(R"(<data><align axis="diagonal"><objects value="a"/></align></data>)");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "FlxUI._alignThing(): axis must be \"horizontal\" or \"vertical\"!");
    }
}

TEST_F(LayoutTest, FailureChecksChangesParamsAndTags) {
    // Checks run once the sizes are final. The change makes the widget 640 wide, so "more than
    // 100%" (1280) does not hold, while "more than 40%" does: 640 - 512 = 128 is the amount kept.
    // The third would give 630 but comes after the first that holds. The repeated tag lists the
    // widget once.
    auto ui = layout(R"(<data>
        <rect name="wide" width="1300" tags="menu, Main,menu"/>
        <failure target="wide" property="width" compare="&gt;" value="100%"/>
        <failure target="wide" property="width" compare="&gt;" value="40%"/>
        <failure target="wide" property="width" compare="&gt;" value="10"/>
        <change name="wide" width="50%"/>
        </data>)");
    EXPECT_TRUE(ui->failed);
    EXPECT_EQ(ui->failed_by, 128) << "the first check that holds, after the change of both passes";
    EXPECT_FALSE(ui->_failure_checks);
    EXPECT_EQ(sprite(ui, "wide")->get_width(), 640);
    EXPECT_EQ(sprite(ui, "wide")->get_height(), 10);
    ASSERT_TRUE(ui->getAssetsWithTag("menu"));
    EXPECT_EQ(ui->getAssetsWithTag("menu")->size(), 1u);
    EXPECT_TRUE(ui->getAssetsWithTag(" Main")) << "tags keep their case and blanks";
    EXPECT_FALSE(ui->getAssetsWithTag("main"));

    // The widget has no x, yet the comparison with 50% holds, because a percentage on a position
    // is not turned into a share of the screen. A value that is no number makes a check not hold.
    EXPECT_TRUE(ui->_checkFailure(el(R"(<f target="wide" property="x" compare="=" value="50%"/>)")));
    EXPECT_FALSE(ui->_checkFailure(el(R"(<f target="wide" property="w" compare="&gt;" value="big"/>)")));

    // Parameters are ordered by sort, and one without sort comes first. The entry without a value
    // is dropped, which leaves five of six; an unreadable int keeps its place as null so that
    // those after it do not shift.
    Dynamic params =
        FlxUI::getParams(el(R"(<e><param type="int" value="2" sort="2"/><param type="string" value="none"/>
        <param type="Bool" value="TRUE" sort="1"/><param type="int"/><param type="int" value="x" sort="3"/>
        <param type="color" value="red" sort="4"/></e>)"));
    ASSERT_EQ(params.size(), 5u);
    EXPECT_EQ(params.at(0).asString(), "none");
    EXPECT_TRUE(params.at(1).asBool());
    EXPECT_EQ(params.at(2).asInt(), 2);
    EXPECT_TRUE(params.at(3).isNull());
    EXPECT_EQ(static_cast<uint32_t>(params.at(4).asInt()), 0xFFFF0000u);
    EXPECT_TRUE(FlxUI::getParams(el("<e/>")).isNull());
    // A malformed hex value is treated more strictly than a malformed int: it raises an error
    // instead of giving null.
    try {
        FlxUI::getParams(el(R"(<e><param type="hex" value="0xGG"/></e>)"));
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "U.parseHex() unable to parse hex String 0xGG");
    }
    auto p = std::make_shared<Params>();
    ui->_asset_index->emplace("p", p);
    ui->_changeThing(el(R"(<change name="p"><param type="float" value="0.5"/></change>)"));
    EXPECT_EQ(p->params.at(0).asFloat(), 0.5);
    // The parameters alone, for outside callers: the element's params replace the widget's, and an
    // element without any clears them; an unknown name changes nothing.
    ui->_changeParamsThing(el(
        R"(<change name="p" width="99"><param type="int" value="7"/><param type="string" value="x"/></change>)"));
    ASSERT_EQ(p->params.size(), 2u);
    EXPECT_EQ(p->params.at(0).asInt(), 7);
    EXPECT_EQ(p->params.at(1).asString(), "x");
    EXPECT_NE(p->get_width(), 99) << "only the parameters change";
    ui->_changeParamsThing(el(R"(<change name="nobody"><param type="int" value="1"/></change>)"));
    EXPECT_EQ(p->params.at(0).asInt(), 7);
    ui->_changeParamsThing(el(R"(<change name="p"/>)"));
    EXPECT_TRUE(p->params.isNull());
}

// A widget with a UI text label, as the label buttons are.
struct Labeled : FlxUIRegion, flixel::addons::ui::interfaces::ILabeled {
    std::shared_ptr<flixel::addons::ui::FlxUIText> label = std::make_shared<flixel::addons::ui::FlxUIText>();
    std::shared_ptr<flixel::addons::ui::FlxUIText> getLabel() override { return label; }
    // Taken by value and moved in, so the widget shares ownership of the label; what comes back is
    // the label now in place.
    std::shared_ptr<flixel::addons::ui::FlxUIText> setLabel(
        std::shared_ptr<flixel::addons::ui::FlxUIText> l) override {
        return label = std::move(l);
    }
};

TEST_F(LayoutTest, ChangesSetTextsAndLabelsThroughTheTextLookup) {
    auto ui = layout("<data/>");
    ui->getTextFallback = [](const std::string& flag, const std::string& context, bool) {
        return context + ":" + flag;
    };
    auto text = std::make_shared<flixel::addons::ui::FlxUIText>(0, 0, 100, std::string("old"));
    auto labeled = std::make_shared<Labeled>();
    auto region = std::make_shared<FlxUIRegion>();
    ui->_asset_index->emplace("t", text);
    ui->_asset_index->emplace("b", labeled);
    ui->_asset_index->emplace("r", region);
    ui->_changeThing(el(R"(<change name="t" text="hello" code="U"/>)"));
    EXPECT_EQ(text->text, "UI:HELLO") << "context \"ui\" by default, the code lower-cased";
    ui->_changeThing(el(R"(<change name="b" label="go" context="Data"/>)"));
    EXPECT_EQ(labeled->label->text, "data:go");
    // A text change on a widget that is no text changes nothing, and the size still applies.
    ui->_changeThing(el(R"(<change name="r" text="x" label="y" width="30"/>)"));
    EXPECT_EQ(region->get_width(), 30);
    EXPECT_EQ(region->get_height(), 16);
}

TEST_F(LayoutTest, LoadConditions) {
    auto ui = layout("<data/>");
    // The variables are set on the outer layout and read by the nested one, so each variable case
    // also shows that lookup climbs to the parent.
    ui->setVariable("lang", "de");
    ui->setVariable("level", "10");
    auto nested = ui->createUI();
    struct Case {
        const char* attrs;
        bool passes;
    };
    // The game's ratio is 1280 / 720 = 1.778. A ratio without a readable tolerance sets no limit
    // and passes; tolerance_minus sets a lower limit alone (1.55), tolerance_plus an upper one
    // alone (1.65). The attribute is="false" turns a result round, but on its own has nothing to
    // turn. Define names ignore case. Variable texts keep their blanks, so "lang = de" fails. With
    // type="int" 10 >= 3 holds, while as text "10" sorts before "3". An unset variable differs
    // from b, and a text without an operator passes.
    const Case cases[] = {
        {"", true},
        {R"(is="false")", true},
        {R"(aspect_ratio="1.5")", true},
        {R"(aspect_ratio="1.78" tolerance="0.01")", true},
        {R"(aspect_ratio="1.6" tolerance="0.1")", false},
        {R"(aspect_ratio="1.6" tolerance="0.1" is="false")", true},
        {R"(aspect_ratio="1.6" tolerance_minus="0.05")", true},
        {R"(aspect_ratio="1.6" tolerance_plus="0.05")", false},
        {R"(aspect_ratio="1.6" tolerance="lots")", true},
        {R"(resolution="1280,720")", true},
        {R"(resolution="1290,720")", false},
        {R"(resolution="1290,720" tolerance="10,0")", true},
        {R"(dorndef="linux" value="false")", false},
        {R"(quarndef="LINUX" value="false" is="false")", true},
        {R"(quarndef="no_such_define" value="false")", true},
        {R"(variable="lang=de")", true},
        {R"(variable="lang==fr")", false},
        {R"(variable="lang = de")", false},
        {R"(variable="level&gt;=3" type="int")", true},
        {R"(variable="level&gt;=30" type="int")", false},
        {R"(variable="level&gt;=3")", false},
        {R"(variable="a!=b")", true},
        {R"(variable="nothing")", true},
    };
    for (const Case& c : cases) {
        Xml e = el(std::string("<e><load_if ") + c.attrs + "/></e>");
        EXPECT_EQ(nested->_loadTest(e), c.passes) << c.attrs;
    }
    // Several conditions on one element must all hold: the empty one passes and the resolution one
    // does not.
    EXPECT_FALSE(nested->_loadTest(el(R"(<e><load_if/><load_if resolution="1,1"/></e>)")));
    EXPECT_TRUE(nested->_loadTest(el(R"(<e><load_if resolution="1,1"><x/></load_if></e>)")))
        << "a block takes no part in its parent's test";
    // The longest operator is taken, so a!==b is not read as != followed by "=b". Two operators in
    // one text give no result at all.
    auto op = FlxUI::parseVarValue("a<=b");
    ASSERT_TRUE(op);
    EXPECT_EQ(op->op, "<=");
    EXPECT_EQ(FlxUI::parseVarValue("a!==b")->op, "!==");
    EXPECT_FALSE(FlxUI::parseVarValue("a==b==c"));
}

TEST_F(LayoutTest, LoadIfBlocksAndElementConditions) {
    // An element is dropped when its own condition fails, whereas a block decides for the elements
    // inside it, at any of the nesting levels used here. Names are stored in lower case, and id
    // serves as a name when there is none.
    auto ui = layout(R"(<data>
        <load_if resolution="1,1"><rect name="no"/></load_if>
        <load_if><load_if aspect_ratio="1.7" tolerance="0.1"><rect name="inner" x="5"/></load_if></load_if>
        <rect name="cond"><load_if resolution="1,1"/></rect>
        <rect name="OK_Button"/><rect id="Two"/>
        </data>)");
    EXPECT_FALSE(ui->getAsset("no"));
    EXPECT_FALSE(ui->getAsset("cond"));
    ASSERT_TRUE(ui->getAsset("inner"));
    EXPECT_EQ(sprite(ui, "inner")->x, 5) << "placed once by each pass, from (0, 0)";
    EXPECT_TRUE(ui->getAsset("ok_button") && ui->getAsset("two"));
}

// Blocks nest 64 deep; a block deeper than that is dropped with what it holds, so a hostile layout
// cannot recurse the loader off its stack.
TEST_F(LayoutTest, LoadIfBlocksNestSixtyFourDeepAndNoDeeper) {
    // Builds a rectangle inside the given number of nested blocks. The calls below sit on both
    // sides of the limit, 64 and 65, so a shift by one in the loader's count breaks one of the two
    // assertions.
    auto nested = [](int depth, const std::string& name) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<load_if>";
            close += "</load_if>";
        }
        return open + "<rect name=\"" + name + "\" x=\"3\"/>" + close;
    };
    auto ui = layout("<data>" + nested(64, "deep") + nested(65, "too_deep") + "</data>");
    ASSERT_TRUE(ui->getAsset("deep"));
    EXPECT_EQ(sprite(ui, "deep")->x, 3) << "both passes reach it";
    EXPECT_FALSE(ui->getAsset("too_deep"));
    // Far past the cap: neither pass (the load, then the placing) recurses into what it drops.
    auto far = layout("<data>" + nested(100000, "far") + "<rect name=\"after\"/></data>");
    EXPECT_FALSE(far->getAsset("far"));
    EXPECT_TRUE(far->getAsset("after"));
}

TEST_F(LayoutTest, ModesShowHidePositionAndTargets) {
    // The edit mode hides everything and then shows one widget again, so a mode's hide has to be
    // applied before its show. The list mode shows widgets but makes them inactive, which are two
    // separate states. In win, the window child supplies the x that is used when the game has the
    // named size.
    auto ui = layout(R"(<data>
        <group name="grp"/>
        <rect name="a" group="grp"/><rect name="b"/><rect name="ok_button"/>
        <mode name="edit"><hide name="*"/><show name="ok_button"/></mode>
        <mode name="list"><show name="a,b,grp" active="false"/><position name="b" x="40"/></mode>
        <mode name="win"><position name="b"><window name="1280,720"><change x="99"/></window></position></mode>
        <mode name="start" is_default="1"><hide name="b"/></mode>
        <mode name="other" is_default="true"><hide name="a"/></mode>
        </data>)");
    EXPECT_EQ(ui->get_currMode(), "start") << "the first default mode in the document";
    EXPECT_FALSE(sprite(ui, "b")->visible);
    EXPECT_TRUE(sprite(ui, "a")->visible);
    // Sets a known state, so that the check after edit can tell an untouched group from a hidden
    // one.
    ui->getGroup("grp")->set_visible(true);
    ui->setMode("edit");
    EXPECT_FALSE(sprite(ui, "a")->visible || sprite(ui, "b")->visible || sprite(ui, "screen")->visible);
    EXPECT_TRUE(sprite(ui, "ok_button")->visible);
    EXPECT_TRUE(ui->getGroup("grp")->visible) << "groups keep their visibility under \"*\"";
    // Hidden by hand as a probe: if the mode were applied a second time, its show would make the
    // button visible again.
    sprite(ui, "ok_button")->set_visible(false);
    ui->setMode("edit");
    EXPECT_FALSE(sprite(ui, "ok_button")->visible) << "the same mode again does nothing";
    ui->setMode("list");
    EXPECT_TRUE(sprite(ui, "b")->visible);
    EXPECT_FALSE(sprite(ui, "b")->active);
    EXPECT_EQ(sprite(ui, "b")->x, 40);
    EXPECT_FALSE(ui->getGroup("grp")->active);
    ui->setMode("win");
    // Positions in a mode are offsets from where the widget stands: 40 from the list mode plus 99
    // makes 139. Switching back and forth between such modes therefore keeps moving the widget.
    EXPECT_EQ(sprite(ui, "b")->x, 139) << "the window change applies in a 1280 by 720 game";
    // A mode that the document does not define is still recorded as the current one.
    ui->setMode("nothing");
    EXPECT_EQ(ui->get_currMode(), "nothing");

    auto inner =
        ui->createUI(el(R"(<data><rect name="c"/><mode name="hide_c"><hide name="c"/></mode></data>)"));
    ui->_asset_index->emplace("inner", inner);
    // The second argument passes the mode on to a layout held as a widget. The outer layout takes
    // on the name too, although it defines no such mode.
    ui->setMode("hide_c", "inner");
    EXPECT_EQ(ui->get_currMode(), "hide_c");
    EXPECT_EQ(inner->get_currMode(), "hide_c");
    EXPECT_FALSE(flixel::addons::ui::interfaces::asSprite(inner->getAsset("c"))->visible);
}

TEST_F(LayoutTest, NodeChangesPerLocaleBuildAndWindow) {
    // Translation service that hands texts, fonts and sizes back unchanged. Its locale is all that
    // matters here, and its capitals show that locale names are compared without regard to case.
    struct Tongue : flixel::addons::ui::interfaces::IFireTongue {
        std::string get(const std::string& f, const std::string&, bool) override { return f; }
        std::string getFont(const std::string& n) override { return n; }
        int32_t getFontSize(const std::string&, int32_t s) override { return s; }
        std::string get_locale() const override { return "fr-FR"; }
    };
    auto ui = layout("<data/>");
    Xml e = el(
        R"(<e w="1"><locale name="en-us"><change w="2"/></locale><locale name="fr-fr"><change w="3"/></locale></e>)");
    EXPECT_EQ(ui->applyNodeConditionals(e).get("w"), "1") << "without a translation service";
    ui->set_tongue(std::make_shared<Tongue>());
    // The result is a changed copy. Working on the original would leave one locale's values in the
    // document for the next load.
    Xml changed = ui->applyNodeConditionals(e);
    EXPECT_EQ(changed.get("w"), "3");
    EXPECT_EQ(e.get("w"), "1") << "the document keeps its element";
    // Changes are merged for each name that is a define of this build, and here more than one
    // applies to the same element. The expectations need a build that defines linux and desktop.
    Xml build = ui->applyNodeConditionals(el(
        R"(<e><quarndef name="linux"><change a="1"/></quarndef><dorndef name="desktop"><change b="2"/></dorndef><quarndef name="nope"><change c="3"/></quarndef></e>)"));
    EXPECT_EQ(build.get("a"), "1");
    EXPECT_EQ(build.get("b"), "2");
    EXPECT_FALSE(build.has("c"));
    Xml plain = el("<e/>");
    EXPECT_TRUE(ui->applyNodeConditionals(plain) == plain);
}

TEST_F(LayoutTest, DefinitionsDefaultsIncludesAndInjects) {
    // Documents for the loader to find by name: parts injects a further one, self injects itself
    // without end, and broken does not parse. The last three elements of the layout ask the loader
    // for a definition or a widget by these names.
    put("xml/parts.xml", R"(<data><rect name="i1"/><rect name="i2"/><inject name="more"/></data>)");
    put("xml/more.xml", R"(<data><rect name="i3"/></data>)");
    put("xml/lib_a.xml", R"(<data><definition name="panel" width="20"/></data>)");
    put("xml/lib_b.xml",
        R"(<data><definition name="panel" width="30"/><point_size value="2"/><default name="rect" height="7"/></data>)");
    put("xml/self.xml", R"(<data><rect/><inject name="self"/></data>)");
    put("xml/broken.xml", R"(<data><rect)");
    // Definitions from includes are kept under an "include:" prefix, and a plain name falls back
    // to them. Names that contain the reserved "default:" or "include:" are not stored, since they
    // would be mistaken for such entries. Missing, broken and endlessly nested documents are
    // logged, and the rest of the layout still loads.
    auto ui = layout(R"(<data>
        <include name="lib_a"/><include name="lib_b"/><include name="missing"/>
        <definition name="big" width="200" height="5"><thing/></definition>
        <definition name="default:x"/><definition name="my_include:x"/>
        <rect name="first"/>
        <inject name="parts"/>
        <inject name="absent"/><inject name="broken"/><inject name="self"/>
        <rect name="Btn" use_def="BIG" width="100"/>
        <rect name="from_include" use_def="panel"/>
        <my_widget name="w"/>
        </data>)");
    EXPECT_EQ(ui->getDefinition("include:panel").get("width"), "30") << "the later include wins";
    EXPECT_EQ(ui->getDefinition("panel").get("width"), "30");
    EXPECT_FALSE(ui->getDefinition("default:x"));
    EXPECT_FALSE(ui->getDefinition("my_include:x"));
    EXPECT_EQ(ui->_pointY, 2);
    EXPECT_EQ(sprite(ui, "btn")->get_width(), 100) << "the element's own width wins";
    EXPECT_EQ(sprite(ui, "btn")->get_height(), 7)
        << "the default merged into the element beats the definition";
    EXPECT_EQ(sprite(ui, "from_include")->get_width(), 30);
    EXPECT_EQ(sprite(ui, "first")->get_height(), 7) << "a default of an include";

    // Draw order: first, the injected three in their place, then the rest.
    std::vector<std::string> order;
    // Nameless members are skipped, because the document that injects itself leaves behind several
    // rectangles without a name.
    for (const auto& m : ui->group->members)
        if (auto w = flixel::addons::ui::interfaces::asWidget(m); w && !w->name.empty())
            order.push_back(w->name);
    const std::vector<std::string> expected = {"screen", "first", "i1", "i2", "i3", "btn", "from_include"};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(logged("\"absent\": no such document"));
    EXPECT_TRUE(logged("\"broken\""));
    EXPECT_TRUE(logged("injects nest deeper than 16"));
    EXPECT_TRUE(logged("\"missing\": no such document"));
    // A tag the loader does not know is offered to the owner under its own name. The owner gives
    // null, so no asset appears.
    EXPECT_NE(std::find(owner.requests.begin(), owner.requests.end(), "ui_get:my_widget"),
              owner.requests.end());
    EXPECT_FALSE(ui->getAsset("w"));
    // Includes and injects are part of the one load, so they must not announce an end of their
    // own.
    EXPECT_EQ(std::count(owner.events.begin(), owner.events.end(), "finish_load"), 1);
}

TEST_F(LayoutTest, ConsolidateMergesOverTheTemplate) {
    Xml def = el(R"(<default name="rect" a="1"><text size="8" color="red"/><other/></default>)");
    // Attributes of the element win over the template's, and those it lacks are filled in: a is
    // "1" from the template and b is "2" from the element, joined as "12". With one text child on
    // either side the two are merged, so size is 9 and color stays red.
    Xml one = FlxUI::consolidateData(el(R"(<rect name="Me" b="2"><text size="9"/></rect>)"), def, true);
    EXPECT_EQ(one.nodeName(), "rect");
    EXPECT_EQ(one.get("name"), "me");
    EXPECT_EQ(one.get("a") + one.get("b"), "12");
    ASSERT_EQ(one.elementsNamed("text").size(), 1u);
    EXPECT_EQ(one.firstElement("text").get("size"), "9");
    EXPECT_EQ(one.firstElement("text").get("color"), "red");
    // With two text children there is no single partner to merge with, so the template's text is
    // added as it stands. The element's own children come first, in reverse order, followed by the
    // template's.
    Xml two = FlxUI::consolidateData(el(R"(<rect><text n="1"/><text n="2"/></rect>)"), def, true);
    std::vector<std::string> names;
    for (const Xml& c : two.elements()) names.push_back(c.nodeName() + c.get("n"));
    EXPECT_EQ(names, (std::vector<std::string>{"text2", "text1", "text", "other"}));
    EXPECT_EQ(two.get("name"), "") << "the template's name never reaches the result";
    EXPECT_EQ(def.elements().size(), 2u) << "the template is not changed";
}

TEST_F(LayoutTest, GroupsSendToAndShortcuts) {
    // A region is no group. The custom attribute makes the loader ask the owner, and an unsuitable
    // answer must not lose the group and its members.
    owner.groupAnswer = std::make_shared<FlxUIRegion>();
    auto ui = layout(R"(<data><group name="g" custom="fancy"/><group name="h"/>
        <rect name="a" group="g"/><rect name="b" group="g" send_to="back"/><rect name="c" group="g"/>
        <rect name="top" send_to="top"/><rect name="mid" send_to="middle"/><rect name="last"/></data>)");
    auto g = ui->getGroup("g");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->name, "g") << "a request answered with no group gives a plain group";
    ASSERT_EQ(g->group->members.size(), 3u);
    // Reordering happens inside the container that holds the widget: b moves to the front of its
    // group's list and is drawn first, while top moves to the end of the layout's. A send_to of
    // "middle" leaves the widget in document order, followed by last and top.
    EXPECT_EQ(g->group->members[0], sprite(ui, "b"));
    const auto& members = ui->group->members;
    EXPECT_EQ(members.back(), sprite(ui, "top"));
    EXPECT_EQ(members[members.size() - 3], sprite(ui, "mid"));

    auto nested = ui->createUI();
    nested->showAsset("a", false);
    EXPECT_TRUE(sprite(ui, "a")->visible) << "showAsset looks in the own index only";
    // Unlike showAsset, this lookup climbs to the parent layout, so the nested layout reorders a
    // widget it does not hold.
    nested->sendToFront("b");
    EXPECT_EQ(g->group->members.back(), sprite(ui, "b"));
    // Without a third argument the active state follows the visible one; with it, the two are set
    // apart.
    ui->showGroup("h", false);
    EXPECT_FALSE(ui->getGroup("h")->visible || ui->getGroup("h")->active);
    ui->showGroup("h", false, true);
    EXPECT_TRUE(ui->getGroup("h")->active);
    // The return value is the new visibility: a was visible and becomes hidden, h the reverse. An
    // unknown name gives false as well, so false alone does not show that a widget was hidden.
    EXPECT_FALSE(ui->toggleShow("a"));
    EXPECT_TRUE(ui->toggleShow("h"));
    EXPECT_FALSE(ui->toggleShow("none"));
    // Removal takes the widget out of the index and out of the group that contains it, and hands
    // it to the caller still usable.
    auto removed = ui->removeAsset("c", false);
    ASSERT_TRUE(removed);
    EXPECT_FALSE(ui->getAsset("c"));
    EXPECT_FALSE(g->hasThis(flixel::addons::ui::interfaces::asSprite(removed)));
    EXPECT_FALSE(ui->getFlxText("a"));
}

TEST_F(LayoutTest, Readers) {
    auto ui = layout("<data/>");
    // Border sizes are whole numbers, cut and not rounded: 2.7 gives 2. Without the attribute the
    // size is 1.
    EXPECT_EQ(ui->_loadBorder(el(R"(<t border_size="2.7"/>)"))->size, 2);
    EXPECT_EQ(ui->_loadBorder(el("<t/>"))->size, 1);
    // The element's own x and y become the anchor's offsets. A side that is not named falls back
    // to left or top, and so does the flush. Without an anchor child there is no anchor at all.
    auto anchor = ui->_loadAnchor(el(R"(<t x="4" y="5"><anchor x="LEFT"/></t>)"));
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->x->side, "left");
    EXPECT_EQ(anchor->x->offset, 4);
    EXPECT_EQ(anchor->y->side, "top");
    EXPECT_EQ(anchor->x->flush, "left");
    EXPECT_EQ(anchor->y->flush, "top");
    EXPECT_FALSE(ui->_loadAnchor(el("<t/>")));
    // An empty colour counts as absent and gives the default, while a malformed one raises an
    // error. An element that is itself named color keeps its colour in value.
    EXPECT_EQ(static_cast<uint32_t>(ui->_loadColor(el(R"(<t color=""/>)"), "color", 0x12345678u)),
              0x12345678u);
    EXPECT_EQ(static_cast<uint32_t>(ui->_loadColor(el(R"(<t color="red"/>)"))), 0xFFFF0000u);
    EXPECT_EQ(static_cast<uint32_t>(ui->_loadColor(el(R"(<color value="#ff0000"/>)"))), 0xFFFF0000u);
    EXPECT_THROW(ui->_loadColor(el(R"(<t color="0xGG0000"/>)")), platform::Error);
    // Only the sum of both coordinates is checked: 1 for the letter C and 0 for the full word
    // north.
    auto c = FlxUI::_loadCompass(el(R"(<t resize_point="C"/>)"));
    EXPECT_EQ(c->get_x() + c->get_y(), 1);
    c = FlxUI::_loadCompass(el(R"(<t resize_point="north"/>)"));
    EXPECT_EQ(c->get_x() + c->get_y(), 0);
    EXPECT_EQ(ui->_loadHeight(el(R"(<t height="50%"/>)")), 360);
    // The third argument names the attribute to read in place of height. Rounding is applied to
    // the default too, so 8.5 with round="up" gives 9.
    EXPECT_EQ(ui->_loadHeight(el(R"(<t size="12"/>)"), 8, "size"), 12);
    EXPECT_EQ(ui->_loadHeight(el(R"(<t round="up"/>)"), 8.5), 9);
    EXPECT_FALSE(FlxUI::_loadFontFace(el(R"(<t font="" style="bold"/>)")));

    auto styled = layout(
        R"(<data><definition name="label" size="20" color="red" align="center" border_size="3"/></data>)");
    // A definition can serve as a text style without any widget being made from it. An unknown
    // name gives null, so callers have to test the result before they read its font or border.
    auto style = styled->getLabelStyleFromDefinition("label");
    ASSERT_TRUE(style);
    EXPECT_EQ(style->font->get_size(), 20);
    EXPECT_EQ(static_cast<uint32_t>(*style->color), 0xFFFF0000u);
    EXPECT_EQ(style->align, "center");
    EXPECT_EQ(style->border->size, 3);
    EXPECT_FALSE(styled->getLabelStyleFromDefinition("none"));
    EXPECT_FALSE(FlxUI::_loadBitmapRect("missing", "0,0,16,8"));
    EXPECT_FALSE(FlxUI::_loadBitmapRect("missing", "0,0,16"));
}

}  // namespace
