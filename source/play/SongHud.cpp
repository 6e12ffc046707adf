/*
 * Builds the display over the song and keeps it current: health bar, icons, score line, labels and
 * the optional song position bar. The health bar has to be built before the texts and icons, which
 * are placed from its coordinates. putOnCamera then assigns the pieces to the display's camera,
 * and rebuildSongPosition swaps the provisional position bar for one scaled to the song's length.
 * While the song plays, updateScore and updateIcons read the screen's score and the bar, and
 * bumpIcons enlarges the icons that updateIcons shrinks back.
 */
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
#include "play/SongSession.h"  // complete type: the screen's session, read by member
#include "scoring/Ratings.h"
#include "scoring/SongScore.h"
#include "util/CoolUtil.h"
#include "util/DocumentRoot.h"
#include "util/GameVersion.h"
#include "util/RecordField.h"

using flixel::FlxG;
using flixel::FlxSprite;
using platform::Dynamic;

namespace {

// The text is created at size but ends at formatSize, because setFormat comes later: the score
// line is made with 20 and shown with 16.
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

// Health runs from 0 to 2, the range of the health bar. Only the upper end is held here; a value
// below 0 passes unchanged.
void capHealth(SongScore& score) {
    if (score.health > 2) score.health = 2;
}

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

// The bar finds its value by field name on the screen's bar source, so that name must match a
// field there. It sits 4 px inside its background on each side, which is why 8 comes off width and
// height.
std::shared_ptr<flixel::ui::FlxBar> songPositionBar(HudScreen& screen, const FlxSprite& bg, double max) {
    return std::make_shared<flixel::ui::FlxBar>(
        bg.x + 4, bg.y + 4, flixel::ui::FlxBarFillDirection::LEFT_TO_RIGHT,
        static_cast<int32_t>(bg.get_width() - 8), static_cast<int32_t>(bg.get_height() - 8),
        screen.barSource(), "songPositionBar", 0, max);
}

}  // namespace

// Static, so these two outlast a single display and keep the last built pieces until another build
// or rebuild replaces them.
std::shared_ptr<flixel::FlxSprite> SongHud::songPosBG;
std::shared_ptr<flixel::ui::FlxBar> SongHud::songPosBar;

// ---- building ----

void SongHud::build() {
    const bool down = _screen.session().switches.useDownscroll;
    const std::string title = _screen.session().SONG.get("song").stringOr("");
    if (songPositionShown()) buildSongPosition(title, down);
    buildHealthBar(down);
    buildTexts(title, down);
    buildIcons();
}

void SongHud::buildSongPosition(const std::string& title, bool down) {
    songPosBG = songPositionBackground(down);
    const auto& bg = songPosBG;
    _screen.addToScene(bg);
    // The 90000 is a provisional maximum; rebuildSongPosition puts in the song's real length.
    songPosBar = songPositionBar(_screen, *bg, 90000);
    songPosBar->scrollFactor->set(0, 0);
    songPosBar->createFilledBar(flixel::util::FlxColor(0xFF808080u), flixel::util::FlxColor(0xFF00FF00u));
    _screen.addToScene(songPosBar);
    // Centres by estimate, 5 px to the left per character: a title of 10 characters starts 50 px
    // before the middle. The size counts bytes, so accented letters in UTF-8 shift it further.
    songName = hudText(bg->x + bg->get_width() / 2 - title.size() * 5, bg->y, title, 16, 16, "right");
    if (down) songName->set_y(songName->y - 3);
    if (_screen.hudCamera())
        songName->set_cameras(std::make_shared<flixel::FlxCameraList>(1, _screen.hudCamera()));
    _screen.addToScene(songName);
}

void SongHud::buildHealthBar(bool down) {
    healthBarBG = std::make_shared<FlxSprite>(0, FlxG::height * 0.9);
    healthBarBG->loadGraphic(Paths::image("healthBar"));
    // Downscrolled, the bar sits at the top, low enough that the 150 px health icons centred on it
    // stay whole below the window's top edge.
    if (down) healthBarBG->set_y(kIconHalf - 4);
    healthBarBG->screenCenter(flixel::util::FlxAxes::X);
    healthBarBG->scrollFactor->set(0, 0);
    _screen.addToScene(healthBarBG);

    const auto& bg = *healthBarBG;
    // Filled from the right, so the player's share grows leftward from the right end; health 1 of
    // 2 puts the split in the middle. The first colour below is the empty part, the second the
    // filled one.
    healthBar = std::make_shared<flixel::ui::FlxBar>(
        bg.x + 4, bg.y + 4, flixel::ui::FlxBarFillDirection::RIGHT_TO_LEFT,
        static_cast<int32_t>(bg.get_width() - 8), static_cast<int32_t>(bg.get_height() - 8),
        _screen.barSource(), "health", 0, 2);
    healthBar->scrollFactor->set(0, 0);
    healthBar->createFilledBar(flixel::util::FlxColor(0xFFFF0000u), flixel::util::FlxColor(0xFF66FF33u));
    _screen.addToScene(healthBar);
}

void SongHud::buildTexts(const std::string& title, bool down) {
    const auto& bg = *healthBarBG;
    const std::string difficulty =
        CoolUtil::difficultyFromInt(_screen.session().storyDifficulty).value_or("");
    marroEngineWatermark =
        hudText(4, bg.y + 50,
                title + " - " + difficulty + (DocumentRoot::watermarks ? " | MQ " + GameVersion::engine : ""),
                16, 16, "right");
    if (down) marroEngineWatermark->set_y(FlxG::height * 0.9 + 45);
    _screen.addToScene(marroEngineWatermark);

    scoreTxt = hudText(FlxG::width / 2.0 - 235, bg.y + 50, "", 20, 16, "center");
    scoreTxt->screenCenter(flixel::util::FlxAxes::X);
    // Kept after centring because updateScore moves the line from this fixed point on every
    // change; starting from the current x would make it drift.
    originalX = scoreTxt->x;
    _screen.addToScene(scoreTxt);

    const double labelX = bg.x + bg.get_width() / 2 - 75;
    const double labelY = down ? bg.y + 100 : bg.y - 100;
    // Created even when not shown, so replayTxt is never null once build has run; putOnCamera
    // counts on that.
    replayTxt = hudText(labelX, labelY, "REPLAY", 20, 42, "right");
    replayTxt->set_borderSize(4);
    replayTxt->set_borderQuality(2);
    if (_screen.session().loadRep) _screen.addToScene(replayTxt);
    botPlayState = hudText(labelX, labelY, "BOTPLAY", 20, 42, "right");
    botPlayState->set_borderSize(4);
    botPlayState->set_borderQuality(2);
    // Both labels use the same spot, so at most one is added, and REPLAY takes precedence over
    // BOTPLAY.
    if (_screen.session().switches.botPlay && !_screen.session().loadRep) _screen.addToScene(botPlayState);
}

void SongHud::buildIcons() {
    const Dynamic& p1 = _screen.session().SONG.get("player1");
    const Dynamic& p2 = _screen.session().SONG.get("player2");
    // A chart without a player name passes no key at all, leaving the choice of picture to
    // HealthIcon.
    iconP1 = std::make_shared<HealthIcon>(
        p1.isString() ? std::optional<std::string>(p1.asString()) : std::nullopt, true);
    // Centred on the top edge of the bar, not on its middle.
    iconP1->set_y(healthBar->y - iconP1->get_height() / 2);
    _screen.addToScene(iconP1);
    iconP2 = std::make_shared<HealthIcon>(
        p2.isString() ? std::optional<std::string>(p2.asString()) : std::nullopt, false);
    iconP2->set_y(healthBar->y - iconP2->get_height() / 2);
    _screen.addToScene(iconP2);
}

void SongHud::putOnCamera() {
    if (!_screen.hudCamera()) return;
    const auto hud = std::make_shared<flixel::FlxCameraList>(1, _screen.hudCamera());
    const std::vector<std::shared_ptr<flixel::FlxBasic>> pieces = {healthBar, healthBarBG, iconP1, iconP2,
                                                                   scoreTxt};
    for (const auto& p : pieces)
        if (p) p->set_cameras(hud);
    if (songPositionShown()) {
        if (songPosBG) songPosBG->set_cameras(hud);
        if (songPosBar) songPosBar->set_cameras(hud);
    }
    // Used without a null test, so build must have run before this method.
    marroEngineWatermark->set_cameras(hud);
    if (_screen.session().loadRep) replayTxt->set_cameras(hud);
}

void SongHud::rebuildSongPosition() {
    if (!songPositionShown()) return;
    // References to the static members: the assignments below replace the shared pieces
    // themselves. The old ones must leave the scene first, while these names still lead to them.
    auto& bg = songPosBG;
    auto& bar = songPosBar;
    if (bg) _screen.removeFromScene(bg);
    if (bar) _screen.removeFromScene(bar);
    if (songName) _screen.removeFromScene(songName);
    const bool down = _screen.session().switches.useDownscroll;
    bg = songPositionBackground(down);
    _screen.addToScene(bg);
    // The bar is full one second before the end: 125000 ms gives a maximum of 124000. The lower
    // bound of 1 keeps the range from being empty or negative for songs of a second or less.
    bar = songPositionBar(_screen, *bg, std::max(1.0, _screen.songDuration() - 1000));
    bar->set_numDivisions(1000);
    bar->scrollFactor->set(0, 0);
    bar->createFilledBar(flixel::util::FlxColor(0xFF808080u), flixel::util::FlxColor(0xFF00FF00u));
    _screen.addToScene(bar);
    // The new title is the scene's alone: songName keeps naming the one it replaced.
    const std::string title = _screen.session().SONG.get("song").stringOr("");
    auto text = std::make_shared<flixel::text::FlxText>(bg->x + bg->get_width() * 0.5 - title.size() * 5,
                                                        bg->y, 0, title, 16);
    if (down) text->set_y(text->y - 3);
    text->setFormat(Paths::font("vcr.ttf"), 16, flixel::util::FlxColor(0xFFFFFFFFu), std::string("right"),
                    flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u));
    text->scrollFactor->set(0, 0);
    _screen.addToScene(text);
    if (_screen.hudCamera()) {
        // The pieces are new and have not been through putOnCamera, so the camera is set again
        // here.
        const auto hud = std::make_shared<flixel::FlxCameraList>(1, _screen.hudCamera());
        bg->set_cameras(hud);
        bar->set_cameras(hud);
        text->set_cameras(hud);
    }
}

// ---- with the song ----

void SongHud::updateScore() {
    if (!scoreTxt) return;
    const SongScore& score = _screen.scoreCore();
    Ratings::CalculateRanking(score.songScore, score.songScoreDef, _screen.hitsPerSecond(),
                              _screen.mostHitsPerSecond(), score.accuracy, _screen.session().songState(),
                              _scoreLine);
    scoreTxt->set_text(_scoreLine);
    // The width is estimated as characters times frame height. With 40 characters and a height of
    // 20, half of it is 400, so the line starts at originalX - 400 + 335, 65 px left of the stored
    // point.
    scoreTxt->set_x(originalX - (static_cast<double>(_scoreLine.size()) * scoreTxt->frameHeight) / 2 + 335);
}

// Sized toward 150 px, placed on the split of the bar, a losing face past 80 %.
void SongHud::updateIcons() {
    // The health limit is applied even without icons, since this method is where the cap happens.
    if (!healthBar || !iconP1 || !iconP2) {
        capHealth(_screen.scoreCore());
        return;
    }
    for (const auto& icon : {iconP1, iconP2}) {
        // Each call halves the distance to 150 and drops the fraction: 180 becomes 165, then 157,
        // 153, 151 and 150. updateHitbox must follow, because the next call reads the width it
        // sets.
        icon->setGraphicSize(static_cast<int32_t>(150 + (icon->get_width() - 150) * 0.5));
        icon->updateHitbox();
    }
    const auto& bar = *healthBar;
    const double percent = bar.get_percent();
    // Turns the fill into the split's distance from the left: at 75 percent the split lies at 25
    // percent of the width, 150 px into a bar of 600. Each icon then reaches 26 px across that
    // point, the first from the right and the second from the left.
    const double r = flixel::math::FlxMath::remapToRange(percent, 0, 100, 100, 0);
    iconP1->set_x(bar.x + bar.get_width() * (r * 0.01) - 26);
    iconP2->set_x(bar.x + bar.get_width() * (r * 0.01) - (iconP2->get_width() - 26));
    capHealth(_screen.scoreCore());
    // An icon whose key has no cells has no animation to set a frame on.
    iconP1->setAnimFrame(percent < 20 ? 1 : 0);
    // The thresholds mirror each other: the first icon changes below 20 percent (health under
    // 0.4), the second above 80 (health over 1.6).
    iconP2->setAnimFrame(percent > 80 ? 1 : 0);
}

void SongHud::toggleOldIcon() {
    const auto& icon = iconP1;
    if (!icon || !icon->animation) return;
    const auto& cur = icon->animation->get_curAnim();
    // With no animation running the name is empty, so the first toggle goes to "bf-old"; the next
    // returns to the song's player, or to "bf" if the chart names none.
    const std::string current = cur ? cur->name : std::string();
    icon->animation->play(current == "bf-old" ? _screen.session().SONG.get("player1").stringOr("bf")
                                              : std::string("bf-old"));
}

void SongHud::bumpIcons() {
    // Adds 30 px to the present width, so 150 becomes 180, and a bump that comes before the icons
    // have shrunk back builds on the larger size.
    for (const auto& icon : {iconP1, iconP2})
        if (icon) icon->setGraphicSize(static_cast<int32_t>(icon->get_width() + 30));
    for (const auto& icon : {iconP1, iconP2})
        if (icon) icon->updateHitbox();
}

void SongHud::setVisible(bool visible) {
    // The song position pieces and the REPLAY and BOTPLAY labels are not in this list and keep
    // their own visibility.
    const std::array<flixel::FlxBasic*, 6> parts = {healthBarBG.get(), marroEngineWatermark.get(),
                                                    healthBar.get(),   iconP1.get(),
                                                    iconP2.get(),      scoreTxt.get()};
    for (auto* p : parts)
        if (p) p->set_visible(visible);
}
