/*
 * Turns a character key into a face from an icon sheet and keeps it beside another sprite. sheetOf
 * picks the sheet, and the constructor picks the matching cell table, adds each of its rows as an
 * animation and plays the one named by the key. After that, update only moves the icon and
 * setAnimFrame only changes the cell shown. A new key needs a row in the table that belongs to its
 * sheet, or the icon has no animation to play.
 */
#include "characters/HealthIcon.h"

#include <array>
#include <string_view>
#include <vector>

#include "characters/Character.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "platform/Printable.h"
#include "platform/Trace.h"

namespace {

namespace role = content::role;

// One animation: its key and the sheet cells it shows, in the order setAnimFrame indexes them. The
// key is a view, so its text must outlive the table, as string literals do.
struct Cells {
    std::string_view key;
    std::vector<int32_t> cells;
};

// These keys share the "iconGrid" sheet with the main grid but have a table of their own, which
// the constructor must choose by key. The function-local static is built on the first call, so it
// does not depend on the order in which files initialise their globals.
const std::vector<Cells>& playerPoseCells() {
    static const std::vector<Cells> t = {
        {"bf", {0, 1}},         {"bfatk", {0, 1}},  {"bfatk2", {0, 1}}, {"bfattack", {0, 1}},
        {"bfconfused", {0, 1}}, {"bfdark", {0, 1}}, {"bfgot", {0, 1}},  {"bfgot2", {0, 1}},
        {"bfguard", {0, 1}},    {"bfhit", {0, 1}},  {"bfno", {0, 1}},   {"bfora", {0, 1}},
        {"bfthrow", {0, 1}},    {"bfwhat", {0, 1}},
    };
    return t;
}

// "brillget" and "brillreal" select this sheet but have no cells on it.
const std::vector<Cells>& brillCells() {
    static const std::vector<Cells> t = {
        {"brill-piano", {0, 1}}, {"brill3-1", {0, 1}},        {"brill3-2", {0, 1}}, {"brill3-3", {0, 1}},
        {"brillcop", {0, 1}},    {"brillcop-record", {0, 1}}, {"brillmic", {0, 1}}, {"brillora", {0, 1}},
        {"brilltaunt", {0, 1}},  {"brillwonder", {0, 1}},
    };
    return t;
}
// Kept apart from brillCells so that sheetOf can still name the sheet for these keys while no
// animation is added for them.
constexpr std::array<std::string_view, 2> kBrillWithoutCells = {"brillget", "brillreal"};

const std::vector<Cells>& mirelCells() {
    static const std::vector<Cells> t = {
        {"mirl", {0, 1}},
        {"mirelsoul", {2, 3}},
        {role::kEditionSoul, {2, 3}},
        {role::kNumberedForms[0], {2, 3}},
        {role::kNumberedForms[1], {2, 3}},
        {role::kNumberedForms[2], {2, 3}},
    };
    return t;
}

// Numbers are cells of the whole sheet: for "lomar", index 0 shows cell 4 and index 1 shows cell
// 5. A repeated cell, as in "bf-pixel", gives both indexes the same face, whereas the "gf" rows
// have index 0 only.
const std::vector<Cells>& mainGridCells() {
    static const std::vector<Cells> t = {
        {"bfmad", {0, 1}},
        {"bf-car", {0, 1}},
        {"bf-christmas", {0, 1}},
        {role::kSwayOpponent, {2, 3}},
        {"lomar", {4, 5}},
        {role::kWeek4Opponent, {6, 7}},
        {role::kWeek4CarForm, {6, 7}},
        {role::kIconOnlyCharacter, {8, 9}},
        {"face", {10, 11}},
        {role::kFightSceneGirlfriend, {10, 11}},
        {"dad", {12, 13}},
        {"bf-old", {14, 15}},
        {"gf", {16}},
        {"gf-christmas", {16}},
        {"gf-pixel", {16}},
        {"gf-table", {16}},
        {"gfspeaker", {16}},
        {role::kWeek5Pair, {17, 18}},
        {role::kUnlistedOpponent, {19, 20}},
        {role::kUnlistedWinterForm, {19, 20}},
        {"bf-pixel", {21, 21}},
        {"kivvet", {22, 22}},
        {"kivvet-angry", {22, 22}},
        {role::kPackerOpponent, {23, 23}},
    };
    return t;
}

bool listed(const std::vector<Cells>& t, const std::string& key) {
    for (const auto& c : t)
        if (c.key == key) return true;
    return false;
}

}  // namespace

// The first table that lists the key decides. A key found nowhere gets "iconGrid", as the main
// grid's own keys do.
std::string HealthIcon::sheetOf(const std::string& key) {
    if (listed(playerPoseCells(), key)) return "iconGrid";
    if (listed(brillCells(), key)) return "brillicon";
    for (std::string_view k : kBrillWithoutCells)
        if (key == k) return "brillicon";
    if (listed(mirelCells(), key)) return "mirelicon";
    return "iconGrid";
}

HealthIcon::HealthIcon(const std::optional<std::string>& character, bool isPlayer) : flixel::FlxSprite(0, 0) {
    const std::string key = character.value_or("bf");
    const std::string sheet = sheetOf(key);
    const std::vector<Cells>* cells = &mainGridCells();
    // Tested by key, before the sheet names: these keys also give "iconGrid", so the sheet alone
    // would leave the main grid chosen, which has no rows for them.
    if (listed(playerPoseCells(), key))
        cells = &playerPoseCells();
    else if (sheet == "brillicon")
        cells = &brillCells();
    else if (sheet == "mirelicon")
        cells = &mirelCells();
    // The sheet is loaded before animations are added, because their cell numbers refer to the
    // frames cut here.
    loadGraphic(Paths::image(sheet), true, content::kIconCell, content::kIconCell);
    if (!graphic)
        TRACE("HealthIcon \"" + platform::printable(key) + "\": icon sheet " + platform::printable(sheet) +
              " missing; drawn as the placeholder");
    // A frame rate of 0 without looping holds the cell until setAnimFrame changes it. isPlayer is
    // the mirror flag, so a player's icon faces the other way.
    for (const auto& c : *cells) animation->add(std::string(c.key), c.cells, 0, false, isPlayer);
    // Smoothing is switched off for the pixel-art faces, which it would blur.
    antialiasing = !(key == "bf-pixel" || key == "gf-pixel" || key == "kivvet" || key == "kivvet-angry" ||
                     key == role::kPackerOpponent);
    animation->play(key);
    // With no arguments this sets both factors to 0, so the icon stays put on screen when the
    // camera scrolls.
    scrollFactor->set();
}

void HealthIcon::update(double elapsed) {
    flixel::FlxSprite::update(elapsed);
    // A tracked sprite at (100, 50) that is 200 wide puts the icon at (310, 20). This is redone on
    // each update, so a position set by hand lasts only while there is no tracker.
    if (sprTracker) setPosition(sprTracker->x + sprTracker->get_width() + 10, sprTracker->y - 30);
}

bool HealthIcon::setAnimFrame(int32_t index) {
    const auto& cur = animation->get_curAnim();
    if (!cur) return false;
    // The index counts within the animation's own cell list, not across the sheet.
    cur->set_curFrame(index);
    return true;
}
