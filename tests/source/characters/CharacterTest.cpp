#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/CharacterLook.h"
#include "content/CharacterDefinitions.h"
#include "content/ContentTable.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "tests/source/characters/CharacterFixture.h"

namespace {

using Chars = CharacterFixture;

// The drawing offset follows the last playAnim call, so these two readers show whose entry in
// animOffsets is in force.
double ox(const Character& c) {
    return c.offset->get_x();
}
double oy(const Character& c) {
    return c.offset->get_y();
}

}  // namespace

TEST(CharacterTable, RowsAndTheirCounts) {
    auto rows = characters::table();
    ASSERT_EQ(rows.size(), 69u);
    // A set reports through the second part of insert whether the key was new, so a repeated key
    // fails with its name instead of only upsetting the totals.
    std::set<std::string_view> keys;
    int mirrored = 0, pixel = 0, unsmoothed = 0, traced = 0, started = 0, packer = 0;
    for (const auto& r : rows) {
        EXPECT_TRUE(keys.insert(r.key).second) << "duplicate " << r.key;
        bool m = false, p = false, u = false;
        // The flags are gathered with |=, so a row that repeats a step still adds just one to its
        // total.
        for (auto s : r.steps) {
            m |= s == characters::Step::Mirror;
            p |= s == characters::Step::PixelScale;
            u |= s == characters::Step::NoSmoothing;
        }
        mirrored += m;
        pixel += p;
        unsmoothed += u;
        traced += r.traced;
        started += !r.start.empty();
        packer += r.kind == characters::AtlasKind::Packer;
        // A start animation is played by a Start step, and only then.
        bool startStep = false;
        for (auto s : r.steps) startStep |= s == characters::Step::Start;
        EXPECT_EQ(startStep, !r.start.empty()) << r.key;
    }
    EXPECT_EQ(mirrored, 23);
    EXPECT_EQ(pixel, 6);
    EXPECT_EQ(unsmoothed, 7);
    EXPECT_EQ(traced, 18);
    // 66 of 69 rows name a start animation, which leaves three that come out of construction with
    // no start to play.
    EXPECT_EQ(started, 66);
    EXPECT_EQ(packer, 1);
    // Every key the game names by role has a row; the icon-only character has none.
    namespace role = content::role;
    for (auto k : {role::kSwayOpponent, role::kWeek4Opponent, role::kWeek4CarForm, role::kWeek5Pair,
                   role::kUnlistedOpponent, role::kUnlistedWinterForm, role::kPackerOpponent,
                   role::kFightSceneGirlfriend, role::kEditionAttack, role::kEditionSoul})
        EXPECT_NE(characters::find(k), nullptr) << k;
    for (auto k : role::kNumberedForms) EXPECT_NE(characters::find(k), nullptr) << k;
    EXPECT_EQ(characters::find(role::kIconOnlyCharacter), nullptr);
    for (const auto& w : content::kWeeks) {
        // A week may leave its chart opponent empty; there is no key to look up then.
        if (!w.chartOpponent.empty())
            EXPECT_NE(characters::find(w.chartOpponent), nullptr) << w.chartOpponent;
    }
    // Lookup is by the exact key: letter case and a trailing space both count, and there is no
    // fallback to "bf" here.
    EXPECT_EQ(characters::find("BF"), nullptr);
    EXPECT_EQ(characters::find("bf "), nullptr);
}

TEST_F(Chars, MainRoadCharactersFromThePack) {
    Character bf(0, 0, std::string("bf"));
    ASSERT_TRUE(bf.frames);
    EXPECT_EQ(current(bf), "idle");
    EXPECT_EQ(ox(bf), -5);
    EXPECT_TRUE(bf.flipX) << "bf as the opponent is mirrored";
    EXPECT_TRUE(bf.antialiasing);
    EXPECT_TRUE(traced(std::to_string(bf.frames->get_numFrames()))) << "bf traces its frame count";
    for (auto name :
         {"singUP", "singLEFT", "singRIGHT", "singDOWN", "singUPmiss", "singLEFTmiss", "singRIGHTmiss",
          "singDOWNmiss", "hey", "firstDeath", "deathLoop", "deathConfirm", "scared"})
        EXPECT_TRUE(bf.animation->getByName(name)) << name;
    EXPECT_TRUE(bf.animation->getByName("deathLoop")->looped);
    EXPECT_FALSE(bf.animation->getByName("singUP")->looped);

    Character opp(0, 0, std::string("bf"));
    // The player flag cancels the mirroring seen above. The sing frames of bf are not exchanged
    // along with it, unlike those of dad below.
    Character asPlayer(0, 0, std::string("bf"), true);
    EXPECT_FALSE(asPlayer.flipX);
    EXPECT_EQ(framesOf(asPlayer, "singLEFT"), framesOf(opp, "singLEFT")) << "bf keeps its sing poses";

    Character gf(0, 0, std::string("gf"));
    EXPECT_EQ(current(gf), "danceRight");
    // The flag agrees with the pose: danced is true while danceRight shows, so the next dance goes
    // to danceLeft.
    EXPECT_TRUE(gf.danced);
    EXPECT_EQ(oy(gf), -9);
    // The two halves of the sway split one cycle unevenly, 16 + 15 = 31 frames.
    EXPECT_EQ(framesOf(gf, "danceLeft").size(), 16u);
    EXPECT_EQ(framesOf(gf, "danceRight").size(), 15u);
    EXPECT_FALSE(gf.flipX);

    Character dad(0, 0, std::string("dad"));
    Character dadPlayer(0, 0, std::string("dad"), true);
    EXPECT_FALSE(dad.flipX);
    EXPECT_TRUE(dadPlayer.flipX);
    // Mirroring dad turns his left pose into a right one on screen, so the frames of the two names
    // are exchanged to keep each name pointing its own way.
    EXPECT_EQ(framesOf(dadPlayer, "singLEFT"), framesOf(dad, "singRIGHT"));
    EXPECT_EQ(framesOf(dadPlayer, "singRIGHT"), framesOf(dad, "singLEFT"));
    // Only the frames move in that exchange. The offset is still looked up under the name that was
    // asked for.
    dadPlayer.playAnim("singLEFT");
    EXPECT_EQ(ox(dadPlayer), -10);
    EXPECT_EQ(oy(dadPlayer), 10);
    EXPECT_TRUE(dad.animation->getByName("idle")->looped);
}

TEST_F(Chars, KeysWithoutRowsOrAtlasesDrawThePlaceholder) {
    // No key at all means "bf", which differs from an unknown key: that one gets no frames.
    Character none(0, 0, std::nullopt);
    EXPECT_EQ(none.curCharacter, "bf");
    EXPECT_TRUE(none.frames);

    struct Case {
        const char* key;
        const char* traceWord;
    };
    // "BF" and "bf " have no row; "brill-piano" and the fight row name atlases that are gone once
    // the pack's libraries are.
    for (const Case& c : {Case{"BF", "no such character"}, Case{"bf ", "no such character"},
                          Case{"brill-piano", "crill/brillpiano"},
                          Case{"fighting", content::role::kFightSceneAtlas.data()}}) {
        SCOPED_TRACE(c.key);
        // This runs at the third case and its effect lasts into the fourth, so the order of the
        // list matters. The bitmap cache goes together with the libraries, since a cached picture
        // could otherwise stand in for an atlas that is gone.
        if (std::string(c.key) == "brill-piano") {
            // The engine's own pictures stay, for the placeholder.
            flixel::FlxG::bitmap->reset();
            platform::Assets::reset();
            platform::Assets::registerLibrary(
                "default", platform::AssetLibrary::fromManifest(
                               ManifestResources::scanLibrary(std::getenv("QVG_ASSETS"), "default")));
        }
        // Traces of the previous key are dropped so they cannot satisfy the checks for this one.
        lines.clear();
        for (bool player : {false, true}) {
            Character ch(0, 0, std::string(c.key), player);
            EXPECT_FALSE(ch.frames);
            EXPECT_EQ(current(ch), "<none>");
            EXPECT_TRUE(traced(std::string("\"") + c.key + "\"")) << "the trace names the key";
            EXPECT_TRUE(traced(c.traceWord));
            // With no frames and no current animation, each of these calls has to return normally;
            // a song makes them without asking whether the character loaded.
            ch.dance();
            ch.playAnim("singLEFT");
            ch.update(1.0);
            // Flixel gives a sprite without a frame its default image here, which is why frames is
            // null before these calls and set after them.
            ch.checkEmptyFrame();
            EXPECT_TRUE(ch.frames) << "the placeholder image";
        }
    }
    Character mirrored(0, 0, std::string("BF"), true);
    EXPECT_TRUE(mirrored.flipX) << "a player without a row is still mirrored";
}

TEST_F(Chars, OffsetsFollowTheirNames) {
    Character gf(0, 0, std::string("gf"));
    // The y argument may be left out and counts as 0. Adding the same name again replaces the pair
    // and does not add to it, so the second call ends at (5, 5), not (-24, 5).
    gf.addOffset("singUP", -29);
    EXPECT_EQ(gf.animOffsets["singUP"], (std::array<double, 2>{-29, 0}));
    gf.addOffset("singUP", 5, 5);
    EXPECT_EQ(gf.animOffsets["singUP"], (std::array<double, 2>{5, 5}));

    gf.playAnim("hairBlow");
    EXPECT_EQ(ox(gf), 45);
    // hairBlow has just set the offset to 45, so reading 0 afterwards proves that a missing entry
    // resets the offset and does not keep the old one.
    gf.animOffsets.erase("cheer");
    gf.playAnim("cheer");  // an animation without an offset entry
    EXPECT_EQ(current(gf), "cheer");
    EXPECT_EQ(ox(gf), 0);
    EXPECT_EQ(oy(gf), 0);
    gf.playAnim("hairBlow");
    gf.playAnim("nothing");  // no animation and no offset: the pose keeps playing at (0, 0)
    EXPECT_EQ(current(gf), "hairBlow");
    EXPECT_EQ(ox(gf), 0);
    // The offset is applied by name even though no animation is called "ghost"; the two lookups do
    // not depend on each other.
    gf.addOffset("ghost", 3, 4);
    gf.playAnim("ghost");
    EXPECT_EQ(ox(gf), 3);
    EXPECT_EQ(oy(gf), 4);
}

TEST_F(Chars, GirlfriendSwayAndItsSingShifts) {
    struct Case {
        std::vector<std::string> before;  // played after a reset to danced false
        std::string next;                 // what the next dance plays
    };
    // A dance flips danced and then plays danceRight if it is true, danceLeft if not. From false,
    // singLEFT leaves it true, so the dance flips to false and gives danceLeft. singRIGHT leaves
    // it false, giving danceRight. singUP and singDOWN flip it: after singLEFT and singUP it goes
    // true, then false, and the dance gives danceRight.
    const Case cases[] = {
        {{}, "danceRight"},
        {{"singLEFT"}, "danceLeft"},
        {{"singRIGHT"}, "danceRight"},
        {{"singUP"}, "danceLeft"},  // plain alternation would give danceRight next
        {{"singDOWN"}, "danceLeft"},
        {{"singLEFT", "singUP"}, "danceRight"},
    };
    for (const auto& c : cases) {
        Character gf(0, 0, std::string("gf"));
        // Construction has already played a sway pose, so the flag is put back to false to give
        // every case the same start.
        gf.danced = false;
        for (const auto& s : c.before) gf.playAnim(s);
        gf.dance();
        EXPECT_EQ(current(gf), c.next) << testing::PrintToString(c.before);
    }
    Character gf(0, 0, std::string("gf"));
    gf.danced = false;
    gf.dance();
    EXPECT_EQ(current(gf), "danceRight");
    gf.dance();
    EXPECT_EQ(current(gf), "danceLeft");

    // Only "gf" itself is shifted by sing poses.
    fakeAtlas("characters/gfChristmas", {{"GF Dancing Beat", 31}, {"GF left note", 2}}, 20, 30, true);
    Character xmas(0, 0, std::string("gf-christmas"));
    const bool before = xmas.danced;
    // If the shift applied here, singLEFT would set danced to true and singUP would flip it to
    // false.
    xmas.playAnim("singLEFT");
    xmas.playAnim("singUP");
    EXPECT_EQ(xmas.danced, before);
}

TEST_F(Chars, DanceIsHeldBackByTheGuardsAndTheEditor) {
    Character gf(0, 0, std::string("gf"));
    gf.playAnim("hairBlow");
    // A held dance must not flip the flag either, or the sway would skip a side once the hair
    // animation is over.
    const bool side = gf.danced;
    gf.dance();
    EXPECT_EQ(current(gf), "hairBlow");
    EXPECT_EQ(gf.danced, side);

    fakeAtlas("crill/GF_table", {{"GF Dancing Beat table uhhh", 31}, {"GF Dancing Beat table fear", 8}});
    Character uh(0, 0, std::string("gf-tableuh"));
    uh.playAnim("uhhleft");
    uh.dance();
    EXPECT_EQ(current(uh), "uhhleft") << "held by a name starting with uhh";
    // The counterpart to the check above: the next dance replaces this pose.
    uh.playAnim("fear");
    uh.dance();
    EXPECT_NE(current(uh), "fear") << "fear does not hold it";

    // The week-2 opponent sways from its own index lists at 12 fps.
    fakeAtlas("characters/Wisps_assets", {{"Wisps idle", 16}, {"Wisps sing up", 2}}, 20, 30, true);
    Character wisps(0, 0, std::string(content::role::kSwayOpponent));
    EXPECT_EQ(current(wisps), "danceRight");
    EXPECT_EQ(framesOf(wisps, "danceLeft").size(), 3u);
    EXPECT_EQ(wisps.animation->getByName("danceRight")->frameRate, 12);
    wisps.dance();
    EXPECT_EQ(current(wisps), "danceLeft");

    // One key of each kind: gf sways between two poses and dad repeats his idle. The editor flag
    // has to hold both.
    for (const char* key : {"gf", "dad"}) {
        Character c(0, 0, std::string(key));
        c.debugMode = true;
        c.playAnim("singUP");
        // Read after playAnim, because singUP itself moves the flag for gf.
        const bool d = c.danced;
        c.dance();
        EXPECT_EQ(current(c), "singUP") << key;
        EXPECT_EQ(c.danced, d) << key;
    }
}

TEST_F(Chars, FinishedHairFallTurnsIntoDanceRightOnlyForGf) {
    Character gf(0, 0, std::string("gf"));
    gf.playAnim("hairFall");
    // Ending the animation by hand lets an update of zero seconds trigger the switch, with no time
    // passing that could change anything else.
    gf.animation->finish();
    const bool side = gf.danced;
    gf.update(0);
    EXPECT_EQ(current(gf), "danceRight");
    // The switch plays danceRight directly and does not go through dance, so the sway flag stays
    // as it was.
    EXPECT_EQ(gf.danced, side);

    fakeAtlas("characters/gfChristmas", {{"GF Dancing Beat", 31}, {"GF Dancing Beat Hair Landing", 12}}, 20,
              30, true);
    Character xmas(0, 0, std::string("gf-christmas"));
    xmas.playAnim("hairFall");
    xmas.animation->finish();
    xmas.update(0);
    EXPECT_EQ(current(xmas), "hairFall");
}

TEST_F(Chars, HeldSingPoseReturnsToTheDanceAtTheStepLimit) {
    // At 100 bpm a step is 150 ms: 0.6 s for most keys, 0.915 s for "dad"; reaching it is enough.
    struct Case {
        const char* key;
        double limit;
        const char* dance;
    };
    // The limits are counted in steps: 4 x 150 ms = 0.6 s, and 6.1 x 150 ms = 0.915 s for "dad".
    for (const Case& c :
         {Case{"dad", 0.915, "idle"}, Case{"brill3-1", 0.6, "idle"}, Case{"gf", 0.6, "danceRight"}}) {
        SCOPED_TRACE(c.key);
        Character ch(0, 0, std::string(c.key));
        ch.playAnim("singUP");
        // The trace looked for at the end must come from the timeout, not from construction.
        lines.clear();
        ch.update(c.limit - 0.01);
        EXPECT_EQ(current(ch), "singUP");
        // Back to zero, so that the next single update lands on the limit itself. Its length is
        // formed from stepCrochet because the decimal literal could differ in the last bit and
        // miss an exact comparison.
        ch.holdTimer = 0;
        ch.update(Conductor::stepCrochet * (std::string(c.key) == "dad" ? 6.1 : 4) * 0.001);
        EXPECT_EQ(current(ch), c.dance);
        EXPECT_EQ(ch.holdTimer, 0);
        EXPECT_TRUE(traced("dance"));
    }
    // Any other pose leaves the timer alone; keys starting with "bf" are never timed here.
    Character dad(0, 0, std::string("dad"));
    // A value other than zero shows that the timer is neither advanced nor cleared while he idles.
    dad.holdTimer = 0.3;
    dad.update(0.2);
    EXPECT_EQ(dad.holdTimer, 0.3);
    Character bf(0, 0, std::string("bf"));
    bf.playAnim("singUP");
    // Five seconds is far beyond any limit above. The timing of bf is left to Boyfriend, which
    // keeps its own hold timer.
    bf.update(5);
    EXPECT_EQ(bf.holdTimer, 0);
    EXPECT_EQ(current(bf), "singUP");
}

TEST_F(Chars, PixelRowsScaleBySixAndShrink) {
    fakeAtlas("characters/bfPixel",
              {{"BF IDLE", 2}, {"BF UP NOTE", 2}, {"BF LEFT NOTE", 2}, {"BF RIGHT NOTE", 2}}, 100, 80, true);
    Character px(0, 0, std::string("bf-pixel"));
    EXPECT_EQ(px.scale->get_x(), 6);
    EXPECT_EQ(px.scale->get_y(), 6);
    // The 100 by 80 frame becomes 600 by 480 at six times the size, and the row then takes 100 off
    // each side of the hitbox: 500 by 380.
    EXPECT_EQ(px.get_width(), 500);
    EXPECT_EQ(px.get_height(), 380);
    EXPECT_FALSE(px.antialiasing);
    EXPECT_TRUE(px.flipX);
    EXPECT_EQ(current(px), "idle");

    fakeAtlas("characters/gfPixel", {{"GF IDLE", 31}}, 50, 40, true);
    // The zoom is read while a character is being built, so it has to change before the
    // constructor runs. This row does not shrink its hitbox: 50 x 3 = 150.
    CharacterLook::pixelZoom = 3;
    Character gf3(0, 0, std::string("gf-pixel"));
    EXPECT_EQ(gf3.scale->get_x(), 3);
    EXPECT_EQ(gf3.get_width(), 150);
    EXPECT_EQ(framesOf(gf3, "singUP"), std::vector<int32_t>{2});

    fakeAtlas("characters/bfPixelsDEAD", {{"BF Dies pixel", 5}, {"Retry Loop", 3}, {"RETRY CONFIRM", 3}}, 30,
              30, true);
    // Built for the player's side, the dead form starts in its death animation and not in an idle.
    Character dead(0, 0, std::string("bf-pixel-dead"), true);
    EXPECT_EQ(current(dead), "firstDeath");
    EXPECT_FALSE(dead.antialiasing);
    EXPECT_FALSE(dead.flipX) << "a mirrored row is unmirrored on the player's side";
}

TEST_F(Chars, LomarShowsTheSameFramesOnEitherSide) {
    fakeAtlas("characters/Lomar_GVX_assetss",
              {{"Lomar Idle Dance", 4},
               {"lomar Up note0", 2},
               {"Lomar Down Note0", 2},
               {"Lomar NOTE LEFT0", 3},
               {"Lomar Note Right0", 5},
               {"Lomar Note Right Miss", 2},
               {"Lomar NOTE LEFT miss", 4}},
              20, 30, true);
    // The left note has 3 frames in the sheet and the right note 5, so a frame count alone tells
    // which of them a name shows.
    Character opp(0, 0, std::string("lomar"));
    Character player(0, 0, std::string("lomar"), true);
    for (auto name : {"singLEFT", "singRIGHT", "singLEFTmiss", "singRIGHTmiss", "singUP"})
        EXPECT_EQ(framesOf(opp, name), framesOf(player, name)) << name;
    EXPECT_EQ(framesOf(opp, "singLEFT").size(), 5u) << "singLEFT shows the right-note frames";
    EXPECT_TRUE(opp.flipX);
    EXPECT_FALSE(player.flipX);
    player.playAnim("singLEFT");
    EXPECT_EQ(ox(player), 65) << "offsets stay with their names";
}

TEST_F(Chars, FireModePicksTheAtlasAtConstruction) {
    // The two sheets differ in length, 3 frames against 7, so the frame count tells which one was
    // chosen.
    fakeAtlas("mirl/BF darkroom", {{"BF idle dance instance 1", 3}}, 20, 30, true);
    fakeAtlas("mirl/BFvsHER", {{"BF idle dance instance 1", 7}}, 20, 30, true);
    Character before(0, 0, std::string("bfdark"), true);
    CharacterLook::firemode = true;
    Character fire(0, 0, std::string("bfdark"), true);
    // Checked after the flag changed: a character that is already built keeps its atlas.
    EXPECT_EQ(before.frames->get_numFrames(), 3);
    EXPECT_EQ(fire.frames->get_numFrames(), 7);
}

TEST_F(Chars, PlayerSidePairsAreExchangedOnlyWhenBothExist) {
    // The sheet holds just the dance cycle. The player's side is still mirrored, while animations
    // that are not part of an exchanged pair keep the same frames on both sides.
    fakeAtlas("characters/gfCar", {{"GF Dancing Beat Hair blowing CAR", 31}}, 20, 30, true);
    Character car(0, 0, std::string("gf-car"));
    Character carPlayer(0, 0, std::string("gf-car"), true);
    EXPECT_TRUE(carPlayer.flipX);
    EXPECT_EQ(framesOf(carPlayer, "singUP"), framesOf(car, "singUP"));
    EXPECT_EQ(framesOf(carPlayer, "danceLeft"), framesOf(car, "danceLeft"));
}

TEST_F(Chars, RowsWithoutACurrentAnimationAreSafe) {
    fakeAtlas("crill/BFabuse", {{"BF watch", 3}, {"BF wactch gf", 3}});
    fakeAtlas("mirl/MirelDying", {{"Mirel break", 3}, {"Mirel soul gone", 3}}, 20, 30, true);
    fakeAtlas("mirl/MirelAttack", {{"Mirel shoot", 3}}, 20, 30, true);
    for (const char* key : {"mireldying", "mirl-attack"}) {
        Character c(0, 0, std::string(key));
        ASSERT_TRUE(c.frames) << key;
        EXPECT_EQ(current(c), "<none>") << key;
        // Neither the passing of time nor a dance may pick an animation for a row that has nothing
        // to sway or idle with.
        c.update(1.0);
        c.dance();
        EXPECT_EQ(current(c), "<none>") << key;
    }
    Boyfriend abuse(0, 0, std::string("bfgettingabuse"));
    EXPECT_EQ(current(abuse), "<none>");
    EXPECT_EQ(abuse.offset->get_x(), 0) << "no idle offset: drawn at (0, 0)";
    abuse.update(1.0);
    // The first explicit playAnim supplies the animation, and the next update has to carry on from
    // there without replacing it.
    abuse.playAnim("wha");
    abuse.update(0.1);
    EXPECT_EQ(current(abuse), "wha");
}

TEST_F(Chars, AfterConstructionRowsEndOnIdle) {
    // "brillcop" starts in idle3, "brillcop-record" in a missing idle2: both switch to idle.
    fakeAtlas("crill/brillboom",
              {{"Brill_idile_1", 2}, {"Brill_idile_2", 2}, {"Brill_idile_3", 2}, {"Brill_Up", 2}});
    Character cop(0, 0, std::string("brillcop"));
    Character rec(0, 0, std::string("brillcop-record"));
    EXPECT_EQ(current(cop), "idle");
    // Name and offset have to agree: a switch that went past playAnim would leave the earlier
    // pose's offset in place.
    EXPECT_EQ(ox(cop), -769);
    EXPECT_EQ(current(rec), "idle");
}

// The characters of weeks 2-6 build from the shipped atlases on either side: nothing is reported
// missing or unreadable, and every animation gets its frames (all of an index list).
TEST_F(Chars, WeekCharactersFindTheirFramesInThePack) {
    namespace role = content::role;
    struct Case {
        const char* level;
        std::vector<std::string_view> keys;
    };
    const Case cases[] = {
        {"week2", {role::kSwayOpponent, role::kUnlistedOpponent}},
        {"week3", {"lomar"}},
        {"week4", {role::kWeek4Opponent, role::kWeek4CarForm, "bf-car", "gf-car"}},
        {"week5", {role::kWeek5Pair, role::kUnlistedWinterForm, "bf-christmas", "gf-christmas"}},
        {"week6", {"kivvet", "kivvet-angry", role::kPackerOpponent, "bf-pixel", "gf-pixel", "bf-pixel-dead"}},
    };
    for (const Case& c : cases) {
        // Atlas paths are resolved through the current level, so it must name the week before any
        // of its characters is built.
        Paths::currentLevel = c.level;
        for (std::string_view key : c.keys)
            for (bool player : {false, true}) {
                SCOPED_TRACE(std::string(key) + (player ? " as the player" : " as the opponent"));
                // Cleared for each build, so a reported line belongs to the key and side named in
                // the scope.
                lines.clear();
                Character ch(0, 0, std::string(key), player);
                ASSERT_TRUE(ch.frames);
                for (const auto& l : lines) {
                    // Leaving out the first letter matches both "Missing" and "missing".
                    EXPECT_EQ(l.find("issing"), std::string::npos) << l;
                    EXPECT_EQ(l.find("unreadable"), std::string::npos) << l;
                }
                const characters::Row* row = characters::find(key);
                ASSERT_NE(row, nullptr);
                // A row may carry a separate list for the player's side, which then replaces the
                // common one; an empty list means both sides share the same animations.
                const auto& anims = player && !row->playerAnims.empty() ? row->playerAnims : row->anims;
                for (const auto& a : anims) {
                    const auto frames = framesOf(ch, std::string(a.name));
                    // An index that finds no frame would make the list shorter: 15 indices with 14
                    // frames found is a failure. A prefix has no expected count, so one frame is
                    // enough.
                    if (a.byIndices)
                        EXPECT_EQ(frames.size(), a.indices.size()) << a.name;
                    else
                        EXPECT_FALSE(frames.empty()) << a.name;
                }
            }
    }
}
