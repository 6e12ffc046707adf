#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PlayState;

namespace flixel {
class FlxSprite;
}

// The song screen's stage: builds the backdrop the chart names from one table of stages, places
// the characters on it, and runs its life (the passing car, the train, the lit windows, the
// lightning, the dancers). The sprites and the switches of that life stay the screen's fields,
// since scripts, layouts and tests reach them by name; this part makes and moves them.
class SongStage {
public:
    explicit SongStage(PlayState& screen) : _screen(screen) {}

    // Builds the stage of a key (an unknown key builds the default stage).
    void build(const std::string& key);
    // The stage keys of the table, in its order (the content table lists the same keys).
    static std::vector<std::string_view> keys();
    // The picture ids of a stage's layers, to decode ahead of the build.
    static std::vector<std::string> pictureIds(const std::string& key);
    // Decodes every picture of a folder of the shared library ahead of the scripted events.
    void cacheFolder(const std::string& folder);
    // Makes the three characters, moves them for the opponent and the stage, adds them to the
    // scene and sets the camera's first target.
    void placeCharacters();
    // A plain picture behind the characters.
    std::shared_ptr<flixel::FlxSprite> layer(double x, double y, const std::string& image,
                                             const std::optional<std::string>& library, double scroll = 1);

    // The frame's part: the train moves on 24 times a second.
    void frame(double elapsed);
    // The beat's part: the dancers, the car, the windows, the train and the lightning.
    void beat();

    void fastCarDrive();
    void resetFastCar();
    void trainStart();
    void updateTrainPos();
    void trainReset();
    void lightningStrike();
    void tweenCamIn();

private:
    // The opponent's place for its key; moves the camera's first target (x, y) with it.
    void placeOpponent(double& startX, double& startY);
    // Every character's offset on the stage, and the stage's extras that come with them.
    void placeOnStage();
    void addCharacters();
    void cityBeat();

    PlayState& _screen;
};
