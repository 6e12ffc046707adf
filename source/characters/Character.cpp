/*
 * Builds a character from the table row for its key and then keeps its poses moving. The
 * constructor applies the row (atlas, animations, offsets, steps), takes a first dance step and
 * turns the player's side round. From then on, poses go through playAnim, which keeps the draw
 * offset in step with the animation. update counts how long a sing pose is held and falls back to
 * dance, which shares the danced flag with playAnim to choose the side of the sway.
 */
#include "characters/Character.h"

#include <cmath>
#include <exception>
#include <utility>

#include "characters/CharacterLook.h"
#include "content/CharacterDefinitions.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "platform/Number.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "song/Conductor.h"

bool CharacterLook::firemode = false;
double CharacterLook::pixelZoom = 6;

namespace {

// currentAnimName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kEmpty;

// What `dance` does for a key: the sway with the prefix that holds it back, or the idle.
struct DanceKind {
    bool sway = false;
    std::string_view guard;  // empty: nothing holds the sway back
};

// "gf" sways unless a "hair" animation is current, content::role::kSwayOpponent sways unguarded,
// and a key not listed here plays "idle".
DanceKind danceKindOf(const std::string& key) {
    for (std::string_view k : {"gf", "gf-car", "gf-christmas", "gf-pixel", "gf-table"})
        if (key == k) return {true, "hair"};
    for (std::string_view k : {"gf-tableuh", "gfspeaker", "gfspeaker2"})
        if (key == k) return {true, "uhh"};
    if (key == content::role::kSwayOpponent) return {true, {}};
    return {};
}

// Trades just the frame lists; names and draw offsets stay put. If either animation is missing,
// nothing changes, so a half-filled pair is not broken.
void swapFrames(flixel::animation::FlxAnimationController& c, const std::string& a, const std::string& b) {
    auto left = c.getByName(a);
    auto right = c.getByName(b);
    if (left && right) std::swap(left->frames, right->frames);
}

}  // namespace

Character::Character(double x_, double y_, const std::optional<std::string>& character, bool player)
    : flixel::FlxSprite(x_, y_) {
    animOffsets.clear();
    curCharacter = character.value_or("bf");
    isPlayer = player;
    antialiasing = true;
    applyRow();
    dance();
    if (isPlayer) {
        // Toggles instead of setting, so a row whose Mirror step already flipped the sprite ends
        // up unflipped on the player's side.
        set_flipX(!flipX);
        // The player's side faces the other way, so left and right poses trade frames; player
        // keys are drawn for that side already.
        if (!curCharacter.starts_with("bf")) {
            swapFrames(*animation, "singLEFT", "singRIGHT");
            swapFrames(*animation, "singLEFTmiss", "singRIGHTmiss");
        }
    }
}

void Character::applyRow() {
    using characters::Step;
    const characters::Row* row = characters::find(curCharacter);
    if (!row) {
        TRACE("Character \"" + platform::printable(curCharacter) +
              "\": no such character; drawn as the placeholder");
        return;
    }
    // The switch is read while the row is applied, so changing firemode later leaves an existing
    // character's atlas as it is. A row without a fire atlas keeps its normal one.
    const std::string atlasKey(CharacterLook::firemode && !row->fireAtlas.empty() ? row->fireAtlas
                                                                                  : row->atlas);
    const Paths::Library library =
        row->library.empty() ? Paths::Library() : Paths::Library(std::string(row->library));
    std::shared_ptr<flixel::graphics::frames::FlxAtlasFrames> atlas;
    try {
        atlas = row->kind == characters::AtlasKind::Packer ? Paths::getPackerAtlas(atlasKey, library)
                                                           : Paths::getSparrowAtlas(atlasKey, library);
    } catch (const std::exception& e) {
        TRACE("Character \"" + platform::printable(curCharacter) + "\": atlas " +
              platform::printable(atlasKey) + " unreadable: " + platform::printable(e.what(), 1024));
        // An unreadable atlas is treated like a missing one, so the character is still built and
        // the song can go on.
        atlas = nullptr;
    }
    if (!atlas) {
        TRACE("Character \"" + platform::printable(curCharacter) + "\": atlas " +
              platform::printable(atlasKey) + " missing; drawn as the placeholder");
    } else {
        set_frames(atlas);
        if (row->traced) TRACE(platform::formatInt(atlas->get_numFrames()));
        const auto& anims = isPlayer && !row->playerAnims.empty() ? row->playerAnims : row->anims;
        for (const auto& a : anims) {
            const std::string name(a.name), prefix(a.prefix);
            if (a.byIndices)
                animation->addByIndices(name, prefix,
                                        std::vector<int32_t>(a.indices.begin(), a.indices.end()), "",
                                        a.frameRate, a.looped);
            else
                animation->addByPrefix(name, prefix, a.frameRate, a.looped);
        }
        if (row->playFirstDeath) animation->play("firstDeath");
    }
    // Offsets go in before the steps because Start plays through playAnim, which looks them up.
    // Both run even without an atlas, hence the frames checks below.
    for (const auto& o : row->offsets) addOffset(std::string(o.name), o.x, o.y);
    // Steps run in the row's order, which matters: updateHitbox recomputes width and height, so
    // running it after Shrink would undo the smaller box.
    for (Step step : row->steps) {
        switch (step) {
            case Step::Start:
                playAnim(std::string(row->start));
                break;
            case Step::PixelScale:
                if (frames) {
                    const double zoom = row->zoomFromPlayState ? CharacterLook::pixelZoom : 6;
                    // Truncates to whole pixels: a width of 33 at zoom 5.5 is 181.5 and becomes
                    // 181. The hitbox update follows because setGraphicSize changes only the
                    // scale.
                    setGraphicSize(static_cast<int32_t>(std::trunc(get_width() * zoom)));
                    updateHitbox();
                }
                break;
            case Step::UpdateHitbox:
                if (frames) updateHitbox();
                break;
            case Step::Shrink:
                if (frames) {
                    // Reduces the hitbox by 100 each way; the drawn picture keeps its size.
                    set_width(get_width() - 100);
                    set_height(get_height() - 100);
                }
                break;
            case Step::NoSmoothing:
                antialiasing = false;
                break;
            case Step::Mirror:
                set_flipX(true);
                break;
        }
    }
}

const std::string& Character::currentAnimName() const {
    const auto& cur = animation->get_curAnim();
    return cur ? cur->name : kEmpty;
}

void Character::addOffset(const std::string& name, double x_, double y_) {
    animOffsets.insert_or_assign(name, std::array<double, 2>{x_, y_});
}

void Character::playAnim(const std::string& name, bool force, bool reversed, int32_t frame_) {
    animation->play(name, force, reversed, frame_);
    auto it = animOffsets.find(name);
    if (it != animOffsets.end())
        offset->set(it->second[0], it->second[1]);
    else
        offset->set(0, 0);
    // dance flips the flag before choosing a side, so after "singLEFT" the true set here becomes
    // false and "danceLeft" follows; "singRIGHT" leads to "danceRight". After "singUP" or
    // "singDOWN" the extra flip makes the next sway repeat the previous side.
    if (curCharacter == "gf") {
        if (name == "singLEFT")
            danced = true;
        else if (name == "singRIGHT")
            danced = false;
        if (name == "singUP" || name == "singDOWN") danced = !danced;
    }
}

void Character::dance() {
    if (debugMode) return;
    const DanceKind kind = danceKindOf(curCharacter);
    if (!kind.sway) {
        playAnim("idle");
        return;
    }
    // With no current animation nothing holds the sway back.
    if (!kind.guard.empty() && currentAnimName().starts_with(kind.guard)) return;
    // Flipped after the guard check, so a blocked call does not lose a beat of the left-right
    // alternation.
    danced = !danced;
    playAnim(danced ? "danceRight" : "danceLeft");
}

void Character::update(double elapsed) {
    const auto& cur = animation->get_curAnim();
    // A character with no current animation (a key without animations, or a scene row before
    // its first pose) has nothing to hold or finish.
    if (cur && !curCharacter.starts_with("bf")) {
        if (cur->name.starts_with("sing")) holdTimer += elapsed;
        const double factor = curCharacter == "dad" ? 6.1 : 4;
        // stepCrochet is in milliseconds and holdTimer in seconds, hence the 0.001. With a step of
        // 150 the pose is held for 0.6 seconds, or 0.915 for "dad".
        if (holdTimer >= Conductor::stepCrochet * factor * 0.001) {
            TRACE("dance");
            dance();
            holdTimer = 0;
        }
    }
    const auto& now = animation->get_curAnim();
    // Plays the pose directly because dance would return early: the finished "hairFall" is still
    // current and matches the "hair" guard. The animation is read again since the dance above may
    // have replaced it.
    if (now && curCharacter == "gf" && now->name == "hairFall" && now->finished) playAnim("danceRight");
    // Runs last, so the base sprite advances the pose chosen in this frame.
    flixel::FlxSprite::update(elapsed);
}
