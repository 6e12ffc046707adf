// The school week's dialogue as the player sees it in story mode: each song's box (the plain,
// the angry and the dark one) opened on the window, the typed line inside it, and each speaker's
// portrait drawn as a figure standing behind the box, with nothing missing from the content.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SongFixture.h"
#include "content/ContentTable.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "engine/addons/text/FlxTypeText.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxSprite.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"
#include "play/DialogueBox.h"
#include "play/PlayState.h"
#include "tests/source/ScreenCheck.h"

namespace {

class DialogueRender : public SongFixture {
protected:
    void SetUp() override {
        headless = std::make_unique<platform::HeadlessStage>(1280, 720);
        headless->stage().addChild(platform::Lib::current());
        SongFixture::SetUp();
        // The texts in the game's own faces, as start-up registers them.
        ManifestResources::registerFonts();
    }
    void TearDown() override {
        platform::Font::reset();
        SongFixture::TearDown();
        game.stage->addChild(platform::Lib::current());
        headless.reset();
    }

    std::vector<uint32_t> picture() {
        game.game->draw();
        return headless->render();
    }

    // The story's song screen for one of the week's songs, just made.
    std::shared_ptr<PlayState> start(size_t song) {
        SongSession::current().isStoryMode = true;
        SongSession::current().storyWeek = 6;
        Paths::setCurrentLevel("week6");
        const char* stages[3] = {"school", "school", "schoolEvil"};
        std::vector<SectionPlan> sections(8, SectionPlan{true, {}});
        auto c = chart(std::string(content::kWeeks[6].songs[song]), 120, sections);
        c.set("stage", std::string(stages[song]));
        SongSession::current().SONG = c;
        return play();
    }

    // The same, run until the box shows its first line.
    std::shared_ptr<PlayState> story(size_t song) {
        auto s = start(song);
        // The intro runs on timers (and, for the third song, a five-second sound): slow frames.
        for (int i = 0; i < 400 && s->dialogueBox && !s->dialogueBox->dialogueStarted; ++i) frameOf(50);
        return s;
    }

    // Lets the current line type out whole.
    void typeOut(DialogueBox& box) {
        for (int i = 0; i < 400 && !box.swagDialogue->text.empty() &&
                        box.swagDialogue->text.size() < box.dialogueList.front().size();
             ++i)
            frame();
        for (int i = 0; i < 10; ++i) frame();
    }

    void confirm() {
        key(13, true);
        frame();
        key(13, false);
        frame();
    }

    // The speaker's portrait: what it adds to the window lies above the box (its head and
    // shoulders; the angry box's spikes leave gaps along its top) and is a figure of several
    // colours, not a bare block, unless the song paints it as a silhouette.
    void expectPortraitDrawn(flixel::FlxSprite& portrait, const screencheck::Rect& box,
                             const std::vector<uint32_t>& with, bool silhouette) {
        portrait.set_visible(false);
        const auto without = picture();
        portrait.set_visible(true);
        size_t changed = 0, aboveBox = 0;
        std::set<uint32_t> colours;
        double x0 = 1280, x1 = 0;
        for (size_t i = 0; i < with.size(); ++i) {
            if (with[i] == without[i]) continue;
            ++changed;
            const double y = static_cast<double>(i / 1280), x = static_cast<double>(i % 1280);
            if (y < box.y0 + 40) ++aboveBox;
            colours.insert(with[i]);
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
        }
        EXPECT_GT(changed, 30000u) << "the portrait is on the window";
        EXPECT_EQ(aboveBox, changed) << "the box covers the portrait's lower part";
        if (silhouette)
            EXPECT_EQ(colours, std::set<uint32_t>{0xFF000000u}) << "a black silhouette";
        else
            EXPECT_GE(colours.size(), 5u) << "drawn as a figure: skin, hair, clothes, eyes, outline";
        // A bust, not a band across the window.
        EXPECT_LT(x1 - x0, 500);
    }

    std::unique_ptr<platform::HeadlessStage> headless;
};

// Per song: its box opens inside the window, the first line types inside it, each speaker of the
// song's lines shows a portrait on their side (the second song hides the opponent's), and the
// content the box and its intro ask for is all there.
TEST_F(DialogueRender, EachSongsBoxHoldsItsLinesAndItsSpeakersStandBehindIt) {
    const char* names[3] = {"plain", "angry", "dark"};
    for (size_t song = 0; song < 3; ++song) {
        SCOPED_TRACE(names[song]);
        log.clear();
        auto s = story(song);
        auto box = s->dialogueBox;
        ASSERT_TRUE(box && box->dialogueStarted);
        std::set<std::string> spoke;
        for (size_t line = 0;; ++line) {
            typeOut(*box);
            const auto p = picture();
            screencheck::savePicture(p, 1280, 720,
                                     std::string("dialogue-") + names[song] + "-" + std::to_string(line));
            SCOPED_TRACE(box->curCharacter + ": " + box->swagDialogue->text);
            const auto boxAt = screencheck::drawnBounds(*box->box);
            EXPECT_TRUE(boxAt.inside({0, 0, 1280, 720})) << boxAt;
            EXPECT_GT(boxAt.y0, 360) << "the box stands in the lower half: " << boxAt;
            // The box's own colour all round the text, a little way in from its rim.
            const uint32_t fill = headless->pixel(p, static_cast<int32_t>(boxAt.x0 + 60),
                                                  static_cast<int32_t>((boxAt.y0 + boxAt.y1) / 2));
            EXPECT_EQ(fill >> 24, 0xFFu);
            const auto text = screencheck::inkBounds(*box->swagDialogue);
            ASSERT_FALSE(text.empty());
            const screencheck::Rect inner{boxAt.x0 + 20, boxAt.y0 + 20, boxAt.x1 - 20, boxAt.y1 - 20};
            EXPECT_TRUE(text.inside(inner, 0)) << "the line " << text << " inside the box " << boxAt;
            EXPECT_TRUE(screencheck::inkBounds(*box->dropText).inside(inner, 0)) << "and its shadow";
            for (double y : {text.y0 - 6, text.y1 + 6})
                for (double x : {text.x0 - 6, (text.x0 + text.x1) / 2, text.x1 + 6})
                    EXPECT_EQ(headless->pixel(p, static_cast<int32_t>(x), static_cast<int32_t>(y)), fill)
                        << "box behind the text at " << x << ", " << y;
            // The typed text stands out from the box.
            const uint32_t ink = box->swagDialogue->color.bits() | 0xFF000000u;
            size_t inked = 0;
            for (int y = static_cast<int>(text.y0); y < static_cast<int>(text.y1); ++y)
                for (int x = static_cast<int>(text.x0); x < static_cast<int>(text.x1); ++x)
                    if (headless->pixel(p, x, y) == ink) ++inked;
            EXPECT_GT(inked, 200u) << "the letters are drawn in the text colour";

            const bool dad = box->curCharacter == "dad";
            spoke.insert(box->curCharacter);
            if (dad && song == 1) {
                EXPECT_FALSE(box->portraitLeft->visible) << "the angry opponent shows no portrait";
            } else {
                auto& portrait = dad ? *box->portraitLeft : *box->portraitRight;
                auto& other = dad ? *box->portraitRight : *box->portraitLeft;
                EXPECT_TRUE(portrait.visible);
                EXPECT_FALSE(other.visible);
                // The third song paints the opponent black.
                expectPortraitDrawn(portrait, boxAt, p, dad && song == 2);
                const auto at = screencheck::drawnBounds(portrait);
                const double middle = (at.x0 + at.x1) / 2;
                if (dad)
                    EXPECT_LT(middle, 640) << "the opponent on the left: " << at;
                else
                    EXPECT_GT(middle, 640) << "the player on the right: " << at;
            }
            if (box->dialogueList.size() == 1) break;
            confirm();
        }
        EXPECT_EQ(spoke, (std::set<std::string>{"bf", "dad"}));
        screencheck::expectNothingMissing(log);
    }
}

// The third song's intro: before its box opens, the school's singer bursts over the red backdrop,
// drawn as that singer (the colours of the week's own sprite of him, in its pixel style), a bust
// in the middle of the window, and moving from its first frame to the one that stays up.
TEST_F(DialogueRender, TheThirdSongsCrazedPortraitIsTheSchoolsSingerBursting) {
    auto s = start(2);
    std::shared_ptr<flixel::FlxSprite> crazy;
    for (int i = 0; i < 400 && !crazy; ++i) {
        frameOf(50);
        for (const auto& m : s->members)
            if (auto sprite = std::dynamic_pointer_cast<flixel::FlxSprite>(m);
                sprite && sprite->graphic && sprite->graphic->key.find("kivvetCrazy") != std::string::npos)
                crazy = sprite;
    }
    ASSERT_TRUE(crazy) << "the crazed portrait comes on";
    for (int i = 0; i < 200 && !(crazy->alpha >= 1 && crazy->animation->get_curAnim()); ++i) frame();
    ASSERT_TRUE(crazy->animation->get_curAnim()) << "it plays once faded in";

    // What the portrait adds to the window, and its colours.
    struct Seen {
        screencheck::Rect at;
        std::vector<uint32_t> picture;
        std::vector<uint32_t> colours;  // one per pixel it covers
    };
    auto look = [&] {
        Seen seen;
        seen.picture = picture();
        crazy->set_visible(false);
        const auto without = picture();
        crazy->set_visible(true);
        double x0 = 1280, y0 = 720, x1 = 0, y1 = 0;
        for (size_t i = 0; i < seen.picture.size(); ++i) {
            if (seen.picture[i] == without[i]) continue;
            seen.colours.push_back(seen.picture[i]);
            const double x = static_cast<double>(i % 1280), y = static_cast<double>(i / 1280);
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x + 1);
            y1 = std::max(y1, y + 1);
        }
        seen.at = {x0, y0, x1, y1};
        return seen;
    };
    ASSERT_EQ(crazy->animation->get_curAnim()->curFrame, 0);
    const Seen first = look();
    screencheck::savePicture(first.picture, 1280, 720, "dialogue-crazed-first");
    // The singer's own colours: his sprite sheet of the week.
    std::set<uint32_t> singer;
    {
        auto sheet =
            platform::Assets::getBitmapData(Paths::image("characters/kivvet", std::string("shared")));
        ASSERT_TRUE(sheet);
        const uint32_t* px = sheet->pixels();
        for (size_t i = 0, n = static_cast<size_t>(sheet->width()) * sheet->height(); i < n; ++i)
            if (px[i] >> 24 == 0xFF) singer.insert(px[i]);
    }
    size_t his = 0;
    std::set<uint32_t> shared;
    for (uint32_t c : first.colours)
        if (singer.count(c)) {
            ++his;
            shared.insert(c);
        }
    EXPECT_GT(first.colours.size(), 60000u) << "a large figure";
    EXPECT_GT(his, first.colours.size() * 6 / 10) << "most of it in the singer's colours";
    EXPECT_GE(shared.size(), 6u) << "skin, hair, clothes, eyes, mouth, outline";

    for (int i = 0; i < 60 && !crazy->animation->get_curAnim()->finished; ++i) frame();
    const Seen held = look();
    screencheck::savePicture(held.picture, 1280, 720, "dialogue-crazed-held");
    for (const Seen* seen : {&first, &held}) {
        EXPECT_TRUE(seen->at.inside({0, 0, 1280, 720})) << seen->at;
        EXPECT_NEAR((seen->at.x0 + seen->at.x1) / 2, 640, 40) << "centred: " << seen->at;
        EXPECT_GT(seen->at.y0, 0) << "the head whole: " << seen->at;
        EXPECT_EQ(seen->at.y1, 720) << "the bust cut off by the bottom edge only: " << seen->at;
    }
    size_t moved = 0;
    for (size_t i = 0; i < held.picture.size(); ++i) moved += held.picture[i] != first.picture[i];
    EXPECT_GT(moved, 20000u) << "it bursts: the held frame is not the first";
    screencheck::expectNothingMissing(log);
}

}  // namespace
