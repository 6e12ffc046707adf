/*
 * Checks that the song screen, its class-level members and related classes can be read, written,
 * called and constructed by name through the reflection registry, and that the result matches the
 * C++ objects behind them. An ObjectRef wraps either a live PlayState or the class itself, and
 * tests go through it and then compare with the typed member or the SongSession state. Screens
 * come in two kinds: a bare make_shared one for fields and refusals, and one brought up by the
 * fixture's live() when notes, singers or the clock matter. Much of the state is static or held by
 * the session, so a write through one handle shows through another and values can outlast the
 * screen that set them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SongFixture.h"
#include "characters/Character.h"
#include "engine/addons/transition/TransitionData.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/group/FlxGroup.h"
#include "engine/reflect/Registry.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "platform/Error.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "play/WiggleEffect.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "video/MP4Handler.h"
#include "video/WebmHandler.h"

using flixel::reflect::MethodRef;
using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;
using platform::Dynamic;

namespace {

// Comparing JSON text lets one table hold expected values of different types; a null value prints
// as "null".
std::string json(const Value& v) {
    return v.dynamic().toJson();
}

// A dotted path read one member at a time.
Value at(const ObjectRef& o, const std::string& path) {
    Value v = o;
    // Each step must yield an object for the next one to read from: "room.x" reads room from o,
    // then x from that sprite. Only the last part may be a plain value.
    for (const std::string& part : flixel::reflect::splitPath(path)) v = v.asObject().get(part);
    return v;
}

class PlayStateByNameTest : public SongFixture {
protected:
    void SetUp() override { SongFixture::SetUp(); }
    // A song screen with one player head in lane 0 at each time, live at the clock's `position`.
    std::shared_ptr<PlayState> song(std::vector<double> times, double position) {
        std::vector<std::array<double, 3>> entries;
        for (double t : times) entries.push_back({t, 0, 0});
        // The section is flagged as the player's, which is what makes its lane 0 notes ones the
        // player must press. SONG has to be in the session before live() builds the screen from
        // it.
        SongSession::current().SONG = chart("No Folder", 120, {{true, entries}});
        return live(position);
    }
    // A reference to the class rather than an instance, through which static members and static
    // operations are reached.
    static ObjectRef statics() { return ObjectRef::ofClass("PlayState"); }
};

// The fields the game leaves at their start values, the ones it keeps, and the statics: each read
// by name, written by name (when the row has a value) and read back.
TEST_F(PlayStateByNameTest, FieldsAndStaticsReadAndWriteByName) {
    // One member's round trip. The after text is compared only when write is not null, so
    // read-only rows leave it empty; false and 0 are not null and are still written.
    struct Row {
        bool isStatic;
        const char* member;
        const char* before;  // the value read first, as JSON
        Dynamic write;       // null: read only
        const char* after;
    };
    // The rows share one screen and one session, so each member is listed once and its before
    // value is the one found before this test writes it.
    const std::vector<Row> rows = {
        {false, "fuckingVolume", "1", {}, ""},
        {false, "fc", "true", false, "false"},
        {false, "currentFrames", "0", 5, "5"},
        {false, "debugNum", "0", -3, "-3"},
        {false, "endingSong", "false", true, "true"},
        {false, "etternaModeScore", "0", 12, "12"},
        {false, "playingDathing", "false", true, "true"},
        {false, "stepOfLast", "0", 64, "64"},
        {false, "upHold", "false", true, "true"},
        {false, "leftHold", "false", true, "true"},
        {false, "danced", "false", true, "true"},
        {false, "stopUpdate", "false", true, "true"},
        {false, "accuracyDefault", "0", 50.5, "50.5"},
        {false, "totalNotesHitDefault", "0", 2.5, "2.5"},
        {false, "animOffsets", "null", {}, ""},
        {false, "health", "1", 1.5, "1.5"},
        {false, "gfSpeed", "1", 2.9, "2"},  // a computed number into an Int is cut
        {false, "trainCars", "8", {}, ""},
        {false, "dialogue", R"(["dad:blah blah blah","bf:coolswag"])", Dynamic::array({"bf:hey"}),
         R"(["bf:hey"])"},
        {false, "notesHitArray", "[]", Dynamic::array({3, 1}), "[3,1]"},
        {false, "hits", "[]", Dynamic::array({-4.5}), "[-4.5]"},
        {false, "curStep", "0", 16, "16"},
        {true, "noteBools", "[false,false,false,false]", Dynamic::array({true}), "[true]"},
        {true, "timeCurrently", "0", 1.25, "1.25"},
        {true, "timeCurrentlyR", "0", 2, "2"},
        {true, "songRate", "1.5", {}, ""},
        {true, "storyDifficulty", "1", 2, "2"},
        {true, "storyPlaylist", "[]", Dynamic::array({"a", "b"}), R"(["a","b"])"},
        // A four-number entry (today's older files) gets its judging moment: note time plus offset.
        {true, "saveNotes", "[]", Dynamic::array({Dynamic::array({1, -1, 2, 4.5})}), "[[1,-1,2,4.5,5.5]]"},
        {true, "saveJudge", "[]", Dynamic::array({"sick"}), R"(["sick"])"},
        {true, "SONG", "null", Dynamic::parseJson(R"({"song":"X","bpm":100})"), R"({"song":"X","bpm":100})"},
        {true, "instance", "null", {}, ""},
        {true, "dad", "null", {}, ""},
        {true, "rep", "null", {}, ""},
        {true, "strumLineNotes", "null", {}, ""},
    };
    // Constructing the screen does not bring it live, which is why the instance row still reads
    // null although a PlayState exists.
    auto s = std::make_shared<PlayState>();
    const ObjectRef screen(s);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.member);
        const ObjectRef target = r.isStatic ? statics() : screen;
        // Fatal on purpose: a name that is not registered stops the test here, before a get or set
        // on it.
        ASSERT_TRUE(target.has(r.member));
        EXPECT_EQ(json(target.get(r.member)), r.before);
        if (r.write.isNull()) continue;
        target.set(r.member, Value(r.write));
        EXPECT_EQ(json(target.get(r.member)), r.after);
    }
    // Reading back by name would also succeed if the registry kept its own copy, so a few writes
    // are checked on the C++ members and in the session too.
    EXPECT_EQ(s->stepOfLast, 64);
    EXPECT_EQ(PlayState::noteBools, std::vector<bool>{true});
    EXPECT_EQ(SongSession::current().saveNotes.at(0)[3], 4.5);
    EXPECT_EQ(s->notesHitArray.front(), 3);
}

// Object fields keep an object of their class and store null for any other; the characters'
// statics swap the scene's sprite with what the notes ask.
TEST_F(PlayStateByNameTest, ObjectFieldsTakeTheirClassElseNull) {
    auto s = std::make_shared<PlayState>();
    const ObjectRef screen(s);
    auto room = std::make_shared<flixel::FlxSprite>(4, 5);
    // The write arrives in the stage's own room field, so the field is reached through the screen
    // although another object holds it.
    screen.set("room", ObjectRef(room));
    EXPECT_EQ(s->stage().room, room);
    EXPECT_EQ(at(screen, "room.x").toNumber(), 4);
    // A sprite is an object but not a bar, so the field ends up null and no error is raised. Text
    // written to camHUD below is treated the same way.
    screen.set("healthBar", ObjectRef(room));
    EXPECT_EQ(s->hud().healthBar, nullptr);
    screen.set("camHUD", Value("not a camera"));
    EXPECT_EQ(s->camHUD, nullptr);

    auto strums = std::make_shared<PlayState::StrumGroup>();
    statics().set("playerStrums", ObjectRef(strums));
    EXPECT_EQ(PlayState::playerStrums, strums);
    EXPECT_EQ(at(statics(), "playerStrums.length").toNumber(), 0);
    // A plain FlxGroup is not a StrumGroup, so it replaces the strums set above with null; the old
    // value is not kept.
    statics().set("playerStrums", ObjectRef(std::make_shared<flixel::group::FlxGroup>()));
    EXPECT_EQ(PlayState::playerStrums, nullptr);

    const auto* characterClass = Registry::findClass("Character");
    ASSERT_NE(characterClass, nullptr);
    const ObjectRef dad = characterClass->create({100, 100, "dad"});
    statics().set("dad", dad);
    // Writing the static also sets dadSprite, the object the scene uses, and reading the static
    // gives that same object back.
    EXPECT_EQ(ObjectRef(SongSession::current().dadSprite), dad);
    EXPECT_EQ(statics().get("dad").asObject(), dad);
    EXPECT_EQ(at(statics(), "dad.curCharacter").dynamic().asString(), "dad");
    // The player's static takes only the player's class.
    statics().set("boyfriend", dad);
    // Both halves must be null: the typed player pointer and the scene's sprite change together,
    // so a refused object cannot remain in just one of them.
    EXPECT_EQ(SongSession::current().boyfriend, nullptr);
    EXPECT_EQ(SongSession::current().boyfriendSprite, nullptr);

    const ObjectRef replay = Registry::findClass("Replay")->create({"by-name.marroReplay", 10});
    statics().set("rep", replay);
    ASSERT_NE(SongSession::current().rep, nullptr);
    EXPECT_EQ(at(statics(), "rep.replay.songName").dynamic().asString(), "No Song Found");
}

TEST_F(PlayStateByNameTest, OperationsByName) {
    // The clock stands at the first note's time, so that note is already in the live notes group
    // while the test works on it.
    auto s = song({1000, 2000}, 1000);
    const ObjectRef screen(s);
    EXPECT_EQ(statics().get("instance").asObject(), screen);

    // addOffset makes its table on first use.
    EXPECT_TRUE(screen.get("animOffsets").isNull());
    // The omitted second offset becomes 0, giving [5,0]. The expected text lists idle first
    // although it is added second, so the output does not follow the order of the calls.
    screen.call("addOffset", {"singUP", 5});
    screen.call("addOffset", {"idle", -1, 2.5});
    EXPECT_EQ(json(screen.get("animOffsets")), R"({"idle":[-1,2.5],"singUP":[5,0]})");

    // The plain-rule accuracy follows its numerator.
    s->totalNotesHitDefault = 1;
    const int32_t played = s->totalPlayed;
    screen.call("updateAccuracy");
    EXPECT_EQ(s->totalPlayed, played + 1);
    EXPECT_DOUBLE_EQ(s->accuracyDefault, 100.0 / (played + 1));

    // noteCheck rates the note; it hits only when the note's lane is set.
    ASSERT_GE(s->noteField().notes->members.size(), 1u);
    NotePtr first = s->noteField().notes->members.front();
    ASSERT_TRUE(first && first->mustPress);
    // 60 ms past the note's time is the offset the expected "good" rating rests on.
    Conductor::songPosition = first->strumTime + 60;
    // Cleared so that a rating found afterwards can only come from noteCheck; a new note does not
    // start with an empty one.
    first->rating = "";
    // The note is in lane 0 and only lane 1 is set, so it is rated but not hit. The next call sets
    // lane 0 and hits it; both arrays are shorter than the four lanes.
    screen.callWith("noteCheck", {Dynamic::array({false, true}), ObjectRef(first)});
    EXPECT_EQ(first->rating, "good");
    EXPECT_FALSE(first->wasGoodHit);
    screen.callWith("noteCheck", {Dynamic::array({true}), ObjectRef(first)});
    EXPECT_TRUE(first->wasGoodHit);
    EXPECT_GT(s->songScore, 0);

    // Static operations.
    EXPECT_EQ(statics().call("NearlyEquals", {1.04, 1.06}).dynamic().asBool(), true);
    // The plain difference is 0.02, which is below 0.05, yet the answer is false. The third
    // argument is therefore not simply a limit on the raw difference of the two values.
    EXPECT_EQ(statics().call("NearlyEquals", {1.04, 1.06, 0.05}).dynamic().asBool(), false);
    auto late = std::make_shared<Note>(3000, 1);
    // The later note is passed first and the answer is 1, which in a three-way comparison places
    // it after the other.
    EXPECT_EQ(statics().callWith("sortByShit", {ObjectRef(late), ObjectRef(first)}).toNumber(), 1);
    // A search without a match is no error: findByTime answers null and findByTimeIndex answers
    // -1.
    EXPECT_TRUE(statics().call("findByTime", {1000}).isNull());
    EXPECT_EQ(statics().call("findByTimeIndex", {1000}).toNumber(), -1);

    // ohno hides the room and both singers.
    s->stage().room = std::make_shared<flixel::FlxSprite>();
    ASSERT_NE(SongSession::current().dadSprite, nullptr);
    ASSERT_NE(SongSession::current().boyfriendSprite, nullptr);
    // Goes through a MethodRef bound to the screen and the name, a second route to an operation
    // besides call and callWith.
    MethodRef(screen, "ohno").call();
    EXPECT_FALSE(s->stage().room->visible);
    EXPECT_FALSE(SongSession::current().dadSprite->visible);
    EXPECT_FALSE(SongSession::current().boyfriendSprite->visible);
}

// Wrong calls raise an error naming the member and change nothing.
TEST_F(PlayStateByNameTest, WrongCallsRaiseClearErrors) {
    auto s = std::make_shared<PlayState>();
    const ObjectRef screen(s);
    struct Case {
        const char* op;
        std::vector<Value> args;
        const char* named;
    };
    // The cases cover too few arguments, too many, a null where a note is needed and values of the
    // wrong kind. addOffset takes two or three arguments, so none and four both fail.
    const std::vector<Case> cases = {
        {"addOffset", {}, "PlayState.addOffset"},
        {"addOffset", {"a", 1, 2, 3}, "PlayState.addOffset"},
        {"ohno", {1}, "PlayState.ohno"},
        {"goodNoteHit", {Value()}, "PlayState.goodNoteHit"},
        {"noteCheck", {Dynamic::array({true}), "not a note"}, "PlayState.noteCheck"},
        {"generateStaticArrows", {"left"}, "PlayState.generateStaticArrows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        try {
            screen.callWith(c.op, c.args);
            // Reached only when the call did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    // addOffset makes its table on first use, so an empty optional shows that both bad calls were
    // refused before any work was done.
    EXPECT_FALSE(s->animOffsets.has_value());
    EXPECT_THROW(statics().call("NearlyEquals", {1}), platform::Error);
}

// Notes, which the screen's operations take, are made and read by name.
TEST_F(PlayStateByNameTest, NotesByName) {
    const auto* cls = Registry::findClass("Note");
    ASSERT_NE(cls, nullptr);
    const ObjectRef head = cls->create({500, 2});
    // The third argument links the previous note and the fourth marks a sustain piece; both are
    // read back below.
    const ObjectRef piece = cls->createWith({600, 2, head, true});
    EXPECT_EQ(head.get("strumTime").toNumber(), 500);
    EXPECT_EQ(head.get("noteData").toNumber(), 2);
    EXPECT_EQ(head.get("rating").dynamic().asString(), "shit");
    EXPECT_EQ(piece.get("isSustainNote").dynamic().asBool(), true);
    EXPECT_EQ(piece.get("prevNote").asObject(), head);
    piece.set("rating", "sick");
    // The change is visible through the typed pointer, so the handle refers to the note itself and
    // not to a copy.
    EXPECT_EQ(piece.as<Note>()->rating, "sick");
    EXPECT_EQ(ObjectRef::ofClass("Note").get("swagWidth").toNumber(), Note::swagWidth);
    EXPECT_THROW(cls->create({}), platform::Error);
}

TEST_F(PlayStateByNameTest, ConstructedByName) {
    const auto* cls = Registry::findClass("PlayState");
    ASSERT_NE(cls, nullptr);
    // Set to true first so that the constructor switching it off can be seen. The flag is static,
    // so it is put back afterwards.
    flixel::FlxG::autoPause = true;
    const ObjectRef made = cls->create({});
    ASSERT_NE(made.as<PlayState>(), nullptr);
    EXPECT_FALSE(flixel::FlxG::autoPause);
    flixel::FlxG::autoPause = true;
    EXPECT_EQ(made.get("defaultCamZoom").toNumber(), 1.05);
    EXPECT_THROW(cls->create({1}), platform::Error);
}

// The screen's lists are list handles over its own objects; the replay's records read and write
// through an instance as through the class; the handlers and the modchart are objects by name.
TEST_F(PlayStateByNameTest, ListsRecordsAndHandlersByName) {
    // Both notes lie 5 s or more ahead of a clock at 0, so they are still waiting in unspawnNotes.
    const auto s = song({5000, 6000}, 0);
    const ObjectRef screen(s);
    const auto waiting = screen.get("unspawnNotes").asObject().as<flixel::reflect::ListRef>();
    ASSERT_TRUE(waiting);
    ASSERT_EQ(waiting->length(), static_cast<int32_t>(s->noteField().unspawnNotes.size()));
    ASSERT_GT(waiting->length(), 0);
    EXPECT_EQ(waiting->get(0).asObject().as<Note>(), s->noteField().unspawnNotes.front());
    // An index one past the end reads as null instead of raising an error.
    EXPECT_TRUE(waiting->get(waiting->length()).isNull());
    auto wave = std::make_shared<WiggleEffect>();
    s->luaWiggles.push_back(wave);
    const auto waves = screen.get("luaWiggles").asObject().as<flixel::reflect::ListRef>();
    ASSERT_TRUE(waves);
    ASSERT_EQ(waves->length(), 1);
    EXPECT_EQ(waves->get(0).asObject().as<WiggleEffect>(), wave);

    // The fifth number is the judging moment, note time plus offset: 500 + 12 = 512.
    SongSession::current().saveNotes = {{500, 0, 1, 12, 512}};
    EXPECT_EQ(json(screen.get("saveNotes")), json(statics().get("saveNotes")));
    screen.set("saveJudge", Dynamic::array({"sick", "good"}));
    EXPECT_EQ(SongSession::current().saveJudge, (std::vector<std::string>{"sick", "good"}));
    // Comparing addresses shows that the handle points at the session's own record, not at a copy.
    EXPECT_EQ(screen.get("replayAna").asObject().identity(), &SongSession::current().replayAna);

    const auto video = screen.get("video").asObject();
    EXPECT_EQ(video.as<MP4Handler>().get(), s->video.get());
    EXPECT_EQ(video.classInfo(), Registry::findClass("MP4Handler"));

    // Written by name, a list handle becomes the list (a copy of its elements).
    auto& waitingList = s->noteField().unspawnNotes;
    // A copy, because waitingList is a reference to the member and changes with each write below.
    // It also keeps the notes alive once the list has been emptied.
    const std::vector<NotePtr> before = waitingList;
    using NoteList = std::vector<NotePtr>;
    const auto handle = [](NoteList list) {
        return flixel::reflect::detail::listOf<NoteList>(std::make_shared<const NoteList>(std::move(list)));
    };
    screen.set("unspawnNotes", handle({before.back(), before.front()}));
    EXPECT_EQ(waitingList, (NoteList{before.back(), before.front()}));
    // Only notes of this song that are not destroyed: anything else leaves the list as it was.
    auto stranger = std::make_shared<Note>(100, 0, nullptr);
    // This note does belong to the song, so after destroy() it can be refused only for being
    // destroyed, while stranger is refused for not being part of the song.
    auto destroyed = s->noteField().songNotes.back();
    // The first list starts with a good note and then holds a null. The whole write has to fail,
    // with no part of the new list taken over.
    for (const NoteList& refused : {NoteList{before.front(), nullptr}, NoteList{stranger}}) {
        EXPECT_THROW(screen.set("unspawnNotes", handle(refused)), platform::Error);
        EXPECT_EQ(waitingList, (NoteList{before.back(), before.front()}));
    }
    destroyed->destroy();
    EXPECT_THROW(screen.set("unspawnNotes", handle({destroyed})), platform::Error);
    EXPECT_THROW(screen.set("unspawnNotes", Dynamic(3)), platform::Error);
    // An empty handle is a valid list and clears the member, so the array checks that follow start
    // from nothing.
    screen.set("unspawnNotes", handle({}));
    EXPECT_TRUE(waitingList.empty());
    // An array takes as a list handle does: of notes of this song, or empty.
    const auto arrayOf = [](const NoteList& list) {
        platform::DynamicArray out;
        // Each note is wrapped as an object reference and turned into a plain Dynamic element, the
        // form an array can hold.
        for (const auto& n : list) out.push_back(flixel::reflect::detail::plainOf(ObjectRef(n)));
        return Dynamic(std::move(out));
    };
    // The same note twice is accepted and kept twice; duplicates are neither dropped nor refused.
    screen.set("unspawnNotes", arrayOf({before.front(), before.front()}));
    EXPECT_EQ(waitingList, (NoteList{before.front(), before.front()}));
    for (const NoteList& refused : {NoteList{stranger}, NoteList{before.front(), destroyed}}) {
        EXPECT_THROW(screen.set("unspawnNotes", arrayOf(refused)), platform::Error);
        EXPECT_EQ(waitingList, (NoteList{before.front(), before.front()})) << "left as it was";
    }
    EXPECT_THROW(screen.set("unspawnNotes", Dynamic::array({1})), platform::Error);
    screen.set("unspawnNotes", Dynamic::array());
    EXPECT_TRUE(waitingList.empty());

    auto other = std::make_shared<WiggleEffect>();
    // Unlike the notes, a wave effect need not be known to the screen beforehand: other was never
    // in the list and is taken, in the order given.
    screen.set("luaWiggles", flixel::reflect::detail::listOf<std::vector<std::shared_ptr<WiggleEffect>>>(
                                 std::make_shared<const std::vector<std::shared_ptr<WiggleEffect>>>(
                                     std::vector<std::shared_ptr<WiggleEffect>>{other, wave})));
    EXPECT_EQ(s->luaWiggles, (std::vector<std::shared_ptr<WiggleEffect>>{other, wave}));
    platform::DynamicArray waveArray{flixel::reflect::detail::plainOf(ObjectRef(wave))};
    // The array replaces the list and does not add to it: two effects before, one after.
    screen.set("luaWiggles", Dynamic(std::move(waveArray)));
    EXPECT_EQ(s->luaWiggles, (std::vector<std::shared_ptr<WiggleEffect>>{wave}));
    screen.set("luaWiggles", Dynamic::array());
    EXPECT_TRUE(s->luaWiggles.empty());

    const ObjectRef handler = Registry::findClass("MP4Handler")->create({});
    screen.set("video", handler);
    EXPECT_EQ(s->video, handler.as<MP4Handler>());
    // Unlike healthBar or camHUD, which turn to null on a wrong value, video raises an error and
    // keeps its handler, so it cannot be emptied by name.
    for (const Dynamic& refused : {Dynamic(), Dynamic(1)})
        EXPECT_THROW(screen.set("video", refused), platform::Error)
            << "the song's end plays its videos with it";
    EXPECT_THROW(screen.set("video", screen.get("notes")), platform::Error);
    EXPECT_EQ(s->video, handler.as<MP4Handler>());

    EXPECT_TRUE(statics().get("webmHandler").isNull());
    const ObjectRef webm = Registry::findClass("WebmHandler")->create({});
    statics().set("webmHandler", webm);
    EXPECT_EQ(PlayState::webmHandler, webm.as<WebmHandler>());
    EXPECT_FALSE(statics().get("webmHandler").asObject().get("ended").dynamic().asBool());

    // Only a modchart is kept in luaModchart; the class answers its actor operations by name.
    statics().set("luaModchart", screen.get("notes"));
    EXPECT_EQ(SongSession::current().luaModchart, nullptr);
    EXPECT_TRUE(statics().get("luaModchart").isNull());
    const auto* modchart = Registry::findClass("ModchartState");
    ASSERT_NE(modchart, nullptr);
    // Only the lookup by name is tested and no operation is called, so a null pointer is enough
    // for the second argument.
    void* none = nullptr;
    for (const char* op : {"getActorByName", "getPropertyByName", "makeLuaSprite", "changeDadCharacter",
                           "changeBoyfriendCharacter"})
        EXPECT_NE(modchart->findMethod(op, none), nullptr) << op;
}

// Made by name with its in and out transitions; none gives the screens' defaults.
TEST_F(PlayStateByNameTest, MadeByNameWithItsTransitions) {
    using flixel::addons::transition::FlxTransitionableState;
    using flixel::addons::transition::TransitionData;
    const auto* data = Registry::findClass("flixel.addons.transition.TransitionData");
    ASSERT_NE(data, nullptr);
    // 0xFF000000 does not fit a signed 32-bit integer, so the cast passes it as -16777216.
    const ObjectRef in = data->create({"tiles", static_cast<int32_t>(0xFF000000u), 0.5});
    ASSERT_TRUE(in.as<TransitionData>());
    EXPECT_EQ(in.get("duration").toNumber(), 0.5);
    EXPECT_EQ(in.get("type").dynamic().asString(), "tiles");

    // A known object as the default keeps the transOut check below from passing merely because
    // both sides are null.
    FlxTransitionableState::defaultTransOut = std::make_shared<TransitionData>();
    // Only the first argument is given, so it becomes transIn and the missing second one falls
    // back to the default set above.
    const ObjectRef made = Registry::findClass("PlayState")->createWith({in});
    const auto screen = made.as<PlayState>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->transIn, in.as<TransitionData>());
    EXPECT_EQ(screen->transOut, FlxTransitionableState::defaultTransOut);
    // The defaults and autoPause are static. The first was replaced by this test and the second is
    // switched off by PlayState's constructor, so both are put back.
    FlxTransitionableState::resetDefaults();
    flixel::FlxG::autoPause = true;
}

}  // namespace
