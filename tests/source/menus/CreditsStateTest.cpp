/*
 * Drives the credits screen with clicks, key presses and passing time, and checks where its cards,
 * info page and link buttons stand at chosen moments. A click sets a card's flag at once, and the
 * movements follow in timed steps at about half a second and one second. Escape clears one flag
 * and brings things back in steps of its own; with no flag set it returns to the main menu. The
 * link table and the URL opener are global, so the fixture resets both around a test, and its
 * opener records addresses instead of opening them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/text/FlxText.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "menus/CreditsState.h"
#include "menus/MainMenuState.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "tests/source/menus/MenuFixture.h"

using flixel::FlxG;

namespace {

class CreditsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The table is static and one test writes to it, so it is restored before a test as well
        // as after.
        CreditShit::resetLinks();
        // The lambda holds a pointer to this fixture, so TearDown must clear the opener before the
        // fixture is destroyed.
        platform::Lib::setUrlOpener([this](const std::string& url, const std::string&) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        platform::Lib::setUrlOpener({});
        CreditShit::resetLinks();
        MenuFixture::TearDown();
    }

    std::shared_ptr<CreditShit> open() { return show(std::make_shared<CreditShit>()); }
    // Presses 20 pixels inside the card's home corner, so it suits a card that is still at home,
    // not one that has moved away.
    void clickCard(size_t i) { click(CreditShit::kCards[i].homeX + 20, CreditShit::kCards[i].homeY + 20); }
    // Compares with exact equality: a card still gliding, even a fraction of a pixel off, does not
    // count as home.
    static bool atHome(const std::shared_ptr<CreditShit>& s, size_t i) {
        const auto& c = s->cardSprite(i);
        return c->x == CreditShit::kCards[i].homeX && c->y == CreditShit::kCards[i].homeY;
    }
    // Gives an empty string while no animation is current, so a test can compare the result
    // without a null check.
    static std::string infoAnim(const std::shared_ptr<CreditShit>& s) {
        return s->infopaper->animation->get_curAnim() ? s->infopaper->animation->get_name() : std::string();
    }

    std::vector<std::string> opened;
};

TEST_F(CreditsTest, CardsSitAtHalfScaleAtTheirHomesInDrawOrder) {
    auto s = open();
    EXPECT_TRUE(FlxG::mouse->get_visible());
    EXPECT_EQ(s->txt, "Click To See Cool People.");
    // The hint: at (350, 0) in a field as wide as the game, at size 36 in a plain text's font,
    // colour and alignment, outlined in black.
    const flixel::text::FlxText plain(0, 0, 0, "x", 36);
    EXPECT_EQ(s->text->x, 350);
    EXPECT_EQ(s->text->y, 0);
    EXPECT_EQ(s->text->get_fieldWidth(), FlxG::width);
    EXPECT_EQ(s->text->get_size(), 36);
    EXPECT_EQ(s->text->get_font(), plain.get_font());
    EXPECT_EQ(s->text->color, plain.color);
    EXPECT_EQ(s->text->get_alignment(), plain.get_alignment());
    EXPECT_EQ(s->text->borderStyle, flixel::text::FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(s->text->borderSize, 3);
    EXPECT_EQ(s->text->borderColor, flixel::util::FlxColor(0xFF000000u));
    // The count is background, hint, eight cards, info page and two link buttons: 1 + 1 + 8 + 1 +
    // 2 = 13. The index checks below fix the same order, in which later members are drawn over
    // earlier ones.
    ASSERT_EQ(s->members.size(), 13u);
    EXPECT_EQ(s->members[0], s->bg);
    EXPECT_EQ(s->members[1], s->text) << "the hint is behind the cards";
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(CreditShit::kCards[i].key);
        const auto& card = s->cardSprite(i);
        EXPECT_EQ(s->members[2 + i], card);
        EXPECT_TRUE(atHome(s, i));
        EXPECT_DOUBLE_EQ(card->scale->get_x(), 0.5);
        ASSERT_TRUE(card->animation->get_curAnim())
            << "prefix " << CreditShit::kCards[i].prefix << " has frames";
        EXPECT_EQ(card->animation->get_name(), "tolv");
        EXPECT_GT(card->get_width(), 0);
        // The width must follow the scale, since halving the drawing alone would leave the width
        // at the full frame.
        EXPECT_DOUBLE_EQ(card->get_width(), card->frameWidth * 0.5);
        EXPECT_NE(s->infopaper->animation->getByName(CreditShit::kCards[i].key), nullptr);
    }
    EXPECT_EQ(s->members[10], s->infopaper);
    EXPECT_EQ(s->members[11], s->twittershit);
    EXPECT_EQ(s->members[12], s->youtubeshit);
    EXPECT_EQ(s->infopaper->y, -1000);
    EXPECT_EQ(s->twittershit->x, 10000);
    EXPECT_EQ(s->twittershit->animation->get_name(), "twitter");
    EXPECT_EQ(s->youtubeshit->animation->get_name(), "youtube");
    EXPECT_EQ(infoAnim(s), "") << "no page before a card is opened";
}

TEST_F(CreditsTest, OpeningAndClosingRunOnTheirTimers) {
    auto s = open();
    clickCard(1);  // pelk
    EXPECT_TRUE(s->pelk);
    EXPECT_EQ(infoAnim(s), "pelk");
    // The opened card leaves upwards, from y 120 to -1000, so a value strictly between the two
    // shows that it is still on its way.
    seconds(0.35);  // ~0.4 s after the press
    EXPECT_LT(s->paper2->y, 120);
    EXPECT_GT(s->paper2->y, -1000);
    EXPECT_TRUE(atHome(s, 0)) << "the others wait for the half-second step";
    EXPECT_EQ(s->infopaper->y, -1000);
    seconds(0.8);  // ~1.2 s
    EXPECT_EQ(s->paper2->y, -1000);
    EXPECT_LT(s->paper->x, 65);
    EXPECT_GT(s->paper->x, -9000);
    EXPECT_GT(s->infopaper->y, -1000) << "the page started dropping at 1 s";
    seconds(1);  // ~2.2 s
    // Card 1 is skipped because it left through y; the other seven are moved aside through x.
    for (size_t i = 0; i < 8; ++i)
        if (i != 1) EXPECT_EQ(s->cardSprite(i)->x, -9000) << i;
    EXPECT_EQ(s->text->y, -600);
    EXPECT_EQ(s->twittershit->x, 0);
    EXPECT_EQ(s->twittershit->y, 100);
    EXPECT_EQ(s->youtubeshit->x, 0);
    EXPECT_EQ(s->youtubeshit->y, 400);
    EXPECT_EQ(s->infopaper->y, 100);
    EXPECT_EQ(s->infopaper->x, 690);

    press(ESCAPE);
    EXPECT_FALSE(s->pelk) << "cleared at the key press";
    // Closing is staggered too: the page is already rising while the first card still waits at
    // -9000 for its later step.
    seconds(0.35);
    EXPECT_GT(s->infopaper->y, -1000);
    EXPECT_LT(s->infopaper->y, 100);
    EXPECT_EQ(s->paper->x, -9000);
    seconds(1.8);
    for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(atHome(s, i)) << i;
    EXPECT_EQ(s->text->y, 0);
    EXPECT_EQ(s->twittershit->x, 10000);
    EXPECT_EQ(s->infopaper->y, -1000);
    EXPECT_EQ(FlxG::get_state(), s);

    press(ESCAPE);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()));
    EXPECT_FALSE(FlxG::mouse->get_visible()) << "the cursor is hidden on leaving";
}

TEST_F(CreditsTest, EscapeClosesOpenCardsInCardOrderThenLeaves) {
    auto s = open();
    clickCard(4);  // korr, opened first
    // This works because the other cards stay at home until the half-second step, so card 1 can
    // still be hit right after card 4.
    clickCard(1);  // pelk, pressed while the first still opens
    EXPECT_TRUE(s->korr);
    EXPECT_TRUE(s->pelk);
    EXPECT_EQ(infoAnim(s), "pelk") << "the later card's page replaces the first";
    seconds(2.2);
    EXPECT_EQ(s->paper5->y, -1000);
    EXPECT_EQ(s->paper2->y, -1000);

    press(ESCAPE);
    EXPECT_FALSE(s->pelk);
    EXPECT_TRUE(s->korr);
    // Lets the first closing finish, so the card is back at y 120 before the next Escape.
    seconds(2.2);
    EXPECT_EQ(s->paper2->y, 120);
    press(ESCAPE);
    EXPECT_FALSE(s->korr);
    EXPECT_EQ(FlxG::get_state(), s);
    press(ESCAPE);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state())) << "the third leaves at once";
}

// Escape at about 0.3 s lifts the page, but the opening's step at 1 s still fires and lowers it
// again. The page therefore ends at y 100 with no card flagged, and the next Escape leaves the
// screen.
TEST_F(CreditsTest, PendingStepsAreNeverCancelled) {
    auto s = open();
    clickCard(0);
    seconds(0.3);
    press(ESCAPE);  // before the opening's one-second step
    EXPECT_FALSE(s->tolv);
    seconds(2.5);
    EXPECT_EQ(s->infopaper->y, 100) << "the opening's last step still ran";
    EXPECT_EQ(s->paper->y, 120);
    press(ESCAPE);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()));
}

TEST_F(CreditsTest, LinkButtonsOpenTheFirstOpenCardsAddresses) {
    // The first address of a pair belongs to the upper button and the second to the lower one, as
    // the two clicks below show.
    CreditShit::links[5] = {"https://video.example/watch?v=1", "https://tube.example/channel/abc"};
    CreditShit::links[6] = {"https://birds.example/resha", ""};
    auto s = open();
    clickCard(6);  // resha
    clickCard(5);  // velk: its flag comes earlier in card order
    seconds(2.2);
    // The buttons rest at (0, 100) and (0, 400) once opened, so y 120 and y 420 are 20 pixels
    // inside them.
    click(20, 120);
    EXPECT_EQ(s->twittershit->animation->get_name(), "select");
    seconds(0.1);
    EXPECT_EQ(s->twittershit->animation->get_name(), "twitter") << "the hover frames show for a moment";
    click(20, 420);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://video.example/watch?v=1",
                                                "https://tube.example/channel/abc"}));

    press(ESCAPE);  // velk closes; resha is open with no YouTube address
    click(20, 420);
    EXPECT_EQ(opened.size(), 2u) << "an empty address opens nothing";
    press(ESCAPE);  // resha closes: none open, and the buttons stay at the edge for half a second
    click(20, 120);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(s->twittershit->animation->get_name(), "select") << "but the press still shows";
}

}  // namespace
