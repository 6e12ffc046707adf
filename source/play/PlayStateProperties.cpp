// The song screen's declarations by name: its own members and, under its names, those of the
// parts that own them now (the score core, the HUD, the stage, the note field, the session and the
// characters' look), one block each, made in this order by PlayState::registerByName.

#include <array>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "characters/CharacterLook.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxSubState.h"
#include "engine/reflect/Registry.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "engine/util/FlxTimer.h"
#include "platform/Error.h"
#include "platform/events/KeyboardEvent.h"
#include "play/DialogueBox.h"  // complete type: the by-name field dialogueBox
#include "play/PlayState.h"
#include "play/WiggleEffect.h"
#include "scoring/Replay.h"
#include "video/MP4Handler.h"
#include "video/WebmHandler.h"

namespace {

namespace reflect = flixel::reflect;

// An object written by name into an object field: kept when it is of the field's class, else null.
template <class E>
std::shared_ptr<E> objectOrNull(const reflect::Value& v) {
    // Objects of the FlxBasic family are fetched by that common base and then cast down at run
    // time, so an object of a class derived from E is accepted as an E. Other types are asked for
    // as E directly. Callers choose what null means: the field helpers store it, while objectsOf
    // and the video setter refuse it.
    const reflect::ObjectRef o = v.asObject();
    if constexpr (std::is_base_of_v<flixel::FlxBasic, E>) {
        return std::dynamic_pointer_cast<E>(o.as<flixel::FlxBasic>());
    } else {
        return o.as<E>();
    }
}

// A list of objects written by name: a list handle, or an array of them (a script's table, an
// empty array). An element that is not of the list's class is refused.
template <class E>
std::vector<std::shared_ptr<E>> objectsOf(const reflect::Value& v, const char* what) {
    // The list is built aside and returned whole, so when an entry is refused the throw leaves the
    // caller's old list untouched.
    std::vector<std::shared_ptr<E>> out;
    const auto take = [&](const reflect::Value& item) {
        // A null entry is kept as null instead of being dropped, so the other entries keep their
        // positions. It has to be tested before the cast, because objectOrNull answers null for a
        // wrong class too and the two cases could not be told apart afterwards.
        if (item.isNull()) return out.push_back(nullptr);
        auto object = objectOrNull<E>(item);
        if (!object) throw platform::Error(std::string(what) + " takes a list of its objects");
        out.push_back(std::move(object));
    };
    if (const platform::Dynamic& d = v.dynamic(); d.isArray()) {
        out.reserve(d.size());
        for (const platform::Dynamic& item : d.asArray()) take(reflect::Value(item));
        return out;
    }
    const auto list = v.asObject().as<reflect::ListRef>();
    if (!list) throw platform::Error(std::string(what) + " takes a list or an array");
    out.reserve(static_cast<size_t>(list->length()));
    for (int32_t i = 0; i < list->length(); ++i) take(list->get(i));
    return out;
}

// Notes written by name into the waiting list: notes of this song's chart (which keeps the
// notes they chain to) that are not destroyed; anything else refuses the whole list.
std::vector<NotePtr> waitingNotes(const PlayState& s, const std::vector<NotePtr>& notes) {
    // Membership is tested by identity, not by strum time or lane, so a copy of a chart note is
    // refused. Hashing the pointers first makes the check one lookup per entry instead of a scan
    // of the chart.
    std::unordered_set<const Note*> ofTheSong;
    ofTheSong.reserve(s.noteField().songNotes.size());
    for (const NotePtr& n : s.noteField().songNotes) ofTheSong.insert(n.get());
    for (size_t i = 0; i < notes.size(); ++i) {
        const NotePtr& n = notes[i];
        // The order of the tests matters: scale is read only from a note known to be in the chart,
        // and its absence marks a destroyed note. Null entries, which objectsOf lets through, are
        // refused here. The reported entry counts from 0.
        if (!n || !ofTheSong.contains(n.get()) || !n->scale)
            throw platform::Error(
                "PlayState.unspawnNotes takes notes of this song that are not destroyed (entry " +
                std::to_string(i) + " is not)");
    }
    return notes;
}

// A value of the score core, under the screen's name for it.
template <class M>
void scoreField(reflect::ClassBuilder<PlayState>& b, const char* name, M SongScore::*member) {
    // The member pointer is captured by value and applied to whichever screen is passed in. A
    // write lands in the score core as it is: nothing is clamped, and related values such as the
    // accuracy are not recomputed here.
    b.property(
        name, [member](const PlayState& s) { return s.score.*member; },
        [member](PlayState& s, const M& v) { s.score.*member = v; });
}

// A value and an object field of the stage, under the screen's names for them.
template <class M>
void stageField(reflect::ClassBuilder<PlayState>& b, const char* name, M SongStage::*member) {
    b.property(
        name, [member](const PlayState& s) { return s.stage().*member; },
        [member](PlayState& s, const M& v) { s.stage().*member = v; });
}

template <class E>
void stageObject(reflect::ClassBuilder<PlayState>& b, const char* name,
                 std::shared_ptr<E> SongStage::*member) {
    // The getter returns the shared pointer by value, so it shares ownership instead of lending a
    // reference. On a write, an object of another class clears the field and raises no error.
    b.property(
        name, [member](const PlayState& s) { return s.stage().*member; },
        [member](PlayState& s, const reflect::Value& v) { s.stage().*member = objectOrNull<E>(v); });
}

template <class E>
void hudObject(reflect::ClassBuilder<PlayState>& b, const char* name, std::shared_ptr<E> SongHud::*member) {
    // Works as stageObject does, on the HUD. A write swaps the pointer alone: the new object is
    // not added to the display here, nor is the old one taken off it.
    b.property(
        name, [member](const PlayState& s) { return s.hud().*member; },
        [member](PlayState& s, const reflect::Value& v) { s.hud().*member = objectOrNull<E>(v); });
}

template <class E>
void noteObject(reflect::ClassBuilder<PlayState>& b, const char* name,
                std::shared_ptr<E> NoteField::*member) {
    b.property(
        name, [member](const PlayState& s) { return s.noteField().*member; },
        [member](PlayState& s, const reflect::Value& v) { s.noteField().*member = objectOrNull<E>(v); });
}

template <class E>
void objectField(reflect::ClassBuilder<PlayState>& b, const char* name,
                 std::shared_ptr<E> PlayState::*member) {
    b.property(name, member,
               [member](PlayState& s, const reflect::Value& v) { s.*member = objectOrNull<E>(v); });
}

template <class E>
void staticObject(reflect::ClassBuilder<PlayState>& b, const char* name, std::shared_ptr<E>* variable) {
    // The address is captured, so the variable must live as long as the registration: pass a
    // static member, not a local or a field of one screen.
    b.staticProperty(
        name, [variable] { return *variable; },
        [variable](const reflect::Value& v) { *variable = objectOrNull<E>(v); });
}

template <class E>
void staticObject(reflect::ClassBuilder<PlayState>& b, const char* name,
                  std::shared_ptr<E> SongSession::*member) {
    // current() is called inside the lambdas, so the name follows the session that is current at
    // the time of the access, not the one at registration.
    b.staticProperty(
        name, [member] { return SongSession::current().*member; },
        [member](const reflect::Value& v) { SongSession::current().*member = objectOrNull<E>(v); });
}

// The notes ask a character of the song; by name it is the scene's sprite, and a write swaps the
// sprite and what the notes ask together, as the scripted swaps do.
template <class C>
void characterStatic(reflect::ClassBuilder<PlayState>& b, const char* name,
                     std::shared_ptr<SongCharacter> SongSession::*song,
                     void (SongSession::*cast)(std::shared_ptr<C>)) {
    // Reading gives null when the song's character is not a sprite of class C. Writing goes
    // through the session's cast function, because assigning the member alone would leave the
    // sprite and what the notes ask out of step. A value of the wrong class reaches that function
    // as null.
    b.staticProperty(
        name, [song] { return std::dynamic_pointer_cast<C>(SongSession::current().*song); },
        [cast](const reflect::Value& v) { (SongSession::current().*cast)(objectOrNull<C>(v)); });
}

// A member of the current session by name: read in place, written whole.
template <class M>
auto inSession(M SongSession::*member) {
    // The return type is written out because a plain lambda would drop the reference and return a
    // copy, which for a whole chart record is costly and detached from the session.
    return [member]() -> M& { return SongSession::current().*member; };
}
template <class M>
auto intoSession(M SongSession::*member) {
    return [member](const M& v) { SongSession::current().*member = v; };
}
auto counter(int32_t JudgementCounters::*member) {
    // The counters sit one level down, in the session's judged record, which the member pointers
    // taken by inSession do not reach; hence a second pair of helpers.
    return [member]() -> int32_t& { return SongSession::current().judged.*member; };
}
auto intoCounter(int32_t JudgementCounters::*member) {
    return [member](int32_t v) { SongSession::current().judged.*member = v; };
}

// The rows are copied into fresh lists, so changing a returned row does not change the recording;
// a script has to write the whole list back. The columns keep the order in which goodNoteHit
// pushes them: strum time, length, lane, offset, song position.
platform::Dynamic numberRows(const std::vector<std::array<double, 5>>& rows) {
    platform::DynamicArray out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(platform::Dynamic::array({r[0], r[1], r[2], r[3], r[4]}));
    return platform::Dynamic(std::move(out));
}

// Rows that are not lists count as empty; missing numbers as 0, and a missing judging moment as the
// note's time plus its offset, as four-number replay entries read.
std::vector<std::array<double, 5>> rowsOf(const platform::Dynamic& v) {
    std::vector<std::array<double, 5>> out;
    if (!v.isArray()) return out;
    for (const platform::Dynamic& r : v.asArray()) {
        // Time and offset are read first because the fifth column falls back on them: the
        // four-number row [1000, 0, 2, -12] becomes {1000, 0, 2, -12, 988}. A row that cannot be
        // read is not skipped but stored as zeros, so later rows keep lining up with the entries
        // of saveJudge.
        const double time = r.at(0).floatOr(0), offset = r.at(3).floatOr(0);
        out.push_back({time, r.at(1).floatOr(0), r.at(2).floatOr(0), offset, r.at(4).floatOr(time + offset)});
    }
    return out;
}

platform::Dynamic offsetsRecord(const PlayState& s) {
    // No table and an empty table are kept apart: the first reads as null, the second as a record
    // without entries, and the setter of animOffsets makes the same distinction.
    if (!s.animOffsets) return {};
    platform::Dynamic r = platform::Dynamic::record();
    for (const auto& [name, xy] : *s.animOffsets) r.set(name, platform::Dynamic::array({xy[0], xy[1]}));
    return r;
}

// The screen's own fields and objects, and its operations on them.
void declareScreenFields(reflect::ClassBuilder<PlayState>& b) {
    // Callers look these up by the string, so a member can be renamed without touching it, while a
    // changed string breaks the scripts that use it.
    b.field("curStep", &PlayState::curStep)
        .field("curBeat", &PlayState::curBeat)
        .field("halloweenLevel", &PlayState::halloweenLevel)
        .field("songLength", &PlayState::songLength)
        .field("storyDifficultyText", &PlayState::storyDifficultyText)
        .field("iconRPC", &PlayState::iconRPC)
        .field("detailsText", &PlayState::detailsText)
        .field("detailsPausedText", &PlayState::detailsPausedText)
        .field("curSection", &PlayState::curSection)
        .field("camZooming", &PlayState::camZooming)
        .field("curSong", &PlayState::curSong)
        .field("gfSpeed", &PlayState::gfSpeed)
        .field("songPositionBar", &PlayState::songPositionBar)
        .property(
            "animOffsets", [](const PlayState& s) { return offsetsRecord(s); },
            // Entries that are not lists are left out; null removes the table.
            [](PlayState& s, const platform::Dynamic& v) {
                // The old table goes first, so a write replaces it and does not merge into it. A
                // value that is not a record, a list for instance, then leaves no table, just as
                // null does.
                s.animOffsets.reset();
                if (!v.isRecord()) return;
                // Created before the entries are read, so an empty record gives an empty table
                // rather than none. An entry such as [5] is stored as 5 and 0.
                s.animOffsets.emplace();
                for (const auto& [name, xy] : v.asRecord().entries())
                    if (xy.isArray()) (*s.animOffsets)[name] = {xy.at(0).floatOr(0), xy.at(1).floatOr(0)};
            })
        .field("generatedMusic", &PlayState::generatedMusic)
        .field("startingSong", &PlayState::startingSong)
        .property(
            "notesHitArray",
            [](const PlayState& s) {
                platform::DynamicArray out(s.notesHitArray.begin(), s.notesHitArray.end());
                return platform::Dynamic(std::move(out));
            },
            [](PlayState& s, const std::vector<double>& v) { s.notesHitArray.assign(v.begin(), v.end()); })
        .field("currentFrames", &PlayState::currentFrames)
        .field("dialogue", &PlayState::dialogue)
        .field("fc", &PlayState::fc)
        .field("talking", &PlayState::talking)
        .field("defaultCamZoom", &PlayState::defaultCamZoom)
        .field("inCutscene", &PlayState::inCutscene)
        .field("boom", &PlayState::boom)
        .field("micfight", &PlayState::micfight)
        .field("miconet", &PlayState::miconet)
        .field("triggeredAlready", &PlayState::triggeredAlready)
        .field("allowedToHeadbang", &PlayState::allowedToHeadbang)
        .field("executeModchart", &PlayState::executeModchart)
        .field("floatvalve", &PlayState::floatvalve)
        .field("perfectMode", &PlayState::perfectMode)
        .field("previousFrameTime", &PlayState::previousFrameTime)
        .field("lastReportedPlayheadPosition", &PlayState::lastReportedPlayheadPosition)
        .field("songTime", &PlayState::songTime)
        .field("songStarted", &PlayState::songStarted)
        .field("debugNum", &PlayState::debugNum)
        .field("paused", &PlayState::paused)
        .field("startedCountdown", &PlayState::startedCountdown)
        .field("canPause", &PlayState::canPause)
        .field("nps", &PlayState::nps)
        .field("maxNPS", &PlayState::maxNPS)
        .field("stopUpdate", &PlayState::stopUpdate)
        .field("removedVideo", &PlayState::removedVideo)
        .field("useVideo", &PlayState::useVideo)
        .field("endingSong", &PlayState::endingSong)
        .field("hits", &PlayState::hits)
        .field("offsetTest", &PlayState::offsetTest)
        .field("timeShown", &PlayState::timeShown)
        .field("upHold", &PlayState::upHold)
        .field("downHold", &PlayState::downHold)
        .field("rightHold", &PlayState::rightHold)
        .field("leftHold", &PlayState::leftHold)
        .field("fuckingVolume", &PlayState::fuckingVolume)
        .field("playingDathing", &PlayState::playingDathing)
        .field("mashing", &PlayState::mashing)
        .field("mashViolations", &PlayState::mashViolations)
        .field("etternaModeScore", &PlayState::etternaModeScore)
        .field("danced", &PlayState::danced)
        .field("stepOfLast", &PlayState::stepOfLast);
    objectField(b, "vocals", &PlayState::vocals);
    objectField(b, "camFollow", &PlayState::camFollow);
    objectField(b, "camHUD", &PlayState::camHUD);
    objectField(b, "camGame", &PlayState::camGame);
    objectField(b, "micbf", &PlayState::micbf);
    objectField(b, "wiggleShit", &PlayState::wiggleShit);
    objectField(b, "funneEffect", &PlayState::funneEffect);
    objectField(b, "mic", &PlayState::mic);
    objectField(b, "mimi", &PlayState::mimi);
    objectField(b, "videoSprite", &PlayState::videoSprite);
    objectField(b, "startTimer", &PlayState::startTimer);
    objectField(b, "currentTimingShown", &PlayState::currentTimingShown);
    objectField(b, "dialogueBox", &PlayState::dialogueBox);
    b.field("countdownTicks", &PlayState::countdownTicks)
        .readOnly("songEnded", &PlayState::get_songEnded)
        .method("get_songEnded", &PlayState::get_songEnded)
        .method("checkVideoEnded", &PlayState::checkVideoEnded)
        .method("videoCleanUp", &PlayState::videoCleanUp)
        .method("endSongVideo", &PlayState::endSongVideo)
        .method("countdownTick", &PlayState::countdownTick)
        .method("gameOver", &PlayState::gameOver)
        .method("lightsOnIntro", &PlayState::lightsOnIntro)
        .method("crazedPortrait", &PlayState::crazedPortrait)
        .method("scriptedStep", &PlayState::scriptedStep)
        .method("leaveForChartEditor", &PlayState::leaveForChartEditor)
        .method("leaveForEditor", &PlayState::leaveForEditor)
        // The pressed and held lanes as lists of four booleans (missing lanes are up).
        .method("animateStrum",
                [](PlayState& s, flixel::FlxSprite& spr, const std::vector<bool>& press,
                   const std::vector<bool>& hold) {
                    // Both arrays start out false and the index is checked against the list before
                    // it is read, so [true] gives {true, false, false, false} and entries past the
                    // fourth are ignored.
                    std::array<bool, 4> p{}, h{};
                    for (size_t i = 0; i < 4; ++i) {
                        p[i] = i < press.size() && press[i];
                        h[i] = i < hold.size() && hold[i];
                    }
                    s.animateStrum(spr, p, h);
                })
        .staticMethod("setSongSwitches", &PlayState::setSongSwitches)
        .staticMethod("resetStatics", &PlayState::resetStatics)
        .property("luaWiggles", &PlayState::luaWiggles,
                  [](PlayState& s, const reflect::Value& v) {
                      // objectsOf throws before the assignment, so a refused write keeps the
                      // current wiggles. Null entries pass, so code walking the list has to expect
                      // them.
                      s.luaWiggles = objectsOf<WiggleEffect>(v, "PlayState.luaWiggles");
                  })
        // The cutscene handler; the end of a story song plays its video with it, so only a
        // handler is taken.
        .property(
            "video", [](const PlayState& s) { return s.video; },
            [](PlayState& s, const reflect::Value& v) {
                // Null is refused along with wrong classes, since objectOrNull returns null for
                // both. The check stands before the assignment so that the present handler
                // survives a refused write.
                auto handler = objectOrNull<MP4Handler>(v);
                if (!handler) throw platform::Error("PlayState.video takes an MP4Handler");
                s.video = std::move(handler);
            });
}

// The score core's values, under the screen's names for them.
void declareScoreValues(reflect::ClassBuilder<PlayState>& b) {
    // The first entry spells out std::pair, from which the compiler takes the element type; the
    // others convert to it. The members of one list must therefore share a type, and a value of
    // another type needs the second loop or its own call, like ss.
    for (const auto& [name, member] : {std::pair{"health", &SongScore::health},
                                       {"accuracy", &SongScore::accuracy},
                                       {"accuracyDefault", &SongScore::accuracyDefault},
                                       {"totalNotesHit", &SongScore::totalNotesHit},
                                       {"totalNotesHitDefault", &SongScore::totalNotesHitDefault}})
        scoreField(b, name, member);
    for (const auto& [name, member] : {std::pair{"combo", &SongScore::combo},
                                       {"totalPlayed", &SongScore::totalPlayed},
                                       {"songScore", &SongScore::songScore},
                                       {"songScoreDef", &SongScore::songScoreDef}})
        scoreField(b, name, member);
    scoreField(b, "ss", &SongScore::ss);
}

// The HUD's sprites, which the HUD owns.
void declareHudParts(reflect::ClassBuilder<PlayState>& b) {
    b.property(
        "originalX", [](const PlayState& s) { return s.hud().originalX; },
        [](PlayState& s, double v) { s.hud().originalX = v; });
    hudObject(b, "marroEngineWatermark", &SongHud::marroEngineWatermark);
    hudObject(b, "healthBarBG", &SongHud::healthBarBG);
    hudObject(b, "healthBar", &SongHud::healthBar);
    hudObject(b, "iconP1", &SongHud::iconP1);
    hudObject(b, "iconP2", &SongHud::iconP2);
    hudObject(b, "songName", &SongHud::songName);
    hudObject(b, "scoreTxt", &SongHud::scoreTxt);
    hudObject(b, "replayTxt", &SongHud::replayTxt);
    hudObject(b, "botPlayState", &SongHud::botPlayState);
    // These two are static members of the HUD class, so & yields an ordinary pointer and the
    // overload that captures an address is chosen. They are therefore shared between screens, not
    // held by one.
    staticObject(b, "songPosBG", &SongHud::songPosBG);
    staticObject(b, "songPosBar", &SongHud::songPosBar);
}

// The stage's sprites and switches, which the stage owns, and its operations.
void declareStageParts(reflect::ClassBuilder<PlayState>& b) {
    // Writes here change the stage's running state directly: setting trainMoving, for one, does
    // not call trainStart. To run the stage's own code by name, use the methods declared at the
    // end of this function.
    stageField(b, "fastCarCanDrive", &SongStage::fastCarCanDrive);
    stageField(b, "trainMoving", &SongStage::trainMoving);
    stageField(b, "trainFrameTiming", &SongStage::trainFrameTiming);
    stageField(b, "trainCars", &SongStage::trainCars);
    stageField(b, "trainFinishing", &SongStage::trainFinishing);
    stageField(b, "trainCooldown", &SongStage::trainCooldown);
    stageField(b, "startedMoving", &SongStage::startedMoving);
    stageField(b, "lightningStrikeBeat", &SongStage::lightningStrikeBeat);
    stageField(b, "lightningOffset", &SongStage::lightningOffset);
    stageField(b, "curLight", &SongStage::curLight);
    stageField(b, "isHalloween", &SongStage::isHalloween);
    stageObject(b, "halloweenBG", &SongStage::halloweenBG);
    stageObject(b, "quenbyCityLights", &SongStage::quenbyCityLights);
    stageObject(b, "quenbyTrain", &SongStage::quenbyTrain);
    stageObject(b, "trainSound", &SongStage::trainSound);
    stageObject(b, "limo", &SongStage::limo);
    stageObject(b, "grpLimoDancers", &SongStage::grpLimoDancers);
    stageObject(b, "fastCar", &SongStage::fastCar);
    stageObject(b, "upperBoppers", &SongStage::upperBoppers);
    stageObject(b, "bottomBoppers", &SongStage::bottomBoppers);
    stageObject(b, "santa", &SongStage::santa);
    stageObject(b, "bgGirls", &SongStage::bgGirls);
    stageObject(b, "micone", &SongStage::micone);
    stageObject(b, "room", &SongStage::room);
    stageObject(b, "blackshit", &SongStage::blackshit);
    stageObject(b, "fireshit", &SongStage::fireshit);
    // The stage's methods need lambdas because the builder passes a PlayState and the stage is
    // reached through it. The by-name spelling lightningStrikeShit differs from the C++ one,
    // lightningStrike.
    b.method("fastCarDrive", [](PlayState& s) { s.stage().fastCarDrive(); })
        .method("resetFastCar", [](PlayState& s) { s.stage().resetFastCar(); })
        .method("trainStart", [](PlayState& s) { s.stage().trainStart(); })
        .method("updateTrainPos", [](PlayState& s) { s.stage().updateTrainPos(); })
        .method("trainReset", [](PlayState& s) { s.stage().trainReset(); })
        .method("lightningStrikeShit", [](PlayState& s) { s.stage().lightningStrike(); })
        .method("tweenCamIn", [](PlayState& s) { s.stage().tweenCamIn(); });
}

// The note field's notes and strum lines, which the note field owns.
void declareNoteField(reflect::ClassBuilder<PlayState>& b) {
    noteObject(b, "notes", &NoteField::notes);
    noteObject(b, "strumLine", &NoteField::strumLine);
    // The chart's notes can be read but not replaced, and waitingNotes takes this list as the
    // measure of what belongs to the song. The lambda names a reference as its return type;
    // otherwise it would copy the vector on a read.
    b.readOnly("songNotes",
               [](const PlayState& s) -> const std::vector<NotePtr>& { return s.noteField().songNotes; })
        // Lists of the screen's own objects, as list handles; a list handle written by name
        // becomes the list (a copy of its elements).
        .property(
            "unspawnNotes",
            [](const PlayState& s) -> const std::vector<NotePtr>& { return s.noteField().unspawnNotes; },
            [](PlayState& s, const reflect::Value& v) {
                // Two checks run before anything is stored: objectsOf settles the class of the
                // entries, then waitingNotes their membership. A throw from either leaves the
                // waiting list as it was.
                s.noteField().unspawnNotes = waitingNotes(s, objectsOf<Note>(v, "PlayState.unspawnNotes"));
            });
    staticObject(b, "strumLineNotes", &NoteField::strumLineNotes);
    staticObject(b, "playerStrums", &NoteField::playerStrums);
    staticObject(b, "cpuStrums", &NoteField::cpuStrums);
    b.method("generateSong",
             // The typed chart is made where the song starts, from the record as it is now.
             [](PlayState& s, const std::string&) {
                 // The string argument is accepted and ignored: the chart comes from the session's
                 // SONG record. A script that wants other notes has to change SONG before the
                 // call.
                 s.noteField().generateSong(Chart::fromRecord(s.session().SONG));
             })
        .method("generateStaticArrows",
                [](PlayState& s, int32_t player) { s.noteField().generateStaticArrows(player); })
        .staticMethod("sortByShit", &NoteField::sortByShit);
}

// What the run of songs carries (the session), as the screen's statics.
void declareSessionStatics(reflect::ClassBuilder<PlayState>& b) {
    // songSpeed and isPixelStage belong to a session object, so they need a lambda to find the
    // current one. The property writes below assign the member and do nothing more: setting
    // curStage or SONG rebuilds neither the stage nor the notes.
    b.staticMethod("songSpeed", [] { return SongSession::current().songSpeed(); })
        .staticMethod("isPixelStage", [] { return SongSession::current().isPixelStage(); })
        .staticMethod("stageKeyFor", &SongSession::stageKeyFor)
        .staticMethod("girlfriendKeyFor", &SongSession::girlfriendKeyFor)
        .staticProperty("SONG", inSession(&SongSession::SONG), intoSession(&SongSession::SONG))
        .staticProperty("isStoryMode", inSession(&SongSession::isStoryMode),
                        intoSession(&SongSession::isStoryMode))
        .staticProperty("loadRep", inSession(&SongSession::loadRep), intoSession(&SongSession::loadRep))
        .staticProperty("storyWeek", inSession(&SongSession::storyWeek), intoSession(&SongSession::storyWeek))
        .staticProperty("storyDifficulty", inSession(&SongSession::storyDifficulty),
                        intoSession(&SongSession::storyDifficulty))
        .staticProperty("weekSong", inSession(&SongSession::weekSong), intoSession(&SongSession::weekSong))
        .staticProperty("weekScore", inSession(&SongSession::weekScore), intoSession(&SongSession::weekScore))
        .staticProperty("shits", counter(&JudgementCounters::shits), intoCounter(&JudgementCounters::shits))
        .staticProperty("bads", counter(&JudgementCounters::bads), intoCounter(&JudgementCounters::bads))
        .staticProperty("goods", counter(&JudgementCounters::goods), intoCounter(&JudgementCounters::goods))
        .staticProperty("sicks", counter(&JudgementCounters::sicks), intoCounter(&JudgementCounters::sicks))
        .staticProperty("misses", counter(&JudgementCounters::misses),
                        intoCounter(&JudgementCounters::misses))
        .staticProperty("campaignMisses", inSession(&SongSession::campaignMisses),
                        intoSession(&SongSession::campaignMisses))
        .staticProperty("offsetTesting", inSession(&SongSession::offsetTesting),
                        intoSession(&SongSession::offsetTesting))
        .staticProperty("theFunne", inSession(&SongSession::theFunne), intoSession(&SongSession::theFunne))
        .staticProperty("campaignScore", inSession(&SongSession::campaignScore),
                        intoSession(&SongSession::campaignScore))
        .staticProperty("highestCombo", inSession(&SongSession::highestCombo),
                        intoSession(&SongSession::highestCombo))
        .staticProperty("songOffset", inSession(&SongSession::songOffset),
                        intoSession(&SongSession::songOffset))
        .staticProperty("songRate", inSession(&SongSession::songRate), intoSession(&SongSession::songRate))
        .staticProperty("storyPlaylist", inSession(&SongSession::storyPlaylist),
                        intoSession(&SongSession::storyPlaylist))
        .staticProperty("quillonthingidk", inSession(&SongSession::quillonthingidk),
                        intoSession(&SongSession::quillonthingidk))
        .staticProperty("curStage", inSession(&SongSession::curStage), intoSession(&SongSession::curStage))
        // The song's script (the modchart) by its class; anything but a script written by name
        // stores null.
        .staticProperty(
            "luaModchart", [] { return SongSession::current().luaModchart; },
            [](const reflect::Value& v) {
                // Null is a working state: goodNoteHit, noteMiss and updateNote test luaModchart
                // before calling into it, so a null turns their script calls off.
                SongSession::current().luaModchart = objectOrNull<SongScript>(v);
            });
    b.staticProperty("repPresses", inSession(&SongSession::repPresses), intoSession(&SongSession::repPresses))
        .staticProperty("repReleases", inSession(&SongSession::repReleases),
                        intoSession(&SongSession::repReleases));
    staticObject(b, "prevCamFollow", &SongSession::prevCamFollow);
    staticObject(b, "fightgf", &SongSession::fightgf);
    // The replay must be in place before playback looks up ratings: with loadRep on and no
    // recorded hit being applied, goodNoteHit reads songJudgements through rep. In an ordinary
    // play null is allowed for, and noteMiss then records an offset of 0.
    staticObject(b, "rep", &SongSession::rep);
    // The member and the cast function of a line must concern the same character. A crossed pair
    // could still compile, and reads and writes under that name would then reach different
    // characters.
    characterStatic(b, "dad", &SongSession::dad, &SongSession::castOpponent);
    characterStatic(b, "gf", &SongSession::gf, &SongSession::castGirlfriend);
    characterStatic(b, "boyfriend", &SongSession::boyfriend, &SongSession::castPlayer);
    // The session returns a pointer, null when no entry matches; by name the two outcomes become
    // the entry and an empty Dynamic, so no raw pointer is handed to a script.
    b.staticMethod("findByTime", [](double time) {
         const platform::Dynamic* entry = SongSession::current().findByTime(time);
         return entry ? *entry : platform::Dynamic();
     }).staticMethod("findByTimeIndex", [](double time) {
        return SongSession::current().findByTimeIndex(time);
    });
}

// The characters' look, as the screen's statics.
void declareCharacterLook(reflect::ClassBuilder<PlayState>& b) {
    b.staticField("firemode", &CharacterLook::firemode).staticField("daPixelZoom", &CharacterLook::pixelZoom);
}

// The screen's own statics.
void declareScreenStatics(reflect::ClassBuilder<PlayState>& b) {
    b.staticField("timeCurrently", &PlayState::timeCurrently)
        .staticField("timeCurrentlyR", &PlayState::timeCurrentlyR)
        .staticProperty(
            "instance",
            // The running screen is held by the game; a screen nobody shares is lent.
            []() -> reflect::Value {
                // Three outcomes: no running screen gives an empty value; a screen owned by a
                // shared pointer gives a handle made from that shared pointer; a screen nobody
                // owns that way is lent, and the handle must not be used after that screen is
                // gone.
                if (!PlayState::instance) return {};
                // weak_from_this yields an empty pointer for an unshared object, where
                // shared_from_this would throw. The result is typed as the base that provides it,
                // hence the cast back to PlayState.
                if (auto held = PlayState::instance->weak_from_this().lock())
                    return reflect::ObjectRef(std::static_pointer_cast<PlayState>(held));
                return reflect::ObjectRef::borrow(PlayState::instance);
            },
            [](const reflect::Value& v) { PlayState::instance = objectOrNull<PlayState>(v).get(); })
        // Bits of a std::vector<bool> would read as numbers: listed one by one.
        .staticProperty(
            "noteBools",
            [] {
                platform::DynamicArray out;
                for (bool on : PlayState::noteBools) out.push_back(platform::Dynamic(on));
                return platform::Dynamic(std::move(out));
            },
            [](const std::vector<bool>& v) { PlayState::noteBools = v; });
    staticObject(b, "webmHandler", &PlayState::webmHandler);
}

// What a play records for its replay, the run's: as the screen's statics and through the screen
// (its session's).
void declareReplayRecords(reflect::ClassBuilder<PlayState>& b) {
    // saveNotes and saveJudge are written separately, though their entries belong together by
    // position; a script that replaces one with a list of another length has to replace the other
    // too.
    b.staticProperty(
         "saveNotes", [] { return numberRows(SongSession::current().saveNotes); },
         [](const platform::Dynamic& v) { SongSession::current().saveNotes = rowsOf(v); })
        .staticProperty("saveJudge", inSession(&SongSession::saveJudge), intoSession(&SongSession::saveJudge))
        .staticProperty(
            "replayAna",
            [] { return reflect::Value(reflect::ObjectRef::borrow(&SongSession::current().replayAna)); },
            // Anything but an analysis leaves a fresh one.
            [](const reflect::Value& v) {
                // The contents are copied into the session's existing object, so a handle lent
                // earlier by the getter still points at it and sees the new values.
                const auto a = v.asObject().as<Analysis>();
                SongSession::current().replayAna = a ? *a : Analysis();
            })
        // The replay's records are the run's, and read through the screen too (its session's).
        .property(
            "saveNotes", [](const PlayState& s) { return numberRows(s.session().saveNotes); },
            [](PlayState& s, const platform::Dynamic& v) { s.session().saveNotes = rowsOf(v); })
        .property(
            "saveJudge", [](const PlayState& s) { return s.session().saveJudge; },
            [](PlayState& s, const std::vector<std::string>& v) { s.session().saveJudge = v; })
        .property(
            "replayAna",
            // Lent writable, as the static one is: scripts fill its entries in place.
            [](const PlayState& s) {
                // The getter receives a const screen, but the handle has to be writable. Casting
                // the const away is allowed as long as the session object itself was not created
                // const. The handle borrows, so it must not outlive the session.
                auto& run = const_cast<SongSession&>(s.session());
                return reflect::Value(reflect::ObjectRef::borrow(&run.replayAna));
            },
            [](PlayState& s, const reflect::Value& v) {
                const auto a = v.asObject().as<Analysis>();
                s.session().replayAna = a ? *a : Analysis();
            });
}

// The screen's operations.
void declareScreenOperations(reflect::ClassBuilder<PlayState>& b) {
    // Some operations carry rules that by-name callers meet too. popUpScore judges by the offset
    // goodNoteHit left behind, so called alone it reuses that of the last note head hit.
    // goodNoteHit without its second argument gets true, so no mash violation is worked off.
    // noteMiss without arguments counts a miss in lane 1, the down lane, at the current song
    // position.
    b.method("create", &PlayState::create)
        .method("update", &PlayState::update)
        .method("openSubState", &PlayState::openSubState)
        .method("closeSubState", &PlayState::closeSubState)
        .method("stepHit", &PlayState::stepHit)
        .method("beatHit", &PlayState::beatHit)
        .method("startCountdown", &PlayState::startCountdown)
        .method("startSong", &PlayState::startSong)
        .method("endSong", &PlayState::endSong)
        .method("resyncVocals", &PlayState::resyncVocals)
        .method("focusOut", &PlayState::focusOut)
        .method("focusIn", &PlayState::focusIn)
        // Null: no dialogue box, the count-in follows the fade.
        .method("schoolIntro", &PlayState::schoolIntro, reflect::defaults(nullptr))
        .method("ohno", &PlayState::ohno)
        .method("addObject", &PlayState::addObject)
        .method("removeObject", &PlayState::removeObject)
        .method("backgroundVideo", &PlayState::backgroundVideo)
        .method("keyShit", &PlayState::keyShit)
        .method("updateAccuracy", &PlayState::updateAccuracy)
        // A key-down of that key code, as the stage would send it.
        .method("handleInput",
                [](PlayState& s, int32_t keyCode) {
                    // The key code is the one property set on the event here. The event is a
                    // local, so it is gone once the call returns and must not be kept by
                    // reference.
                    platform::KeyboardEvent event(platform::KeyboardEvent::KEY_DOWN);
                    event.keyCode = keyCode;
                    s.handleInput(event);
                })
        .method("getKeyPresses", &PlayState::getKeyPresses)
        .method("goodNoteHit", &PlayState::goodNoteHit, reflect::defaults(true))
        .method("noteMiss", &PlayState::noteMiss, reflect::defaults(1, nullptr))
        .method("popUpScore", &PlayState::popUpScore)
        .method("noteCheck", &PlayState::noteCheck)
        .method("addOffset", &PlayState::addOffset, reflect::defaults(0, 0))
        .staticMethod("getKey", &PlayState::getKey)
        .staticMethod("NearlyEquals", &PlayState::NearlyEquals, reflect::defaults(10))
        // The in and out transitions, as the screens' base takes them (none: the defaults).
        .constructor(
            [](flixel::addons::transition::TransitionDataPtr in,
               flixel::addons::transition::TransitionDataPtr out) {
                // Made with make_shared so that the instance getter can find an owner through
                // weak_from_this. A transition that was not given leaves the value the screen was
                // built with, instead of overwriting it with null.
                auto s = std::make_shared<PlayState>();
                if (in) s->transIn = std::move(in);
                if (out) s->transOut = std::move(out);
                return s;
            },
            reflect::defaults(nullptr, nullptr));
}

}  // namespace

// The declare functions add to one shared builder, split by the object that stores the values, so
// a new member goes into its owner's block. There is no guard against a second call, which would
// run the definitions again.
void PlayState::registerByName() {
    // Runs once, from registerGameByName.
    [] {
        reflect::define<GameDimensions>("GameDimensions")
            .staticField("width", &GameDimensions::width)
            .staticField("height", &GameDimensions::height);
        auto b = reflect::define<PlayState>("PlayState");
        b.extends<flixel::FlxState>();
        declareScreenFields(b);
        declareScoreValues(b);
        declareHudParts(b);
        declareStageParts(b);
        declareNoteField(b);
        declareSessionStatics(b);
        declareCharacterLook(b);
        declareScreenStatics(b);
        declareReplayRecords(b);
        declareScreenOperations(b);
    }();
}
