#pragma once

// The game's built-in content in one table: story weeks, songs, the character keys that the
// code names by role, music keys, and every atlas with the frame prefixes (and index lists) the
// code asks of it. The game and the content tool (tools/content) both compile this header, so
// the assets the tool writes and the lookups the game makes cannot drift apart.

#include <array>
#include <cctype>
#include <span>
#include <string>
#include <string_view>

namespace content {

using Key = std::string_view;

// ---------------------------------------------------------------------------------------------
// Story weeks

struct Week {
    Key title;                 // shown upper-cased at the top right of the story menu
    std::array<Key, 3> songs;  // play order; unused slots are empty
    int songCount;
    Key menuOpponent;   // left story-menu character; empty for the tutorial week
    Key chartOpponent;  // the charts' player2
    Key stage;          // the charts' stage key
};

// Week 1 song 3 and week 3 song 2 have folders that differ from the dashed title (see songFolder).
inline constexpr std::array<Week, 7> kWeeks = {{
    {"", {"Warmup", "", ""}, 1, "", "gf", "stage"},
    {"Kite Season", {"Paper Kite", "Copper Wire", "Night Market"}, 3, "dad", "dad", "stage"},
    {"Lantern Hill", {"Hollow", "Bramble", "Lumen"}, 3, "wisps", "wisps", "halloween"},
    {"Rooftop Radio", {"Rooftop", "Signal Fire", "Railyard"}, 3, "lomar", "lomar", "quenby"},
    {"Night Drive", {"High Road", "Slipstream", "Overpass"}, 3, "mona", "mona-car", "limo"},
    {"Frost Fair", {"Tinsel", "Snowglobe", "Cold Spell"}, 3, "carolers", "carolers", "mall"},
    {"Chalk Lines", {"Homeroom", "Chalkdust", "Afterclass"}, 3, "kivvet", "kivvet", "school"},
}};

// The edition's own songs: a three-song story, one further hard-only song and the bonus song.
inline constexpr std::array<Key, 3> kEditionStory = {"Spotlight", "Backstage", "Curtain Call"};
inline constexpr Key kExtraHardOnlySong = "Afterparty";
inline constexpr Key kBonusSong = "Reflection";
inline constexpr int kBonusSongWeek = 8;
inline constexpr Key kBonusSongIcon = "mirl";

// Free play forces hard on these (compared lower-cased).
inline constexpr std::array<Key, 4> kHardOnlySongs = {kEditionStory[0], kEditionStory[1], kEditionStory[2],
                                                      kExtraHardOnlySong};

// The songs this build ships charts and audio for, in free-play order, with the characters and
// stage their charts name. Weeks 4 to 6 dress the player and the girlfriend for their stage; the
// last songs of weeks 5 and 6 play on the dark form of the week's stage.
struct ShippedSong {
    Key title;
    int week;
    Key icon;  // free-play health icon: the opponent's key
    Key player1;
    Key player2;
    Key gfVersion;
    Key stage;
};
inline constexpr std::array<ShippedSong, 19> kShippedSongs = {{
    {"Warmup", 0, "gf", "bf", "gf", "gf", "stage"},
    {"Paper Kite", 1, "dad", "bf", "dad", "gf", "stage"},
    {"Copper Wire", 1, "dad", "bf", "dad", "gf", "stage"},
    {"Night Market", 1, "dad", "bf", "dad", "gf", "stage"},
    {"Hollow", 2, "wisps", "bf", "wisps", "gf", "halloween"},
    {"Bramble", 2, "wisps", "bf", "wisps", "gf", "halloween"},
    {"Lumen", 2, "wisps", "bf", "wisps", "gf", "halloween"},
    {"Rooftop", 3, "lomar", "bf", "lomar", "gf", "quenby"},
    {"Signal Fire", 3, "lomar", "bf", "lomar", "gf", "quenby"},
    {"Railyard", 3, "lomar", "bf", "lomar", "gf", "quenby"},
    {"High Road", 4, "mona", "bf-car", "mona-car", "gf-car", "limo"},
    {"Slipstream", 4, "mona", "bf-car", "mona-car", "gf-car", "limo"},
    {"Overpass", 4, "mona", "bf-car", "mona-car", "gf-car", "limo"},
    {"Tinsel", 5, "carolers", "bf-christmas", "carolers", "gf-christmas", "mall"},
    {"Snowglobe", 5, "carolers", "bf-christmas", "carolers", "gf-christmas", "mall"},
    {"Cold Spell", 5, "monster", "bf-christmas", "monster-christmas", "gf-christmas", "mallEvil"},
    {"Homeroom", 6, "kivvet", "bf-pixel", "kivvet", "gf-pixel", "school"},
    {"Chalkdust", 6, "kivvet", "bf-pixel", "kivvet-angry", "gf-pixel", "school"},
    {"Afterclass", 6, "ombrel", "bf-pixel", "ombrel", "gf-pixel", "schoolEvil"},
}};

// The edition's story songs and its bonus song: shipped like the rows above, but not listed in
// free play's file (free play adds the bonus song once it is unlocked). Long enough for their
// scripted steps.
inline constexpr std::array<ShippedSong, 4> kEditionSongs = {{
    {kEditionStory[0], 0, "brill", "bf", "brill-piano", "gf-table", "brillroomfight"},
    {kEditionStory[1], 0, "brill", "bf", "brill-piano", "gf-table", "brillroomfight"},
    {kEditionStory[2], 0, "brill", "bf", "brill3-1", "gf-table", "brillroom"},
    {kBonusSong, kBonusSongWeek, kBonusSongIcon, "bf", "mirelsoul", "gf", "mirlroom"},
}};

inline constexpr Key kTutorialSong = "Warmup";

// Chart fields shared by every shipped chart.
inline constexpr Key kPlayerKey = "bf";
inline constexpr Key kGirlfriendKey = "gf";
inline constexpr Key kNoteStyle = "normal";

// What a chart may name besides its characters (the character table has those): the girlfriend
// versions the song scene builds (any other builds "gf"), the stages of its stage table and the
// note skins. The chart editor's drop-downs offer them, from the text lists the tool writes.
inline constexpr std::array<Key, 7> kGirlfriendVersions = {
    kGirlfriendKey, "gf-car", "gf-christmas", "gf-pixel", "gf-table", "gf-tableuh", "gfspeaker"};
inline constexpr std::array<Key, 11> kStageKeys = {"stage",    "halloween", "quenby",        "limo",
                                                   "mall",     "mallEvil",  "school",        "schoolEvil",
                                                   "mirlroom", "brillroom", "brillroomfight"};
inline constexpr std::array<Key, 2> kNoteStyles = {kNoteStyle, "pixel"};
// The editor's list files under data/, one entry per line.
inline constexpr Key kCharacterList = "characterList";
inline constexpr Key kGirlfriendVersionList = "gfVersionList";
inline constexpr Key kStageList = "stageList";
inline constexpr Key kNoteStyleList = "noteStyleList";

// Difficulty suffixes of chart names: easy, normal, hard.
inline constexpr std::array<Key, 3> kDifficultySuffixes = {"-easy", "", "-hard"};

// The folder of a song's audio and charts: blanks to "-", lower case; week 1 song 3 joins its
// two words, week 3 song 2 keeps only its first word.
inline std::string dashedLower(std::string_view title) {
    std::string s(title);
    for (char& c : s) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline std::string songFolder(std::string_view title) {
    std::string s = dashedLower(title);
    const std::string joined = dashedLower(kWeeks[1].songs[2]);
    const std::string firstWord = dashedLower(kWeeks[3].songs[1]);
    if (s == joined) {
        std::string out;
        for (char c : s)
            if (c != '-') out += c;
        return out;
    }
    if (s == firstWord) return s.substr(0, s.find('-'));
    return s;
}

// The key a song's scores are stored under: blanks to "-", case kept, with the two folder
// rewrites of songFolder (also case kept).
inline std::string scoreKey(std::string_view title) {
    std::string s(title);
    for (char& c : s)
        if (c == ' ') c = '-';
    const std::string lower = dashedLower(title);
    if (lower == dashedLower(kWeeks[1].songs[2])) {
        std::string out;
        for (char c : s)
            if (c != '-') out += c;
        return out;
    }
    if (lower == dashedLower(kWeeks[3].songs[1])) return s.substr(0, s.find('-'));
    return s;
}

// ---------------------------------------------------------------------------------------------
// Character keys told by role

namespace role {
inline constexpr Key kSwayOpponent = "wisps";                    // week 2's opponent: sways instead of idling
inline constexpr Key kWeek4Opponent = "mona";                    // week 4's opponent
inline constexpr Key kWeek4CarForm = "mona-car";                 // ... in her car
inline constexpr Key kWeek5Pair = "carolers";                    // week 5's opponent pair
inline constexpr Key kUnlistedOpponent = "monster";              // an opponent no week lists
inline constexpr Key kUnlistedWinterForm = "monster-christmas";  // its winter form, week 5 song 3
inline constexpr Key kPackerOpponent = "ombrel";                 // the opponent with a packer-text atlas
inline constexpr Key kIconOnlyCharacter = "ghost";               // has an icon but no character row
inline constexpr Key kFightSceneGirlfriend = "fighting";         // the stage builds it by this key
inline constexpr Key kEditionAttack = "mirl-attack";             // the edition character's attack row
inline constexpr Key kEditionSoul = "mirl-soul";                 // ... and soul row
inline constexpr std::array<Key, 3> kNumberedForms = {"shade1", "shade2", "shade3"};

// Atlas keys of the rows told by role (below images/; this build ships only the first).
inline constexpr Key kDadAtlas = "characters/Dad_assets";
inline constexpr Key kSwayOpponentAtlas = "characters/Wisps_assets";
inline constexpr Key kWeek4OpponentAtlas = "characters/Mona_assets";
inline constexpr Key kWeek4CarFormAtlas = "characters/MonaCar_assets";
inline constexpr Key kWeek5PairAtlas = "characters/Carolers_assets";
inline constexpr Key kUnlistedOpponentAtlas = "characters/Monster_assets";
inline constexpr Key kUnlistedWinterFormAtlas = "characters/MonsterWinter_assets";
inline constexpr Key kPackerOpponentAtlas = "characters/ombrel";  // SpriteSheetPacker text
inline constexpr Key kNumberedFormsAtlas = "mirl/Shades";
inline constexpr Key kEditionAttackAtlas = "mirl/MirelAttack";
inline constexpr Key kEditionSoulAtlas = "mirl/MirelSoulForm";
inline constexpr Key kEditionDyingAtlas = "mirl/MirelDying";
inline constexpr Key kFightSceneAtlas = "crill/GF_fight";
inline constexpr Key kBrillMicAtlas = "crill/Brillmic";
inline constexpr Key kStoryMenuCharactersAtlas = "campaign_menu_UI_characters";
// The story menu's lock, difficulty arrows and difficulty captions.
inline constexpr Key kStoryMenuUiAtlas = "campaign_menu_UI_assets";
// Idle prefixes of the opponents told by role in the story-menu sheet.
inline constexpr Key kSwayOpponentMenuIdle = "Wisps idle dance BLACK LINE";
inline constexpr Key kWeek4OpponentMenuIdle = "Mona idle dance BLACK LINE";
inline constexpr Key kWeek5PairMenuIdle = "Carolers idle dance BLACK LINE";
}  // namespace role

// ---------------------------------------------------------------------------------------------
// Music and sounds

namespace music {
inline constexpr Key kMenu = "menuTheme";                 // title, main menu and results share it
inline constexpr double kMenuBpm = 130;                   // the title screen's clock
inline constexpr Key kOutdatedBackground = "outdatedBG";  // the new-version notice's picture ("shared")
inline constexpr Key kPause = "pauseTheme";
inline constexpr Key kResults = "resultsTheme";
inline constexpr Key kGameOver = "gameOver";
inline constexpr double kGameOverBpm = 100;
inline constexpr Key kGameOverEnd = "gameOverEnd";
// Behind the school week's dialogue: its first and its third song.
inline constexpr Key kSchoolDialogue = "schoolDialogue";
inline constexpr Key kSchoolDialogueEvil = "schoolDialogueEvil";
}  // namespace music

inline constexpr std::array<Key, 15> kSounds = {
    "scrollMenu", "confirmMenu", "cancelMenu", "gvx_loss_sfx", "intro3", "intro2", "intro1", "introGo",
    "missnote1",  "missnote2",   "missnote3",  "GF_1",         "GF_2",   "GF_3",   "GF_4"};

// The school week's intros and dialogue boxes, and the lights going out between story songs.
inline constexpr std::array<Key, 6> kStorySounds = {"ANGRY",     "ANGRY_TEXT_BOX", "Kivvet_Dies",
                                                    "pixelText", "clickText",      "Lights_Shut_off"};

// ---------------------------------------------------------------------------------------------
// Cutscenes

// The story's cutscenes (videos/<clip>.mp4): the gallery's story opens with the first; each other
// one plays when a story run finishes the song it names, between two songs or after the run's
// last song (then the main menu follows). The game picks them from here and the video tool
// makes one clip of each.
struct Cutscene {
    Key clip;
    Key after;    // the song finished; empty for the opening
    bool ending;  // after the run's last song
};
inline constexpr std::array<Cutscene, 5> kCutscenes = {{
    {"intro", "", false},
    {"song2", kEditionStory[0], false},
    {"song3", kEditionStory[1], false},
    {"cre", kEditionStory[2], true},
    {"mirl", kBonusSong, true},
}};
inline constexpr Key kOpeningCutscene = kCutscenes[0].clip;

// The clip a story run plays after finishing a song (its dashed lower-case title), between two
// songs or at the run's end; empty when there is none.
inline Key cutsceneAfter(std::string_view finished, bool ending) {
    for (const Cutscene& c : kCutscenes)
        if (!c.after.empty() && c.ending == ending && finished == dashedLower(c.after)) return c.clip;
    return {};
}

// ---------------------------------------------------------------------------------------------
// Atlases and the frames the code asks of them

struct FrameAsk {
    Key prefix;
    std::span<const int> indices = {};  // empty: every frame of the prefix
};

struct AtlasAsk {
    Key folder;  // below assets/: "images" or "shared/images"
    Key key;     // the asset key given to the atlas loaders
    std::span<const FrameAsk> asks;
};

namespace detail {
inline constexpr std::array<int, 16> kDanceLeft = {30, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
inline constexpr std::array<int, 15> kDanceRight = {15, 16, 17, 18, 19, 20, 21, 22,
                                                    23, 24, 25, 26, 27, 28, 29};
inline constexpr std::array<int, 13> kGfSad = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
inline constexpr std::array<int, 4> kHairBlow = {0, 1, 2, 3};
inline constexpr std::array<int, 12> kHairFall = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

inline constexpr std::array<FrameAsk, 14> kBoyfriend = {{
    {"BF idle dance"},
    {"BF NOTE UP0"},
    {"BF NOTE LEFT0"},
    {"BF NOTE RIGHT0"},
    {"BF NOTE DOWN0"},
    {"BF NOTE UP MISS"},
    {"BF NOTE LEFT MISS"},
    {"BF NOTE RIGHT MISS"},
    {"BF NOTE DOWN MISS"},
    {"BF HEY"},
    {"BF dies"},
    {"BF Dead Loop"},
    {"BF Dead confirm"},
    {"BF idle shaking"},
}};
inline constexpr std::array<FrameAsk, 11> kGirlfriend = {{
    {"GF Cheer"},
    {"GF left note"},
    {"GF Right Note"},
    {"GF Up Note"},
    {"GF Down Note"},
    {"gf sad", kGfSad},
    {"GF Dancing Beat", kDanceLeft},
    {"GF Dancing Beat", kDanceRight},
    {"GF Dancing Beat Hair blowing", kHairBlow},
    {"GF Dancing Beat Hair Landing", kHairFall},
    {"GF FEAR"},
}};
inline constexpr std::array<FrameAsk, 5> kDad = {{
    {"Dad idle dance"},
    {"Dad Sing Note UP"},
    {"Dad Sing Note RIGHT"},
    {"Dad Sing Note DOWN"},
    {"Dad Sing Note LEFT"},
}};
inline constexpr std::array<FrameAsk, 28> kNotes = {{
    {"green instance 1"},
    {"red instance 1"},
    {"blue instance 1"},
    {"purple instance 1"},
    {"pruple end hold instance 1"},
    {"green hold end instance 1"},
    {"red hold end instance 1"},
    {"blue hold end instance 1"},
    {"purple hold piece instance 1"},
    {"green hold piece instance 1"},
    {"red hold piece instance 1"},
    {"blue hold piece instance 1"},
    {"arrow static instance 1"},
    {"arrow static instance 2"},
    {"arrow static instance 3"},
    {"arrow static instance 4"},
    {"left press instance 1"},
    {"down press instance 1"},
    {"up press instance 1"},
    {"right press instance 1"},
    {"left confirm instance 1"},
    {"down confirm instance 1"},
    {"up confirm instance 1"},
    {"right confirm instance 1"},
    {"arrowLEFT"},
    {"arrowDOWN"},
    {"arrowUP"},
    {"arrowRIGHT"},
}};
inline constexpr std::array<FrameAsk, 2> kLogo = {{{"Logo bumpin quillon"}, {"logo bumpin"}}};
inline constexpr std::array<FrameAsk, 2> kGfDanceTitle = {
    {{"gfDance", kDanceLeft}, {"gfDance", kDanceRight}}};
inline constexpr std::array<FrameAsk, 1> kTitleCharacter = {{{"title start instance 1"}}};
inline constexpr std::array<FrameAsk, 2> kTitleEnter = {{{"Press Enter to Begin"}, {"ENTER PRESSED"}}};
inline constexpr std::array<FrameAsk, 8> kMainMenu = {{
    {"story mode basic"},
    {"story mode white"},
    {"freeplay basic"},
    {"freeplay white"},
    {"credit basic"},
    {"credit white"},
    {"options basic"},
    {"options white"},
}};
inline constexpr std::array<FrameAsk, 13> kBrillSing3 = {{
    {"Brill_idleMicsong3"},
    {"Brill_Micsong3 Up"},
    {"Brill_Micsong3 Right"},
    {"Brill_Micsong3 Down"},
    {"Brill_Micsong3 Left"},
    {"Brill_Up not mad"},
    {"Brill_Right not mad"},
    {"Brill_Down not mad"},
    {"Brill_Left not mad"},
    {"Brill_up mad"},
    {"Brill_right mad"},
    {"Brill_down mad"},
    {"Brill_left mad"},
}};
inline constexpr std::array<FrameAsk, 1> kBfLol = {{{"funnyThing"}}};
// The story menu's characters, one idle each and the player's confirm pose.
inline constexpr std::array<FrameAsk, 9> kStoryMenuCharacters = {{
    {"BF idle dance white"},
    {"BF HEY!!"},
    {"GF Dancing Beat WHITE"},
    {"Dad idle dance BLACK LINE"},
    {role::kSwayOpponentMenuIdle},
    {"Lomar Idle Dance"},
    {role::kWeek4OpponentMenuIdle},
    {role::kWeek5PairMenuIdle},
    {"KIVVET idle Black Lines"},
}};
// The story menu's selector and lock; the arrows come first, so a sprite showing this sheet
// starts with the size of an arrow frame (the selector's layout is built on it).
inline constexpr std::array<FrameAsk, 8> kStoryMenuUi = {{
    {"arrow left"},
    {"arrow push left"},
    {"arrow right"},
    {"arrow push right"},
    {"EASY"},
    {"NORMAL"},
    {"HARD"},
    {"lock"},
}};
inline constexpr std::array<FrameAsk, 4> kPauseUi = {{
    {"bluereplay"},
    {"yellowreplay"},
    {"bluecancel"},
    {"cancelyellow"},
}};
// The credits cards and their info pages, in card order (the odd "Card7 0" and "Card8" are the
// names the screen asks for).
inline constexpr std::array<FrameAsk, 8> kCreditPick = {{
    {"Card10"},
    {"Card20"},
    {"Card30"},
    {"Card40"},
    {"Card50"},
    {"Card60"},
    {"Card7 0"},
    {"Card8"},
}};
inline constexpr std::array<FrameAsk, 8> kCreditInfo = {{
    {"creditinfo tolvin"},
    {"creditinfo pelloq"},
    {"creditinfo lunera"},
    {"creditinfo zirkonn"},
    {"creditinfo sorrelin"},
    {"creditinfo velmark"},
    {"creditinfo resha"},
    {"creditinfo vorn0"},
}};
// Stage props the beat events animate. The back car's dancers and the school's girls dance by
// index lists: 0-14 and 15-29 (the girls skip frame 14).
inline constexpr std::array<int, 15> kStageDanceLeft = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
inline constexpr std::array<int, 14> kStageGirlsLeft = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// The idle prefix ends in "0" so that it matches no lightning frame.
inline constexpr std::array<FrameAsk, 2> kHalloweenBg = {
    {{"halloweem bg0"}, {"halloweem bg lightning strike"}}};
inline constexpr std::array<FrameAsk, 1> kBgLimo = {{{"background limo pink"}}};
inline constexpr std::array<FrameAsk, 1> kLimoDrive = {{{"Limo stage"}}};
inline constexpr std::array<FrameAsk, 2> kLimoDancer = {
    {{"bg dancer sketch PINK", kStageDanceLeft}, {"bg dancer sketch PINK", kDanceRight}}};
inline constexpr std::array<FrameAsk, 1> kUpperBop = {{{"Upper Crowd Bob"}}};
inline constexpr std::array<FrameAsk, 1> kBottomBop = {{{"Bottom Level Boppers"}}};
inline constexpr std::array<FrameAsk, 1> kSanta = {{{"santa idle in fear"}}};
inline constexpr std::array<FrameAsk, 1> kPetals = {{{"PETALS ALL"}}};
inline constexpr std::array<FrameAsk, 4> kBgFreaks = {{{"BG girls group", kStageGirlsLeft},
                                                       {"BG girls group", kDanceRight},
                                                       {"BG fangirls dissuaded", kStageGirlsLeft},
                                                       {"BG fangirls dissuaded", kDanceRight}}};
inline constexpr std::array<FrameAsk, 1> kEvilSchool = {{{"background 2"}}};
// The edition's stage props and the props of its scripted moments.
inline constexpr std::array<FrameAsk, 1> kFireWrath = {{{"FIREEE instance 1"}}};
inline constexpr std::array<FrameAsk, 2> kMicThrowParty = {{{"one mic"}, {"Ora mic"}}};
inline constexpr std::array<FrameAsk, 1> kMicOraBf = {{{"BF mic r"}}};
inline constexpr std::array<FrameAsk, 1> kMicAttack = {{{"ora mic but BF"}}};
inline constexpr std::array<FrameAsk, 4> kMediaButtons = {{
    {"twitter white0"},
    {"twitter hover0"},
    {"youtube white0"},
    {"youtube hover0"},
}};
}  // namespace detail

// The symbol glyphs of the menu atlas text, by the character they show.
struct SymbolGlyph {
    char character;
    Key prefix;
};
inline constexpr std::array<SymbolGlyph, 17> kAlphabetSymbols = {{
    {' ', "space"},
    {'!', "exclamation point"},
    {'"', "\""},
    {'#', "#"},
    {'$', "$"},
    {'%', "%"},
    {'&', "&"},
    {'(', "("},
    {')', ")"},
    {'+', "+"},
    {'-', "-"},
    {'@', "@"},
    {'^', "^"},
    {'\'', "apostraphie"},
    {'.', "period"},
    {'?', "question mark"},
    {'_', "_"},
}};

// The video gallery's cards, in the order of the gallery's card fields.
namespace detail {
inline constexpr std::array<FrameAsk, 8> kGalleryCards = {{
    {"soul"},
    {"hemble"},
    {"ember reel"},
    {"tide reel"},
    {"lantern reel"},
    {"quorv"},
    {"marigold reel"},
    {"playlist reel"},
}};
// The school week's dialogue: the boxes (opening frames, then one held), the portraits and the
// third song's crazed opponent.
inline constexpr std::array<FrameAsk, 1> kBoxPixel = {{{"Text Box Appear"}}};
inline constexpr std::array<FrameAsk, 1> kBoxMad = {{{"KIVVET ANGRY IMPACT SPEECH"}}};
inline constexpr std::array<FrameAsk, 1> kBoxEvil = {{{"Ombrel Textbox spawn"}}};
inline constexpr std::array<FrameAsk, 1> kOpponentPortrait = {{{"Kivvet Portrait Enter"}}};
inline constexpr std::array<FrameAsk, 1> kPlayerPortrait = {{{"Boyfriend portrait enter"}}};
inline constexpr std::array<FrameAsk, 1> kCrazed = {{{"Kivvet Pre Explosion"}}};
}  // namespace detail

inline constexpr std::array<AtlasAsk, 39> kAtlases = {{
    {"shared/images", "characters/BOYFRIEND", detail::kBoyfriend},
    {"shared/images", "characters/GF_assets", detail::kGirlfriend},
    {"shared/images", role::kDadAtlas, detail::kDad},
    {"shared/images", "NOTE_assets", detail::kNotes},
    {"images", "logoBumpin", detail::kLogo},
    {"images", "gfDanceTitle", detail::kGfDanceTitle},
    {"images", "menu/Chartitle start", detail::kTitleCharacter},
    {"images", "menu/titleEnter", detail::kTitleEnter},
    {"images", "GVX_main_menu_assets", detail::kMainMenu},
    {"shared/images", "crill/Brillsing3", detail::kBrillSing3},
    {"images", "pauseAlt/bfLol", detail::kBfLol},
    {"images", "pauseAlt/pauseUI", detail::kPauseUi},
    {"images", "credit/creditpick", detail::kCreditPick},
    {"images", "credit/creditinfo", detail::kCreditInfo},
    {"images", "credit/mediaButtons", detail::kMediaButtons},
    {"images", "story/vid", detail::kGalleryCards},
    {"images", role::kStoryMenuCharactersAtlas, detail::kStoryMenuCharacters},
    {"images", role::kStoryMenuUiAtlas, detail::kStoryMenuUi},
    // The glyph atlas "alphabet" is asked per character; see kAlphabetSymbols and the letters.
    {"images", "alphabet", {}},
    // Stage props (libraries "week2" to "week6").
    {"week2/images", "halloween_bg", detail::kHalloweenBg},
    {"week4/images", "limo/bgLimo", detail::kBgLimo},
    {"week4/images", "limo/limoDrive", detail::kLimoDrive},
    {"week4/images", "limo/limoDancer", detail::kLimoDancer},
    {"week5/images", "christmas/upperBop", detail::kUpperBop},
    {"week5/images", "christmas/bottomBop", detail::kBottomBop},
    {"week5/images", "christmas/santa", detail::kSanta},
    {"week6/images", "weeb/petals", detail::kPetals},
    {"week6/images", "weeb/bgFreaks", detail::kBgFreaks},
    {"week6/images", "weeb/animatedEvilSchool", detail::kEvilSchool},
    // The edition's (library "shared"; the character atlases are the character table's).
    {"shared/images", "mirl/FireWrath", detail::kFireWrath},
    {"shared/images", "crill/micthrowparty", detail::kMicThrowParty},
    {"shared/images", "crill/MicOraBF", detail::kMicOraBf},
    {"shared/images", "crill/micattack", detail::kMicAttack},
    {"week6/images", "weeb/pixelUI/dialogueBox-pixel", detail::kBoxPixel},
    {"week6/images", "weeb/pixelUI/dialogueBox-kivvetMad", detail::kBoxMad},
    {"week6/images", "weeb/pixelUI/dialogueBox-evil", detail::kBoxEvil},
    {"week6/images", "weeb/kivvetPortrait", detail::kOpponentPortrait},
    {"week6/images", "weeb/bfPortrait", detail::kPlayerPortrait},
    {"week6/images", "weeb/kivvetCrazy", detail::kCrazed},
}};

// Atlases described by packer text ("<name> = x y w h" per frame), played by frame index.
struct PackerAsk {
    Key folder;
    Key key;
    int frames;  // indices 0 .. frames - 1 are asked
};
inline constexpr std::array<PackerAsk, 1> kPackerAtlases = {{{"week6/images", "weeb/weebTrees", 19}}};

// Plain images (folder below assets/ and key, without ".png").
struct ImageAsk {
    Key folder;
    Key key;
};
inline constexpr std::array<ImageAsk, 91> kImages = {{
    {"week6/images", "weeb/pixelUI/hand_textbox"},
    {"week6/images", "weeb/ombrelFaceForward"},
    {"images", "story/bg"},
    {"images", "story/box"},
    {"images", "menu/StartBG"},
    {"images", "logo3"},
    {"images", "MarroEngineLogo"},
    {"shared/images", "outdatedBG"},
    {"images", "fade"},
    {"images", "Brill BG"},
    {"images", "menuBGBlue"},
    {"images", "iconGrid"},
    {"images", "healthBar"},
    {"images", "pauseAlt/pauseBG"},
    {"shared/images", "stageback"},
    {"shared/images", "stagefront"},
    {"shared/images", "stagecurtains"},
    {"shared/images", "sick"},
    {"shared/images", "good"},
    {"shared/images", "bad"},
    {"shared/images", "shit"},
    {"shared/images", "combo"},
    {"shared/images", "ready"},
    {"shared/images", "set"},
    {"shared/images", "go"},
    {"shared/images", "num0"},
    {"shared/images", "num1"},
    {"shared/images", "num2"},
    {"shared/images", "num3"},
    {"shared/images", "num4"},
    {"shared/images", "num5"},
    {"shared/images", "num6"},
    {"shared/images", "num7"},
    {"shared/images", "num8"},
    {"shared/images", "num9"},
    // The pixel-art skin of week 6.
    {"week6/images", "weeb/pixelUI/arrows-pixels"},
    {"week6/images", "weeb/pixelUI/arrowEnds"},
    {"week6/images", "weeb/pixelUI/sick-pixel"},
    {"week6/images", "weeb/pixelUI/good-pixel"},
    {"week6/images", "weeb/pixelUI/bad-pixel"},
    {"week6/images", "weeb/pixelUI/shit-pixel"},
    {"week6/images", "weeb/pixelUI/combo-pixel"},
    {"week6/images", "weeb/pixelUI/ready-pixel"},
    {"week6/images", "weeb/pixelUI/set-pixel"},
    {"week6/images", "weeb/pixelUI/date-pixel"},
    {"week6/images", "weeb/pixelUI/num0-pixel"},
    {"week6/images", "weeb/pixelUI/num1-pixel"},
    {"week6/images", "weeb/pixelUI/num2-pixel"},
    {"week6/images", "weeb/pixelUI/num3-pixel"},
    {"week6/images", "weeb/pixelUI/num4-pixel"},
    {"week6/images", "weeb/pixelUI/num5-pixel"},
    {"week6/images", "weeb/pixelUI/num6-pixel"},
    {"week6/images", "weeb/pixelUI/num7-pixel"},
    {"week6/images", "weeb/pixelUI/num8-pixel"},
    {"week6/images", "weeb/pixelUI/num9-pixel"},
    {"images", "menuDesat"},
    {"images", "credit/CreditBG"},
    {"images", "storymenu/week0"},
    {"images", "storymenu/week1"},
    {"images", "storymenu/week2"},
    {"images", "storymenu/week3"},
    {"images", "storymenu/week4"},
    {"images", "storymenu/week5"},
    {"images", "storymenu/week6"},
    // Still stage layers and props moved by code.
    {"week3/images", "quenby/sky"},
    {"week3/images", "quenby/city"},
    {"week3/images", "quenby/win0"},
    {"week3/images", "quenby/win1"},
    {"week3/images", "quenby/win2"},
    {"week3/images", "quenby/win3"},
    {"week3/images", "quenby/win4"},
    {"week3/images", "quenby/behindTrain"},
    {"week3/images", "quenby/train"},
    {"week3/images", "quenby/street"},
    {"week4/images", "limo/limoSunset"},
    {"week4/images", "limo/fastCarLol"},
    {"week5/images", "christmas/bgWalls"},
    {"week5/images", "christmas/bgEscalator"},
    {"week5/images", "christmas/christmasTree"},
    {"week5/images", "christmas/fgSnow"},
    {"week5/images", "christmas/evilBG"},
    {"week5/images", "christmas/evilTree"},
    {"week5/images", "christmas/evilSnow"},
    {"week6/images", "weeb/weebSky"},
    {"week6/images", "weeb/weebSchool"},
    {"week6/images", "weeb/weebStreet"},
    {"week6/images", "weeb/weebTreesBack"},
    // The edition's room and blast, and its icon sheets.
    {"shared/images", "crill/Brill BG"},
    {"shared/images", "crill/explode"},
    {"images", "brillicon"},
    {"images", "mirelicon"},
}};

// Sounds of the stage events, by folder below assets/. The car and the thunder are asked without a
// library, so they lie in "shared" (found from every week's level); the train asks for "week3".
struct SoundAsk {
    Key folder;
    Key key;  // without ".ogg"
};
inline constexpr std::array<SoundAsk, 5> kStageSounds = {{
    {"shared/sounds", "carPass0"},
    {"shared/sounds", "carPass1"},
    {"shared/sounds", "thunder_1"},
    {"shared/sounds", "thunder_2"},
    {"week3/sounds", "train_passes"},
}};

// The health-icon grid: 150 x 150 cells, cells 0-23 of the main grid.
inline constexpr int kIconCell = 150;
inline constexpr int kIconCells = 24;
inline constexpr int kIconColumns = 10;

}  // namespace content
