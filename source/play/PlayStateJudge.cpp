#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/Number.h"
#include "platform/assets/Assets.h"
#include "play/PlayState.h"
#include "play/PlayStateChangeables.h"
#include "scoring/ConvertScore.h"
#include "scoring/EtternaFunctions.h"
#include "scoring/Ratings.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "util/HelperFunctions.h"
#include "util/RecordField.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::FlxSpritePtr;

namespace {

constexpr const char* kSing[4] = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};
constexpr const char* kMiss[4] = {"singLEFTmiss", "singDOWNmiss", "singUPmiss", "singRIGHTmiss"};

int32_t accuracyMod() {
    return RecordField::toInt(RecordField::saved("accuracyMod"));
}

// Halves up, as scores are rounded.
int32_t roundHalfUp(double v) {
    return RecordField::floatToInt(std::floor(v + 0.5));
}

double nowMs() {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

int32_t randomInt(int32_t lo, int32_t hi) {
    return FlxG::random ? FlxG::random->int_(lo, hi) : lo;
}
double randomFloat(double lo, double hi) {
    return FlxG::random ? FlxG::random->float_(lo, hi) : lo;
}

}  // namespace

const platform::Dynamic* PlayState::findByTime(double time) {
    if (!rep) return nullptr;
    const platform::Dynamic& list = rep->replay.get("songNotes");
    if (!list.isArray()) return nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
        const platform::Dynamic& entry = list.at(i);
        if (entry.at(0).isNumber() && entry.at(0).asFloat() == time) return &entry;
    }
    return nullptr;
}

int32_t PlayState::findByTimeIndex(double time) {
    if (!rep) return -1;
    const platform::Dynamic& list = rep->replay.get("songNotes");
    if (!list.isArray()) return -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const platform::Dynamic& entry = list.at(i);
        if (entry.at(0).isNumber() && entry.at(0).asFloat() == time) return static_cast<int32_t>(i);
    }
    return -1;
}

void PlayState::goodNoteHit(const NotePtr& note, bool resetMashViolation) {
    if (mashing != 0) mashing = 0;
    double noteDiff = Conductor::songPosition - note->strumTime;

    if (loadRep) {
        const platform::Dynamic* entry = findByTime(note->strumTime);
        noteDiff = entry ? entry->at(3).floatOr(0) : 0;
        const int32_t index = findByTimeIndex(note->strumTime);
        const platform::Dynamic& judged =
            rep->replay.get("songJudgements").at(index < 0 ? SIZE_MAX : size_t(index));
        note->rating = RecordField::text(judged);
    } else {
        note->rating = Ratings::CalculateRating(noteDiff);
    }

    // A judgement recorded as a miss leaves the note to pass the window.
    if (note->rating == "miss") return;

    if (!note->isSustainNote) notesHitArray.push_front(nowMs());

    if (!resetMashViolation && mashViolations >= 1) mashViolations--;
    if (mashViolations < 0) mashViolations = 0;

    if (note->wasGoodHit) return;

    if (!note->isSustainNote) {
        popUpScore(note);
        combo += 1;
    } else {
        totalNotesHit += 1;
    }

    const int32_t lane = note->noteData;
    if (boyfriend && lane >= 0 && lane <= 3) boyfriend->playAnim(kSing[lane], true);
    if (luaModchart) luaModchart->call("playerOneSing", lane, Conductor::songPosition);

    if (!loadRep && note->mustPress) {
        saveNotes.push_back({note->strumTime, note->isSustainNote ? -1.0 : note->sustainLength,
                             static_cast<double>(lane), noteDiff});
        saveJudge.push_back(note->rating);
    }

    if (playerStrums)
        for (const auto& spr : playerStrums->members)
            if (spr && std::abs(lane) == spr->ID) spr->animation->play("confirm", true);

    note->wasGoodHit = true;
    if (vocals) vocals->set_volume(1);
    if (notes) dropNote(note, true);

    updateAccuracy();
}

void PlayState::popUpScore(const NotePtr& daNote) {
    const double noteDiff = Conductor::songPosition - daNote->strumTime;
    const double wife = EtternaFunctions::wife3(-noteDiff, Conductor::timeScale);
    if (vocals) vocals->set_volume(1);

    double score = 350;
    if (accuracyMod() == 1) totalNotesHit += wife;

    const std::string& daRating = daNote->rating;
    const bool accurate = accuracyMod() == 0;
    if (daRating == "shit") {
        score = -300;
        combo = 0;
        misses++;
        health -= 0.2;
        ss = false;
        shits++;
        if (accurate) totalNotesHit -= 1;
    } else if (daRating == "bad") {
        score = 0;
        health -= 0.06;
        ss = false;
        bads++;
        if (accurate) totalNotesHit += 0.5;
    } else if (daRating == "good") {
        score = 200;
        ss = false;
        goods++;
        if (health < 2) health += 0.04;
        if (accurate) totalNotesHit += 0.75;
    } else if (daRating == "sick") {
        if (health < 2) health += 0.1;
        if (accurate) totalNotesHit += 1;
        sicks++;
    }

    songScore += roundHalfUp(score);
    songScoreDef += roundHalfUp(ConvertScore::convertScore(noteDiff));

    const bool pixel = isPixelStage();
    const bool hidden = PlayStateChangeables::botPlay && !loadRep;

    if (!_popUpFadeTo.isRecord()) {
        _popUpFadeTo = flixel::reflect::record({{"alpha", 0}});
        _popUpFree.reserve(32);
    }
    const int ratingKind = daRating == "sick"   ? 0
                           : daRating == "good" ? 1
                           : daRating == "bad"  ? 2
                           : daRating == "shit" ? 3
                                                : -1;
    auto rating = takePopUp(ratingKind, pixel, daRating);
    rating->screenCenter();
    rating->set_y(rating->y - 50);
    rating->set_x(FlxG::width * 0.55 - 125);
    if (RecordField::truthy(RecordField::saved("changedHit"))) {
        rating->set_x(RecordField::toFloat(RecordField::saved("changedHitX")));
        rating->set_y(RecordField::toFloat(RecordField::saved("changedHitY")));
    }
    rating->acceleration->set_y(550);
    rating->velocity->set_y(rating->velocity->get_y() - randomInt(140, 175));
    rating->velocity->set_x(rating->velocity->get_x() - randomInt(0, 10));

    double msTiming = HelperFunctions::truncateFloat(noteDiff, 3);
    if (hidden) msTiming = 0;
    if (loadRep) {
        const platform::Dynamic* entry = findByTime(daNote->strumTime);
        msTiming = HelperFunctions::truncateFloat(entry ? entry->at(3).floatOr(0) : 0, 3);
    }

    // The timing text of the previous hit is finished with once a newer one replaces it.
    retireTimingText();
    const std::string timingText = platform::formatFloat(msTiming) + "ms";
    currentTimingShown = takeTimingText(timingText);
    timeShown = 0;
    if (daRating == "good")
        currentTimingShown->set_color(flixel::util::FlxColor(0xFF008000u));
    else if (daRating == "bad" || daRating == "shit")
        currentTimingShown->set_color(flixel::util::FlxColor(0xFFFF0000u));
    else if (daRating == "sick")
        currentTimingShown->set_color(flixel::util::FlxColor(0xFF00FFFFu));
    currentTimingShown->set_borderStyle(flixel::text::FlxTextBorderStyle::OUTLINE);
    currentTimingShown->set_borderSize(1);
    currentTimingShown->set_borderColor(flixel::util::FlxColor(0xFF000000u));
    currentTimingShown->set_text(timingText);
    currentTimingShown->set_size(20);

    if (offsetTesting && msTiming >= 0.03) {
        for (int k = 0; k < 3 && !hits.empty(); ++k) hits.erase(hits.begin());
        for (int k = 0; k < 3 && !hits.empty(); ++k) hits.pop_back();
        hits.push_back(msTiming);
        double total = 0;
        for (double h : hits) total += h;
        offsetTest = HelperFunctions::truncateFloat(total / static_cast<double>(hits.size()), 2);
    }

    if (!hidden) add(currentTimingShown);

    auto comboSpr = takePopUp(4, pixel, "combo");
    comboSpr->screenCenter();
    comboSpr->set_x(rating->x);
    comboSpr->set_y(rating->y + 100);
    comboSpr->acceleration->set_y(600);
    comboSpr->velocity->set_y(comboSpr->velocity->get_y() - 150);

    currentTimingShown->screenCenter();
    currentTimingShown->set_x(comboSpr->x + 100);
    currentTimingShown->set_y(rating->y + 100);
    currentTimingShown->acceleration->set_y(600);
    currentTimingShown->velocity->set_y(currentTimingShown->velocity->get_y() - 150);
    comboSpr->velocity->set_x(comboSpr->velocity->get_x() + randomInt(1, 10));
    currentTimingShown->velocity->set_x(currentTimingShown->velocity->get_x() + comboSpr->velocity->get_x());

    if (!hidden) add(rating);

    if (camHUD && (!_popUpCameras || _popUpCameras->front() != camHUD))
        _popUpCameras = std::make_shared<flixel::FlxCameraList>(1, camHUD);
    const auto& hud = camHUD ? _popUpCameras : nullptr;
    if (pixel) {
        rating->setGraphicSize(static_cast<int32_t>(rating->get_width() * daPixelZoom * 0.7));
        comboSpr->setGraphicSize(static_cast<int32_t>(comboSpr->get_width() * daPixelZoom * 0.7));
    } else {
        rating->setGraphicSize(static_cast<int32_t>(rating->get_width() * 0.7));
        rating->set_antialiasing(true);
        comboSpr->setGraphicSize(static_cast<int32_t>(comboSpr->get_width() * 0.7));
        comboSpr->set_antialiasing(true);
    }
    currentTimingShown->updateHitbox();
    comboSpr->updateHitbox();
    rating->updateHitbox();
    if (hud) {
        currentTimingShown->set_cameras(hud);
        comboSpr->set_cameras(hud);
        rating->set_cameras(hud);
    }

    // The chain before this hit, at least three digits.
    std::string digits = platform::formatInt(combo);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    highestCombo = std::max(highestCombo, combo);

    // The fades' callbacks hold the screen's number and the sprite they end; the sprite is the
    // tween's own object, which the tween keeps alive until its end has run.
    const uint32_t serial = _serial;
    for (size_t i = 0; i < digits.size(); ++i) {
        auto numScore = takePopUp(5 + (digits[i] - '0'), pixel, {});
        numScore->screenCenter();
        numScore->set_x(rating->x + 43.0 * static_cast<double>(i) - 50);
        numScore->set_y(rating->y + 100);
        if (hud) numScore->set_cameras(hud);
        if (pixel) {
            numScore->setGraphicSize(static_cast<int32_t>(numScore->get_width() * daPixelZoom));
        } else {
            numScore->set_antialiasing(true);
            numScore->setGraphicSize(static_cast<int32_t>(numScore->get_width() * 0.5));
        }
        numScore->updateHitbox();
        numScore->acceleration->set_y(randomInt(200, 300));
        numScore->velocity->set_y(numScore->velocity->get_y() - randomInt(140, 160));
        numScore->velocity->set_x(randomFloat(-5, 5));
        add(numScore);

        flixel::tweens::TweenOptions fade;
        fade.startDelay = Conductor::crochet * 0.002;
        // A finished digit leaves the screen and waits for the next hit.
        fade.onComplete = [serial, digit = numScore.get()](flixel::tweens::FlxTween&) {
            const auto sprite = std::static_pointer_cast<FlxSprite>(digit->shared_from_this());
            if (PlayState* s = bySerial(serial)) {
                s->remove(sprite, true);
                s->releasePopUp(sprite);
            } else {
                sprite->destroy();
            }
        };
        flixel::tweens::FlxTween::tween(numScore, _popUpFadeTo, 0.2, std::move(fade));
    }

    flixel::tweens::TweenOptions ratingFade;
    ratingFade.startDelay = Conductor::crochet * 0.001;
    ratingFade.onUpdate = [serial](flixel::tweens::FlxTween&) {
        PlayState* s = bySerial(serial);
        if (s && s->currentTimingShown) {
            s->currentTimingShown->set_alpha(s->currentTimingShown->alpha - 0.02);
            s->timeShown++;
        }
    };
    // The rating and the combo sprite fade together and end in the same tween step.
    ratingFade.onComplete = [serial, sprite = rating.get()](flixel::tweens::FlxTween&) {
        const auto ratingSpr = std::static_pointer_cast<FlxSprite>(sprite->shared_from_this());
        if (PlayState* s = bySerial(serial))
            s->clearRating(ratingSpr);
        else
            ratingSpr->destroy();
    };
    flixel::tweens::FlxTween::tween(rating, _popUpFadeTo, 0.2, std::move(ratingFade));

    flixel::tweens::TweenOptions comboFade;
    comboFade.startDelay = Conductor::crochet * 0.001;
    comboFade.onComplete = [serial, sprite = comboSpr.get()](flixel::tweens::FlxTween&) {
        const auto combo = std::static_pointer_cast<FlxSprite>(sprite->shared_from_this());
        if (PlayState* s = bySerial(serial))
            s->clearCombo(combo);
        else
            combo->destroy();
    };
    flixel::tweens::FlxTween::tween(comboSpr, _popUpFadeTo, 0.2, std::move(comboFade));

    curSection += 1;
}

void PlayState::clearRating(const FlxSpritePtr& rating) {
    remove(rating, true);
    releasePopUp(rating);
}

void PlayState::clearCombo(const FlxSpritePtr& comboSpr) {
    releasePopUp(comboSpr);
    if (currentTimingShown && timeShown >= 20) retireTimingText();
}

void PlayState::retireTimingText() {
    if (!currentTimingShown) return;
    remove(currentTimingShown, true);
    constexpr size_t kMostSpares = 8;
    if (currentTimingShown.use_count() == 1 && _timingSpares.size() < kMostSpares)
        _timingSpares.push_back(std::move(currentTimingShown));
    else
        currentTimingShown->destroy();
    currentTimingShown = nullptr;
}

std::shared_ptr<flixel::text::FlxText> PlayState::takeTimingText(const std::string& shown) {
    if (_timingSpares.empty()) return std::make_shared<flixel::text::FlxText>(0, 0, 0, std::string("0ms"));
    // A spare that last showed a text of the same shape (signs and points in the same places, digits
    // anywhere else) is most likely as wide, so its picture is drawn over rather than made again.
    const auto sameShape = [&shown](const std::string& last) {
        if (last.size() != shown.size()) return false;
        for (size_t i = 0; i < last.size(); ++i) {
            const bool digit = last[i] >= '0' && last[i] <= '9',
                       shownDigit = shown[i] >= '0' && shown[i] <= '9';
            if (digit != shownDigit || (!digit && last[i] != shown[i])) return false;
        }
        return true;
    };
    size_t pick = _timingSpares.size() - 1;
    for (size_t i = 0; i < _timingSpares.size(); ++i)
        if (sameShape(_timingSpares[i]->text)) pick = i;
    auto text = std::move(_timingSpares[pick]);
    _timingSpares.erase(_timingSpares.begin() + static_cast<std::ptrdiff_t>(pick));
    // Back to what a new text starts with; the caller sets the rest.
    text->set_text("0ms");
    text->set_color(flixel::util::FlxColor(0xFFFFFFFFu));
    text->set_alpha(1);
    text->set_x(0);
    text->set_y(0);
    text->velocity->set(0, 0);
    text->acceleration->set(0, 0);
    text->set_cameras(nullptr);
    return text;
}

FlxSpritePtr PlayState::takePopUp(int kind, bool pixel, const std::string& name) {
    FlxSpritePtr sprite;
    if (_popUpFree.empty()) {
        sprite = std::make_shared<FlxSprite>();
    } else {
        sprite = std::move(_popUpFree.back());
        _popUpFree.pop_back();
        // Back to what a new sprite starts with; the caller sets the rest.
        sprite->set_alpha(1);
        sprite->velocity->set(0, 0);
        sprite->acceleration->set(0, 0);
        sprite->set_antialiasing(false);
        sprite->set_cameras(nullptr);
    }
    const std::string part1 = pixel ? "weeb/pixelUI/" : "";
    const std::string part2 = pixel ? "-pixel" : "";
    if (kind < 0) {
        sprite->loadGraphic(Paths::image(part1 + name + part2));
        return sprite;
    }
    if (const auto& graphic = popUpGraphic(kind, pixel, false)) sprite->loadGraphic(graphic);
    return sprite;
}

const std::shared_ptr<flixel::graphics::FlxGraphic>& PlayState::popUpGraphic(int kind, bool pixel,
                                                                             bool onlyIfThere) {
    static const char* const kNames[] = {"sick", "good", "bad", "shit", "combo"};
    auto& graphic = _popUpGraphics[pixel ? 1 : 0][static_cast<size_t>(kind)];
    // A picture the cache has let go of since (its pixels released) is looked up again.
    if (!graphic || !graphic->bitmap) {
        unpinPopUpGraphic(graphic);
        const std::string key = kind < 5 ? std::string(kNames[kind]) : "num" + std::to_string(kind - 5);
        const std::string id = Paths::image((pixel ? "weeb/pixelUI/" : "") + key + (pixel ? "-pixel" : ""));
        // Ahead of the first hit, a missing picture is left for that hit to report.
        if (onlyIfThere && !platform::Assets::exists(id, platform::AssetType::IMAGE)) return graphic;
        graphic = FlxG::bitmap->add(id);
        // The screen's hold counts as a use: otherwise the picture is dropped (and decoded again
        // at the next hit) whenever its last sprite goes back to the free list with another one.
        if (graphic) graphic->set_useCount(graphic->get_useCount() + 1);
    }
    return graphic;
}

void PlayState::preloadPopUps() {
    const bool pixel = isPixelStage();
    for (int kind = 0; kind < 15; ++kind) popUpGraphic(kind, pixel, true);
    // And the first timing text, laid out now.
    if (_timingSpares.empty()) {
        _timingSpares.reserve(8);
        _timingSpares.push_back(std::make_shared<flixel::text::FlxText>(0, 0, 0, std::string("0ms")));
    }
}

void PlayState::releasePopUp(const FlxSpritePtr& sprite) {
    if (sprite) _popUpFree.push_back(sprite);
}

void PlayState::unpinPopUpGraphic(std::shared_ptr<flixel::graphics::FlxGraphic>& graphic) {
    if (graphic && !graphic->destroyed()) graphic->set_useCount(graphic->get_useCount() - 1);
    graphic = nullptr;
}

void PlayState::noteMiss(int32_t direction, const Note* daNote) {
    if (boyfriend && boyfriend->stunned) return;
    health -= 0.04;
    if (combo > 5 && gf && gf->hasAnimOffset("sad")) gf->playAnim("sad");
    combo = 0;
    misses++;

    if (!loadRep) {
        const double sf = rep ? RecordField::toFloat(rep->replay.get("sf")) : 0;
        saveNotes.push_back({daNote ? daNote->strumTime : Conductor::songPosition, 0,
                             static_cast<double>(direction), std::floor(sf / 60 * 1000)});
        saveJudge.push_back("miss");
    }

    if (accuracyMod() == 1) totalNotesHit -= 1;
    songScore -= 10;

    if (FlxG::sound) FlxG::sound->play(Paths::soundRandom("missnote", 1, 3), randomFloat(0.1, 0.2));

    if (boyfriend && direction >= 0 && direction <= 3) boyfriend->playAnim(kMiss[direction], true);
    if (luaModchart) luaModchart->call("playerOneMiss", direction, Conductor::songPosition);
    updateAccuracy();
}

void PlayState::updateAccuracy() {
    totalPlayed += 1;
    accuracy = std::max(0.0, totalNotesHit / totalPlayed * 100);
}
