/*
 * Holds the fixed table of character definitions: for a key, the atlas to draw from, the
 * animations, their offsets, the starting animation and the ordered display steps. Small constexpr
 * arrays come first, R and its wrappers bundle them into rows, and kRows collects the rows. Rows
 * hold views, not copies, so several keys can share one array and a change to it reaches all of
 * them. Callers read the result through table, for the whole list, or find, for one key.
 */
#include "content/CharacterDefinitions.h"

#include <array>

#include "content/ContentTable.h"

namespace characters {

namespace {

// Builds an animation that takes its frames by prefix alone. Looped comes before fps here, the
// reverse of AnimDef, and an int turns silently into a bool: P("a", "b", 30) would compile as a
// looped animation at 24 fps. A frame rate therefore has to follow an explicit looped, as in the
// "fear" entries with true, 30.
constexpr AnimDef P(std::string_view name, std::string_view prefix, bool looped = false, int32_t fps = 24) {
    return AnimDef{name, prefix, fps, looped, {}, false};
}
// Builds an animation from chosen frames of a prefix, in the order listed. The last member is true
// here and false in P, so an index list is told by that flag and not by its length. The list must
// be an array that lives as long as the table, since only a view of it is kept.
constexpr AnimDef I(std::string_view name, std::string_view prefix, std::span<const int32_t> indices,
                    bool looped = false, int32_t fps = 24) {
    return AnimDef{name, prefix, fps, looped, indices, true};
}

// Index lists.
constexpr std::array<int32_t, 16> kSwayLeft = {30, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
// Follows on from kSwayLeft: left plays 30 and then 0 to 14, right plays 15 to 29, so the two in
// turn run through frames 0 to 30 once and come back to 30 without a jump. At 24 fps they last
// 16/24 and 15/24 of a second.
constexpr std::array<int32_t, 15> kSwayRight = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
constexpr std::array<int32_t, 13> kZeroToTwelve = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr std::array<int32_t, 4> kZeroToThree = {0, 1, 2, 3};
constexpr std::array<int32_t, 12> kZeroToEleven = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr std::array<int32_t, 3> kWispsLeft = {0, 2, 6};
constexpr std::array<int32_t, 4> kWispsRight = {8, 10, 12, 14};
// One-frame lists make a still: the animation shows that single frame of its prefix. They let a
// row name one pose of a longer clip.
constexpr std::array<int32_t, 1> kAt0 = {0};
constexpr std::array<int32_t, 1> kAt2 = {2};
constexpr std::array<int32_t, 1> kAt3 = {3};
constexpr std::array<int32_t, 1> kAt4 = {4};
constexpr std::array<int32_t, 1> kAt6 = {6};
constexpr std::array<int32_t, 1> kAt17 = {17};
constexpr std::array<int32_t, 1> kAt186 = {186};
// Repeats one frame so that the still has a length: seven entries at 24 fps last 7/24 of a second,
// where a list of one lasts 1/24.
constexpr std::array<int32_t, 7> kAt21SevenTimes = {21, 21, 21, 21, 21, 21, 21};

// Display steps.
constexpr std::array<Step, 1> kStart = {Step::Start};
// Mirror stands last in every list that has it.
constexpr std::array<Step, 2> kStartMirror = {Step::Start, Step::Mirror};
constexpr std::array<Step, 1> kMirror = {Step::Mirror};
constexpr std::array<Step, 0> kNone = {};
constexpr std::array<Step, 5> kBfPixelSteps = {Step::PixelScale, Step::Start, Step::Shrink, Step::NoSmoothing,
                                               Step::Mirror};
constexpr std::array<Step, 4> kPixelDeathSteps = {Step::Start, Step::PixelScale, Step::NoSmoothing,
                                                  Step::Mirror};
constexpr std::array<Step, 4> kBrillDeathSteps = {Step::Start, Step::UpdateHitbox, Step::NoSmoothing,
                                                  Step::Mirror};
// The order within a step list is part of its meaning: this list and kPixelStart hold the same
// three steps and differ only in where Start stands.
constexpr std::array<Step, 3> kStartPixel = {Step::Start, Step::PixelScale, Step::NoSmoothing};
constexpr std::array<Step, 3> kPixelStart = {Step::PixelScale, Step::Start, Step::NoSmoothing};

// ---- players

constexpr std::array<AnimDef, 14> kBfAnims = {{
    P("idle", "BF idle dance"),
    P("singUP", "BF NOTE UP0"),
    P("singLEFT", "BF NOTE LEFT0"),
    P("singRIGHT", "BF NOTE RIGHT0"),
    P("singDOWN", "BF NOTE DOWN0"),
    P("singUPmiss", "BF NOTE UP MISS"),
    P("singLEFTmiss", "BF NOTE LEFT MISS"),
    P("singRIGHTmiss", "BF NOTE RIGHT MISS"),
    P("singDOWNmiss", "BF NOTE DOWN MISS"),
    P("hey", "BF HEY"),
    P("firstDeath", "BF dies"),
    P("deathLoop", "BF Dead Loop", true),
    P("deathConfirm", "BF Dead confirm"),
    P("scared", "BF idle shaking", true),
}};
// Offsets are paired with animations by name. The order differs from kBfAnims, singRIGHT standing
// before singLEFT, so position means nothing for the pairing. It does matter for the views below,
// which cut this list by count.
constexpr std::array<OffsetDef, 14> kBfOffsets = {{
    {"idle", -5, 0},
    {"singUP", -29, 27},
    {"singRIGHT", -38, -7},
    {"singLEFT", 12, -6},
    {"singDOWN", -10, -50},
    {"singUPmiss", -29, 27},
    {"singRIGHTmiss", -30, 21},
    {"singLEFTmiss", 12, 24},
    {"singDOWNmiss", -11, -19},
    {"hey", 7, 4},
    {"firstDeath", 37, 11},
    {"deathLoop", 37, 5},
    {"deathConfirm", 37, 69},
    {"scared", -4, 0},
}};
// "bf-car" takes the first nine animations and offsets, "bf-christmas" also "hey".
constexpr std::span<const AnimDef> kBfCarAnims{kBfAnims.data(), 9};
// Covers the same nine names as kBfCarAnims: idle, four sing poses and four misses. An entry put
// into the first nine places of one list must go into the other too, or the two views stop
// agreeing.
constexpr std::span<const OffsetDef> kBfCarOffsets{kBfOffsets.data(), 9};
constexpr std::span<const AnimDef> kBfChristmasAnims{kBfAnims.data(), 10};
constexpr std::span<const OffsetDef> kBfChristmasOffsets{kBfOffsets.data(), 10};
// The first five offsets of "bf": idle and the four sing poses.
constexpr std::span<const OffsetDef> kBfFiveOffsets{kBfOffsets.data(), 5};

constexpr std::array<AnimDef, 9> kBfPixelAnims = {{
    P("idle", "BF IDLE"),
    P("singUP", "BF UP NOTE"),
    P("singLEFT", "BF LEFT NOTE"),
    P("singRIGHT", "BF RIGHT NOTE"),
    P("singDOWN", "BF DOWN NOTE"),
    P("singUPmiss", "BF UP MISS"),
    P("singLEFTmiss", "BF LEFT MISS"),
    P("singRIGHTmiss", "BF RIGHT MISS"),
    P("singDOWNmiss", "BF DOWN MISS"),
}};
// Only names are given, so x and y keep the defaults of OffsetDef. The entries still say which
// animations have an offset.
constexpr std::array<OffsetDef, 9> kBfPixelOffsets = {{
    {"idle"},
    {"singUP"},
    {"singLEFT"},
    {"singRIGHT"},
    {"singDOWN"},
    {"singUPmiss"},
    {"singLEFTmiss"},
    {"singRIGHTmiss"},
    {"singDOWNmiss"},
}};

// singUP and firstDeath are the same clip under two names, so a request for singUP shows the death
// art as well. Only deathLoop loops.
constexpr std::array<AnimDef, 4> kBfPixelDeadAnims = {{
    P("singUP", "BF Dies pixel"),
    P("firstDeath", "BF Dies pixel"),
    P("deathLoop", "Retry Loop", true),
    P("deathConfirm", "RETRY CONFIRM"),
}};
constexpr std::array<OffsetDef, 3> kBfPixelDeadOffsets = {{
    {"firstDeath", 0, 0},
    {"deathLoop", -37, 0},
    {"deathConfirm", -37, 0},
}};
constexpr std::array<AnimDef, 4> kBfBrillDeadAnims = {{
    P("singUP", "BF die instance 1"),
    P("firstDeath", "BF die instance 1"),
    P("deathLoop", "BF die loop instance 1", true),
    P("deathConfirm", "BF die confirm instance 1"),
}};
constexpr std::array<OffsetDef, 3> kBfBrillDeadOffsets = {{
    {"firstDeath", -444, 50},
    {"deathLoop", -787, -220},
    {"deathConfirm", 873, -150},
}};

constexpr std::array<AnimDef, 5> kBfDarkAnims = {{
    P("idle", "BF idle dance instance 1"),
    P("singUP", "BF NOTE UP instance 1"),
    P("singLEFT", "BF NOTE LEFT instance 1"),
    P("singRIGHT", "BF NOTE RIGHT instance 1"),
    P("singDOWN", "BF NOTE DOWN instance 1"),
}};

// ---- player poses

constexpr std::array<OffsetDef, 1> kIdleBf = {{{"idle", -5, 0}}};
constexpr std::array<AnimDef, 1> kBfAtk2Anims = {{P("idle", "bf got mic pre attack")}};
// atk plays the whole clip and idle is its frame 3 alone, so the row, which starts on idle, begins
// as a still taken from the attack.
constexpr std::array<AnimDef, 2> kBfAttackAnims = {
    {P("atk", "bf got mic att 0"), I("idle", "bf got mic att 0", kAt3)}};
constexpr std::array<OffsetDef, 2> kBfAttackOffsets = {{{"idle", -5, 0}, {"atk", -5, 0}}};
constexpr std::array<AnimDef, 6> kBfConfusedAnims = {{
    P("idle", "BF wth idle"),
    P("singUP", "BF NOTE UP wth"),
    P("singLEFT", "BF NOTE LEFT wth"),
    P("singRIGHT", "BF NOTE RIGHT wth"),
    P("singDOWN", "BF NOTE DOWN wth"),
    P("wha", "BF watch"),
}};
constexpr std::array<OffsetDef, 5> kBfConfusedOffsets = {{
    {"idle", -5, 0},
    {"singUP", -47, 29},
    {"singRIGHT", -46, -6},
    {"singLEFT", 10, -7},
    {"singDOWN", -13, -51},
}};
// Prefixes must agree letter for letter with names in the atlas, so the two blanks in "BF idle
// speaker off" and the spelling "wactch" are data to leave alone. The row uses kMirror, so its
// step list has no Start for these clips.
constexpr std::array<AnimDef, 3> kBfAbuseAnims = {{
    P("wha", "BF watch"),
    P("bflook", "BF idle  speaker off"),
    P("bfgf", "BF wactch gf"),
}};
constexpr std::array<OffsetDef, 3> kBfAbuseOffsets = {{{"wha", -5, 0}, {"bflook", -5, 0}, {"bfgf", -5, 0}}};
constexpr std::array<AnimDef, 1> kBfGotAnims = {{P("got", "bf get mic")}};
constexpr std::array<OffsetDef, 1> kBfGotOffsets = {{{"got", -5, 0}}};
constexpr std::array<AnimDef, 1> kBfGot2Anims = {{P("idle", "bf got mic copy")}};
constexpr std::array<AnimDef, 5> kBfGuardAnims = {{
    P("idle", "BF idle guard"),
    P("singUP", "BF NOTE UP guard"),
    P("singLEFT", "BF NOTE LEFT guard0"),
    P("singRIGHT", "BF NOTE RIGHT guard"),
    P("singDOWN", "BF NOTE DOWN guard"),
}};
constexpr std::array<OffsetDef, 5> kBfGuardOffsets = {{
    {"idle", -5, 0},
    {"singUP", -18, 19},
    {"singRIGHT", -15, 19},
    {"singLEFT", 33, 18},
    {"singDOWN", -2, -39},
}};
constexpr std::array<AnimDef, 6> kBfMadAnims = {{
    P("idle", "BF idle shaking"),
    P("singUP", "BF NOTE UP mad0"),
    P("singLEFT", "BF NOTE LEFT mad0"),
    P("singRIGHT", "BF NOTE RIGHT mad0"),
    P("singDOWN", "BF NOTE DOWN mad0"),
    P("singUPmiss", "BF NOTE UP MISS"),
}};
constexpr std::array<AnimDef, 1> kBfMicHitAnims = {{P("idle", "BF hit")}};
constexpr std::array<AnimDef, 1> kBfNoAnims = {{P("idle", "BF idle dance had enough")}};
constexpr std::array<AnimDef, 1> kBfOraedAnims = {{P("idle", "BF hit Got oraed")}};
constexpr std::array<AnimDef, 1> kBfPreAtkAnims = {{P("idle", "bf got mic pre att")}};
// Used by two rows, bfrevage and bfthrow, on the same atlas, so both keys show the same clip and
// an edit here changes both.
constexpr std::array<AnimDef, 1> kBfRevageAnims = {{P("idle", "BF idle dance revage")}};
constexpr std::array<AnimDef, 1> kBfWhatAnims = {{P("idle", "BF idle dance whatt")}};

// ---- opponents

constexpr std::array<AnimDef, 5> kDadAnims = {{
    P("idle", "Dad idle dance", true),
    P("singUP", "Dad Sing Note UP", true),
    P("singRIGHT", "Dad Sing Note RIGHT", true),
    P("singDOWN", "Dad Sing Note DOWN", true),
    P("singLEFT", "Dad Sing Note LEFT", true),
}};
// Also the offsets of brillreal, so adjusting dad here moves that character too.
constexpr std::array<OffsetDef, 5> kDadOffsets = {{
    {"idle", 0, 0},
    {"singUP", -6, 50},
    {"singRIGHT", 0, 27},
    {"singLEFT", -10, 10},
    {"singDOWN", 0, -30},
}};

constexpr std::array<AnimDef, 5> kMirlAnims = {{
    P("idle", "Mirel Idle instance 1", true),
    P("singUP", "Mirel Up instance 1", true),
    P("singRIGHT", "Mirel right instance 1", true),
    P("singDOWN", "Mirel Down instance 1", true),
    P("singLEFT", "Mirel left instance 1", true),
}};
constexpr std::array<OffsetDef, 5> kMirlOffsets = {{
    {"idle", 0, 0},
    {"singUP", 4, 17},
    {"singRIGHT", -8, -1},
    {"singLEFT", 7, -1},
    {"singDOWN", 0, -20},
}};
constexpr std::array<AnimDef, 5> kMirelSoulAnims = {{
    P("idle", "HER idle instance 1", true),
    P("singUP", "HER up instance 1", true),
    P("singRIGHT", "HER right instance 1", true),
    P("singDOWN", "HER down instance 1", true),
    P("singLEFT", "HER left instance 1", true),
}};
// Shared by mirelsoul and the role::kEditionSoul row, whose animation lists use different prefixes
// under the same five names.
constexpr std::array<OffsetDef, 5> kMirelSoulOffsets = {{
    {"idle", 0, 0},
    {"singUP", -66, 67},
    {"singRIGHT", -70, -1},
    {"singLEFT", -35, -1},
    {"singDOWN", 30, -50},
}};
constexpr std::array<AnimDef, 2> kMirelDyingAnims = {
    {P("break", "Mirel break", true), P("soulgone", "Mirel soul gone", true)}};
constexpr std::array<OffsetDef, 2> kMirelDyingOffsets = {{{"break"}, {"soulgone"}}};
// The capital in "Slash" is part of the name: the offset list below spells it the same way, and
// the two must stay equal.
constexpr std::array<AnimDef, 2> kMirlAttackAnims = {
    {P("shoot", "Mirel shoot", true), P("Slash", "Mirel Slash", true)}};
constexpr std::array<OffsetDef, 2> kMirlAttackOffsets = {{{"shoot"}, {"Slash"}}};
constexpr std::array<AnimDef, 5> kMirlSoulFormAnims = {{
    P("idle", "Soul form idle", true),
    P("singUP", "Soul form up", true),
    P("singRIGHT", "Soul form right", true),
    P("singDOWN", "Soul form down", true),
    P("singLEFT", "Soul form left", true),
}};

// The numbered forms share one atlas, each with its own five prefixes.
#define QVG_SHADE_ANIMS(n)                                 \
    constexpr std::array<AnimDef, 5> kShade##n##Anims = {{ \
        P("idle", "Shade" #n " idle", true),               \
        P("singUP", "Shade" #n " up", true),               \
        P("singRIGHT", "Shade" #n " right", true),         \
        P("singDOWN", "Shade" #n " down", true),           \
        P("singLEFT", "Shade" #n " left", true),           \
    }};
// For 1 the macro defines kShade1Anims, and "Shade" "1" " idle" join into the prefix "Shade1
// idle". The animation names are the same in the three arrays, so kShadeOffsets below fits them
// all.
QVG_SHADE_ANIMS(1)
QVG_SHADE_ANIMS(2)
QVG_SHADE_ANIMS(3)
#undef QVG_SHADE_ANIMS
constexpr std::array<OffsetDef, 5> kShadeOffsets = {{
    {"idle", 0, 0},
    {"singUP", -12, 24},
    {"singRIGHT", -20, 0},
    {"singLEFT", 16, 0},
    {"singDOWN", 0, -28},
}};

// There is no idle: danceLeft and danceRight stand in for it, and the row starts on danceRight.
// Both are cut from the "Wisps idle" clip at 12 fps, half the default rate, so their three and
// four frames last 3/12 and 4/12 of a second.
constexpr std::array<AnimDef, 6> kWispsAnims = {{
    P("singUP", "Wisps sing up"),
    P("singDOWN", "Wisps sing down"),
    P("singLEFT", "Wisps sing left"),
    P("singRIGHT", "Wisps sing right"),
    I("danceLeft", "Wisps idle", kWispsLeft, false, 12),
    I("danceRight", "Wisps idle", kWispsRight, false, 12),
}};
constexpr std::array<OffsetDef, 6> kWispsOffsets = {{
    {"danceLeft", 0, 0},
    {"danceRight", 0, 0},
    {"singUP", -20, 26},
    {"singRIGHT", -130, -14},
    {"singLEFT", 130, -10},
    {"singDOWN", -50, -130},
}};

constexpr std::array<AnimDef, 5> kMonaAnims = {{
    P("idle", "Mona idle"),
    P("singUP", "Mona sing up"),
    P("singRIGHT", "Mona sing right"),
    P("singDOWN", "Mona sing down"),
    P("singLEFT", "Mona sing left"),
}};
// Two rows use these numbers with kMonaAnims, role::kWeek4Opponent and role::kWeek4CarForm, each
// naming its own atlas constant. The art behind both must therefore have the same prefixes and fit
// the same offsets.
constexpr std::array<OffsetDef, 5> kMonaOffsets = {{
    {"idle", 0, 0},
    {"singUP", 14, 71},
    {"singRIGHT", 10, -60},
    {"singLEFT", 250, -23},
    {"singDOWN", 20, -160},
}};

// The "-alt" names are a second set of sing clips, told from the first by the suffix alone. There
// is one idle for both sets.
constexpr std::array<AnimDef, 9> kCarolersAnims = {{
    P("idle", "Carolers idle"),
    P("singUP", "Carolers sing up"),
    P("singDOWN", "Carolers sing down"),
    P("singLEFT", "Carolers sing left"),
    P("singRIGHT", "Carolers sing right"),
    P("singUP-alt", "Carolers alt up"),
    P("singDOWN-alt", "Carolers alt down"),
    P("singLEFT-alt", "Carolers alt left"),
    P("singRIGHT-alt", "Carolers alt right"),
}};
constexpr std::array<OffsetDef, 9> kCarolersOffsets = {{
    {"idle", 0, 0},
    {"singUP", -47, 24},
    {"singRIGHT", -1, -23},
    {"singLEFT", -30, 16},
    {"singDOWN", -31, -29},
    {"singUP-alt", -47, 24},
    {"singRIGHT-alt", -1, -24},
    {"singLEFT-alt", -30, 15},
    {"singDOWN-alt", -30, -27},
}};

constexpr std::array<AnimDef, 5> kMonsterAnims = {{
    P("idle", "Monster idle"),
    P("singUP", "Monster sing up"),
    P("singDOWN", "Monster sing down"),
    P("singLEFT", "Monster sing left"),
    P("singRIGHT", "Monster sing right"),
}};
constexpr std::array<OffsetDef, 5> kMonsterOffsets = {{
    {"idle", 0, 0},
    {"singUP", -20, 50},
    {"singRIGHT", -51, 0},
    {"singLEFT", -30, 0},
    {"singDOWN", -30, -40},
}};
// Same as kMonsterOffsets except singDOWN, at -40, -94 in place of -30, -40. Both rows play
// kMonsterAnims, so this list is the place for a change meant for the winter form alone.
constexpr std::array<OffsetDef, 5> kMonsterWinterOffsets = {{
    {"idle", 0, 0},
    {"singUP", -20, 50},
    {"singRIGHT", -51, 0},
    {"singLEFT", -30, 0},
    {"singDOWN", -40, -94},
}};

// As the opponent, the left and right prefixes are exchanged; on the player's side they are
// not, and the player exchange of the constructor then swaps them back.
constexpr std::array<AnimDef, 9> kLomarAnims = {{
    P("idle", "Lomar Idle Dance", true),
    P("singUP", "lomar Up note0"),
    P("singDOWN", "Lomar Down Note0"),
    P("singLEFT", "Lomar Note Right0"),
    P("singRIGHT", "Lomar NOTE LEFT0"),
    P("singRIGHTmiss", "Lomar NOTE LEFT miss"),
    P("singLEFTmiss", "Lomar Note Right Miss"),
    P("singUPmiss", "lomar Up note miss", true),
    P("singDOWNmiss", "Lomar Down Note MISS", true),
}};
// The player's side sings left with "Lomar NOTE LEFT0", where the opponent's list has "Lomar Note
// Right0"; the left and right misses are exchanged in the same way. The closing 0 matters: "Lomar
// NOTE LEFT" alone is also the beginning of "Lomar NOTE LEFT miss" and could not tell the two
// clips apart. A clip renamed in the atlas has to be changed in both lists.
constexpr std::array<AnimDef, 9> kLomarPlayerAnims = {{
    P("idle", "Lomar Idle Dance", true),
    P("singUP", "lomar Up note0"),
    P("singDOWN", "Lomar Down Note0"),
    P("singLEFT", "Lomar NOTE LEFT0"),
    P("singRIGHT", "Lomar Note Right0"),
    P("singRIGHTmiss", "Lomar Note Right Miss"),
    P("singLEFTmiss", "Lomar NOTE LEFT miss"),
    P("singUPmiss", "lomar Up note miss", true),
    P("singDOWNmiss", "Lomar Down Note MISS", true),
}};
// Serves both lists above, as withPlayerAnims adds animations and leaves the offsets as they are.
// An offset belongs to the animation's name, not to the prefix behind it.
constexpr std::array<OffsetDef, 9> kLomarOffsets = {{
    {"idle", 0, 0},
    {"singUP", -29, 27},
    {"singRIGHT", -68, -7},
    {"singLEFT", 65, 9},
    {"singDOWN", 200, -70},
    {"singUPmiss", -19, 67},
    {"singRIGHTmiss", -60, 41},
    {"singLEFTmiss", 62, 64},
    {"singDOWNmiss", 210, -28},
}};

constexpr std::array<AnimDef, 5> kKivvetAnims = {{
    P("idle", "Kivvet Idle"),
    P("singUP", "KIVVET UP NOTE"),
    P("singLEFT", "KIVVET LEFT NOTE"),
    P("singRIGHT", "KIVVET RIGHT NOTE"),
    P("singDOWN", "KIVVET DOWN NOTE"),
}};
constexpr std::array<AnimDef, 5> kKivvetAngryAnims = {{
    P("idle", "Angry Kivvet Idle"),
    P("singUP", "Angry Kivvet UP NOTE"),
    P("singLEFT", "Angry Kivvet LEFT NOTE"),
    P("singRIGHT", "Angry Kivvet RIGHT NOTE"),
    P("singDOWN", "Angry Kivvet DOWN NOTE"),
}};
// Used by both kivvet rows, which also share one atlas; a change moves the plain and the angry
// form together.
constexpr std::array<OffsetDef, 5> kKivvetOffsets = {{
    {"idle", 0, 0},
    {"singUP", 5, 37},
    {"singRIGHT", 0, 0},
    {"singLEFT", 40, 0},
    {"singDOWN", 14, 0},
}};

constexpr std::array<AnimDef, 5> kOmbrelAnims = {{
    P("idle", "Ombrel idle"),
    P("singUP", "Ombrel up"),
    P("singRIGHT", "Ombrel right"),
    P("singLEFT", "Ombrel left"),
    P("singDOWN", "Ombrel down"),
}};
// The resting position itself is off zero, so read these against idle: singUP differs from idle by
// 0, 40, singLEFT by 20, 0 and singDOWN by 390, 390. Moving the whole character means adding the
// same amount to all five.
constexpr std::array<OffsetDef, 5> kOmbrelOffsets = {{
    {"idle", -220, -280},
    {"singUP", -220, -240},
    {"singRIGHT", -220, -280},
    {"singLEFT", -200, -280},
    {"singDOWN", 170, 110},
}};

// ---- girlfriends

constexpr std::array<AnimDef, 11> kGfAnims = {{
    P("cheer", "GF Cheer"),
    P("singLEFT", "GF left note"),
    P("singRIGHT", "GF Right Note"),
    P("singUP", "GF Up Note"),
    P("singDOWN", "GF Down Note"),
    I("sad", "gf sad", kZeroToTwelve),
    I("danceLeft", "GF Dancing Beat", kSwayLeft),
    I("danceRight", "GF Dancing Beat", kSwayRight),
    I("hairBlow", "GF Dancing Beat Hair blowing", kZeroToThree, true),
    I("hairFall", "GF Dancing Beat Hair Landing", kZeroToEleven),
    P("scared", "GF FEAR", true),
}};
// Shared by gf and gf-christmas, which also share kGfAnims and differ in atlas. The two dance
// halves have the same offset, 0, -9; unequal values would make the character jump at each change
// of side.
constexpr std::array<OffsetDef, 11> kGfOffsets = {{
    {"cheer", 0, 0},
    {"sad", -2, -2},
    {"danceLeft", 0, -9},
    {"danceRight", 0, -9},
    {"singUP", 0, 4},
    {"singRIGHT", 0, -20},
    {"singLEFT", 0, -19},
    {"singDOWN", 0, -20},
    {"hairBlow", 45, -8},
    {"hairFall", 0, -9},
    {"scared", -2, -17},
}};
// singUP is frame 0 of the hair clip, a still, so that name can be played although the list has no
// singing clip.
constexpr std::array<AnimDef, 3> kGfCarAnims = {{
    I("singUP", "GF Dancing Beat Hair blowing CAR", kAt0),
    I("danceLeft", "GF Dancing Beat Hair blowing CAR", kSwayLeft),
    I("danceRight", "GF Dancing Beat Hair blowing CAR", kSwayRight),
}};
constexpr std::array<AnimDef, 3> kGfPixelAnims = {{
    I("singUP", "GF IDLE", kAt2),
    I("danceLeft", "GF IDLE", kSwayLeft),
    I("danceRight", "GF IDLE", kSwayRight),
}};
constexpr std::array<OffsetDef, 2> kSwayZero = {{{"danceLeft", 0, 0}, {"danceRight", 0, 0}}};
// fear loops at 30 fps in place of 24, and fearstop is its frame 6 alone, so playing that name
// freezes the movement.
constexpr std::array<AnimDef, 4> kGfTableAnims = {{
    I("danceLeft", "GF Dancing Beat table", kSwayLeft),
    I("danceRight", "GF Dancing Beat table", kSwayRight),
    P("fear", "GF Dancing Beat table fear", true, 30),
    I("fearstop", "GF Dancing Beat table fear", kAt6),
}};
// danceLeft and uhhleft have the same prefix and frames and differ in looping: only uhhleft loops.
// At 24 fps its 16 frames come round every 16/24 of a second.
constexpr std::array<AnimDef, 5> kGfTableUhAnims = {{
    I("danceLeft", "GF Dancing Beat table uhhh", kSwayLeft),
    I("danceRight", "GF Dancing Beat table uhhh", kSwayRight),
    I("uhhleft", "GF Dancing Beat table uhhh", kSwayLeft, true),
    I("uhhright", "GF Dancing Beat table uhhh", kSwayRight),
    P("fear", "GF Dancing Beat table fear", true, 30),
}};
constexpr std::array<OffsetDef, 3> kGfTableUhOffsets = {{{"danceLeft"}, {"danceRight"}, {"fear"}}};
constexpr std::array<AnimDef, 1> kGfShookAnims = {{P("fear", "GF Dancing Beat table fear", true, 30)}};
constexpr std::array<AnimDef, 4> kGfSpeakerAnims = {{
    I("danceLeft", "GF Dancing Beat", kSwayLeft),
    I("danceRight", "GF Dancing Beat", kSwayRight),
    I("uhhleft", "GF Dancing Beat uhhh", kSwayLeft, true),
    I("uhhright", "GF Dancing Beat uhhh", kSwayRight),
}};
constexpr std::array<OffsetDef, 4> kGfSpeakerOffsets = {{
    {"danceLeft", 0, -9},
    {"danceRight", 0, -9},
    {"uhhleft", 0, -9},
    {"uhhright", 0, -9},
}};
// Differs from kGfSpeakerAnims in the dance pair, which uses the uhhh prefix here, so asking for
// an ordinary dance shows the uhhh clip. danceLeft loops as well.
constexpr std::array<AnimDef, 4> kGfSpeaker2Anims = {{
    I("danceLeft", "GF Dancing Beat uhhh", kSwayLeft, true),
    I("danceRight", "GF Dancing Beat uhhh", kSwayRight),
    I("uhhleft", "GF Dancing Beat uhhh", kSwayLeft, true),
    I("uhhright", "GF Dancing Beat uhhh", kSwayRight),
}};
constexpr std::array<OffsetDef, 2> kGfSpeaker2Offsets = {{{"danceLeft", 0, -9}, {"danceRight", 0, -9}}};
// idlej and idlegf are frame 17 of the two press clips. The row starts on idlej and so shows a
// still from "Brill press" until another animation is played.
constexpr std::array<AnimDef, 5> kGfFightAnims = {{
    P("brillpress", "Brill press", true),
    P("gfpress", "GF press", true),
    I("idlej", "Brill press", kAt17),
    I("idlegf", "GF press", kAt17),
    P("fight", "GF fight", true),
}};
// Each still has the offset of the clip it is cut from, -2, 1 for the "Brill press" pair and 0, 1
// for the "GF press" pair, so press and still line up. Change them in pairs.
constexpr std::array<OffsetDef, 6> kGfFightOffsets = {{
    {"idle", 0, 0},
    {"brillpress", -2, 1},
    {"gfpress", 0, 1},
    {"idlej", -2, 1},
    {"idlegf", 0, 1},
    {"fight", 10, -19},
}};

// ---- the brill rows

constexpr std::array<AnimDef, 5> kBrillPianoAnims = {{
    P("idle", "Brill_piano_idle", true),
    P("singUP", "Brill_piano_Up", true),
    P("singRIGHT", "Brill_piano_right", true),
    P("singDOWN", "Brill_piano_down", true),
    P("singLEFT", "Brill_piano_left", true),
}};
// Names without numbers take the defaults of OffsetDef. Four rows use this list: brill-piano,
// brill3-1, brill3-2 and brill3-3.
constexpr std::array<OffsetDef, 5> kZeroFive = {
    {{"idle"}, {"singUP"}, {"singRIGHT"}, {"singLEFT"}, {"singDOWN"}}};
// The three brill3 lists and kBrillRealAnims use the same atlas and the same idle clip and differ
// in the sing prefixes only, so a change to that atlas touches four rows.
constexpr std::array<AnimDef, 5> kBrill31Anims = {{
    P("idle", "Brill_idleMicsong3", true),
    P("singUP", "Brill_Micsong3 Up", true),
    P("singRIGHT", "Brill_Micsong3 Right", true),
    P("singDOWN", "Brill_Micsong3 Down", true),
    P("singLEFT", "Brill_Micsong3 Left", true),
}};
constexpr std::array<AnimDef, 5> kBrill32Anims = {{
    P("idle", "Brill_idleMicsong3", true),
    P("singUP", "Brill_Up not mad", true),
    P("singRIGHT", "Brill_Right not mad", true),
    P("singDOWN", "Brill_Down not mad", true),
    P("singLEFT", "Brill_Left not mad", true),
}};
constexpr std::array<AnimDef, 5> kBrill33Anims = {{
    P("idle", "Brill_idleMicsong3", true),
    P("singUP", "Brill_up mad", true),
    P("singRIGHT", "Brill_right mad", true),
    P("singDOWN", "Brill_down mad", true),
    P("singLEFT", "Brill_left mad", true),
}};
// The sing prefixes are those of kBrill31Anims with a closing 0, which narrows the match to names
// where a 0 follows directly. The row pairs them with kDadOffsets, not with kZeroFive.
constexpr std::array<AnimDef, 5> kBrillRealAnims = {{
    P("idle", "Brill_idleMicsong3", true),
    P("singUP", "Brill_Micsong3 Up0", true),
    P("singRIGHT", "Brill_Micsong3 Right0", true),
    P("singDOWN", "Brill_Micsong3 Down0", true),
    P("singLEFT", "Brill_Micsong3 Left0", true),
}};
constexpr std::array<AnimDef, 7> kBrillCopAnims = {{
    P("idle", "Brill_idile_1", true),
    P("idle2", "Brill_idile_2", true),
    P("idle3", "Brill_idile_3", true),
    P("singUP", "Brill_Up", true),
    P("singRIGHT", "Brill_Right", true),
    P("singDOWN", "Brill_Down", true),
    P("singLEFT", "Brill_Left", true),
}};
// The entries all lie between -750 and -791 in x or just beside that, so read them against idle at
// -769, -102: singUP differs by -749 + 769 = 20 in x and -38 + 102 = 64 in y.
constexpr std::array<OffsetDef, 7> kBrillCopOffsets = {{
    {"idle", -769, -102},
    {"idle2", -770, -110},
    {"idle3", -750, -120},
    {"singUP", -749, -38},
    {"singRIGHT", -791, -84},
    {"singLEFT", -773, -102},
    {"singDOWN", -790, -151},
}};
// idle and idleboom are one clip, the one kBrillCopAnims calls idle2, and both have that name's
// offset, -770, -110, in the list below.
constexpr std::array<AnimDef, 6> kBrillCopRecordAnims = {{
    P("idle", "Brill_idile_2", true),
    P("idleboom", "Brill_idile_2", true),
    P("singUP", "Brill_Up", true),
    P("singRIGHT", "Brill_Right", true),
    P("singDOWN", "Brill_Down", true),
    P("singLEFT", "Brill_Left", true),
}};
constexpr std::array<OffsetDef, 6> kBrillCopRecordOffsets = {{
    {"idle", -770, -110},
    {"idleboom", -770, -110},
    {"singUP", -749, -38},
    {"singRIGHT", -791, -84},
    {"singLEFT", -773, -102},
    {"singDOWN", -790, -151},
}};
constexpr std::array<AnimDef, 2> kBrillWonderAnims = {
    {P("idle", "Brill_idile_3", true), P("go", "Brill_BringBoom0", true)}};
constexpr std::array<OffsetDef, 2> kBrillWonderOffsets = {{{"idle", -750, -120}, {"go", 583, -70}}};
constexpr std::array<AnimDef, 2> kBrillDedAnims = {
    {P("idle", "Brill_rip", true), I("dedstop", "Brill_rip", kAt21SevenTimes)}};
constexpr std::array<OffsetDef, 2> kBrillDedOffsets = {{{"idle"}, {"dedstop"}}};
constexpr std::array<AnimDef, 1> kBrillHurtAnims = {{P("idle", "Brill_got Oraed", true)}};
constexpr std::array<OffsetDef, 1> kIdleZero = {{{"idle"}}};
// Gathers in one row clips that brillded and brillhurt show as their idle: ded is "Brill_rip" and
// ora is "Brill_got Oraed". All three rows use crill/BrillSong2.
constexpr std::array<AnimDef, 4> kBrillTauntAnims = {{
    P("idle", "Brill_idle_mic2", true),
    P("noob", "Brill_youbad lol", true),
    P("ded", "Brill_rip", true),
    P("ora", "Brill_got Oraed", true),
}};
constexpr std::array<OffsetDef, 4> kBrillTauntOffsets = {{{"idle"}, {"noob", 27, 0}, {"ded"}, {"ora"}}};
constexpr std::array<AnimDef, 2> kBrillGetAnims = {
    {P("got", "Brill_get mic", true), I("idle", "Brill_get mic", kAt4)}};
constexpr std::array<OffsetDef, 2> kBrillGetOffsets = {{{"got"}, {"idle"}}};
constexpr std::array<AnimDef, 1> kBrillGetMicAnims = {{P("brillget", "Brill_get mic")}};
constexpr std::array<OffsetDef, 1> kBrillGetMicOffsets = {{{"brillget", -5, 0}}};
// ded is frame 186, so the clip needs at least 187 frames; at 24 fps that frame is reached after
// 186/24 = 7.75 seconds of idle.
constexpr std::array<AnimDef, 2> kBrillGiveUpAnims = {
    {P("idle", "Brill_Song3end", true), I("ded", "Brill_Song3end", kAt186)}};
constexpr std::array<OffsetDef, 2> kBrillGiveUpOffsets = {{{"idle"}, {"ded"}}};
// thrown loops, so the throw does not end by itself; thrownstop holds its frame 6, reached after
// 6/24 = 0.25 seconds.
constexpr std::array<AnimDef, 4> kBrillMicAnims = {{
    P("idle", "Brill_idile_mic", true),
    P("thrown", "Brill_throwmic1", true),
    I("thrownstop", "Brill_throwmic1", kAt6),
    P("brillspaam", "Brill_throwmic ora", true),
}};
constexpr std::array<OffsetDef, 4> kBrillMicOffsets = {
    {{"idle"}, {"thrown"}, {"thrownstop"}, {"brillspaam"}}};
constexpr std::array<AnimDef, 1> kBrillOraAnims = {{P("idle", "Brill_throwmic ora", true)}};
// Repeats the thrownstop entry of kBrillMicAnims. brillmic, brillora and brillstop all take
// kBrillMicAtlas, so one atlas has to serve the three.
constexpr std::array<AnimDef, 1> kBrillStopAnims = {{I("thrownstop", "Brill_throwmic1", kAt6)}};
constexpr std::array<OffsetDef, 1> kBrillStopOffsets = {{{"thrownstop"}}};
// The brillspaam prefix is the one brillmic uses, but this row draws from crill/Brillthrow, so
// that atlas needs the clip as well.
constexpr std::array<AnimDef, 3> kBrillPreThrowAnims = {{
    P("brillpreattack", "Brillpre attack", true),
    P("brillbigattack", "Brill_pre attack strong", true),
    P("brillspaam", "Brill_throwmic ora", true),
}};
constexpr std::array<OffsetDef, 3> kBrillPreThrowOffsets = {
    {{"brillpreattack"}, {"brillbigattack"}, {"brillspaam"}}};

using content::role::kBrillMicAtlas;
namespace role = content::role;

// The library can't be told from the path: characters/BOYFRIEND is given with kShared and
// characters/bfCar is not, so a row has to say which it takes.
constexpr std::string_view kShared = "shared";
constexpr std::string_view kNoLib = "";

// A row: key, kind, atlas, library, anims, offsets, start, steps, traced.
constexpr Row R(std::string_view key, std::string_view atlas, std::string_view library,
                std::span<const AnimDef> anims, std::span<const OffsetDef> offsets, std::string_view start,
                std::span<const Step> steps, bool traced = false) {
    // Members that R does not set, such as the fire atlas, the player animations and the zoom
    // flag, keep the defaults of Row. The wrappers below change them on a finished row.
    Row r;
    r.key = key;
    r.atlas = atlas;
    r.library = library;
    r.anims = anims;
    r.offsets = offsets;
    r.start = start;
    r.steps = steps;
    r.traced = traced;
    return r;
}
// Takes the row by value and returns the changed copy, as the other wrappers do, so wrappers can
// be nested without affecting a row used elsewhere.
constexpr Row withFire(Row r, std::string_view fireAtlas) {
    r.fireAtlas = fireAtlas;
    return r;
}
constexpr Row withFirstDeath(Row r) {
    r.playFirstDeath = true;
    return r;
}
// Adds a second animation list for the player's side. lomar is the one row given such a list; the
// normal list stays in anims untouched.
constexpr Row withPlayerAnims(Row r, std::span<const AnimDef> anims) {
    r.playerAnims = anims;
    return r;
}
constexpr Row packer(Row r) {
    r.kind = AtlasKind::Packer;
    return r;
}
constexpr Row zoomed(Row r) {
    r.zoomFromPlayState = true;
    return r;
}

// The count has to follow the list: one row more than 69 does not compile, while a count left too
// high adds default-made rows at the end with no error. The grouping is for the reader only, as
// find goes by key. Keep keys unique, because the first match hides a later one.
const std::array<Row, 69> kRows = {{
    // players
    R("bf", "characters/BOYFRIEND", kShared, kBfAnims, kBfOffsets, "idle", kStartMirror, true),
    R("bf-car", "characters/bfCar", kNoLib, kBfCarAnims, kBfCarOffsets, "idle", kStartMirror),
    R("bf-christmas", "characters/bfChristmas", kNoLib, kBfChristmasAnims, kBfChristmasOffsets, "idle",
      kStartMirror),
    withFirstDeath(R("bf-brill-dead", "crill/brillkillbf", kNoLib, kBfBrillDeadAnims, kBfBrillDeadOffsets,
                     "firstDeath", kBrillDeathSteps)),
    R("bf-pixel", "characters/bfPixel", kNoLib, kBfPixelAnims, kBfPixelOffsets, "idle", kBfPixelSteps),
    withFirstDeath(R("bf-pixel-dead", "characters/bfPixelsDEAD", kNoLib, kBfPixelDeadAnims,
                     kBfPixelDeadOffsets, "firstDeath", kPixelDeathSteps)),
    // player poses
    R("bfatk2", "crill/BFthrow", kNoLib, kBfAtk2Anims, kIdleBf, "idle", kStartMirror, true),
    R("bfattack", "crill/BFthrow", kNoLib, kBfAttackAnims, kBfAttackOffsets, "idle", kStartMirror, true),
    R("bfconfused", "crill/BFabuse", kNoLib, kBfConfusedAnims, kBfConfusedOffsets, "idle", kStartMirror,
      true),
    withFire(
        R("bfdark", "mirl/BF darkroom", kShared, kBfDarkAnims, kBfFiveOffsets, "idle", kStartMirror, true),
        "mirl/BFvsHER"),
    R("bfgettingabuse", "crill/BFabuse", kNoLib, kBfAbuseAnims, kBfAbuseOffsets, "", kMirror, true),
    R("bfgot", "crill/BFthrow", kNoLib, kBfGotAnims, kBfGotOffsets, "got", kStartMirror, true),
    R("bfgot2", "crill/BFthrow", kNoLib, kBfGot2Anims, kIdleBf, "idle", kStartMirror, true),
    R("bfguard", "crill/BFsong2", kNoLib, kBfGuardAnims, kBfGuardOffsets, "idle", kStartMirror, true),
    R("bfmad", "crill/BFmad", kNoLib, kBfMadAnims, kBfFiveOffsets, "idle", kStartMirror, true),
    R("bfmichit", "crill/BFHitWithMic", kNoLib, kBfMicHitAnims, kIdleBf, "idle", kStartMirror, true),
    R("bfno", "crill/BFsong2", kNoLib, kBfNoAnims, kIdleBf, "idle", kStartMirror, true),
    R("bforaed", "crill/BFsong2", kNoLib, kBfOraedAnims, kIdleBf, "idle", kStartMirror, true),
    R("bfpreatk", "crill/BFthrow", kNoLib, kBfPreAtkAnims, kIdleBf, "idle", kStartMirror, true),
    R("bfrevage", "crill/BFthrow", kNoLib, kBfRevageAnims, kIdleBf, "idle", kStartMirror, true),
    R("bfthrow", "crill/BFthrow", kNoLib, kBfRevageAnims, kIdleBf, "idle", kStartMirror, true),
    R("bfwhat", "crill/BFsong2", kNoLib, kBfWhatAnims, kIdleBf, "idle", kStartMirror, true),
    // opponents and scenes
    R("dad", role::kDadAtlas, kShared, kDadAnims, kDadOffsets, "idle", kStart),
    R("mireldying", role::kEditionDyingAtlas, kShared, kMirelDyingAnims, kMirelDyingOffsets, "", kNone),
    R("mirelsoul", "mirl/HER", kShared, kMirelSoulAnims, kMirelSoulOffsets, "idle", kStart),
    R("mirl", "mirl/MirelGVX", kShared, kMirlAnims, kMirlOffsets, "idle", kStart),
    R(role::kFightSceneGirlfriend, role::kFightSceneAtlas, kNoLib, kGfFightAnims, kGfFightOffsets, "idlej",
      kStart),
    // girlfriends
    R("gf", "characters/GF_assets", kNoLib, kGfAnims, kGfOffsets, "danceRight", kStart),
    R("gf-car", "characters/gfCar", kNoLib, kGfCarAnims, kSwayZero, "danceRight", kStart),
    R("gf-christmas", "characters/gfChristmas", kNoLib, kGfAnims, kGfOffsets, "danceRight", kStart),
    zoomed(R("gf-pixel", "characters/gfPixel", kNoLib, kGfPixelAnims, kSwayZero, "danceRight", kStartPixel)),
    R("gf-table", "crill/GF_table", kNoLib, kGfTableAnims, kSwayZero, "danceRight", kStart),
    R("gf-tableuh", "crill/GF_table", kNoLib, kGfTableUhAnims, kGfTableUhOffsets, "danceRight", kStart),
    R("gfshook", "crill/GF_table", kNoLib, kGfShookAnims, {}, "fear", kStart),
    R("gfspeaker", "crill/gfspeaker", kNoLib, kGfSpeakerAnims, kGfSpeakerOffsets, "danceRight", kStart),
    R("gfspeaker2", "crill/gfspeaker", kNoLib, kGfSpeaker2Anims, kGfSpeaker2Offsets, "danceRight", kStart),
    // brill
    R("brill-piano", "crill/brillpiano", kNoLib, kBrillPianoAnims, kZeroFive, "idle", kStart),
    R("brill3-1", "crill/Brillsing3", kNoLib, kBrill31Anims, kZeroFive, "idle", kStart),
    R("brill3-2", "crill/Brillsing3", kNoLib, kBrill32Anims, kZeroFive, "idle", kStart),
    R("brill3-3", "crill/Brillsing3", kNoLib, kBrill33Anims, kZeroFive, "idle", kStart),
    R("brillcop", "crill/brillboom", kNoLib, kBrillCopAnims, kBrillCopOffsets, "idle3", kStart),
    R("brillcop-record", "crill/brillboom", kNoLib, kBrillCopRecordAnims, kBrillCopRecordOffsets, "idle2",
      kStart),
    R("brillded", "crill/BrillSong2", kNoLib, kBrillDedAnims, kBrillDedOffsets, "idle", kStart),
    R("brillget", "crill/brillgetit", kNoLib, kBrillGetAnims, kBrillGetOffsets, "got", kStart),
    R("brillgetmic", "crill/brillgetit", kNoLib, kBrillGetMicAnims, kBrillGetMicOffsets, "brillget", kStart,
      true),
    R("brillgiveup", "crill/Brillsong3end", kNoLib, kBrillGiveUpAnims, kBrillGiveUpOffsets, "idle", kStart),
    R("brillhurt", "crill/BrillSong2", kNoLib, kBrillHurtAnims, kIdleZero, "idle", kStart),
    R("brillmic", kBrillMicAtlas, kNoLib, kBrillMicAnims, kBrillMicOffsets, "idle", kStart),
    R("brillora", kBrillMicAtlas, kNoLib, kBrillOraAnims, kIdleZero, "idle", kStart),
    R("brillprethrow", "crill/Brillthrow", kNoLib, kBrillPreThrowAnims, kBrillPreThrowOffsets,
      "brillpreattack", kStart),
    R("brillreal", "crill/Brillsing3", kNoLib, kBrillRealAnims, kDadOffsets, "idle", kStart),
    R("brillstop", kBrillMicAtlas, kNoLib, kBrillStopAnims, kBrillStopOffsets, "thrownstop", kStart),
    R("brilltaunt", "crill/BrillSong2", kNoLib, kBrillTauntAnims, kBrillTauntOffsets, "idle", kStart),
    R("brillwonder", "crill/brillboom", kNoLib, kBrillWonderAnims, kBrillWonderOffsets, "idle", kStart),
    // the edition character's attack and soul rows
    R(role::kEditionAttack, role::kEditionAttackAtlas, kShared, kMirlAttackAnims, kMirlAttackOffsets, "",
      kNone),
    R(role::kEditionSoul, role::kEditionSoulAtlas, kShared, kMirlSoulFormAnims, kMirelSoulOffsets, "idle",
      kStart),
    // opponents told by role
    R(role::kWeek4Opponent, role::kWeek4OpponentAtlas, kNoLib, kMonaAnims, kMonaOffsets, "idle", kStart),
    R(role::kWeek4CarForm, role::kWeek4CarFormAtlas, kNoLib, kMonaAnims, kMonaOffsets, "idle", kStart),
    R(role::kUnlistedOpponent, role::kUnlistedOpponentAtlas, kNoLib, kMonsterAnims, kMonsterOffsets, "idle",
      kStart),
    R(role::kUnlistedWinterForm, role::kUnlistedWinterFormAtlas, kNoLib, kMonsterAnims, kMonsterWinterOffsets,
      "idle", kStart),
    R(role::kWeek5Pair, role::kWeek5PairAtlas, kNoLib, kCarolersAnims, kCarolersOffsets, "idle", kStart),
    withPlayerAnims(
        R("lomar", "characters/Lomar_GVX_assetss", kNoLib, kLomarAnims, kLomarOffsets, "idle", kStartMirror),
        kLomarPlayerAnims),
    R(role::kNumberedForms[0], role::kNumberedFormsAtlas, kShared, kShade1Anims, kShadeOffsets, "idle",
      kStart),
    R(role::kNumberedForms[1], role::kNumberedFormsAtlas, kShared, kShade2Anims, kShadeOffsets, "idle",
      kStart),
    R(role::kNumberedForms[2], role::kNumberedFormsAtlas, kShared, kShade3Anims, kShadeOffsets, "idle",
      kStart),
    R("kivvet", "characters/kivvet", kNoLib, kKivvetAnims, kKivvetOffsets, "idle", kStartPixel),
    R("kivvet-angry", "characters/kivvet", kNoLib, kKivvetAngryAnims, kKivvetOffsets, "idle", kStartPixel),
    packer(R(role::kPackerOpponent, role::kPackerOpponentAtlas, kNoLib, kOmbrelAnims, kOmbrelOffsets, "idle",
             kPixelStart)),
    R(role::kSwayOpponent, role::kSwayOpponentAtlas, kNoLib, kWispsAnims, kWispsOffsets, "danceRight",
      kStart),
}};

}  // namespace

// Gives a view of the rows in table order. It copies nothing, stays valid as long as the program
// runs and does not let the caller change a row.
std::span<const Row> table() {
    return kRows;
}

// Looks up a row by comparing keys one after another, exactly and with case: "bf" finds the first
// row. An unknown key gives null, so a caller has to check before use. The pointer leads into the
// static table and must not be deleted.
const Row* find(std::string_view key) {
    // r has to be a reference: its address is returned, and the address of a loop copy would no
    // longer be valid.
    for (const Row& r : kRows)
        if (r.key == key) return &r;
    return nullptr;
}

}  // namespace characters
