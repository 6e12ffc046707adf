/*
 * Compares the classes declared in the headers under the source folder with the names in the
 * reflection Registry, so that a new class must either be registered or be listed here with a
 * reason. leftOut() supplies the exceptions as a map from class name to reason, and the first test
 * checks both ways: no declared class may be in neither place, and no listed name may be gone or
 * registered. The second test starts from fixed registry names and finds each entry and its
 * methods again. Neither test registers anything itself, so registration has to be done before
 * they run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "qvg/SourceRoot.h"
#include "support/HeaderClasses.h"

using flixel::reflect::Registry;

namespace {

// The game's classes left without an entry on purpose, with the reason.
std::map<std::string, std::string> leftOut() {
    // The keys must be spelled exactly as the header scan gives them, namespace included, as in
    // "content::Week", because the test looks them up as whole strings.
    std::map<std::string, std::string> out;
    // Files one reason under each name of a group. Because it assigns through out[n], a name
    // listed in two groups raises no error and keeps the later reason.
    auto add = [&out](std::initializer_list<const char*> names, const char* why) {
        for (const char* n : names) out[n] = why;
    };
    add({"FreeplayState", "GameOverSubstate", "GameplayCustomizeState", "KeyBindMenu", "LoadReplayState",
         "LoadingState", "MainMenuState", "OptionsMenu", "OutdatedSubState", "PauseSubState", "ResultsScreen",
         "StoryMenuState", "StrumboPause", "TitleState", "Youtube", "AnimationDebug", "ChartingState"},
        "a screen the game opens itself; scripts work on the song screen only");
    add({"MusicBeatState", "MusicBeatSubstate"},
        "the screens' base: the song screen declares the step and beat counters it inherits");
    add({"AccuracyDOption", "BotPlay", "CustomizeGameplay", "DFJKOption", "FPSCapOption", "FPSOption",
         "Judgement", "OffsetMenu", "Option", "OptionCategory", "RainbowFPSOption", "ReplayOption",
         "SaveToggleOption", "ScrollSpeedOption", "ToggleTexts", "WatermarkOption"},
        "an entry of the options screen, made and stepped by that screen");
    add({"NoteField", "SongHud", "SongStage", "HitPopUps"},
        "a part of the song screen: what it builds is reached through the screen's fields");
    add({"SongPictures"},
        "the song screen's preloaded pictures, held while it lives: nothing to reach by name");
    add({"SongPreload"},
        "the menus' background decode of the chosen song's pictures: no state to reach by name");
    add({"LevelScope"}, "a scope that sets the current level for a block of code: no state to reach by name");
    add({"BackgroundDancer", "BackgroundGirls", "MenuItem", "OFLSprite", "Alphabet", "AlphaCharacter",
         "DialogueBox"},
        "a stage or menu sprite, reached through the screen's fields as its engine class");
    add({"WiggleShader"}, "the wave effect's shader: set through the effect's wave settings");
    add({"SongCharacter", "StageScreen", "NoteScreen", "HudScreen", "PopUpScreen"},
        "an interface: reached through the classes implementing it");
    add({"SongScore"}, "the song's score core: its values are reached by name under the song screen's names");
    add({"CoolUtil", "HelperFunctions", "Highscore", "ConvertScore", "EtternaFunctions", "Paths",
         "RecordField", "KeyBinds", "PlayerSettings", "Conductor", "CharacterLook", "Controls", "NoteShift",
         "GameVersion", "WeekProgress"},
        "static helpers and settings that the game's code calls directly");
    add({"ApplicationMain", "MarroEngineData", "ManifestResources", "DiscordClient", "polymod::Polymod",
         "MultiCallback", "PVio", "ScreenMakers", "Presence", "GamePortal", "DocumentRoot", "FrameTimes"},
        "start-up and services, run before anything could ask for them by name");
    // "SongMetadata" and "replays::SongMetadata" are two separate keys: excusing one does not
    // excuse the other.
    add({"BPMChangeEvent",
         "JudgementCounters",
         "RatingRow",
         "SongState",
         "NoteLook",
         "SongSwitches",
         "LoadedChart",
         "SongStart",
         "Chart",
         "ChartNote",
         "ChartSection",
         "TempoChange",
         "StrumLanes",
         "SongMetadata",
         "replays::SongMetadata",
         "CreditShit",
         "Device",
         "KeyboardScheme",
         "characters::AnimDef",
         "characters::OffsetDef",
         "characters::Row",
         "content::AtlasAsk",
         "content::FrameAsk",
         "content::ImageAsk",
         "content::PackerAsk",
         "content::ShippedSong",
         "content::Cutscene",
         "content::SoundAsk",
         "content::SymbolGlyph",
         "content::storymenu::Placement",
         "content::storymenu::Slot",
         "content::Week",
         "screenCameras::GameAndHud"},
        "a table row or a plain record of the code; charts and saves are read as records by name instead");
    add({"ChartError"}, "an error type");
    add({"SongSession"},
        "what a run of songs carries, the one session the song screens are made on: its members are "
        "reached by name as PlayState's statics (PlayState.SONG, PlayState.storyWeek, ...)");
    add({"LuaSandbox", "LuaArgs", "HostEntry", "ScriptLog"},
        "the Lua modchart's machinery: its scripts reach the song through the host functions it registers");
    add({"BackgroundVideo", "GlobalVideo", "VideoHandler", "vlc::FrameBlock", "vlc::LibVlcPlayer",
         "vlc::VlcBitmap", "webm::VpxDecoder", "webm::VpxFrame", "webm::WebmEvent", "webm::WebmIo",
         "webm::WebmIoFile", "webm::WebmPlayer"},
        "video: the screens call the handlers directly, and scripts reach the background video's "
        "operations and flags through GlobalVideo::get() and BackgroundVideo::flag");
    return out;
}

}  // namespace

// The program's start-up call has run (the shared test main makes it), and no song screen exists:
// every entry is there without one.
TEST(GameRegistryCoverage, EveryGameClassHasAnEntryOrAReason) {
    // A set, since several instantiations of one template come down to the same name once their
    // arguments are cut off.
    std::set<std::string> registered;
    for (const auto* cls : Registry::classes()) {
        // The raw type name is in the compiler's own encoding, so it is demangled before it can be
        // compared with names read from headers.
        const std::string name = testing_support::demangle(cls->_type.name());
        // Cuts template arguments: "Foo<int>" has its '<' at index 3 and becomes "Foo". A name
        // without '<' gives npos, and substr then keeps all of it.
        registered.insert(name.substr(0, name.find('<')));
    }
    // Maps each class name to the header it was found in; the header is used only to make the
    // failure message helpful.
    const auto classes =
        testing_support::classesDeclaredIn(std::filesystem::path(QVG_SOURCE_ROOT) / "source");
    // Guards against an empty pass: if the scan found nothing, the loop below would have nothing
    // to miss. It is a floor, not an expected count, and it stops the test before each listed name
    // is reported as gone.
    ASSERT_GT(classes.size(), 50u) << "the header scan found too little: " << QVG_SOURCE_ROOT;
    const auto out = leftOut();
    // Gathered into one string so that a single run names all the missing classes together.
    std::string missing;
    for (const auto& [name, header] : classes)
        if (!registered.count(name) && !out.count(name)) missing += "\n  " + name + " (" + header + ")";
    EXPECT_TRUE(missing.empty()) << "game classes without a by-name entry or a reason:" << missing;
    // The other direction keeps the list current: a class that was deleted or renamed fails the
    // first check, and one that has since been registered fails the second.
    for (const auto& [name, why] : out) {
        EXPECT_TRUE(classes.count(name)) << name << " is gone";
        EXPECT_FALSE(registered.count(name)) << name << " is registered now: take it off the list";
    }
}

// The game's entries resolve by name, their operations can be found again, and the ones a script
// may make have a constructor.
TEST(GameRegistryCoverage, EveryGameEntryResolves) {
    // These are the registry's own names, which put a dot after the package ("smTools.SMFile"),
    // not the "::" used in leftOut().
    const std::vector<std::string> made = {"PlayState",
                                           "Character",
                                           "Boyfriend",
                                           "HealthIcon",
                                           "MenuCharacter",
                                           "CharacterSetting",
                                           "Note",
                                           "HitGraph",
                                           "WiggleEffect",
                                           "Replay",
                                           "Ana",
                                           "Analysis",
                                           "smTools.SMFile",
                                           "smTools.SMHeader",
                                           "smTools.SMMeasure",
                                           "smTools.SMNote"};
    for (const std::string& name : made) {
        SCOPED_TRACE(name);
        const auto* cls = Registry::findClass(name);
        // Stops the whole test, as the lines below go through the pointer; the names after a
        // missing one are then not tried.
        ASSERT_NE(cls, nullptr);
        EXPECT_TRUE(cls->creatable());
        // Made anew for each class, so two classes may share a method name but one class may not
        // list it twice.
        std::set<std::string> seen;
        for (const auto& m : cls->methods()) {
            EXPECT_TRUE(seen.insert(m.name).second) << m.name;
            void* object = nullptr;
            // Compares addresses, not contents: the lookup must return the very entry that
            // methods() lists, which is why m is taken by reference.
            EXPECT_EQ(cls->findMethod(m.name, object), &m) << m.name;
        }
    }
    // Needs an entry only; unlike the names above, it is not asked whether a script can create it.
    ASSERT_NE(Registry::findClass("GameDimensions"), nullptr);
}
