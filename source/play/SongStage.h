#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/group/FlxGroup.h"
#include "platform/Dynamic.h"
#include "play/BackgroundDancer.h"
#include "play/BackgroundGirls.h"

class Boyfriend;
class Character;
class SongSession;

namespace flixel {
class FlxBasic;
class FlxSprite;
namespace system {
class FlxSound;
}
}  // namespace flixel

// The song screen's stage: builds the backdrop the chart names from one table of stages, places
// the characters on it, and runs its life (the passing car, the train, the lit windows, the
// lightning, the dancers). It owns the sprites and the switches of that life; scripts and layouts
// reach them under the song screen's names, which lead here.
// What the stage asks of the screen it stands in; the stage holds this view, not the screen.
class StageScreen {
public:
    // Adds to the scene, above what is there; the scene's members in draw order.
    virtual void addToScene(const std::shared_ptr<flixel::FlxBasic>& basic) = 0;
    virtual const std::vector<std::shared_ptr<flixel::FlxBasic>>& sceneMembers() const = 0;
    virtual int32_t currentBeat() const = 0;
    // The game camera's resting zoom, and where the camera's target starts.
    virtual void setRestingZoom(double zoom) = 0;
    virtual void startCameraAt(double x, double y) = 0;
    // The haunted level of the edition (its songs' script switches).
    virtual void markHalloweenLevel() = 0;
    // The screen's life, which the stage's delayed events check before they act.
    virtual std::weak_ptr<flixel::FlxBasic> lifetime() = 0;
    // The run of songs: the chart, the story's progress, the stage key and the characters.
    virtual const SongSession& session() const = 0;
    // The stage built: its key, which the song and scripts read as the stage's name.
    virtual void setStageKey(const std::string& key) = 0;
    // The characters the stage made: the scene's sprites, and the ones the notes make sing.
    virtual void castCharacters(std::shared_ptr<Character> gf, std::shared_ptr<Character> dad,
                                std::shared_ptr<Boyfriend> boyfriend) = 0;
    // The fight scene's second girlfriend.
    virtual void castFightGirlfriend(std::shared_ptr<Character> fightgf) = 0;

protected:
    ~StageScreen() = default;
};

class SongStage {
public:
    explicit SongStage(StageScreen& screen) : _screen(screen) {}

    // Builds the stage of a key (an unknown key builds the default stage).
    void build(const std::string& key);
    // The stage keys of the table, in its order (the content table lists the same keys).
    static std::vector<std::string_view> keys();
    // The picture ids of a stage's layers, to decode ahead of the build.
    static std::vector<std::string> pictureIds(const std::string& key);
    // The level the build of a key leaves for the song's later loads, worked out at the current
    // one: the stage's own library, the school's for pixel notes it lacks; none: it stays.
    static std::optional<std::string> levelOf(const std::string& key, const platform::Dynamic& song);
    // Decodes every picture of a folder of the shared library ahead of the scripted events.
    void cacheFolder(const std::string& folder);
    // The ids cacheFolder loads for a stage's folder (none for a stage without one).
    static std::vector<std::string> cachedPictures(const std::string& key);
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

    // The stage's sprites (null where the stage has none).
    std::shared_ptr<flixel::FlxSprite> halloweenBG;
    std::shared_ptr<flixel::FlxSprite> limo;
    std::shared_ptr<flixel::FlxSprite> fastCar;
    std::shared_ptr<flixel::FlxSprite> upperBoppers;
    std::shared_ptr<flixel::FlxSprite> bottomBoppers;
    std::shared_ptr<flixel::FlxSprite> santa;
    std::shared_ptr<flixel::FlxSprite> quenbyTrain;
    std::shared_ptr<flixel::system::FlxSound> trainSound;
    std::shared_ptr<flixel::group::FlxTypedGroup<flixel::FlxSprite>> quenbyCityLights;
    std::shared_ptr<flixel::group::FlxTypedGroup<BackgroundDancer>> grpLimoDancers;
    std::shared_ptr<BackgroundGirls> bgGirls;
    // The rooms of the edition's songs: the room, its fire and dark cover, and the thrown mic.
    std::shared_ptr<flixel::FlxSprite> room;
    std::shared_ptr<flixel::FlxSprite> fireshit;
    std::shared_ptr<flixel::FlxSprite> blackshit;
    std::shared_ptr<flixel::FlxSprite> micone;

    // Its life: the passing car, the train, the lit window and the lightning.
    bool fastCarCanDrive = true;
    bool trainMoving = false;
    double trainFrameTiming = 0;
    int32_t trainCars = 8;
    bool trainFinishing = false;
    bool startedMoving = false;
    int32_t trainCooldown = 0;
    int32_t curLight = 0;
    int32_t lightningStrikeBeat = 0;
    int32_t lightningOffset = 8;
    // The stage strikes lightning (the haunted house's).
    bool isHalloween = false;

private:
    // The opponent's place for its key; moves the camera's first target (x, y) with it.
    void placeOpponent(Character& dad, Character& gf, double& startX, double& startY);
    // Every character's offset on the stage, and the stage's extras that come with them.
    void placeOnStage();
    void addCharacters();
    void cityBeat();

    StageScreen& _screen;
};
