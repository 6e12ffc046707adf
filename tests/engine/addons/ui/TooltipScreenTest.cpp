/*
 * Runs a small screen with tooltips in a headless 320 by 240 game and checks which tooltip shows,
 * where it sits and which colours it draws. The fixture serves the layout from a string through an
 * asset provider, passes other ids on to the content paths, and switches to the screen, whose
 * create() registers tooltips for its buttons beside the one the layout gives the picture. The
 * tests move the pointer, let frames run, then read the tooltip manager or a rendered frame. Asset
 * provider and transition defaults are static state, so they are set before the launch and put
 * back after the game closes.
 */
#include <dlfcn.h>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/FlxUITooltipManager.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxAssets.h"
#include "platform/app/NativeEvents.h"
#include "platform/assets/ContentPaths.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/HeadlessGame.h"

using flixel::FlxG;
using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUIState;
using flixel::addons::ui::TooltipDef;

namespace {

// The look every tooltip of the screen takes from its layout's default.
constexpr uint32_t kBackground = 0xFF3060C0u;
// The colours, border size and padding here repeat the attributes of the default element in
// kLayout by hand. Change one side alone and the pixel and position checks fail.
constexpr uint32_t kBorder = 0xFFFFD000u;
constexpr int kBorderSize = 2;
constexpr int kPadding = 4;

// The picture covers x 200 to 229 and y 190 to 209, so a pointer at (215, 200) is in its middle.
// The black title and white body colours are the ones the ink search below looks for.
const char* const kLayout = R"(<data>
    <default name="tooltip" background="0xff3060c0" border="2" border_color="0xffffd000" pad_all="4">
        <title color="0xff000000"/><body color="0xffffffff"/>
    </default>
    <sprite name="picture" x="200" y="190" width="30" height="20" color="0xff808080">
        <tooltip text="Picture"/>
    </sprite>
</data>)";

// A screen from that layout with two buttons whose tooltips screen code registers: one in the
// middle, one against the left edge.
struct TipScreen : FlxUIState {
    // Kept so that tests can compare a tooltip's owner by pointer and read the buttons' positions.
    std::shared_ptr<FlxUIButton> middle, edge;
    int more = 0;  // further buttons with tooltips, in rows along the bottom
    void create() override {
        // Set before the base create(), which loads the layout by this id; the provider answers
        // for assets/xml/tips.xml. The tooltip manager is used only after that call.
        _xml_id = "tips";
        FlxUIState::create();
        middle = std::make_shared<FlxUIButton>(200, 60, std::string("Middle"));
        edge = std::make_shared<FlxUIButton>(4, 140, std::string("Edge"));
        add(middle);
        add(edge);
        for (const auto& [button, title] :
             {std::pair{middle, "Middle title"}, std::pair{edge, "Edge title"}}) {
            // A new definition for each button, since the titles differ.
            auto d = std::make_shared<TooltipDef>();
            d->title = title;
            d->body = "Some words below";
            tooltips->add(button, d);
        }
        for (int i = 0; i < more; ++i) {
            // Ten buttons to a row, 20 pixels apart, with rows 2 pixels apart. For i = 96 that
            // gives x = 100 + 6 * 20 = 220 and y = 215 + 9 * 2 = 233, still on the 240 pixel high
            // screen.
            auto b = std::make_shared<FlxUIButton>(100 + (i % 10) * 20, 215 + (i / 10) * 2, std::string("B"));
            // At 16 by 2 the buttons fit the grid: 4 pixels free between columns, and rows that
            // touch without overlapping.
            b->resize(16, 2);
            add(b);
            auto d = std::make_shared<TooltipDef>();
            d->title = "More";
            tooltips->add(b, d);
        }
    }
};

class TooltipScreenTest : public ::testing::Test, protected HeadlessGame {
protected:
    void SetUp() override { open(0); }
    // Starts a game and brings up the screen with the given number of extra buttons. The provider
    // is in place before the screen is created, because create() asks it for the layout.
    void open(int more) {
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
        flixel::system::FlxAssets::Provider provider;
        // Has to accept the same ids as getText below: the one made-up layout, and whatever the
        // content paths can resolve.
        provider.exists = [](const std::string& id) {
            return id == "assets/xml/tips.xml" || platform::ContentPaths::resolve(id).has_value();
        };
        provider.getText = [](const std::string& id) -> std::optional<std::string> {
            if (id == "assets/xml/tips.xml") return std::string(kLayout);
            return platform::ContentPaths::readText(id);
        };
        flixel::system::FlxAssets::setProvider(provider);
        launch([](flixel::FlxState&) {}, 320, 240);
        step();
        screen = std::make_shared<TipScreen>();
        // Set before the switch, as create() reads it to build the rows.
        screen->more = more;
        FlxG::switchState(screen);
        // After these frames the switch has happened and create() has run, so tests may use the
        // tooltip manager at once.
        step(2);
    }
    void TearDown() override {
        // Drops the fixture's own reference before the game is closed.
        screen = nullptr;
        close();
        flixel::system::FlxAssets::clearProvider();
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
    }
    // Rests the pointer at (x, y) for 0.2 s.
    void rest(int x, int y) {
        platform::NativeEvents::pushMouseMotion(x, y);
        step(10);
    }
    // Sprite positions are doubles; the cast drops the fraction, so 12.7 reads pixel 12.
    uint32_t at(const std::vector<uint32_t>& picture, double x, double y) const {
        return headless->pixel(picture, static_cast<int>(x), static_cast<int>(y));
    }

    std::shared_ptr<TipScreen> screen;
};

}  // namespace

TEST_F(TooltipScreenTest, RestingOnAButtonShowsItsTooltip) {
    auto& tips = *screen->tooltips;
    rest(240, 70);
    // Asserted, not just expected, because the lines below dereference the current tooltip's
    // parts.
    ASSERT_TRUE(tips.isVisible());
    ASSERT_TRUE(tips.doesCurrentTooltipBelongTo(screen->middle.get()));
    const auto& box = *tips.tooltip;
    const auto& bkg = *box._bkg;
    const auto& arrow = *box._arrow;
    // Left of the button, tops aligned; the arrow reaches the button's left edge.
    EXPECT_EQ(arrow.x + arrow.get_width(), screen->middle->x);
    EXPECT_EQ(bkg.y, screen->middle->y);

    const auto picture = headless->render();
    EXPECT_EQ(at(picture, bkg.x, bkg.y), kBorder);
    // Second column, last row: with a border 2 pixels thick this is still border, at the lower
    // left corner.
    EXPECT_EQ(at(picture, bkg.x + kBorderSize - 1, bkg.y + bkg.get_height() - 1), kBorder);
    // The first pixel inside the border, and next the last one at the opposite corner, so a border
    // that is too thick on any side shows up.
    EXPECT_EQ(at(picture, bkg.x + kBorderSize, bkg.y + kBorderSize), kBackground);
    EXPECT_EQ(
        at(picture, bkg.x + bkg.get_width() - kBorderSize - 1, bkg.y + bkg.get_height() - kBorderSize - 1),
        kBackground);
    // The arrow's triangle (its third column, fourth row) in the background colour, its ring in
    // the border colour just past the tip.
    EXPECT_EQ(at(picture, arrow.x + 3, arrow.y + 3), kBackground);
    EXPECT_EQ(at(picture, arrow.x + 7, arrow.y + 3), kBorder);

    // Both texts inside the paddings, with ink: black title, white body.
    const auto& title = *box._titleText;
    const auto& body = *box._bodyText;
    EXPECT_EQ(title.x, bkg.x + kPadding);
    EXPECT_EQ(title.y, bkg.y + kPadding);
    EXPECT_EQ(body.x, bkg.x + kPadding);
    // An upper bound only: the body text may end above the bottom padding but must not run into
    // it.
    EXPECT_LE(body.y + body.get_height(), bkg.y + bkg.get_height() - kPadding);
    // Searches the text's whole rectangle for one pixel of exactly this colour. Blended glyph
    // edges do not match, so at least one pixel must be fully inked.
    auto inked = [&](const flixel::FlxSprite& text, uint32_t colour) {
        for (int y = 0; y < text.get_height(); ++y)
            for (int x = 0; x < text.get_width(); ++x)
                if (at(picture, text.x + x, text.y + y) == colour) return true;
        return false;
    };
    EXPECT_TRUE(inked(title, 0xFF000000u));
    EXPECT_TRUE(inked(body, 0xFFFFFFFFu));

    // Away from the button the tooltip goes.
    rest(300, 20);
    EXPECT_FALSE(tips.isVisible());
    const auto after = headless->render();
    // The reference still names the tooltip's background sprite after hiding; the pixel at its
    // corner must no longer show the border.
    EXPECT_NE(at(after, bkg.x, bkg.y), kBorder);
}

// The button starts at x = 4, which leaves no room for a box on its left, so the tooltip has to
// change sides.
TEST_F(TooltipScreenTest, AButtonAtTheLeftEdgeShowsItsTooltipOnTheRight) {
    auto& tips = *screen->tooltips;
    rest(30, 150);
    ASSERT_TRUE(tips.doesCurrentTooltipBelongTo(screen->edge.get()));
    const auto& bkg = *tips.tooltip->_bkg;
    // At least, not equal: the arrow takes up space between button and box.
    EXPECT_GE(bkg.x, screen->edge->x + screen->edge->get_width());
    const auto picture = headless->render();
    EXPECT_EQ(at(picture, bkg.x + bkg.get_width() - 1, bkg.y), kBorder);
    EXPECT_EQ(at(picture, bkg.x + kBorderSize, bkg.y + kBorderSize), kBackground);
}

TEST_F(TooltipScreenTest, APictureOfTheLayoutHasItsTooltip) {
    auto& tips = *screen->tooltips;
    auto picture = screen->_ui->getAsset("picture");
    ASSERT_TRUE(picture);
    rest(215, 200);
    ASSERT_TRUE(tips.isVisible());
    // The layout hands out its assets through an interface, so the picture is converted to its
    // sprite before the owner is compared.
    EXPECT_TRUE(tips.doesCurrentTooltipBelongTo(flixel::addons::ui::interfaces::asSprite(picture).get()));
    EXPECT_EQ(tips.tooltip->_titleText->text, "Picture");
}

// The tooltip of a check box is registered for the button inside it. It is found by that button
// and not by the check box itself.
TEST_F(TooltipScreenTest, ACheckBoxTooltipIsTheButtons) {
    auto box = std::make_shared<flixel::addons::ui::FlxUICheckBox>(150, 20);
    screen->add(box);
    auto xml = flixel::addons::ui::Xml::parse(R"(<checkbox><tooltip text="Tick me"/></checkbox>)", "test");
    screen->_ui->_loadTooltip(box, xml);
    auto& tips = *screen->tooltips;
    EXPECT_NE(tips.findBtn(box->button.get()), -1);
    EXPECT_EQ(tips.findObj(box.get()), -1);
    // Shown directly, without moving the pointer or waiting.
    tips.showTooltipFor(box->button.get());
    EXPECT_TRUE(tips.doesCurrentTooltipBelongTo(box->button.get()));
    EXPECT_EQ(tips.tooltip->_titleText->text, "Tick me");
}

TEST_F(TooltipScreenTest, AFrameWithAHundredTooltipsAndOneShownAllocatesNothing) {
    // SetUp() has already opened a game without extra buttons, so that one is closed first. The
    // framework calls TearDown() again at the end for the second game.
    TearDown();
    open(97);  // with the two buttons and the picture
    ASSERT_EQ(screen->tooltips->list.size(), 100u);
    rest(240, 70);
    ASSERT_TRUE(screen->tooltips->isVisible());
    // Lets the frames that follow the tooltip's appearance pass, so that the count covers one
    // settled frame.
    step(5);
    testsupport::AllocationCounter::start();
    step();
    EXPECT_EQ(testsupport::AllocationCounter::stop(), 0);
    EXPECT_TRUE(screen->tooltips->isVisible());
}
