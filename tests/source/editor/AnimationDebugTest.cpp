// The character offset editor on the shipped characters, driven by scripted keys: the screen it
// builds, the selection and its wrap, the nudges and the lines they rewrite, zoom and view, and
// Escape, which leaves the edits behind.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "editor/AnimationDebug.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "song/ScreenMakers.h"
#include "tests/source/play/SongFixture.h"

namespace {

// The letters and the space have their ASCII values, so kE is 'E', 69.
constexpr uint32_t kE = 69, kQ = 81, kI = 73, kJ = 74, kK = 75, kL = 76, kW = 87, kS = 83, kSpace = 32,
                   kEscape = 27, kShift = 16, kUp = 38, kDown = 40, kLeft = 37, kRight = 39;

class AnimationDebugTest : public SongFixture {
protected:
    void SetUp() override {
        SongFixture::SetUp();
        // The song maker is a static hook that a test may replace; it is kept so that TearDown can
        // put it back.
        savedSongMaker = ScreenMakers::song;
    }
    void TearDown() override {
        ScreenMakers::song = savedSongMaker;
        AnimationDebug::resetStatics();
        SongFixture::TearDown();
    }

    ScreenMakers::Make savedSongMaker;

    // The switch happens in the next frame, so one is run before the check. The check is an EXPECT
    // because a fatal assertion cannot be used in a function that returns a value.
    std::shared_ptr<AnimationDebug> open(const std::string& key) {
        auto screen = std::make_shared<AnimationDebug>(key);
        flixel::FlxG::switchState(screen);
        frame();
        EXPECT_EQ(flixel::FlxG::get_state(), screen);
        return screen;
    }
    // The keys go down together for one frame and come up in the next.
    void press(std::initializer_list<uint32_t> keys) {
        for (uint32_t k : keys) key(k, true);
        frame();
        for (uint32_t k : keys) key(k, false);
        frame();
    }
    // Unlike press, this runs no frame after the release, so the state read next is the one the
    // last held frame left.
    void hold(std::initializer_list<uint32_t> keys, int frames) {
        for (uint32_t k : keys) key(k, true);
        for (int i = 0; i < frames; ++i) frame();
        for (uint32_t k : keys) key(k, false);
    }

    // The offset lines as shown, in order.
    static std::vector<std::string> lines(const AnimationDebug& s) {
        std::vector<std::string> out;
        for (const auto& t : s.dumbTexts->members)
            if (t && t->exists) out.push_back(t->text);
        return out;
    }
    // The colon is part of the match, so "singLEFT" does not pick up the line of "singLEFTmiss".
    // An absent name gives an empty string.
    static std::string lineOf(const AnimationDebug& s, const std::string& name) {
        for (const auto& l : lines(s))
            if (l.starts_with(name + ": ")) return l;
        return "";
    }
    // Gives animList.size() when the name is absent, so a caller should compare the result with
    // the size before using it as an index.
    static size_t indexOf(const AnimationDebug& s, const std::string& name) {
        return static_cast<size_t>(std::find(s.animList.begin(), s.animList.end(), name) -
                                   s.animList.begin());
    }
};

}  // namespace

TEST_F(AnimationDebugTest, ShowsTheCharacterItsSilhouetteAndOneBlueLinePerAnimation) {
    auto s = open("bf");
    ASSERT_TRUE(s->dad && s->dadBG);
    EXPECT_TRUE(s->dad->debugMode && s->dadBG->debugMode);
    EXPECT_DOUBLE_EQ(s->dadBG->alpha, 0.75);
    // The mask drops the alpha byte, leaving black as the colour to compare.
    EXPECT_EQ(static_cast<uint32_t>(s->dadBG->color) & 0xFFFFFFu, 0u);
    // The background checkerboard scrolls at half speed, behind both characters.
    auto grid = std::dynamic_pointer_cast<flixel::FlxSprite>(s->members.front());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->scrollFactor->get_x(), 0.5);
    EXPECT_EQ(grid->scrollFactor->get_y(), 0.5);
    // Members are drawn in list order, so the earlier position puts the silhouette behind the
    // character.
    EXPECT_LT(std::find(s->members.begin(), s->members.end(), s->dadBG),
              std::find(s->members.begin(), s->members.end(), s->dad));

    ASSERT_EQ(s->animList.size(), s->dad->animOffsets.size());
    ASSERT_EQ(lines(*s).size(), s->animList.size());
    EXPECT_EQ(lineOf(*s, "idle"), "idle: [-5,0]");
    EXPECT_EQ(lineOf(*s, "singDOWN"), "singDOWN: [-10,-50]");
    for (size_t i = 0; i < s->dumbTexts->members.size(); ++i) {
        const auto& t = s->dumbTexts->members[i];
        // The lines start at y 20 and are 18 pixels apart, so the third, with i = 2, sits at 56.
        EXPECT_EQ(t->y, 20 + 18.0 * static_cast<double>(i));
        EXPECT_EQ(t->get_size(), 15);
        EXPECT_EQ(static_cast<uint32_t>(t->color) & 0xFFFFFFu, 0x0000FFu);
        ASSERT_TRUE(t->get_cameras() && t->get_cameras()->size() == 1);
        // The texts are on the HUD camera alone, so zooming or moving the game camera leaves them
        // in place.
        EXPECT_EQ(t->get_cameras()->front(), s->camHUD);
    }
    EXPECT_EQ(s->textAnim->text, "idle");
    EXPECT_EQ(s->textAnim->get_size(), 26);
}

TEST_F(AnimationDebugTest, ListedKeysAreMirrored) {
    for (const auto& [key, flipped] : {std::pair{"lomar", true}, std::pair{"dad", false}}) {
        SCOPED_TRACE(key);
        auto s = open(key);
        EXPECT_EQ(s->dad->flipX, flipped);
        EXPECT_EQ(s->dadBG->flipX, flipped);
    }
}

TEST_F(AnimationDebugTest, SelectionWrapsAndTheSilhouetteShowsTheBasePoseOfAMiss) {
    auto s = open("bf");
    const size_t last = s->animList.size() - 1;
    // The steps below need a list that ends in a miss and starts with something else; these
    // assertions stop the test if the character's data changes that.
    ASSERT_TRUE(s->animList[last].ends_with("miss")) << s->animList[last];
    ASSERT_FALSE(s->animList[0].ends_with("miss"));

    press({kW});  // from the first to the last
    EXPECT_EQ(s->curAnim, static_cast<int32_t>(last));
    EXPECT_EQ(s->dad->currentAnimName(), s->animList[last]);
    // The silhouette takes the name without its last four letters, "miss": "singDOWNmiss" would
    // show "singDOWN".
    EXPECT_EQ(s->dadBG->currentAnimName(), s->animList[last].substr(0, s->animList[last].size() - 4));
    EXPECT_EQ(s->textAnim->text, s->animList[last]);

    press({kS});  // from the last to the first
    EXPECT_EQ(s->curAnim, 0);
    EXPECT_EQ(s->dad->currentAnimName(), s->animList[0]);
    EXPECT_EQ(s->dadBG->currentAnimName(), "idle");

    press({kW, kS});  // cancel out, but the pose plays again
    EXPECT_EQ(s->curAnim, 0);
    press({kSpace});
    EXPECT_EQ(s->curAnim, 0);
    EXPECT_EQ(lines(*s).size(), s->animList.size());
}

TEST_F(AnimationDebugTest, ArrowsNudgeTheSelectedOffsetAndItsLine) {
    struct Case {
        std::vector<uint32_t> keys;
        double dx, dy;
    };
    // Up raises y and Left raises x, because a sprite is drawn at its position minus its offset
    // and so moves the way the arrow points. Shift makes the step 10 instead of 1, and opposite
    // arrows cancel.
    const std::vector<Case> cases = {
        {{kUp}, 0, 1},        {{kDown}, 0, -1},       {{kLeft}, 1, 0},
        {{kRight}, -1, 0},    {{kShift, kUp}, 0, 10}, {{kShift, kRight}, -10, 0},
        {{kUp, kLeft}, 1, 1}, {{kUp, kDown}, 0, 0},   {{kShift, kDown, kLeft}, 10, -10},
    };
    auto s = open("bf");
    const size_t sel = indexOf(*s, "singLEFT");
    ASSERT_LT(sel, s->animList.size());
    // Sets the index without playing the pose, so the first nudge also has to bring up singLEFT.
    s->curAnim = static_cast<int32_t>(sel);
    std::array<double, 2> expected = s->dad->animOffsets.at("singLEFT");
    const std::string idleLine = lineOf(*s, "idle");
    // The nudges add up from case to case instead of starting afresh; over the whole table they
    // come to +1 in x and +1 in y.
    for (const auto& c : cases) {
        // Shift is held before the arrow comes down.
        for (uint32_t k : c.keys) key(k, true);
        frame();
        for (uint32_t k : c.keys) key(k, false);
        frame();
        expected[0] += c.dx;
        expected[1] += c.dy;
        const auto& pair = s->dad->animOffsets.at("singLEFT");
        EXPECT_EQ(pair, expected);
        EXPECT_EQ(lineOf(*s, "singLEFT"), "singLEFT: [" + platform::formatFloat(expected[0]) + "," +
                                              platform::formatFloat(expected[1]) + "]");
        EXPECT_EQ(lineOf(*s, "idle"), idleLine);
        EXPECT_EQ(lines(*s).size(), s->animList.size());
        // Comparing the full member count as well shows that rewriting a line leaves no dead text
        // behind in the group.
        EXPECT_EQ(s->dumbTexts->members.size(), s->animList.size());
        // The pose plays again with the new offset.
        EXPECT_EQ(s->dad->currentAnimName(), "singLEFT");
        EXPECT_EQ(s->dad->offset->get_x(), expected[0]);
        EXPECT_EQ(s->dad->offset->get_y(), expected[1]);
    }
}

TEST_F(AnimationDebugTest, ZoomStaysInItsBoundsAndTheViewMovesOneWayPerAxis) {
    auto s = open("dad");
    auto& cam = *flixel::FlxG::camera;
    // Compares addresses: the zoom read below must belong to the editor's own game camera.
    ASSERT_EQ(&cam, s->camGame.get());
    const double start = cam.zoom;
    // Forty frames add 0.1, about 0.0025 a frame. At that rate the 600 frames of Q further down
    // would take off 1.5, enough to run into the lower bound.
    hold({kE}, 40);
    EXPECT_NEAR(cam.zoom, start + 0.1, 1e-9);
    hold({kE, kQ}, 5);
    EXPECT_NEAR(cam.zoom, start + 0.1, 1e-9);
    hold({kQ}, 600);
    EXPECT_DOUBLE_EQ(cam.zoom, AnimationDebug::kMinZoom);
    // Starts 0.001 below the limit, less than one step, so the zoom has to be clamped to land
    // exactly on kMaxZoom.
    cam.set_zoom(AnimationDebug::kMaxZoom - 0.001);
    hold({kE}, 3);
    EXPECT_DOUBLE_EQ(cam.zoom, AnimationDebug::kMaxZoom);

    struct Case {
        std::vector<uint32_t> keys;
        double vx, vy;
    };
    for (const auto& c : std::vector<Case>{
             {{kI, kK}, 0, -150}, {{kJ, kL}, -150, 0}, {{kK}, 0, 150}, {{kL, kI}, 150, -150}, {{}, 0, 0}}) {
        for (uint32_t k : c.keys) key(k, true);
        frame();
        EXPECT_EQ(s->camFollow->velocity->get_x(), c.vx);
        EXPECT_EQ(s->camFollow->velocity->get_y(), c.vy);
        for (uint32_t k : c.keys) key(k, false);
        frame();
    }
    const double y = s->camFollow->y;
    hold({kI}, 30);
    EXPECT_LT(s->camFollow->y, y);
}

TEST_F(AnimationDebugTest, ACharacterWithoutOffsetsIsShownAndTheKeysDoNothing) {
    auto s = open("no-such-character");
    EXPECT_TRUE(s->dad->animOffsets.empty());
    EXPECT_TRUE(s->animList.empty());
    EXPECT_TRUE(lines(*s).empty());
    // With an empty list there is nothing to wrap to, so W and S must leave curAnim at 0, and the
    // arrows must not create an offset entry.
    for (uint32_t k : {kW, kS, kSpace, kUp, kLeft}) press({k});
    EXPECT_EQ(s->curAnim, 0);
    EXPECT_TRUE(s->dad->animOffsets.empty());
    EXPECT_TRUE(lines(*s).empty());
    EXPECT_TRUE(s->dad->exists && s->dad->visible);
}

TEST_F(AnimationDebugTest, EscapeGoesBackToTheSongAndTheEditsAreGone) {
    auto target = std::make_shared<RecordingState>("song");
    // The maker has to be replaced before Escape is pressed. Its lambda holds a reference to
    // target, which lasts until TearDown restores the saved maker.
    ScreenMakers::song = [target] { return target; };
    auto s = open("dad");
    // A newly built Character gives the offsets to compare with. Building another after Escape
    // shows that the edits lived only in the editor's own character.
    const auto builtIn = Character(0, 0, std::string("dad")).animOffsets;
    s->curAnim = static_cast<int32_t>(indexOf(*s, "singUP"));
    // The two nudges lie on different axes, +10 in y and then +1 in x, so they cannot cancel out.
    press({kShift, kUp});
    press({kLeft});
    EXPECT_NE(s->dad->animOffsets, builtIn);
    press({kEscape});
    EXPECT_EQ(flixel::FlxG::get_state(), target);
    EXPECT_EQ(Character(0, 0, std::string("dad")).animOffsets, builtIn);
}
