#pragma once

#include <string>

class PlayState;

// The song screen's HUD: the health bar and its background, the two icons, the score text, the
// song position bar, the watermark and the REPLAY / BOTPLAY labels. The pieces stay the screen's
// fields (scripts and layouts reach them by name); this part builds them, puts them on the HUD
// camera and moves them with the song.
class SongHud {
public:
    explicit SongHud(PlayState& screen) : _screen(screen) {}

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

private:
    void buildSongPosition(const std::string& title, bool down);
    void buildHealthBar(bool down);
    void buildTexts(const std::string& title, bool down);
    void buildIcons();

    PlayState& _screen;
    // The score line of the frame, rebuilt in place.
    std::string _scoreLine;
};
