/*
 * Checks the player character, the health icons and the story menu characters, and then the same
 * classes as scripts reach them through the reflection registry. The four suite names are aliases
 * of one fixture, so they share its setup and its trace lines. Player tests step time by hand with
 * update, because timers and finished animations only take effect there. The reflection test
 * writes through an ObjectRef and reads the C++ object back, or the other way round, to show that
 * both see the same data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/Boyfriend.h"
#include "characters/HealthIcon.h"
#include "characters/MenuCharacter.h"
#include "content/ContentTable.h"
#include "engine/reflect/Registry.h"
#include "tests/source/characters/CharacterFixture.h"

namespace {
using Player = CharacterFixture;
using Icons = CharacterFixture;
using MenuChars = CharacterFixture;
using ByName = CharacterFixture;
using flixel::reflect::ObjectRef;
using platform::Dynamic;
}  // namespace

TEST_F(Player, HoldTimerGrowsWhileSingingAndResetsOtherwise) {
    Boyfriend bf(0, 0);
    EXPECT_TRUE(bf.isPlayer);
    EXPECT_FALSE(bf.stunned);
    bf.playAnim("singUP");
    // Two updates show that the time is added up: 0.25 + 0.25 = 0.5. The first pose that is not a
    // sing pose then sets the timer to zero and does not pause it.
    bf.update(0.25);
    bf.update(0.25);
    EXPECT_DOUBLE_EQ(bf.holdTimer, 0.5);
    bf.playAnim("hey");
    bf.update(0.1);
    EXPECT_EQ(bf.holdTimer, 0);

    // What the song's notes see of it.
    SongCharacter& song = bf;
    song.playAnim("singLEFT");
    EXPECT_EQ(song.currentAnimation(), "singLEFT");
    EXPECT_EQ(bf.offset->get_x(), 12);
    // This asks the offset table, so it answers for a name whether or not that animation is
    // playing.
    EXPECT_TRUE(song.hasAnimOffset("singLEFTmiss"));
    EXPECT_FALSE(song.hasAnimOffset("sad"));

    bf.debugMode = true;  // the offset editor: no timer, no switches
    bf.playAnim("singUP");
    bf.update(0.3);
    EXPECT_EQ(bf.holdTimer, 0);
    bf.playAnim("singDOWNmiss");
    // Outside the editor a finished miss would go to idle on the next update; with debugMode set
    // it must stay where it is.
    bf.animation->finish();
    bf.update(0);
    EXPECT_EQ(current(bf), "singDOWNmiss");
}

TEST_F(Player, FinishedMissGoesToIdleFromFrameTenAndOtherPosesStay) {
    Boyfriend bf(0, 0);
    bf.playAnim("singDOWNmiss");
    bf.update(0.01);
    EXPECT_EQ(current(bf), "singDOWNmiss") << "an unfinished miss is left alone";
    bf.animation->finish();
    // An update of zero seconds makes the switch without advancing the new animation, so curFrame
    // can be compared with exactly 10 below.
    bf.update(0);
    EXPECT_EQ(current(bf), "idle");
    EXPECT_EQ(bf.animation->get_curAnim()->curFrame, 10);
    EXPECT_EQ(bf.offset->get_x(), -5);

    bf.playAnim("hey");
    // Being finished is not enough to leave a pose: the return to idle belongs to the misses.
    bf.animation->finish();
    bf.update(0.1);
    bf.update(0.1);
    EXPECT_EQ(current(bf), "hey");
}

TEST_F(Player, DeathLoopStartsOnTheUpdateAfterFirstDeathFinishes) {
    Boyfriend bf(0, 0);
    bf.playAnim("firstDeath");
    const int frames = bf.animation->get_curAnim()->get_numFrames();
    // One update long enough to finish it: the sprite's own update runs last and finishes it.
    bf.update(frames / 24.0 + 1);
    EXPECT_EQ(current(bf), "firstDeath");
    EXPECT_TRUE(bf.animation->get_curAnim()->finished);
    // The look at the finished flag comes before the sprite's own update, so the end reached in
    // one call is noticed in the next, however short that is.
    bf.update(0.001);
    EXPECT_EQ(current(bf), "deathLoop");
    EXPECT_EQ(bf.offset->get_y(), 5);
}

TEST_F(Player, AnOpponentKeyOnThePlayerSideIsTimedTwice) {
    Boyfriend dad(0, 0, std::string("dad"));
    EXPECT_TRUE(dad.flipX);
    dad.playAnim("singUP");
    // Both the player's update and the base character's add the elapsed time, as the key does not
    // start with "bf": 0.2 + 0.2 = 0.4. Counted once, the next update would reach only 0.7 and he
    // would keep singing.
    dad.update(0.2);
    EXPECT_DOUBLE_EQ(dad.holdTimer, 0.4);
    dad.update(0.3);  // 0.4 + 0.3 + 0.3 reaches 0.915
    EXPECT_EQ(current(dad), "idle");
    EXPECT_EQ(dad.holdTimer, 0);
    Boyfriend none(0, 0, std::nullopt);
    EXPECT_EQ(none.curCharacter, "bf");
}

TEST_F(Icons, KeysChooseSheetsAndCells) {
    struct Case {
        const char* key;
        const char* sheet;
        std::vector<int32_t> cells;  // empty: no current animation
        bool smooth;
    };
    namespace role = content::role;
    // The first cell is the normal face and the second the losing one. A repeated cell such as 21,
    // 21 shows the same face in both states, and a single cell has no losing face. Keys without
    // cells still get a sheet but nothing to play.
    const Case cases[] = {
        {"bf", "iconGrid", {0, 1}, true},
        {"bfconfused", "iconGrid", {0, 1}, true},
        {"bfdark", "iconGrid", {0, 1}, true},
        {"dad", "iconGrid", {12, 13}, true},
        {"gf", "iconGrid", {16}, true},
        {"bf-pixel", "iconGrid", {21, 21}, false},
        {"bf-car", "iconGrid", {0, 1}, true},
        {"lomar", "iconGrid", {4, 5}, true},
        {role::kSwayOpponent.data(), "iconGrid", {2, 3}, true},
        {role::kPackerOpponent.data(), "iconGrid", {23, 23}, false},
        {"kivvet-angry", "iconGrid", {22, 22}, false},
        {"xyz", "iconGrid", {}, true},
        {"brillget", "brillicon", {}, true},
        {"brillreal", "brillicon", {}, true},
        {"brillcop", "brillicon", {0, 1}, true},
        {"mirl", "mirelicon", {0, 1}, true},
        {role::kEditionSoul.data(), "mirelicon", {2, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(HealthIcon::sheetOf(c.key), c.sheet);
        HealthIcon icon{std::string(c.key)};
        EXPECT_EQ(icon.antialiasing, c.smooth);
        EXPECT_EQ(icon.scrollFactor->get_x(), 0);
        EXPECT_EQ(icon.scrollFactor->get_y(), 0);
        const auto& cur = icon.animation->get_curAnim();
        if (c.cells.empty()) {
            EXPECT_FALSE(cur);
            EXPECT_FALSE(icon.setAnimFrame(1)) << "the safe setter leaves it alone";
            continue;
        }
        ASSERT_TRUE(cur);
        EXPECT_EQ(*cur->frames, c.cells);
        // At a rate of 0 the cells never advance by themselves; only setAnimFrame changes the
        // face.
        EXPECT_EQ(cur->frameRate, 0);
        EXPECT_FALSE(cur->looped);
        ASSERT_TRUE(icon.frames);
        EXPECT_EQ(icon.frameWidth, 150);
        EXPECT_EQ(icon.animation->frameIndex, c.cells[0]);
        // With one cell, as for gf, asking for frame 1 still succeeds and stays on cell 16, which
        // is why the last cell is the expected one.
        EXPECT_TRUE(icon.setAnimFrame(1));
        EXPECT_EQ(icon.animation->frameIndex, c.cells.back())
            << "frame 1 is the losing cell (or the one cell)";
    }
    EXPECT_FALSE(traced("missing")) << "the pack ships every sheet";
    HealthIcon byNull{std::nullopt};
    EXPECT_EQ(*byNull.animation->get_curAnim()->frames, (std::vector<int32_t>{0, 1}));

    // Without its sheet an icon can be neither cut nor played, and says so.
    flixel::FlxG::bitmap->reset();
    // Both the cache and the libraries have to go, or the sheet would be found again. No icon can
    // be cut after this, so it comes last.
    platform::Assets::reset();
    HealthIcon lost{std::string("brillcop")};
    EXPECT_FALSE(lost.animation->get_curAnim());
    EXPECT_FALSE(lost.setAnimFrame(1));
    EXPECT_TRUE(traced("HealthIcon \"brillcop\": icon sheet brillicon missing"));
}

TEST_F(Icons, PlayerIconsAreMirroredAndFollowTheirTracker) {
    HealthIcon left{std::string("dad")}, right{std::string("dad"), true};
    // The mirroring is stored in the animation and not in the sprite; checkFlipX combines the two
    // into what is drawn.
    EXPECT_FALSE(left.animation->get_curAnim()->flipX);
    EXPECT_TRUE(right.animation->get_curAnim()->flipX);
    EXPECT_TRUE(right.checkFlipX());

    HealthIcon icon{std::string("bf")};
    // Without a tracker the icon must stay where it was put.
    icon.setPosition(7, 8);
    icon.update(0.1);
    EXPECT_EQ(icon.x, 7);
    EXPECT_EQ(icon.y, 8);
    auto tracker = std::make_shared<flixel::FlxSprite>(100, 50);
    tracker->set_width(200);
    icon.sprTracker = tracker;
    icon.update(0.1);
    // The icon sits 10 to the right of the tracker's edge and 30 above its top: 100 + 200 + 10 =
    // 310 and 50 - 30 = 20.
    EXPECT_EQ(icon.x, 310);
    EXPECT_EQ(icon.y, 20);
}

TEST_F(MenuChars, SettingsPlaceSizeAndMirror) {
    MenuCharacter opp(0, 100, 0.5, false), player(450, 25, 0.9, true), girl(850, 100, 0.5, true);
    ASSERT_TRUE(opp.frames);
    EXPECT_EQ(current(opp), "<none>") << "nothing plays until setCharacter";
    EXPECT_EQ(opp.animation->getNameList().size(), 9u);
    // Kept for later: setCharacter changes the drawn scale, but the width measured here has to
    // survive it.
    const double built = opp.get_width();
    EXPECT_NEAR(built, std::trunc(opp.frameWidth * 0.5), 1e-9);

    opp.setCharacter("");
    EXPECT_FALSE(opp.visible);
    opp.setCharacter("dad");
    EXPECT_TRUE(opp.visible);
    EXPECT_EQ(current(opp), "dad");
    EXPECT_EQ(opp.offset->get_x(), -15);
    EXPECT_EQ(opp.offset->get_y(), 130);
    EXPECT_FALSE(opp.flipX);
    opp.setCharacter("lomar");
    // The same slot showed dad unmirrored, so the setting of each character takes part in the
    // decision as well as the slot's own flag.
    EXPECT_TRUE(opp.flipX);
    const double sx = opp.scale->get_x();
    // Setting the same key twice must give the same scale, so the size is worked out from the
    // width as built and not from the current one.
    opp.setCharacter("lomar");
    EXPECT_EQ(opp.scale->get_x(), sx) << "no compounding";
    EXPECT_EQ(opp.get_width(), built) << "the hitbox stays as built";

    player.setCharacter("bf");
    EXPECT_FALSE(player.flipX);
    player.animation->play("bfConfirm");
    EXPECT_EQ(current(player), "bfConfirm");

    girl.setCharacter("gf");
    // Both steps cut to whole pixels, slot scale first and then the character's 1.5. For a frame
    // 303 wide: 151.5 becomes 151, and 226.5 becomes 226. Cutting once at the end would give 227.
    EXPECT_NEAR(girl.frameWidth * girl.scale->get_x(), std::trunc(std::trunc(girl.frameWidth * 0.5) * 1.5),
                1e-9);

    // A key with no setting shows the sprite and changes nothing else.
    opp.setCharacter("");
    // Hidden by the empty key just before, so becoming visible again is the work of this call.
    opp.setCharacter("nobody");
    EXPECT_TRUE(opp.visible);
    EXPECT_EQ(current(opp), "lomar");
    EXPECT_EQ(opp.offset->get_x(), 0);
    EXPECT_EQ(opp.scale->get_x(), sx);
    EXPECT_TRUE(opp.flipX);
    // Every week's opponent has its idle in the sheet and a setting.
    for (const auto& w : content::kWeeks) {
        if (w.menuOpponent.empty()) continue;
        // The menu needs both: frames under the opponent's name and a setting under the same name
        // to place them.
        EXPECT_TRUE(opp.animation->getByName(std::string(w.menuOpponent))) << w.menuOpponent;
        EXPECT_TRUE(MenuCharacter::settings.count(w.menuOpponent)) << w.menuOpponent;
    }
}

TEST_F(ByName, FieldsMethodsAndConstructors) {
    using flixel::reflect::Registry;
    for (const char* name : {"Character", "Boyfriend", "HealthIcon", "MenuCharacter", "CharacterSetting"})
        ASSERT_TRUE(Registry::findClass(name)) << name;

    auto gf = std::make_shared<Character>(0, 0, std::string("gf"));
    ObjectRef ref(gf);
    EXPECT_EQ(ref.classInfo()->name(), "Character");
    EXPECT_EQ(ref.get("curCharacter").dynamic().asString(), "gf");
    ref.set("holdTimer", 0.25);
    EXPECT_EQ(gf->holdTimer, 0.25);
    ref.get("playAnim").dynamic().call({Dynamic("singLEFT")});
    EXPECT_EQ(current(*gf), "singLEFT");
    // The offset proves that the call by name ran playAnim itself and did not merely start the
    // animation.
    EXPECT_EQ(gf->offset->get_y(), -19);
    // The missing third argument becomes 0 and the whole number 3 is stored as a double, just as
    // in a direct call.
    ref.get("addOffset").dynamic().call({Dynamic("cheer"), Dynamic(3)});
    EXPECT_EQ(gf->animOffsets["cheer"], (std::array<double, 2>{3, 0}));
    EXPECT_EQ(ref.get("animOffsets").dynamic()["cheer"].at(0).asFloat(), 3);
    EXPECT_TRUE(ref.get("x").dynamic().isNumber()) << "the sprite's own fields too";

    auto bf = std::make_shared<Boyfriend>(0, 0);
    ObjectRef bref(bf);
    EXPECT_EQ(bref.classInfo()->name(), "Boyfriend");
    bref.set("stunned", true);
    EXPECT_TRUE(bf->stunned);
    bref.get("dance").dynamic().call();
    EXPECT_EQ(current(*bf), "idle");

    // An icon made by name; a tracker that is not a sprite is stored as null.
    ObjectRef icon = Registry::findClass("HealthIcon")->create({Dynamic("dad"), Dynamic(true)});
    auto made = icon.as<HealthIcon>();
    ASSERT_TRUE(made);
    EXPECT_EQ(*made->animation->get_curAnim()->frames, (std::vector<int32_t>{12, 13}));
    // A Character is a sprite too, so it is accepted and stored as the same object.
    icon.set("sprTracker", flixel::reflect::Value(ObjectRef(gf)));
    EXPECT_EQ(made->sprTracker, gf);
    auto setting = std::make_shared<CharacterSetting>(1, 2);
    icon.set("sprTracker", flixel::reflect::Value(ObjectRef(setting)));
    EXPECT_EQ(made->sprTracker, nullptr);
    // A real tracker is put back first, so that the null below is the result of storing the number
    // and not left over from the setting.
    icon.set("sprTracker", flixel::reflect::Value(ObjectRef(gf)));
    icon.set("sprTracker", flixel::reflect::Value(Dynamic(5)));
    EXPECT_EQ(made->sprTracker, nullptr);

    ObjectRef sref(setting);
    EXPECT_EQ(sref.get("y").dynamic().asInt(), 2);
    EXPECT_EQ(sref.get("scale").dynamic().asFloat(), 1.0);
    ObjectRef made2 = Registry::findClass("CharacterSetting")
                          ->create({Dynamic(4), Dynamic(5), Dynamic(0.5), Dynamic(true)});
    EXPECT_TRUE(made2.as<CharacterSetting>()->flipped);

    auto menu = std::make_shared<MenuCharacter>(0, 0, 1.0, false);
    ObjectRef mref(menu);
    mref.get("setCharacter").dynamic().call({Dynamic("")});
    EXPECT_FALSE(menu->visible);
    // The settings map is static, so it is reached through the class and not through an object.
    ObjectRef cls = ObjectRef::ofClass("MenuCharacter");
    EXPECT_EQ(cls.get("settings").dynamic()["dad"]["y"].asInt(), 130);
    Dynamic one = Dynamic::record();
    one.set("dad", Dynamic::record());
    one["dad"].set("x", 7);
    // The assignment replaces the whole map, leaving one entry. The record gives only x, so scale
    // takes its default of 1.0.
    cls.set("settings", one);
    ASSERT_EQ(MenuCharacter::settings.size(), 1u);
    EXPECT_EQ(MenuCharacter::settings["dad"]->x, 7);
    EXPECT_EQ(MenuCharacter::settings["dad"]->scale, 1.0);
}
