/*
 * Reacts to the song as it plays: shakes, the exchange with the song's script, camera following,
 * cheers, dances and zoom pulses. The work is split in two, with frame methods called from update
 * and beat methods run from beatHit. Both sides find the chart section through curStep and choose
 * cheers and tweaks by curBeat. A frame method sees the same beat many times, so what it does must
 * bear repeating or be latched, as the cheer is by triggeredAlready. Script values pass through
 * small converters that turn unusable numbers into 0 before they reach a camera.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "characters/Character.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "play/PlayState.h"
#include "play/ScriptedPictures.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

bool setting(const char* key) {
    return RecordField::truthy(RecordField::saved(key));
}

// Gives null both for an empty pointer and for an object that is not a Character, so callers need
// a single check.
Character* sceneOf(const std::shared_ptr<SongCharacter>& c) {
    return dynamic_cast<Character*>(c.get());
}

// Returns a reference, so the fallback has to be static: a local empty string would be gone by the
// time the caller reads it.
const std::string& keyOf(const std::shared_ptr<SongCharacter>& c) {
    static const std::string none;
    const Character* ch = sceneOf(c);
    return ch ? ch->curCharacter : none;
}

// The chart section of a step: 16 steps each, whatever the section's own length.
const Dynamic* sectionOf(const SongSession& session, int32_t step) {
    // Step 37 gives 37 / 16 = 2, the third section. Integer division rounds towards zero, so steps
    // -15 to -1 still give section 0 and null starts at step -16.
    const int32_t index = step / 16;
    if (index < 0) return nullptr;
    const Dynamic& section = session.SONG.get("notes").at(static_cast<size_t>(index));
    return section.isNull() ? nullptr : &section;
}

// Opponents that bob up and down, and those the camera looks at from further right and below.
bool floats(const std::string& key) {
    namespace r = content::role;
    return key == "mirelsoul" || key == r::kEditionSoul || key == r::kEditionAttack ||
           key == r::kNumberedForms[0] || key == r::kNumberedForms[1] || key == r::kNumberedForms[2];
}
// The attack form floats like the others but keeps the ordinary camera spot.
bool lookedAtFromBelow(const std::string& key) {
    return floats(key) && key != content::role::kEditionAttack;
}

// The girlfriend cheers on these beats of some base-game songs.
struct BeatRange {
    // Both ends count as inside.
    int32_t lo, hi;
    bool has(int32_t beat) const { return beat >= lo && beat <= hi; }
};
// The low end lies above the high end, so has() is false for any beat. It fills the range slots a
// rule does not need.
constexpr BeatRange kNoRange{1, 0};
// Written as a subtraction because 2147483648 on its own does not fit an int. It leaves a range
// open at its start.
constexpr int32_t kMin = -2147483647 - 1;
// A beat cheers when it is in one of the two in ranges, in neither except range, and leaves rem
// when divided by mod.
struct CheerRule {
    std::string_view song;
    std::array<BeatRange, 2> in;
    std::array<BeatRange, 2> except;
    int32_t mod, rem;
};
// The first rule cheers on beats 7, 15 and so on up to 127. The second cheers on 34, 38 and so on
// to 86, then again from 130. Each range reaches at least one beat past its last cheer, which
// gives girlfriendCheers a beat on which to clear its latch.
constexpr std::array<CheerRule, 5> kCheers = {{
    {content::kWeeks[1].songs[0], {{{6, 129}, kNoRange}}, {{kNoRange, kNoRange}}, 8, 7},
    {content::kWeeks[3].songs[2], {{{31, 189}, kNoRange}}, {{{90, 128}, kNoRange}}, 4, 2},
    {content::kWeeks[5].songs[0], {{{kMin, 64}, {131, 144}}}, {{kNoRange, kNoRange}}, 16, 15},
    {content::kWeeks[5].songs[1], {{{11, 219}, kNoRange}}, {{{111, 111}, kNoRange}}, 8, 7},
    {content::kWeeks[3].songs[1], {{{kMin, 249}, kNoRange}}, {{{184, 184}, {216, 216}}}, 16, 8},
}};

// C++ keeps the sign of a negative left side: -1 % 16 is -1, while this gives (-1 + 16) % 16 = 15.
int32_t positiveMod(int32_t a, int32_t m) {
    return ((a % m) + m) % m;
}

// A script's follow offset as a whole number (fraction dropped); what is no finite number is 0.
int32_t wholeOffset(const std::shared_ptr<SongScript>& script, std::string_view name) {
    if (!script) return 0;
    const double v = script->getVar(name, "float").floatOr(0);
    if (!std::isfinite(v)) return 0;
    // Clamped before the cast, since casting a double outside the int32 range is undefined. An
    // offset of -12.7 becomes -12.
    return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// A number the script sets; what is no finite number reads as 0.
double scriptNumber(const Dynamic& v) {
    const double n = v.floatOr(0);
    return std::isfinite(n) ? n : 0.0;
}

// A flag the script sets: a boolean as it is, a number when its whole part is not 0 (0.5 is
// false), anything else false.
bool scriptFlag(const Dynamic& v) {
    if (v.isBool()) return v.asBool();
    if (!v.isNumber()) return false;
    const double n = v.asFloat();
    return std::isfinite(n) && std::trunc(n) != 0;
}

}  // namespace

// ---- per-frame content blocks ----

void PlayState::explosionAndShakes() {
    if (boom) {
        // The shake lasts 0.2 seconds and is asked for again on each frame while boom is set, so
        // it dies out soon after boom clears.
        if (FlxG::camera) FlxG::camera->shake(0.2, 0.2);
        // One sprite a frame while the explosion lasts: all of them draw the one cached picture
        // and none is updated.
        // Found again once the cache let it go (a switch, a clear): a destroyed picture given to
        // a sprite would cut a frame collection no one ever frees.
        if (!_explodeResolved || (_explodeGraphic && _explodeGraphic->destroyed())) {
            // Set before the lookup, so a picture that is missing is looked for and traced once,
            // not on each frame of the explosion.
            _explodeResolved = true;
            const std::string path = Paths::image(scripted::kExplosionImage);
            if (platform::Assets::exists(path) && FlxG::bitmap)
                _explodeGraphic = FlxG::bitmap->add(path);
            else
                TRACE("Explosion image missing, drawn as the placeholder: " + path);
        }
        auto s = std::make_shared<flixel::FlxSprite>(-450, 200);
        if (_explodeGraphic) s->loadGraphic(_explodeGraphic);
        s->set_antialiasing(true);
        s->active = false;
        add(s);
    }
    if (micfight && FlxG::camera) FlxG::camera->shake(0.02, 0.02);
    if (miconet && FlxG::camera) FlxG::camera->shake(0.02, 0.02);
}

void PlayState::scriptFrame(double elapsed) {
    if (!executeModchart || !_session.luaModchart || !songStarted) return;
    SongScript& lua = *_session.luaModchart;
    // The song's values go in before the script's update and its answers are read back after it,
    // so a change made there shows in the same frame.
    lua.setVar("songPos", Dynamic(Conductor::songPosition));
    lua.setVar("hudZoom", Dynamic(camHUD ? camHUD->zoom : 1.0));
    lua.setVar("cameraZoom", Dynamic(FlxG::camera ? FlxG::camera->zoom : 1.0));
    lua.call("update", elapsed);
    for (const auto& wiggle : luaWiggles) {
        TRACE("wiggle le gaming");
        if (wiggle) wiggle->update(elapsed);
    }
    if (FlxG::camera) FlxG::camera->set_angle(scriptNumber(lua.getVar("cameraAngle", "float")));
    if (camHUD) camHUD->set_angle(scriptNumber(lua.getVar("camHudAngle", "float")));

    const bool hud = !scriptFlag(lua.getVar("showOnlyStrums", "bool"));
    _hud.setVisible(hud);
    // A strum row shows only while its variable reads as true or as a number with a non-zero whole
    // part; other values hide it.
    const bool line1 = scriptFlag(lua.getVar("strumLine1Visible", "bool"));
    const bool line2 = scriptFlag(lua.getVar("strumLine2Visible", "bool"));
    for (int32_t i = 0; i < 4; ++i) {
        if (strumLineNotes)
            if (auto m = strumLineNotes->rawAt(i)) m->set_visible(line1);
        if (playerStrums)
            if (auto m = playerStrums->rawAt(i)) m->set_visible(line2);
    }
}

void PlayState::floatOpponent() {
    Character* d = sceneOf(_session.dad);
    if (!d || !floats(d->curCharacter)) return;
    // The two lines add sin + cos to the current y, so they set a speed and not a position: at
    // most about 1.41 pixels a frame. With floatvalve growing by 0.06 a frame, one bob takes about
    // 105 frames and spans about 47 pixels.
    d->set_y(d->y + std::sin(floatvalve));
    d->set_y(d->y + std::cos(floatvalve));
}

void PlayState::girlfriendCheers() {
    if (!allowedToHeadbang || !_session.gf) return;
    const std::string& anim = _session.gf->currentAnimation();
    // The cheer starts only from a dance or idle pose, so other animations are not cut off. While
    // the cheer itself plays, the method returns here and the latch stays as it is.
    if (anim != "danceLeft" && anim != "danceRight" && anim != "idle") return;
    for (const CheerRule& rule : kCheers) {
        if (curSong != rule.song) continue;
        const bool inside = (rule.in[0].has(curBeat) || rule.in[1].has(curBeat)) &&
                            !rule.except[0].has(curBeat) && !rule.except[1].has(curBeat);
        if (!inside) return;
        if (positiveMod(curBeat, rule.mod) == rule.rem) {
            // This runs on every frame of the beat; without the latch the cheer would start again
            // once she is back in a dance pose within that same beat.
            if (!triggeredAlready) {
                _session.gf->playAnim("cheer");
                triggeredAlready = true;
            }
        } else {
            triggeredAlready = false;
        }
        return;
    }
}

void PlayState::sectionFrame() {
    if (!generatedMusic) return;
    const Dynamic* section = sectionOf(_session, curStep);
    if (!section) return;
    girlfriendCheers();
    const bool mustHit = RecordField::truthy(section->get("mustHitSection"));
    if (_session.luaModchart) _session.luaModchart->setVar("mustHit", Dynamic(mustHit));
    if (!camFollow) return;
    // One point is kept and refilled by each getMidpoint call, so its value holds only until the
    // next call.
    if (!_mid) _mid = flixel::math::FlxPoint::make();

    // The test compares x with the plain target. Where a script offset or a special case leaves x
    // elsewhere, the branch runs again next frame, and with it the script's turn call.
    if (Character* d = sceneOf(_session.dad);
        d && !mustHit && camFollow->x != d->getMidpoint(_mid)->get_x() + 150) {
        const int32_t ox = wholeOffset(_session.luaModchart, "followXOffset");
        const int32_t oy = wholeOffset(_session.luaModchart, "followYOffset");
        d->getMidpoint(_mid);
        camFollow->setPosition(_mid->get_x() + 150 + ox, _mid->get_y() - 100 + oy);
        if (_session.luaModchart) _session.luaModchart->call("playerTwoTurn");
        const std::string& key = d->curCharacter;
        // Measured again after the script call, so a character the script has just moved is
        // followed to its new place.
        d->getMidpoint(_mid);
        // With a midpoint of (400, 300) the ordinary target is (550, 200) and this one is (700,
        // 400). setPosition replaces both coordinates, so the script's offsets do not apply here.
        if (lookedAtFromBelow(key)) {
            camFollow->setPosition(_mid->get_x() + 300, _mid->get_y() + 100);
        } else if (key == content::role::kWeek4Opponent) {
            // Only y is replaced; x keeps the 150 and the script's x offset.
            camFollow->set_y(_mid->get_y());
        } else if (key == "kivvet" || key == "kivvet-angry") {
            camFollow->setPosition(_mid->get_x() - 100, _mid->get_y() - 430);
        }
        if (key == content::role::kWeek4Opponent && vocals) vocals->set_volume(1);
    }

    // The mirror of the opponent's branch, looking 100 pixels left of the midpoint instead of 150
    // right.
    if (Character* b = sceneOf(_session.boyfriend);
        b && mustHit && camFollow->x != b->getMidpoint(_mid)->get_x() - 100) {
        const int32_t ox = wholeOffset(_session.luaModchart, "followXOffset");
        const int32_t oy = wholeOffset(_session.luaModchart, "followYOffset");
        b->getMidpoint(_mid);
        camFollow->setPosition(_mid->get_x() - 100 + ox, _mid->get_y() - 100 + oy);
        if (_session.luaModchart) _session.luaModchart->call("playerOneTurn");
        b->getMidpoint(_mid);
        // For a midpoint of (900, 500) the ordinary target is (800, 400). These two stages change
        // y to 300, limo changes x to 600, and the school stages use (700, 300).
        if (_session.curStage == "brillroom" || _session.curStage == "mall") {
            camFollow->set_y(_mid->get_y() - 200);
        } else if (_session.curStage == "limo") {
            camFollow->set_x(_mid->get_x() - 300);
        } else if (_session.curStage == "school" || _session.curStage == "schoolEvil") {
            camFollow->setPosition(_mid->get_x() - 200, _mid->get_y() - 200);
        }
    }
}

void PlayState::songBeatTweaks() {
    if (curSong == content::kWeeks[1].songs[1]) {
        // The cases run on each frame of their beat, so they just assign values. A gfSpeed of 2
        // lets the girlfriend dance on even beats, 1 on every beat.
        switch (curBeat) {
            case 16:
                camZooming = true;
                gfSpeed = 2;
                break;
            case 48:
                gfSpeed = 1;
                break;
            case 80:
                gfSpeed = 2;
                break;
            case 112:
                gfSpeed = 1;
                break;
            default:
                break;
        }
    }
    // Repeated on each frame of beats 128 to 130, so a volume raised in the meantime is set back
    // to 0 on the next frame.
    if (curSong == content::kWeeks[1].songs[0] && curBeat >= 128 && curBeat <= 130 && vocals)
        vocals->set_volume(0);
}

// ---- beat events ----

void PlayState::beatHit() {
    MusicBeatState::beatHit();
    _noteField.sortLiveNotes();

    if (executeModchart && _session.luaModchart) {
        _session.luaModchart->setVar("curBeat", Dynamic(static_cast<double>(curBeat)));
        _session.luaModchart->call("beatHit", static_cast<double>(curBeat));
    }

    // Falls back to an empty key when there is no opponent, so the comparisons below need no null
    // check of their own.
    const std::string& dadKey = keyOf(_session.dad);
    if (curSong == content::kTutorialSong && dadKey == "gf" && _session.dad) {
        if (curBeat % 2 == 1 && _session.dad->hasAnimOffset("danceLeft")) _session.dad->playAnim("danceLeft");
        if (curBeat % 2 == 0 && _session.dad->hasAnimOffset("danceRight"))
            _session.dad->playAnim("danceRight");
    }

    if (const Dynamic* section = sectionOf(_session, curStep)) {
        // The tempo changes before the wave clock below reads the beat length. The change is
        // applied again on each beat of a flagged section.
        if (RecordField::truthy(section->get("changeBPM")))
            Conductor::changeBPM(section->get("bpm").floatOr(0));
        // The opponent dances on beats of the player's sections, which leaves the singing in the
        // opponent's own sections alone. The girlfriend as opponent is left out because she has
        // her own steps above.
        if (RecordField::truthy(section->get("mustHitSection")) && dadKey != "gf")
            if (Character* d = sceneOf(_session.dad)) d->dance();
    }

    // The wave effect's clock moves on by one beat.
    if (wiggleShit) wiggleShit->update(Conductor::crochet);
    zoomOnBeat();
    _hud.bumpIcons();
    charactersOnBeat(dadKey);
    _stage.beat();
}

void PlayState::zoomOnBeat() {
    if (!setting("camzoom") || !FlxG::camera) return;
    auto& cam = *FlxG::camera;
    const auto pulse = [&] {
        // The limit of 1.35 is tested before the step, so a pulse can carry the zoom slightly past
        // it, to just under 1.365.
        cam.set_zoom(cam.zoom + 0.015);
        if (camHUD) camHUD->set_zoom(camHUD->zoom + 0.03);
    };
    if (content::dashedLower(curSong) == content::dashedLower(content::kWeeks[4].songs[2]) &&
        curBeat >= 168 && curBeat <= 199 && camZooming && cam.zoom < 1.35)
        pulse();
    // In the song singled out above, beats 168, 172 and so on to 196 can pulse twice, adding 0.03
    // to the camera and 0.06 to the HUD.
    if (camZooming && cam.zoom < 1.35 && curBeat % 4 == 0) pulse();
}

// The girlfriend dances at her speed, the player idles when not singing, and both cheer on some
// beats of the tutorial and the first week.
void PlayState::charactersOnBeat(const std::string& dadKey) {
    // The test for a positive speed comes first because a remainder by zero is undefined.
    if (gfSpeed > 0 && curBeat % gfSpeed == 0)
        if (Character* g = sceneOf(_session.gf)) g->dance();

    if (_session.boyfriend && !_session.boyfriend->currentAnimation().starts_with("sing"))
        _session.boyfriend->playAnim("idle");

    // Comes after the idle above and is forced, so on beats 7, 15 and so on the "hey" replaces it.
    if (curBeat % 8 == 7 && curSong == content::kWeeks[1].songs[0] && _session.boyfriend)
        _session.boyfriend->playAnim("hey", true);
    // Within beats 17 to 47 the remainder 15 falls on 31 and 47; beat 15 is too early.
    if (curBeat % 16 == 15 && _session.SONG.get("song").stringOr("") == content::kTutorialSong &&
        dadKey == "gf" && curBeat >= 17 && curBeat <= 47) {
        if (_session.boyfriend) _session.boyfriend->playAnim("hey", true);
        if (_session.dad) _session.dad->playAnim("cheer", true);
    }
}
