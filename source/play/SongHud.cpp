#include "play/SongHud.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "content/Paths.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "engine/util/FlxAxes.h"
#include "play/PlayState.h"
#include "play/PlayStateChangeables.h"
#include "scoring/Ratings.h"
#include "util/CoolUtil.h"
#include "util/DocumentRoot.h"
#include "util/GameVersion.h"
#include "util/RecordField.h"

using flixel::FlxG;
using flixel::FlxSprite;
using platform::Dynamic;

namespace {

std::shared_ptr<flixel::text::FlxText> hudText(double x, double y, const std::string& text, int32_t size,
                                               int32_t formatSize, const std::string& align) {
    auto t = std::make_shared<flixel::text::FlxText>(x, y, 0, text, size);
    t->setFormat(Paths::font("vcr.ttf"), formatSize, flixel::util::FlxColor(0xFFFFFFFFu), align,
                 flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u));
    t->scrollFactor->set(0, 0);
    return t;
}

// Half the health icons' height at rest.
constexpr double kIconHalf = 75;

bool songPositionShown() {
    return RecordField::truthy(RecordField::saved("songPosition"));
}

// The bar's background, at the top (the bottom under downscroll).
std::shared_ptr<FlxSprite> songPositionBackground(bool down) {
    auto bg = std::make_shared<FlxSprite>(0, 10);
    bg->loadGraphic(Paths::image("healthBar"));
    if (down) bg->set_y(FlxG::height * 0.9 + 45);
    bg->screenCenter(flixel::util::FlxAxes::X);
    bg->scrollFactor->set(0, 0);
    return bg;
}

std::shared_ptr<flixel::ui::FlxBar> songPositionBar(PlayState& screen, const FlxSprite& bg, double max) {
    return std::make_shared<flixel::ui::FlxBar>(
        bg.x + 4, bg.y + 4, flixel::ui::FlxBarFillDirection::LEFT_TO_RIGHT,
        static_cast<int32_t>(bg.get_width() - 8), static_cast<int32_t>(bg.get_height() - 8),
        flixel::reflect::ObjectRef::borrow(&screen), "songPositionBar", 0, max);
}

}  // namespace

// ---- building ----

void SongHud::build() {
    const bool down = PlayStateChangeables::useDownscroll;
    const std::string title = PlayState::SONG.get("song").stringOr("");
    if (songPositionShown()) buildSongPosition(title, down);
    buildHealthBar(down);
    buildTexts(title, down);
    buildIcons();
}

void SongHud::buildSongPosition(const std::string& title, bool down) {
    PlayState& s = _screen;
    PlayState::songPosBG = songPositionBackground(down);
    const auto& bg = PlayState::songPosBG;
    s.add(bg);
    PlayState::songPosBar = songPositionBar(s, *bg, 90000);
    PlayState::songPosBar->scrollFactor->set(0, 0);
    PlayState::songPosBar->createFilledBar(flixel::util::FlxColor(0xFF808080u),
                                           flixel::util::FlxColor(0xFF00FF00u));
    s.add(PlayState::songPosBar);
    s.songName = hudText(bg->x + bg->get_width() / 2 - title.size() * 5, bg->y, title, 16, 16, "right");
    if (down) s.songName->set_y(s.songName->y - 3);
    if (s.camHUD) s.songName->set_cameras(std::make_shared<flixel::FlxCameraList>(1, s.camHUD));
    s.add(s.songName);
}

void SongHud::buildHealthBar(bool down) {
    PlayState& s = _screen;
    s.healthBarBG = std::make_shared<FlxSprite>(0, FlxG::height * 0.9);
    s.healthBarBG->loadGraphic(Paths::image("healthBar"));
    // Downscrolled, the bar sits at the top, low enough that the 150 px health icons centred on it
    // stay whole below the window's top edge.
    if (down) s.healthBarBG->set_y(kIconHalf - 4);
    s.healthBarBG->screenCenter(flixel::util::FlxAxes::X);
    s.healthBarBG->scrollFactor->set(0, 0);
    s.add(s.healthBarBG);

    const auto& bg = *s.healthBarBG;
    s.healthBar = std::make_shared<flixel::ui::FlxBar>(
        bg.x + 4, bg.y + 4, flixel::ui::FlxBarFillDirection::RIGHT_TO_LEFT,
        static_cast<int32_t>(bg.get_width() - 8), static_cast<int32_t>(bg.get_height() - 8),
        flixel::reflect::ObjectRef::borrow(&s), "health", 0, 2);
    s.healthBar->scrollFactor->set(0, 0);
    s.healthBar->createFilledBar(flixel::util::FlxColor(0xFFFF0000u), flixel::util::FlxColor(0xFF66FF33u));
    s.add(s.healthBar);
}

void SongHud::buildTexts(const std::string& title, bool down) {
    PlayState& s = _screen;
    const auto& bg = *s.healthBarBG;
    const std::string difficulty = CoolUtil::difficultyFromInt(PlayState::storyDifficulty).value_or("");
    s.marroEngineWatermark =
        hudText(4, bg.y + 50,
                title + " - " + difficulty + (DocumentRoot::watermarks ? " | MQ " + GameVersion::engine : ""),
                16, 16, "right");
    if (down) s.marroEngineWatermark->set_y(FlxG::height * 0.9 + 45);
    s.add(s.marroEngineWatermark);

    s.scoreTxt = hudText(FlxG::width / 2.0 - 235, bg.y + 50, "", 20, 16, "center");
    s.scoreTxt->screenCenter(flixel::util::FlxAxes::X);
    s.originalX = s.scoreTxt->x;
    s.add(s.scoreTxt);

    const double labelX = bg.x + bg.get_width() / 2 - 75;
    const double labelY = down ? bg.y + 100 : bg.y - 100;
    s.replayTxt = hudText(labelX, labelY, "REPLAY", 20, 42, "right");
    s.replayTxt->set_borderSize(4);
    s.replayTxt->set_borderQuality(2);
    if (PlayState::loadRep) s.add(s.replayTxt);
    s.botPlayState = hudText(labelX, labelY, "BOTPLAY", 20, 42, "right");
    s.botPlayState->set_borderSize(4);
    s.botPlayState->set_borderQuality(2);
    if (PlayStateChangeables::botPlay && !PlayState::loadRep) s.add(s.botPlayState);
}

void SongHud::buildIcons() {
    PlayState& s = _screen;
    const Dynamic& p1 = PlayState::SONG.get("player1");
    const Dynamic& p2 = PlayState::SONG.get("player2");
    s.iconP1 = std::make_shared<HealthIcon>(
        p1.isString() ? std::optional<std::string>(p1.asString()) : std::nullopt, true);
    s.iconP1->set_y(s.healthBar->y - s.iconP1->get_height() / 2);
    s.add(s.iconP1);
    s.iconP2 = std::make_shared<HealthIcon>(
        p2.isString() ? std::optional<std::string>(p2.asString()) : std::nullopt, false);
    s.iconP2->set_y(s.healthBar->y - s.iconP2->get_height() / 2);
    s.add(s.iconP2);
}

void SongHud::putOnCamera() {
    PlayState& s = _screen;
    if (!s.camHUD) return;
    const auto hud = std::make_shared<flixel::FlxCameraList>(1, s.camHUD);
    const std::vector<std::shared_ptr<flixel::FlxBasic>> pieces = {
        PlayState::strumLineNotes, s.notes, s.healthBar, s.healthBarBG, s.iconP1, s.iconP2, s.scoreTxt};
    for (const auto& p : pieces)
        if (p) p->set_cameras(hud);
    if (songPositionShown()) {
        if (PlayState::songPosBG) PlayState::songPosBG->set_cameras(hud);
        if (PlayState::songPosBar) PlayState::songPosBar->set_cameras(hud);
    }
    s.marroEngineWatermark->set_cameras(hud);
    if (PlayState::loadRep) s.replayTxt->set_cameras(hud);
}

void SongHud::rebuildSongPosition() {
    if (!songPositionShown()) return;
    PlayState& s = _screen;
    auto& bg = PlayState::songPosBG;
    auto& bar = PlayState::songPosBar;
    if (bg) s.remove(bg);
    if (bar) s.remove(bar);
    if (s.songName) s.remove(s.songName);
    const bool down = PlayStateChangeables::useDownscroll;
    bg = songPositionBackground(down);
    s.add(bg);
    bar = songPositionBar(s, *bg, std::max(1.0, s.songLength - 1000));
    bar->set_numDivisions(1000);
    bar->scrollFactor->set(0, 0);
    bar->createFilledBar(flixel::util::FlxColor(0xFF808080u), flixel::util::FlxColor(0xFF00FF00u));
    s.add(bar);
    // The new title is the scene's alone: songName keeps naming the one it replaced.
    const std::string title = PlayState::SONG.get("song").stringOr("");
    auto text = std::make_shared<flixel::text::FlxText>(bg->x + bg->get_width() * 0.5 - title.size() * 5,
                                                        bg->y, 0, title, 16);
    if (down) text->set_y(text->y - 3);
    text->setFormat(Paths::font("vcr.ttf"), 16, flixel::util::FlxColor(0xFFFFFFFFu), std::string("right"),
                    flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u));
    text->scrollFactor->set(0, 0);
    s.add(text);
    if (s.camHUD) {
        const auto hud = std::make_shared<flixel::FlxCameraList>(1, s.camHUD);
        bg->set_cameras(hud);
        bar->set_cameras(hud);
        text->set_cameras(hud);
    }
}

// ---- with the song ----

void SongHud::updateScore() {
    PlayState& s = _screen;
    if (!s.scoreTxt) return;
    Ratings::CalculateRanking(s.songScore, s.songScoreDef, s.nps, s.maxNPS, s.accuracy,
                              PlayState::songState(), _scoreLine);
    s.scoreTxt->set_text(_scoreLine);
    s.scoreTxt->set_x(s.originalX - (static_cast<double>(_scoreLine.size()) * s.scoreTxt->frameHeight) / 2 +
                      335);
}

// Sized toward 150 px, placed on the split of the bar, a losing face past 80 %.
void SongHud::updateIcons() {
    PlayState& s = _screen;
    if (!s.healthBar || !s.iconP1 || !s.iconP2) {
        if (s.health > 2) s.health = 2;
        return;
    }
    for (const auto& icon : {s.iconP1, s.iconP2}) {
        icon->setGraphicSize(static_cast<int32_t>(150 + (icon->get_width() - 150) * 0.5));
        icon->updateHitbox();
    }
    const auto& bar = *s.healthBar;
    const double percent = bar.get_percent();
    const double r = flixel::math::FlxMath::remapToRange(percent, 0, 100, 100, 0);
    s.iconP1->set_x(bar.x + bar.get_width() * (r * 0.01) - 26);
    s.iconP2->set_x(bar.x + bar.get_width() * (r * 0.01) - (s.iconP2->get_width() - 26));
    if (s.health > 2) s.health = 2;
    // An icon whose key has no cells has no animation to set a frame on.
    s.iconP1->setAnimFrame(percent < 20 ? 1 : 0);
    s.iconP2->setAnimFrame(percent > 80 ? 1 : 0);
}

void SongHud::toggleOldIcon() {
    const auto& icon = _screen.iconP1;
    if (!icon || !icon->animation) return;
    const auto& cur = icon->animation->get_curAnim();
    const std::string current = cur ? cur->name : std::string();
    icon->animation->play(current == "bf-old" ? PlayState::SONG.get("player1").stringOr("bf")
                                              : std::string("bf-old"));
}

void SongHud::bumpIcons() {
    PlayState& s = _screen;
    for (const auto& icon : {s.iconP1, s.iconP2})
        if (icon) icon->setGraphicSize(static_cast<int32_t>(icon->get_width() + 30));
    for (const auto& icon : {s.iconP1, s.iconP2})
        if (icon) icon->updateHitbox();
}

void SongHud::setVisible(bool visible) {
    PlayState& s = _screen;
    const std::array<flixel::FlxBasic*, 6> parts = {s.healthBarBG.get(), s.marroEngineWatermark.get(),
                                                    s.healthBar.get(),   s.iconP1.get(),
                                                    s.iconP2.get(),      s.scoreTxt.get()};
    for (auto* p : parts)
        if (p) p->set_visible(visible);
}
