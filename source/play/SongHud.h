#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "characters/HealthIcon.h"

class SongScore;
class SongSession;

namespace flixel {
class FlxBasic;
class FlxCamera;
class FlxSprite;
namespace reflect {
class ObjectRef;
}
namespace text {
class FlxText;
}
namespace ui {
class FlxBar;
}
}  // namespace flixel

// What the HUD asks of the screen it stands in; the HUD holds this view, not the screen.
class HudScreen {
public:
    virtual void addToScene(const std::shared_ptr<flixel::FlxBasic>& basic) = 0;
    virtual void removeFromScene(const std::shared_ptr<flixel::FlxBasic>& basic) = 0;
    // The HUD's camera (null while the screen has none).
    virtual std::shared_ptr<flixel::FlxCamera> hudCamera() const = 0;
    // The object whose "health" and "songPositionBar" the bars follow by name.
    virtual flixel::reflect::ObjectRef barSource() = 0;
    virtual double songDuration() const = 0;
    virtual SongScore& scoreCore() = 0;
    // The hits of the last second, and the most of the song so far.
    virtual int32_t hitsPerSecond() const = 0;
    virtual int32_t mostHitsPerSecond() const = 0;
    // The run of songs: the chart, the difficulty and the replay.
    virtual const SongSession& session() const = 0;

protected:
    ~HudScreen() = default;
};

// The song screen's HUD: the health bar and its background, the two icons, the score text, the
// song position bar, the watermark and the REPLAY / BOTPLAY labels. It owns them; scripts and
// layouts reach them under the song screen's names. It builds them, puts them on the HUD camera
// and moves them with the song.
class SongHud {
public:
    explicit SongHud(HudScreen& screen) : _screen(screen) {}

    void build();
    void putOnCamera();
    // The song position bar again, now that the song's length is known (at the song's start).
    void rebuildSongPosition();

    // The frame's parts: the score line, and the icons on the split of the bar (health is capped
    // at 2 on the way).
    void updateScore();
    void updateIcons();
    // The player's icon swaps between its own face and the old one.
    void toggleOldIcon();
    // The beat's part: both icons grow and shrink back over the frames.
    void bumpIcons();
    // A script may hide everything but the strums.
    void setVisible(bool visible);

    std::shared_ptr<flixel::FlxSprite> healthBarBG;
    std::shared_ptr<flixel::ui::FlxBar> healthBar;
    std::shared_ptr<HealthIcon> iconP1;
    std::shared_ptr<HealthIcon> iconP2;
    // The song's title over the position bar (the first one: a rebuilt bar's title is the scene's
    // alone).
    std::shared_ptr<flixel::text::FlxText> songName;
    std::shared_ptr<flixel::text::FlxText> marroEngineWatermark;
    std::shared_ptr<flixel::text::FlxText> replayTxt;
    std::shared_ptr<flixel::text::FlxText> botPlayState;
    std::shared_ptr<flixel::text::FlxText> scoreTxt;
    // Where the score text stands centred, before each frame's line moves it.
    double originalX = 0;
    // The song position bar and its background; they outlive a song screen, as statics.
    static std::shared_ptr<flixel::FlxSprite> songPosBG;
    static std::shared_ptr<flixel::ui::FlxBar> songPosBar;

private:
    void buildSongPosition(const std::string& title, bool down);
    void buildHealthBar(bool down);
    void buildTexts(const std::string& title, bool down);
    void buildIcons();

    HudScreen& _screen;
    // The score line of the frame, rebuilt in place.
    std::string _scoreLine;
};
