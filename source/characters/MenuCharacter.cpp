/*
 * Draws a story-menu character from one shared atlas. The constructor loads the atlas, adds all
 * the idles and sizes the sprite; setCharacter then plays one of them and applies its row from the
 * static settings table. That table starts as defaultSettings and can be replaced at run time, so
 * it is looked up afresh on each switch.
 */
#include "characters/MenuCharacter.h"

#include <cmath>
#include <string_view>

#include "characters/Character.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "content/StoryMenuLayout.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "platform/Printable.h"
#include "platform/Trace.h"

namespace {

namespace role = content::role;

struct SheetAnim {
    std::string_view name;
    std::string_view prefix;
    bool looped;
};

// Each prefix has to match the start of the frame names in the atlas. The one unlooped row,
// "bfConfirm", plays once and stops on its last frame.
constexpr SheetAnim kSheet[] = {
    {"bf", "BF idle dance white", true},
    {"bfConfirm", "BF HEY!!", false},
    {"gf", "GF Dancing Beat WHITE", true},
    {"dad", "Dad idle dance BLACK LINE", true},
    {role::kSwayOpponent, role::kSwayOpponentMenuIdle, true},
    {"lomar", "Lomar Idle Dance", true},
    {role::kWeek4Opponent, role::kWeek4OpponentMenuIdle, true},
    {role::kWeek5Pair, role::kWeek5PairMenuIdle, true},
    {"kivvet", "KIVVET idle Black Lines", true},
};

}  // namespace

// Makes new setting objects on each call, so edits to the live table never reach a later set of
// defaults. With emplace, the first row wins if a key appears twice.
MenuCharacter::Settings MenuCharacter::defaultSettings() {
    Settings s;
    auto add = [&](std::string_view key, int32_t x, int32_t y, double scale, bool flipped) {
        s.emplace(std::string(key), std::make_shared<CharacterSetting>(x, y, scale, flipped));
    };
    for (const auto& p : content::storymenu::kPlacements) add(p.key, p.x, p.y, p.scale, p.flipped);
    return s;
}

MenuCharacter::Settings MenuCharacter::settings = MenuCharacter::defaultSettings();

MenuCharacter::MenuCharacter(int32_t x_, int32_t y_, double scale_, bool flip) : flixel::FlxSprite(x_, y_) {
    flipped = flip;
    antialiasing = true;
    const std::string key(role::kStoryMenuCharactersAtlas);
    std::shared_ptr<flixel::graphics::frames::FlxAtlasFrames> atlas;
    try {
        // A throw leaves `atlas` null, so an unreadable atlas also reaches the check below and
        // ends as the placeholder.
        atlas = Paths::getSparrowAtlas(key);
    } catch (const std::exception& e) {
        TRACE("MenuCharacter: atlas " + platform::printable(key) +
              " unreadable: " + platform::printable(e.what(), 1024));
    }
    if (!atlas) {
        TRACE("MenuCharacter: atlas " + platform::printable(key) + " missing; drawn as the placeholder");
        return;
    }
    set_frames(atlas);
    for (const auto& a : kSheet)
        animation->addByPrefix(std::string(a.name), std::string(a.prefix), 24, a.looped);
    // The width is cut to whole pixels: 301 at scale 0.5 gives 150. updateHitbox then makes that
    // the sprite's width, which setCharacter scales from.
    setGraphicSize(static_cast<int32_t>(std::trunc(get_width() * scale_)));
    updateHitbox();
}

void MenuCharacter::setCharacter(const std::string& character) {
    if (character.empty()) {
        set_visible(false);
        return;
    }
    set_visible(true);
    animation->play(character);
    auto it = settings.find(character);
    // A key with no setting keeps its place, size and facing.
    if (it == settings.end() || !it->second) return;
    const CharacterSetting& setting = *it->second;
    offset->set(setting.x, setting.y);
    // get_width is the hitbox width, and no updateHitbox follows here, so repeated calls do not
    // compound the scale.
    setGraphicSize(static_cast<int32_t>(std::trunc(get_width() * setting.scale)));
    // Two flips cancel: a flipped setting in a flipped slot is drawn unmirrored.
    set_flipX(setting.flipped != flipped);
}
