#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SongFixture.h"
#include "characters/Character.h"
#include "content/ContentTable.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "play/BackgroundDancer.h"
#include "play/BackgroundGirls.h"
#include "play/PlayState.h"
#include "play/WiggleEffect.h"
#include "song/Conductor.h"

namespace {

using PlayStateBeatTest = SongFixture;

// A script that answers globals from a table and records the hooks it is called with.
struct TableScript : SongScript {
    std::map<std::string, platform::Dynamic> globals;
    std::map<std::string, platform::Dynamic> written;
    std::vector<std::string> calls;
    void call(const std::string& hook, double, double) override { calls.push_back(hook); }
    void call(const std::string& hook, const std::string&) override { calls.push_back(hook); }
    void call(const std::string& hook) override { calls.push_back(hook); }
    void call(const std::string& hook, double) override { calls.push_back(hook); }
    void setVar(std::string_view name, const platform::Dynamic& value) override {
        written[std::string(name)] = value;
    }
    platform::Dynamic getVar(std::string_view name, std::string_view) override {
        const auto it = globals.find(std::string(name));
        return it == globals.end() ? platform::Dynamic() : it->second;
    }
    int32_t count(const std::string& hook) const {
        return static_cast<int32_t>(std::count(calls.begin(), calls.end(), hook));
    }
};

// A character whose pose stays what the test set, so only the code's own flags decide repeats.
struct PinnedCharacter : RecordingCharacter {
    explicit PinnedCharacter(std::string pose) { current = std::move(pose); }
    void playAnim(const std::string& name, bool force = false, bool = false, int32_t = 0) override {
        played.push_back(name + (force ? "!" : ""));
    }
    int32_t count(const std::string& name) const {
        return static_cast<int32_t>(std::count(played.begin(), played.end(), name));
    }
};

// The chart on a stage and cast of the test's choosing. A note far ahead keeps a song without
// music from ending for want of notes.
platform::Dynamic withCast(platform::Dynamic song, const std::string& stage, const std::string& opponent) {
    auto far = platform::Dynamic::array();
    for (double v : {600000.0, 0.0, 0.0}) far.push(v);
    song.get("notes").at(0).get("sectionNotes").push(far);
    song.set("stage", stage);
    song.set("player1", "bf");
    song.set("player2", opponent);
    return song;
}

// The song clock at the start of the song: the countdown is over and section 0 is current.
void startAtZero(const std::shared_ptr<PlayState>&) {
    Conductor::songPosition = 0;
}

// Where the camera looks: by side, by opponent and by stage, with the script's offsets cut to
// whole numbers and lost on a coordinate a table sets. A side whose target moves x off its
// default runs (and calls its turn hook) again every frame.
TEST_F(PlayStateBeatTest, CameraTargetFollowsTheSingerByCharacterAndStage) {
    struct Case {
        const char* stage;
        const char* opponent;
        bool mustHit;
        double luaX, luaY;
        double dx, dy;  // from the singer's midpoint
        int32_t turns;  // over three frames
    };
    const Case cases[] = {
        {"stage", "dad", false, 30.7, -20.2, 150 + 30, -100 - 20, 3},
        {"stage", "dad", false, 0.9, 0.9, 150, -100, 1},
        {"stage", "kivvet", false, 30.7, -20.2, -100, -430, 3},
        {"stage", "mona", false, 30.7, -20.2, 150 + 30, 0, 3},
        {"stage", "mirelsoul", false, 30.7, -20.2, 300, 100, 3},
        {"stage", "dad", true, 30.7, -20.2, -100 + 30, -100 - 20, 3},
        {"stage", "dad", true, 0.9, 0.9, -100, -100, 1},
        {"school", "dad", true, 0.9, 0.9, -200, -200, 3},
        {"limo", "dad", true, 30.7, -20.2, -300, -100 - 20, 3},
        {"mall", "dad", true, 0.9, 40.5, -100, -200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " " + c.opponent + (c.mustHit ? " player" : " opponent") + " " +
                     std::to_string(c.luaX));
        PlayState::resetStatics();
        SongSession::current().SONG =
            withCast(chart("Camera Check", 120, {{c.mustHit, {}}, {c.mustHit, {}}}), c.stage, c.opponent);
        auto s = play();
        auto script = std::make_shared<TableScript>();
        script->globals["followXOffset"] = c.luaX;
        script->globals["followYOffset"] = c.luaY;
        SongSession::current().luaModchart = script;
        startAtZero(s);
        for (int i = 0; i < 3; ++i) frame();
        ASSERT_EQ(s->curStep / 16, 0);
        const auto singer =
            c.mustHit ? std::static_pointer_cast<flixel::FlxObject>(SongSession::current().boyfriendSprite)
                      : std::static_pointer_cast<flixel::FlxObject>(SongSession::current().dadSprite);
        const auto mid = singer->getMidpoint();
        EXPECT_DOUBLE_EQ(s->camFollow->x, mid->get_x() + c.dx);
        EXPECT_DOUBLE_EQ(s->camFollow->y, mid->get_y() + c.dy);
        EXPECT_EQ(script->count(c.mustHit ? "playerOneTurn" : "playerTwoTurn"), c.turns);
        EXPECT_EQ(script->count(c.mustHit ? "playerTwoTurn" : "playerOneTurn"), 0);
        ASSERT_TRUE(script->written.count("mustHit"));
        EXPECT_EQ(script->written["mustHit"].asBool(), c.mustHit);
        SongSession::current().luaModchart.reset();
    }
}

// On the first week-1 song the girlfriend cheers once on each marked beat however many frames
// it lasts, and the player calls "hey" on the same beats.
TEST_F(PlayStateBeatTest, CheersOncePerMarkedBeat) {
    SongSession::current().SONG = withCast(
        chart(std::string(content::kWeeks[1].songs[0]), 240, std::vector<SectionPlan>(8, {false, {}})),
        "stage", "dad");
    auto gf = std::make_shared<PinnedCharacter>("danceLeft");
    auto bf = std::make_shared<PinnedCharacter>("idle");
    SongSession::current().gf = gf;
    SongSession::current().boyfriend = bf;
    auto s = play();
    startAtZero(s);
    std::vector<int32_t> cheerBeats;
    for (int i = 0; i < 2000 && s->curBeat < 17; ++i) {
        const size_t before = gf->played.size();
        frame();
        for (size_t k = before; k < gf->played.size(); ++k)
            if (gf->played[k] == "cheer") cheerBeats.push_back(s->curBeat);
    }
    EXPECT_TRUE(s->allowedToHeadbang);
    EXPECT_EQ(cheerBeats, (std::vector<int32_t>{7, 15})) << ::testing::PrintToString(cheerBeats);
    EXPECT_EQ(bf->count("hey!"), 2);

    // Out of a dance or idle pose the girlfriend does not cheer.
    gf->current = "singLEFT";
    gf->played.clear();
    for (int i = 0; i < 2000 && s->curBeat < 24; ++i) frame();
    EXPECT_EQ(gf->count("cheer"), 0);
}

// Zoom pulses: only with "camzoom", while zooming is allowed and the game camera is below 1.35;
// every fourth beat, and on every beat of the marked stretch of one week-4 song (both pulses on
// a fourth beat there). The icons grow 30 px a beat. The frame eases both zooms back.
TEST_F(PlayStateBeatTest, ZoomPulsesIconBumpsAndEasing) {
    SongSession::current().SONG = withCast(chart("Zoom Check", 120, {{false, {}}}), "stage", "dad");
    auto s = play();
    auto& cam = *flixel::FlxG::camera;
    const std::string marked(content::kWeeks[4].songs[2]);
    struct Case {
        bool camzoom, zooming;
        double zoom;
        int32_t beat;
        std::string song;
        double delta;
    };
    const Case cases[] = {
        {true, true, 1.0, 4, "Zoom Check", 0.015}, {false, true, 1.0, 4, "Zoom Check", 0},
        {true, false, 1.0, 4, "Zoom Check", 0},    {true, true, 1.35, 4, "Zoom Check", 0},
        {true, true, 1.0, 5, "Zoom Check", 0},     {true, true, 1.0, 168, marked, 0.03},
        {true, true, 1.0, 169, marked, 0.015},     {true, true, 1.0, 200, marked, 0.015},
        {true, true, 1.34, 168, marked, 0.015},    {false, true, 1.0, 168, marked, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song + " beat " + std::to_string(c.beat) + (c.camzoom ? "" : " camzoom off"));
        setSaved("camzoom", c.camzoom);
        s->camZooming = c.zooming;
        s->curSong = c.song;
        s->curBeat = c.beat;
        s->curStep = c.beat * 4;
        cam.set_zoom(c.zoom);
        s->camHUD->set_zoom(1);
        s->beatHit();
        EXPECT_NEAR(cam.zoom, c.zoom + c.delta, 1e-12);
        EXPECT_NEAR(s->camHUD->zoom, 1 + 2 * c.delta, 1e-12);
    }

    const double w = s->hud().iconP1->get_width();
    s->beatHit();
    EXPECT_EQ(s->hud().iconP1->get_width(), static_cast<int32_t>(w) + 30);

    s->camZooming = true;
    cam.set_zoom(1.2);
    s->camHUD->set_zoom(1.1);
    frame();  // still counting in: no step is delivered
    EXPECT_NEAR(cam.zoom, s->defaultCamZoom + (1.2 - s->defaultCamZoom) * 0.95, 1e-9);
    EXPECT_NEAR(s->camHUD->zoom, 1 + 0.1 * 0.95, 1e-9);
}

// The notes are kept in drawing order: the lowest on screen first, the top one under downscroll.
TEST_F(PlayStateBeatTest, NotesSortByYOnTheBeat) {
    SongSession::current().SONG =
        withCast(chart("Sort Check", 120, {{true, {{500, 0, 0}, {600, 1, 0}, {700, 2, 0}, {800, 3, 0}}}}),
                 "stage", "dad");
    auto s = live(0);
    ASSERT_EQ(s->noteField().notes->length, 4);
    for (const bool down : {false, true}) {
        SongSession::current().switches.useDownscroll = down;
        const double ys[] = {50, 300, 10, 200};
        for (size_t i = 0; i < 4; ++i) s->noteField().notes->members[i]->y = ys[i];
        s->curBeat = 1;
        s->curStep = 4;
        s->beatHit();
        for (size_t i = 1; i < 4; ++i) {
            if (down)
                EXPECT_LT(s->noteField().notes->members[i - 1]->y, s->noteField().notes->members[i]->y);
            else
                EXPECT_GT(s->noteField().notes->members[i - 1]->y, s->noteField().notes->members[i]->y);
        }
    }
}

// The passing car: driven at 170-220 px over the frame's length x 3, parked again after 2 s at
// x -12600 and a height of 140-250. With "distractions" off nothing moves, and the car timer
// does not re-arm the car.
TEST_F(PlayStateBeatTest, CarDrivesAndParks) {
    setSaved("distractions", true);
    SongSession::current().SONG = withCast(chart("Car Check", 120, {{false, {}}}), "limo", "dad");
    auto s = play();
    ASSERT_TRUE(s->stage().fastCar);
    EXPECT_DOUBLE_EQ(s->stage().fastCar->x, -12600);
    EXPECT_TRUE(s->stage().fastCarCanDrive);
    s->stage().fastCarDrive();
    const double v = s->stage().fastCar->velocity->get_x();
    EXPECT_GE(v, 170 * 3 / flixel::FlxG::elapsed - 1e-6);
    EXPECT_LE(v, 220 * 3 / flixel::FlxG::elapsed + 1e-6);
    EXPECT_FALSE(s->stage().fastCarCanDrive);
    {
        // A frame of no time must not send the car off at an infinite speed.
        const double elapsed = flixel::FlxG::elapsed;
        flixel::FlxG::elapsed = 0;
        s->stage().fastCarDrive();
        flixel::FlxG::elapsed = elapsed;
        EXPECT_TRUE(std::isfinite(s->stage().fastCar->velocity->get_x()));
        EXPECT_LE(s->stage().fastCar->velocity->get_x(), 220.0 * 3 * flixel::FlxG::updateFramerate + 1e-6);
    }
    for (int i = 0; i < 110; ++i) frame();  // 1.87 s
    EXPECT_FALSE(s->stage().fastCarCanDrive);
    EXPECT_GT(s->stage().fastCar->x, -12600);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(s->stage().fastCarCanDrive);
    EXPECT_DOUBLE_EQ(s->stage().fastCar->x, -12600);
    EXPECT_DOUBLE_EQ(s->stage().fastCar->velocity->get_x(), 0);
    EXPECT_GE(s->stage().fastCar->y, 140);
    EXPECT_LE(s->stage().fastCar->y, 250);

    // The five dancers take one step each beat.
    ASSERT_TRUE(s->stage().grpLimoDancers);
    ASSERT_EQ(s->stage().grpLimoDancers->length, 5);
    s->stage().fastCarCanDrive = false;
    s->curBeat = 1;
    s->beatHit();
    for (const auto& d : s->stage().grpLimoDancers->members) EXPECT_TRUE(d->danceDir);

    setSaved("distractions", false);
    s->stage().fastCarCanDrive = true;
    s->stage().fastCarDrive();
    EXPECT_TRUE(s->stage().fastCarCanDrive);
    EXPECT_DOUBLE_EQ(s->stage().fastCar->velocity->get_x(), 0);
    s->stage().fastCarCanDrive = false;
    s->stage().fastCar->set_x(500);
    s->stage().resetFastCar();
    EXPECT_FALSE(s->stage().fastCarCanDrive) << "with distractions off the car stays gone";
    EXPECT_DOUBLE_EQ(s->stage().fastCar->x, 500);
    s->stage().trainStart();
    EXPECT_FALSE(s->stage().trainMoving);
}

// The train: a start while its sound already runs past 4.7 s does not restart the sound and the
// train moves at once, 400 px per 1/24 s step, wraps 8 times and is reset right of the screen
// with the girlfriend's hair falling; her hair blows while the sound runs past 4.7 s.
TEST_F(PlayStateBeatTest, TrainPassesWithEightWraps) {
    setSaved("distractions", true);
    auto gf = std::make_shared<PinnedCharacter>("danceLeft");
    SongSession::current().gf = gf;
    SongSession::current().SONG = withCast(chart("Train Check", 120, {{false, {}}}), "quenby", "dad");
    auto s = play();
    ASSERT_TRUE(s->stage().quenbyTrain);
    // The train's sound stands in with a long shipped one, already 4.8 s in.
    auto sound = std::make_shared<flixel::system::FlxSound>();
    sound->loadEmbedded(Paths::inst(std::string(content::kWeeks[1].songs[0])));
    sound->play(true, 4800);
    ASSERT_TRUE(sound->get_playing());
    s->stage().trainSound = sound;
    s->stage().trainStart();
    EXPECT_TRUE(s->stage().trainMoving);
    EXPECT_GE(sound->get_time(), 4700) << "not restarted";

    int32_t wraps = 0, steps = 0;
    double last = s->stage().quenbyTrain->x;
    for (int i = 0; i < 2000 && s->stage().trainMoving; ++i) {
        frame();
        const double x = s->stage().quenbyTrain->x;
        if (x != last) ++steps;
        if (x == -1150 && last != -1150) ++wraps;
        last = x;
    }
    EXPECT_FALSE(s->stage().trainMoving);
    EXPECT_EQ(wraps, 8);
    EXPECT_GT(steps, 8 * 2);
    EXPECT_DOUBLE_EQ(s->stage().quenbyTrain->x, flixel::FlxG::width + 200);
    EXPECT_EQ(s->stage().trainCars, 8);
    EXPECT_FALSE(s->stage().startedMoving);
    EXPECT_FALSE(s->stage().trainFinishing);
    EXPECT_GT(gf->count("hairBlow"), 1) << "asked again at every step";
    ASSERT_FALSE(gf->played.empty());
    EXPECT_EQ(gf->played.back(), "hairFall");
    sound->stop();
}

// Lightning strikes at random, never sooner than its drawn gap of 8 to 24 beats after the last
// one, scaring the player and the girlfriend.
TEST_F(PlayStateBeatTest, LightningKeepsItsGap) {
    setSaved("distractions", true);
    auto gf = std::make_shared<PinnedCharacter>("danceLeft");
    auto bf = std::make_shared<PinnedCharacter>("idle");
    SongSession::current().gf = gf;
    SongSession::current().boyfriend = bf;
    SongSession::current().SONG = withCast(chart("Storm Check", 120, {{false, {}}}), "halloween", "dad");
    auto s = play();
    ASSERT_TRUE(s->stage().isHalloween);
    flixel::FlxG::random->set_initialSeed(1234);
    std::vector<std::pair<int32_t, int32_t>> strikes;  // beat, gap drawn then
    for (int32_t beat = 1; beat <= 400; ++beat) {
        s->curBeat = beat;
        s->curStep = beat * 4;
        s->beatHit();
        if (s->stage().lightningStrikeBeat == beat) strikes.emplace_back(beat, s->stage().lightningOffset);
    }
    ASSERT_GE(strikes.size(), 5u);
    EXPECT_GT(strikes[0].first, 8);
    for (size_t i = 0; i < strikes.size(); ++i) {
        EXPECT_GE(strikes[i].second, 8);
        EXPECT_LE(strikes[i].second, 24);
        if (i > 0) EXPECT_GT(strikes[i].first, strikes[i - 1].first + strikes[i - 1].second);
    }
    EXPECT_EQ(bf->count("scared!"), static_cast<int32_t>(strikes.size()));
    EXPECT_EQ(gf->count("scared!"), static_cast<int32_t>(strikes.size()));
}

// The chance draws happen where they are due whatever else holds: with "distractions" off the
// city stage still draws every eighth beat and the haunted house every beat, so a seed gives the
// same chance sequence either way; nothing on the stage changes.
TEST_F(PlayStateBeatTest, ChanceDrawsDoNotDependOnDistractions) {
    struct Case {
        const char* stage;
        bool distractions;
        int32_t draws;  // over beats 1 to 16
    };
    for (const Case c : {Case{"quenby", false, 2}, Case{"halloween", false, 16}, Case{"limo", false, 0},
                         Case{"limo", true, 16}}) {
        SCOPED_TRACE(std::string(c.stage) + (c.distractions ? " on" : " off"));
        PlayState::resetStatics();
        setSaved("distractions", c.distractions);
        SongSession::current().SONG = withCast(chart("Draw Check", 120, {{false, {}}}), c.stage, "dad");
        auto s = play();
        s->stage().fastCarCanDrive = false;
        flixel::FlxG::random->set_initialSeed(777);
        for (int32_t beat = 1; beat <= 16; ++beat) {
            s->curBeat = beat;
            s->curStep = beat * 4;
            s->beatHit();
        }
        flixel::math::FlxRandom reference(777);
        for (int32_t i = 0; i < c.draws; ++i) reference.float_(0, 100);
        EXPECT_EQ(flixel::FlxG::random->get_currentSeed(), reference.get_currentSeed());
        EXPECT_FALSE(s->stage().trainMoving);
        EXPECT_EQ(s->stage().lightningStrikeBeat, 0);
        if (s->stage().quenbyCityLights)
            for (const auto& light : s->stage().quenbyCityLights->members) EXPECT_FALSE(light->visible);
    }
}

// With "optimize" no stage is built and the stage key stays the last song's: the beat events of
// every stage run without the props they would move.
TEST_F(PlayStateBeatTest, OptimizedSceneKeepsTheOldStageKeyAndItsBeatsRunWithoutProps) {
    setSaved("optimize", true);
    setSaved("distractions", true);
    SongSession::current().curStage = "limo";
    SongSession::current().SONG = withCast(chart("Plain Check", 120, {{false, {}}}), "stage", "dad");
    auto s = play();
    EXPECT_EQ(SongSession::current().curStage, "limo");
    EXPECT_FALSE(s->stage().grpLimoDancers);
    for (const char* stage : {"limo", "mall", "quenby", "school", "wispen"}) {
        SongSession::current().curStage = stage;
        s->stage().trainCooldown = 20;
        s->stage().isHalloween = true;
        for (int32_t beat = 1; beat <= 40; ++beat) {
            s->curBeat = beat;
            s->curStep = beat * 4;
            s->beatHit();
        }
        EXPECT_FALSE(s->stage().trainMoving) << stage;
        EXPECT_EQ(s->stage().lightningStrikeBeat, 0) << stage;
    }
}

// While the explosion lasts a sprite joins every frame; all of them share one picture and none
// is updated.
TEST_F(PlayStateBeatTest, ExplosionAddsOneStillSpriteAFrameSharingOnePicture) {
    SongSession::current().SONG = withCast(chart("Boom Check", 120, {{false, {}}}), "stage", "dad");
    auto s = play();
    const auto explosions = [&] {
        std::vector<std::shared_ptr<flixel::FlxSprite>> out;
        for (const auto& m : s->members)
            if (auto spr = std::dynamic_pointer_cast<flixel::FlxSprite>(m);
                spr && spr->x == -450 && spr->y == 200)
                out.push_back(spr);
        return out;
    };
    ASSERT_TRUE(explosions().empty());
    s->boom = true;
    for (int i = 0; i < 6; ++i) frame();
    s->boom = false;
    frame();
    const auto sprites = explosions();
    ASSERT_EQ(sprites.size(), 6u);
    for (const auto& spr : sprites) {
        EXPECT_FALSE(spr->active);
        EXPECT_EQ(spr->graphic, sprites.front()->graphic);
    }
}

// Per-song beat tweaks of the second week-1 song: zooming switched on and the girlfriend slowed
// to every second beat at beat 16, back to every beat at 48.
TEST_F(PlayStateBeatTest, SecondWeekOneSongChangesTheGirlfriendsPace) {
    SongSession::current().SONG =
        withCast(chart(std::string(content::kWeeks[1].songs[1]), 240, {{false, {}}}), "stage", "dad");
    auto s = play();
    startAtZero(s);
    for (int i = 0; i < 3000 && s->curBeat < 16; ++i) frame();
    EXPECT_TRUE(s->camZooming);
    EXPECT_EQ(s->gfSpeed, 2);
    for (int i = 0; i < 3000 && s->curBeat < 48; ++i) frame();
    EXPECT_EQ(s->gfSpeed, 1);
}

// The names of the frames an animation of a sprite shows, in order.
std::vector<std::string> framesOf(const flixel::FlxSprite& sprite, const std::string& anim) {
    std::vector<std::string> out;
    const auto a = sprite.animation->getByName(anim);
    if (!a || !a->frames) return out;
    for (int32_t i : *a->frames)
        out.push_back(sprite.frames->frames[static_cast<size_t>(i)]->name.value_or(""));
    return out;
}

std::vector<std::string> numbered(const std::string& prefix, int32_t first, int32_t last) {
    std::vector<std::string> out;
    for (int32_t i = first; i <= last; ++i) {
        const std::string n = std::to_string(i);
        out.push_back(prefix + std::string(4 - n.size(), '0') + n);
    }
    return out;
}

// The dancers sway between two index lists of their atlas, right first; the school's fans keep
// their sway when they take the frightened frames, which makes one more move. Frame 14 of the
// fans belongs to neither move.
TEST_F(PlayStateBeatTest, DancersSwayBetweenTheirIndexLists) {
    const std::filesystem::path manifests =
        std::filesystem::path(std::getenv("QVG_ASSETS")) / ".." / "manifest";
    platform::Assets::setLibraryPath("week4", (manifests / "week4.json").string());
    auto f = platform::Assets::loadLibrary("week4");
    testsupport::waitUntil([&] { return f.isComplete() || f.isError(); },
                           [] { platform::MainThread::runPending(); });
    ASSERT_TRUE(f.isComplete());

    BackgroundDancer dancer(10, 20);
    ASSERT_TRUE(dancer.frames) << "the content's dancer atlas";
    EXPECT_TRUE(dancer.antialiasing);
    EXPECT_EQ(framesOf(dancer, "danceLeft"), numbered("bg dancer sketch PINK", 0, 14));
    EXPECT_EQ(framesOf(dancer, "danceRight"), numbered("bg dancer sketch PINK", 15, 29));
    EXPECT_EQ(dancer.animation->get_curAnim()->name, "danceLeft");
    dancer.dance();
    EXPECT_EQ(dancer.animation->get_curAnim()->name, "danceRight");
    dancer.dance();
    EXPECT_EQ(dancer.animation->get_curAnim()->name, "danceLeft");

    BackgroundGirls girls(-100, 190);
    ASSERT_TRUE(girls.frames) << "the content's fans atlas";
    EXPECT_FALSE(girls.antialiasing);
    EXPECT_EQ(framesOf(girls, "danceLeft"), numbered("BG girls group", 0, 13));
    EXPECT_EQ(framesOf(girls, "danceRight"), numbered("BG girls group", 15, 29));
    girls.dance();
    EXPECT_EQ(girls.animation->get_curAnim()->name, "danceRight");
    EXPECT_TRUE(girls.danceDir);
    girls.getScared();
    EXPECT_FALSE(girls.danceDir);
    EXPECT_EQ(girls.animation->get_curAnim()->name, "danceLeft");
    EXPECT_EQ(framesOf(girls, "danceLeft"), numbered("BG fangirls dissuaded", 0, 13));
    EXPECT_EQ(framesOf(girls, "danceRight"), numbered("BG fangirls dissuaded", 15, 29));
    const auto& shown =
        girls.frames->frames[static_cast<size_t>((*girls.animation->get_curAnim()->frames)[0])];
    EXPECT_EQ(girls.frame, shown) << "the frightened frames are on screen at once";
}

// While a script runs, the frame tells it the song position and both zooms, calls its
// "update" hook, advances its wave effects, takes the camera angles from it (0 when unset) and
// shows or hides the HUD and each strum line as its globals say.
TEST_F(PlayStateBeatTest, ScriptFrameExchange) {
    SongSession::current().SONG = withCast(chart("Script Check", 120, {{false, {}}}), "stage", "dad");
    auto s = play();
    startAtZero(s);
    frame();  // the song starts; the strums exist
    ASSERT_TRUE(s->songStarted);
    ASSERT_EQ(PlayState::strumLineNotes->length, 8);
    auto script = std::make_shared<TableScript>();
    script->globals["cameraAngle"] = 12.5;
    script->globals["showOnlyStrums"] = true;
    script->globals["strumLine1Visible"] = false;
    script->globals["strumLine2Visible"] = true;
    SongSession::current().luaModchart = script;
    s->executeModchart = true;
    auto wave = std::make_shared<WiggleEffect>();
    s->luaWiggles.push_back(wave);
    const double waveBefore = wave->shader->uTime.value.empty() ? 0 : wave->shader->uTime.value[0];
    const double position = Conductor::songPosition;  // told before the frame moves the clock
    frame();
    EXPECT_EQ(script->count("update"), 1);
    EXPECT_DOUBLE_EQ(script->written["songPos"].asFloat(), position);
    EXPECT_DOUBLE_EQ(script->written["cameraZoom"].asFloat(), flixel::FlxG::camera->zoom);
    EXPECT_TRUE(script->written.count("hudZoom"));
    EXPECT_DOUBLE_EQ(flixel::FlxG::camera->angle, 12.5);
    EXPECT_DOUBLE_EQ(s->camHUD->angle, 0);
    EXPECT_TRUE(logged("wiggle le gaming"));
    ASSERT_FALSE(wave->shader->uTime.value.empty());
    EXPECT_NEAR(wave->shader->uTime.value[0], waveBefore + flixel::FlxG::elapsed, 1e-9);
    for (const flixel::FlxBasic* part : std::initializer_list<const flixel::FlxBasic*>{
             s->hud().healthBarBG.get(), s->hud().marroEngineWatermark.get(), s->hud().healthBar.get(),
             s->hud().iconP1.get(), s->hud().iconP2.get(), s->hud().scoreTxt.get()})
        EXPECT_FALSE(part->visible);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(PlayState::strumLineNotes->members[static_cast<size_t>(i)]->visible) << i;
        EXPECT_TRUE(PlayState::playerStrums->members[static_cast<size_t>(i)]->visible) << i;
    }

    // A script that never sets "showOnlyStrums" has the HUD shown again every frame.
    script->globals.erase("showOnlyStrums");
    s->hud().scoreTxt->set_visible(false);
    frame();
    EXPECT_TRUE(s->hud().scoreTxt->visible);
    EXPECT_TRUE(s->hud().healthBar->visible);
    SongSession::current().luaModchart.reset();
}

// The beat moves the song's wave effect on by one beat's length.
TEST_F(PlayStateBeatTest, WaveClockMovesOneBeatPerBeat) {
    SongSession::current().SONG = withCast(chart("Wave Check", 150, {{false, {}}}), "stage", "dad");
    auto s = play();
    ASSERT_TRUE(s->wiggleShit);
    s->wiggleShit->update(0);
    const double before = s->wiggleShit->shader->uTime.value.at(0);
    for (int32_t beat = 1; beat <= 3; ++beat) {
        s->curBeat = beat;
        s->curStep = beat * 4;
        s->beatHit();
    }
    EXPECT_NEAR(s->wiggleShit->shader->uTime.value.at(0), before + 3 * Conductor::crochet, 1e-9);
}

// The floating opponents bob by the sine and the cosine of the frame's phase.
TEST_F(PlayStateBeatTest, FloatingOpponentBobs) {
    for (const char* opponent : {"mirelsoul", "dad"}) {
        SCOPED_TRACE(opponent);
        PlayState::resetStatics();
        SongSession::current().SONG = withCast(chart("Float Check", 120, {{false, {}}}), "stage", opponent);
        auto s = play();
        const double y = SongSession::current().dadSprite->y;
        frame();
        const double phase = s->floatvalve;
        const double bob = std::string(opponent) == "dad" ? 0 : std::sin(phase) + std::cos(phase);
        EXPECT_NEAR(SongSession::current().dadSprite->y, y + bob, 1e-9);
    }
}

// A girlfriend character that records every pose it is asked for.
struct PosingGirlfriend : Character {
    PosingGirlfriend() : Character(400, 130, std::string("gf"), false) {}
    std::vector<std::string> poses;
    void playAnim(const std::string& name, bool force = false, bool reversed = false,
                  int32_t frame = 0) override {
        poses.push_back(name + (force ? "!" : ""));
        Character::playAnim(name, force, reversed, frame);
    }
};

// In the tutorial with the girlfriend as the opponent she sways on every beat by her own step
// (never through the section's opponent dance, even in the player's sections) and cheers with
// the player only on beats 31 and 47.
TEST_F(PlayStateBeatTest, TutorialGirlfriendOpponentSwaysAndCheersTwice) {
    SongSession::current().SONG =
        withCast(chart(std::string(content::kTutorialSong), 120, std::vector<SectionPlan>(16, {true, {}})),
                 "stage", "gf");
    auto dad = std::make_shared<PosingGirlfriend>();
    auto bf = std::make_shared<PinnedCharacter>("idle");
    SongSession::current().dad = dad;
    SongSession::current().boyfriend = bf;
    auto s = play();
    ASSERT_EQ(SongSession::current().dad, dad);
    std::vector<int32_t> cheers;
    for (int32_t beat = 1; beat <= 60; ++beat) {
        dad->poses.clear();
        s->curBeat = beat;
        s->curStep = beat * 4;
        s->beatHit();
        const std::string sway = beat % 2 == 1 ? "danceLeft" : "danceRight";
        ASSERT_GE(dad->poses.size(), 1u) << beat;
        EXPECT_EQ(dad->poses[0], sway) << beat;
        if (std::find(dad->poses.begin(), dad->poses.end(), "cheer!") != dad->poses.end())
            cheers.push_back(beat);
        EXPECT_EQ(dad->poses.size(), cheers.empty() || cheers.back() != beat ? 1u : 2u) << beat;
    }
    EXPECT_EQ(cheers, (std::vector<int32_t>{31, 47}));
    EXPECT_EQ(bf->count("hey!"), 2);
}

// In story mode a girlfriend opponent has the game camera zoom in to 1.3 over one beat.
TEST_F(PlayStateBeatTest, GirlfriendOpponentInStoryModeZoomsTheCameraIn) {
    for (const bool story : {true, false}) {
        SCOPED_TRACE(story ? "story" : "free play");
        PlayState::resetStatics();
        SongSession::current().isStoryMode = story;
        SongSession::current().SONG =
            withCast(chart(std::string(content::kTutorialSong), 120, {{false, {}}}), "stage", "gf");
        auto s = play();
        for (int i = 0; i < 20; ++i) frame();  // two thirds of a beat
        if (story) {
            EXPECT_NE(flixel::FlxG::camera->zoom, 1.3);
            EXPECT_NE(flixel::FlxG::camera->zoom, s->defaultCamZoom);
        }
        for (int i = 0; i < 20; ++i) frame();
        EXPECT_DOUBLE_EQ(flixel::FlxG::camera->zoom, story ? 1.3 : s->defaultCamZoom);
    }
}

// The school's fans sway on the beat with "distractions" on; on the sixth week's second song
// they stand frightened from the start.
TEST_F(PlayStateBeatTest, SchoolFansSwayOnTheBeatAndAreFrightenedOnTheSecondSchoolSong) {
    setSaved("distractions", true);
    for (const int32_t song : {0, 1}) {
        PlayState::resetStatics();
        SongSession::current().SONG = withCast(
            chart(std::string(content::kWeeks[6].songs[static_cast<size_t>(song)]), 120, {{false, {}}}),
            "school", "dad");
        auto s = play();
        ASSERT_TRUE(s->stage().bgGirls);
        ASSERT_TRUE(s->stage().bgGirls->frames);
        const bool scared = song == 1;
        EXPECT_EQ(s->stage().bgGirls->danceDir, scared) << "getScared makes one move";
        const std::string prefix = scared ? "BG fangirls dissuaded" : "BG girls group";
        EXPECT_EQ(framesOf(*s->stage().bgGirls, "danceRight"), numbered(prefix, 15, 29));
        s->curBeat = 1;
        s->curStep = 4;
        s->beatHit();
        EXPECT_EQ(s->stage().bgGirls->danceDir, !scared);
    }
}

}  // namespace
