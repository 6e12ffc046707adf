/*
 * Drives the Lua host functions from small scripts and checks what they did to the live song
 * screen. Each test writes its pictures into the mod folder, starts a screen through the fixture,
 * sends Lua text through run() and then reads the C++ objects directly. Most state is shared
 * through statics: the current SongSession, ModchartState::luaSprites and PlayState's strum
 * groups, so a name made by one call is still there for the next. Several tests build on this, and
 * their later checks expect the values and list positions left by earlier calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "characters/Character.h"
#include "characters/HealthIcon.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxPoint.h"
#include "engine/tweens/FlxTween.h"
#include "platform/display/BitmapData.h"
#include "play/Note.h"
#include "source/scripting/ModchartFixture.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

using ModchartCallbacksTest = ModchartFixture;

// Builds a one-colour picture and packs its PNG bytes into a string, the form writeFile() takes.
// The iterator pair sets the length, so zero bytes inside the PNG do not cut it short.
std::string png(int32_t width, int32_t height) {
    const auto bytes = platform::BitmapData(width, height, true, 0xFFFF0000).encodePng();
    return std::string(bytes.begin(), bytes.end());
}

// Position in the screen's member list, compared by address, or -1 when the object is not in it.
// The object must not be null: an empty slot of the list would match it.
int32_t indexOf(const PlayState& s, const flixel::FlxBasic* object) {
    for (size_t i = 0; i < s.members.size(); ++i)
        if (s.members[i].get() == object) return static_cast<int32_t>(i);
    return -1;
}

// The lookup rules in their order: characters, the script's sprites, strum indexes, the screen's
// registered members.
TEST_F(ModchartCallbacksTest, ActorsAreFoundByTheirRules) {
    writeFile("data/lua-test/box.png", png(4, 4));
    auto s = song("");
    // makeSprite answers the name it was given, even one a character already has; the "girlfriend"
    // row below then shows which of the two the lookup prefers.
    EXPECT_EQ(run("return makeSprite('box', 'girlfriend', false)"), "girlfriend");
    run("makeSprite('box', '4', false) makeSprite('box', 'mine', 0)");
    const auto& strums = PlayState::strumLineNotes->members;
    const ModchartState& m = *lua();
    // The expected value is a bare address because actors are of different types (characters,
    // sprites, cameras); nullptr stands for "no actor", and a name of nullopt for a call that
    // gives none.
    struct Case {
        std::optional<std::string> name;
        const void* expected;
    };
    // Strum rows show how loosely an index is read: "3abc" counts as 3, "0x5" as hexadecimal 5 and
    // " +7" as 7, while "8" and "-1" find no arrow. Names are case sensitive, so "Boyfriend" finds
    // nothing.
    const Case cases[] = {
        {"boyfriend", SongSession::current().boyfriendSprite.get()},
        {"dad", SongSession::current().dadSprite.get()},
        {"girlfriend", SongSession::current().gfSprite.get()},  // a character wins over a sprite of that name
        {"mine", ModchartState::luaSprites["mine"].get()},
        {"4", ModchartState::luaSprites["4"].get()},  // a sprite hides the strum of its index
        {"3", strums[3].get()},
        {"3abc", strums[3].get()},
        {"0x5", strums[5].get()},
        {" +7", strums[7].get()},
        {"8", nullptr},
        {"-1", nullptr},
        {"Boyfriend", nullptr},
        {"health", nullptr},  // a member, but not an object
        {"camHUD", s->camHUD.get()},
        {"strumLine", s->noteField().strumLine.get()},
        {std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.value_or("null"));
        EXPECT_EQ(m.getActorByName(c.name).identity(), c.expected);
    }
    // A number names an actor by its text.
    run("setActorY(123, 3)");
    EXPECT_DOUBLE_EQ(strums[3]->y, 123);
}

TEST_F(ModchartCallbacksTest, ScriptSpritesFitTheGameAndCanBeDrawnBehind) {
    writeFile("data/lua-test/wide.png", png(FlxG::width * 2, FlxG::height));
    writeFile("data/lua-test/full.png", png(FlxG::width, FlxG::height));
    auto s = song("");
    // One picture a run: each run is a frame, and a frame's script time counts the host's work.
    run("makeSprite('wide', 'wide', false)");
    run("makeSprite('full', 'full', false)");
    // Copied, not referenced, so that the sprite and its address stay valid for the checks after
    // destroySprite.
    const auto wide = ModchartState::luaSprites.at("wide");
    EXPECT_EQ(wide->frameWidth, FlxG::width);
    // The picture is twice as wide as the game and exactly as high. Fitting the width halves it,
    // and the height is halved with it to keep the proportions.
    EXPECT_EQ(wide->frameHeight, FlxG::height / 2);
    EXPECT_EQ(ModchartState::luaSprites.at("full")->frameWidth, FlxG::width);
    // Second from the end, because "full" was added after it.
    EXPECT_EQ(indexOf(*s, wide.get()), static_cast<int32_t>(s->members.size()) - 2);

    const int32_t gf = indexOf(*s, SongSession::current().gfSprite.get());
    const int32_t dad = indexOf(*s, SongSession::current().dadSprite.get());
    const int32_t bf = indexOf(*s, SongSession::current().boyfriendSprite.get());
    // The slot checks below name positions by who stood there before, so they need this starting
    // order: girlfriend, dad, boyfriend.
    ASSERT_LT(gf, dad);
    ASSERT_LT(dad, bf);
    run("makeSprite('full', 'behind', true)");
    // Four objects now share the three old slots, refilled from the lowest up: sprite, girlfriend,
    // boyfriend, and dad goes to the end. With characters at 5, 6 and 7 in a list of 10, the
    // sprite gets 5, the girlfriend 6, the boyfriend 7 and dad 10.
    EXPECT_EQ(indexOf(*s, ModchartState::luaSprites.at("behind").get()), gf);
    EXPECT_EQ(indexOf(*s, SongSession::current().gfSprite.get()), dad);
    EXPECT_EQ(indexOf(*s, SongSession::current().boyfriendSprite.get()), bf);
    EXPECT_EQ(indexOf(*s, SongSession::current().dadSprite.get()),
              static_cast<int32_t>(s->members.size()) - 1);

    // Removed from the scene, still an actor; twice is still true.
    EXPECT_EQ(run("return destroySprite('wide')"), "true");
    EXPECT_EQ(run("return destroySprite('wide')"), "true");
    EXPECT_EQ(run("return destroySprite('nothing')"), "false");
    EXPECT_EQ(indexOf(*s, wide.get()), -1);
    // The name still resolves through luaSprites, so a sprite off the stage can be moved.
    run("setActorX(50, 'wide')");
    EXPECT_DOUBLE_EQ(wide->x, 50);

    // Image names are single files of the song's folder, and must exist.
    for (const char* name : {"../warmup/anything", "sub/box", "..", "", "/etc/passwd", "missing"}) {
        SCOPED_TRACE(name);
        // executeState gives no value when the script raises an error, and run() turns that into
        // "<failed>".
        EXPECT_EQ(run(std::string("return makeSprite('") + name + "', 'bad', false)"), "<failed>");
    }
    // A refused picture must not leave its name behind. count() is used because operator[] would
    // itself create the entry.
    EXPECT_EQ(ModchartState::luaSprites.count("bad"), 0u);
    EXPECT_NE(lua()->firstError().find("makeSprite: "), std::string::npos);
}

// The animated sprite: an atlas of the song's folder, one animation a name (24 fps, not looped),
// the first playing; game code only: no script can call it. File names stay in the song's folder.
TEST_F(ModchartCallbacksTest, AnimatedSpritesComeFromTheSongsAtlas) {
    // The sheet holds two 4x4 cells. "jump0000" reuses the cell of "idle0001", so the atlas has
    // three frames on two cells.
    writeFile("data/lua-test/dancer.png", png(8, 4));
    writeFile("data/lua-test/dancer.xml",
              "<TextureAtlas imagePath=\"dancer.png\">"
              "<SubTexture name=\"idle0000\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>"
              "<SubTexture name=\"idle0001\" x=\"4\" y=\"0\" width=\"4\" height=\"4\"/>"
              "<SubTexture name=\"jump0000\" x=\"4\" y=\"0\" width=\"4\" height=\"4\"/>"
              "</TextureAtlas>");
    // Two ways for an atlas to fail although its picture exists: "broken" has XML cut off in the
    // middle of a tag, "bare" has no XML at all.
    writeFile("data/lua-test/broken.png", png(4, 4));
    writeFile("data/lua-test/broken.xml", "<TextureAtlas><SubTexture name=");
    writeFile("data/lua-test/bare.png", png(4, 4));
    auto s = song("");
    EXPECT_EQ(run("return type(makeAnimatedLuaSprite)"), "nil");

    // A name without a prefix is left out.
    EXPECT_EQ(
        lua()->makeAnimatedLuaSprite("dancer", {"jump", "idle", "extra"}, {"jump", "idle"}, "idle", "d"),
        "d");
    const auto sprite = ModchartState::luaSprites.at("d");
    EXPECT_EQ(indexOf(*s, sprite.get()), static_cast<int32_t>(s->members.size()) - 1);
    EXPECT_EQ(sprite->frames->frames.size(), 3u);
    ASSERT_TRUE(sprite->animation->get_curAnim());
    // "idle" comes second in the list of names, so the starting animation follows the separate
    // argument and not the order of the list.
    EXPECT_EQ(sprite->animation->get_name(), "idle");
    for (const char* name : {"idle", "jump"}) {
        const auto anim = sprite->animation->getByName(name);
        ASSERT_TRUE(anim) << name;
        EXPECT_DOUBLE_EQ(anim->frameRate, 24) << name;
        EXPECT_FALSE(anim->looped) << name;
    }
    // Frames are gathered by prefix: "idle" takes idle0000 and idle0001.
    EXPECT_EQ(sprite->animation->getByName("idle")->get_numFrames(), 2);
    EXPECT_FALSE(sprite->animation->getByName("extra"));
    run("setActorX(30, 'd')");
    EXPECT_DOUBLE_EQ(sprite->x, 30) << "an actor like the script's own sprites";

    for (const char* name : {"../warmup/anything", "sub/dancer", "", "missing", "bare", "broken"}) {
        SCOPED_TRACE(name);
        // Called from C++ and not through run(), so the failure arrives here as an exception
        // instead of "<failed>".
        EXPECT_THROW(lua()->makeAnimatedLuaSprite(name, {"idle"}, {"idle"}, "idle", "bad"), std::exception);
    }
    EXPECT_EQ(ModchartState::luaSprites.count("bad"), 0u);
}

TEST_F(ModchartCallbacksTest, CharacterSwapsKeepThePlace) {
    auto s = song("");
    // Holding the old characters keeps them alive through the swap, so a new one cannot be created
    // at the same address and pass for the old.
    const auto oldDad = SongSession::current().dadSprite;
    const auto oldBf = SongSession::current().boyfriendSprite;
    const double dx = oldDad->x, dy = oldDad->y;
    const int32_t dadSlot = indexOf(*s, oldDad.get());
    const auto iconP1 = s->hud().iconP1->animation->get_name();
    run("changeDadCharacter('mona')");
    ASSERT_NE(SongSession::current().dadSprite, oldDad);
    EXPECT_EQ(SongSession::current().dadSprite->curCharacter, "mona");
    EXPECT_DOUBLE_EQ(SongSession::current().dadSprite->x, dx);
    EXPECT_DOUBLE_EQ(SongSession::current().dadSprite->y, dy);
    // The same slot means the same drawing order: the new dad stands in front of and behind the
    // same things as the old one.
    EXPECT_EQ(indexOf(*s, SongSession::current().dadSprite.get()), dadSlot);
    // The lookup has to follow the session's present sprite; a pointer remembered from before the
    // swap would fail here.
    EXPECT_EQ(lua()->getActorByName(std::string("dad")).identity(), SongSession::current().dadSprite.get());
    EXPECT_EQ(s->hud().iconP2->animation->get_name(), "mona");
    // Swapping dad changes his own icon (P2) and leaves the player's alone.
    EXPECT_EQ(s->hud().iconP1->animation->get_name(), iconP1);
    run("changeBoyfriendCharacter('bf-car')");
    EXPECT_NE(SongSession::current().boyfriendSprite, oldBf);
    // The session holds the boyfriend in two fields, and a swap has to renew both or they would
    // point at different characters.
    EXPECT_EQ(SongSession::current().boyfriend, SongSession::current().boyfriendSprite);
    EXPECT_EQ(s->hud().iconP1->animation->get_name(), "bf-car");
}

// A song screen on a run of its own: the script's characters are that run's, a swap changes that
// run's sprite and the singer the notes ask together, and the installed run is left as it was.
TEST_F(ModchartCallbacksTest, TheScriptSteersTheRunOfItsSongScreen) {
    // song() would put its chart into the installed session, so the script is written by hand
    // here, with just the run helper in it.
    writeScript(kRunner);
    // Declared before the screen, so it is destroyed after it.
    SongSession handed;
    handed.SONG = chart(kTitle, 100, {{false, {{600000, 0, 0}}}, {true, {}}, {false, {}}, {true, {}}});
    auto s = std::make_shared<PlayState>(handed);
    FlxG::switchState(s);
    frame();
    // The fixture's lua() looks in the installed session, which has no script in this test; the
    // state is taken from the handed one.
    auto* script = dynamic_cast<ModchartState*>(handed.luaModchart.get());
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(handed.dadSprite);
    EXPECT_EQ(SongSession::current().luaModchart, nullptr);
    EXPECT_EQ(script->getActorByName(std::string("dad")).identity(), handed.dadSprite.get());
    // Does by hand what run() does before each call: starts a new frame, and with it a new time
    // budget.
    script->newFrame();
    EXPECT_EQ(script->executeState("run", {Dynamic(std::string("changeDadCharacter('mona') return 'ok'"))}),
              "ok");
    EXPECT_EQ(handed.dadSprite->curCharacter, "mona");
    EXPECT_EQ(handed.dad, handed.dadSprite);
    EXPECT_GE(indexOf(*s, handed.dadSprite.get()), 0) << "the new sprite is on the stage";
    EXPECT_EQ(SongSession::current().dadSprite, nullptr);
    EXPECT_EQ(SongSession::current().dad, nullptr);
    // The screen and its script go before the run they were made on.
    FlxG::switchState(std::make_shared<RecordingState>("after"));
    // The frame carries out the switch away from the song screen; the reset after it then drops
    // the test's own hold on that screen while the handed session still exists.
    frame();
    s.reset();
}

// The host functions with their argument kinds: Ints truncated, numbers that are no finite number
// read as 0, missing things a script error naming the function.
TEST_F(ModchartCallbacksTest, HostFunctions) {
    auto s = song("");
    const auto& dad = SongSession::current().dadSprite;
    const auto& strums = PlayState::strumLineNotes->members;
    // One row is Lua text to run and a check to make straight after it.
    struct Case {
        const char* code;
        std::function<void()> check;
    };
    // Whole-number arguments are cut toward zero: 100.75 gives 100 and -7.9 gives -7. 0/0 reads as
    // 0, and 1e300 stops at 2147483647, the largest 32-bit int. Flips are cut the same way first,
    // so 0.5 becomes 0 (false) and -1.5 becomes -1 (true). Alpha, zoom, health and the strum
    // line's height keep their fractions.
    const Case cases[] = {
        {"setActorX(100.75, 'dad')", [&] { EXPECT_DOUBLE_EQ(dad->x, 100); }},
        {"setActorX(0/0, 'dad')", [&] { EXPECT_DOUBLE_EQ(dad->x, 0); }},
        {"setActorX(1e300, 'dad')", [&] { EXPECT_DOUBLE_EQ(dad->x, 2147483647.0); }},
        {"setActorY(-7.9, 'dad')", [&] { EXPECT_DOUBLE_EQ(dad->y, -7); }},
        {"setActorAlpha(0.5, 'dad')", [&] { EXPECT_DOUBLE_EQ(dad->alpha, 0.5); }},
        {"setActorAngle(-45.9, 4)", [&] { EXPECT_DOUBLE_EQ(strums[4]->angle, -45); }},
        {"setActorFlipX(0.5, 'dad')", [&] { EXPECT_FALSE(dad->flipX); }},
        {"setActorFlipY(-1.5, 'dad')", [&] { EXPECT_TRUE(dad->flipY); }},
        {"setActorVelocityX(30.5, 'dad') setActorDragY(4, 'dad')",
         [&] {
             EXPECT_DOUBLE_EQ(dad->velocity->get_x(), 30);
             EXPECT_DOUBLE_EQ(dad->drag->get_y(), 4);
         }},
        {"setActorScale(2, 'boyfriend') setActorScale(2, 'boyfriend')",
         [&] {
             const auto& bf = SongSession::current().boyfriendSprite;
             // Two calls must not multiply. The factor works on get_width(), which the call leaves
             // as it is, so a width of 400 is drawn 800 wide after the first call and still 800
             // after the second.
             EXPECT_NEAR(bf->scale->get_x() * bf->frameWidth, 2 * bf->get_width(), 1);
         }},
        {"playActorAnimation('dad', 'singLEFT', true)",
         [&] { EXPECT_EQ(SongSession::current().dadSprite->currentAnimation(), "singLEFT"); }},
        {"setHudPosition(10.9, -3.2)",
         [&] {
             EXPECT_DOUBLE_EQ(s->camHUD->x, 10);
             EXPECT_DOUBLE_EQ(s->camHUD->y, -3);
         }},
        {"setCamZoom(0)", [&] { EXPECT_DOUBLE_EQ(FlxG::camera->zoom, flixel::FlxCamera::defaultZoom); }},
        {"setHudZoom(1.25) setHudAngle(1/0)",
         [&] {
             EXPECT_DOUBLE_EQ(s->camHUD->zoom, 1.25);
             // 1/0 is infinity in Lua and falls under the rule for numbers that are not finite,
             // hence 0.
             EXPECT_DOUBLE_EQ(s->camHUD->angle, 0);
         }},
        {"setHealth(1.75)", [&] { EXPECT_DOUBLE_EQ(s->health, 1.75); }},
        {"setStrumlineY(77.5)", [&] { EXPECT_DOUBLE_EQ(s->noteField().strumLine->y, 77.5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Setters return nothing, which the run helper spells "nil"; an error would give
        // "<failed>" instead.
        EXPECT_EQ(run(c.code), "nil");
        // Checked before the next row runs, because several rows write the same field.
        c.check();
    }

    // The expected text is an owned string, since some rows work it out from the running screen.
    struct Read {
        const char* code;
        std::string expected;
    };
    // These read back what the rows above left behind: dad's x from the 1e300 row, alpha 0.5,
    // angle -45, health 1.75, HUD x 10. Changing or reordering those rows changes the answers
    // here. An extra argument, as in getActorX('dad', 5), is ignored, and a property that is an
    // object reads as nil, like an unknown one.
    const Read reads[] = {
        {"return getActorX('dad', 5)", "2147483647"},
        {"return getActorAlpha('dad')", "0.5"},
        {"return getActorAngle(4)", "-45"},
        {"return getProperty('health')", "1.75"},
        {"return getProperty('curSong')", s->curSong},
        {"return getProperty('camHUD')", "nil"},
        {"return getProperty('noSuchMember')", "nil"},
        {"return getHudX()", "10"},
        {"return getCameraX()", std::to_string(static_cast<int>(FlxG::camera->x))},
        {"return getRenderedNotes()", "0"},
        {"return anyNotes()", "false"},
        {"return getWindowWidth() >= 0", "true"},
    };
    for (const Read& r : reads) EXPECT_EQ(run(r.code), r.expected) << r.code;

    // Missing things: a script error naming the function, nothing changed.
    const double x = dad->x;
    const char* failing[] = {
        "setActorX(100)",  // no actor name
        "setActorX(1, 'nobody')",
        "playActorAnimation(0, 'idle')",  // a strum arrow plays no character animation
        "getRenderedNoteX(0)",
        "pauseVideo()",
        "getVideoSpriteX()",
        "initBackgroundVideo('../stageLoop')",
        "initBackgroundVideo('missing')",
        "setRenderedNotePos(0, 0, 999)",
        "tweenPos('nobody', 1, 2, 0, 'done')",
    };
    for (const char* code : failing) {
        SCOPED_TRACE(code);
        EXPECT_EQ(run(code), "<failed>");
    }
    EXPECT_DOUBLE_EQ(dad->x, x);
    // An error ends the one call and not the state: later calls still run.
    EXPECT_TRUE(lua()->isOpen());
    EXPECT_NE(lua()->firstError().find("setActorX: no actor named"), std::string::npos);
}

TEST_F(ModchartCallbacksTest, RenderedNotes) {
    writeScript(kRunner);
    // The second note has a hold length of 300, which gives the hold pieces looked for at the end.
    SongSession::current().SONG =
        chart(kTitle, 100, {{true, {{1000, 1, 0}, {1200, 2, 300}}}, {false, {{600000, 0, 0}}}});
    auto s = live(0);
    ASSERT_GE(s->noteField().notes->members.size(), 3u);
    EXPECT_EQ(number("getRenderedNotes()"), s->noteField().notes->length);
    EXPECT_EQ(run("return anyNotes()"), "true");
    // Note indexes in Lua count from 0 and match the positions in this member list.
    const Note& first = *s->noteField().notes->members[0];
    EXPECT_DOUBLE_EQ(number("getRenderedNoteStrumtime(0)"), first.strumTime);
    EXPECT_EQ(number("getRenderedNoteType(0)"), first.noteData);
    EXPECT_EQ(run("return getRenderedNoteHit(0)"), first.mustPress ? "true" : "false");
    // The calculated x is that of the player's arrow in the note's lane, not the note's own x.
    EXPECT_DOUBLE_EQ(number("getRenderedNoteCalcX(0)"),
                     PlayState::playerStrums->members[static_cast<size_t>(first.noteData)]->x);

    // Arguments are x, y, then the note's index.
    EXPECT_EQ(run("setRenderedNotePos(10, 20, 0)"), "nil");
    EXPECT_TRUE(first.modifiedByLua);
    // Without the modifiedByLua mark, the screen's own placement in this frame would overwrite
    // both coordinates.
    frame();
    EXPECT_DOUBLE_EQ(first.x, 10);  // the screen no longer places it
    EXPECT_DOUBLE_EQ(first.y, 20);

    const Note& second = *s->noteField().notes->members[1];
    run("setRenderedNoteScale(50, 0, 1)");
    EXPECT_TRUE(second.modifiedByLua);
    // The first argument is a width in pixels, not a factor: a frame 100 wide would get a scale of
    // 0.5. The height given as 0 makes the vertical scale follow the horizontal one.
    EXPECT_NEAR(second.scale->get_x() * second.frameWidth, 50, 0.5);
    EXPECT_DOUBLE_EQ(second.scale->get_y(), second.scale->get_x());
    run("setRenderedNoteAlpha(2, 1) setRenderedNoteAngle(33, 1)");
    // An alpha of 2 is held to the upper limit of 1.
    EXPECT_DOUBLE_EQ(second.alpha, 1);
    EXPECT_DOUBLE_EQ(second.angle, 33);

    // Hold pieces read the note before them.
    for (size_t i = 0; i < s->noteField().notes->members.size(); ++i) {
        const auto& n = s->noteField().notes->members[i];
        // Slots of the list can be empty, and the parent's x needs a previous note, so both are
        // ruled out before asking. The first hold piece found is enough, and the loop ends there.
        if (!n || !n->isSustainNote || !n->prevNote) continue;
        const std::string at = std::to_string(i);
        EXPECT_EQ(run("return isSustain(" + at + ")"), "true");
        EXPECT_DOUBLE_EQ(number("getRenderedNoteParentX(" + at + ")"), n->prevNote->x);
        break;
    }
}

}  // namespace
