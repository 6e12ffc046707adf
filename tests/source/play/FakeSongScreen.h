/*
 * Lets one object stand behind the stage, the note field and the HUD in a test, with no game loop
 * or drawing of its own. The setter overrides write into public fields or into `run`, and the
 * getters hand the same values back, so what one part sets another can read through its own
 * interface. Nothing advances by itself: a test moves the beat, step and hit counts by assigning
 * the fields, then reads the records afterwards.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "engine/core/FlxBasic.h"
#include "engine/reflect/Registry.h"
#include "play/NoteField.h"
#include "play/SongHud.h"
#include "play/SongSession.h"
#include "play/SongStage.h"
#include "scoring/SongScore.h"

// A stand-in for the song screen as the stage, the note field and the HUD see it: a run of songs
// of its own (not the game's), a scene that only lists what joins it, and a record of what the
// parts asked for.
class FakeSongScreen : public StageScreen, public NoteScreen, public HudScreen {
public:
    SongSession run;
    JudgementCounters counters;
    int32_t highestCombo = 0;
    // Members are initialised in declaration order, so `counters` and `highestCombo` must stay
    // declared above this line.
    SongScore score{counters, highestCombo};
    std::vector<std::shared_ptr<flixel::FlxBasic>> scene;
    // What the bars follow by name.
    platform::Dynamic bars = flixel::reflect::record({{"health", 1}, {"songPositionBar", 0}});

    int32_t beat = 0;
    int32_t step = 0;
    double restingZoom = 0;
    bool halloween = false;
    bool generated = false;
    bool zooming = false;
    double vocalsVolume = 1;
    int32_t nps = 0;
    int32_t maxNps = 0;
    // The misses the field judged: lane and note time.
    std::vector<std::pair<int32_t, double>> missed;

    // StageScreen and NoteScreen
    void addToScene(const std::shared_ptr<flixel::FlxBasic>& basic) override { scene.push_back(basic); }
    const std::vector<std::shared_ptr<flixel::FlxBasic>>& sceneMembers() const override { return scene; }
    int32_t currentBeat() const override { return beat; }
    void setRestingZoom(double zoom) override { restingZoom = zoom; }
    // Camera starts leave no trace, so a test cannot check for them here.
    void startCameraAt(double, double) override {}
    void markHalloweenLevel() override { halloween = true; }
    // The pointer handed out does not own, so it expires with this screen unless a holder has
    // locked it.
    std::weak_ptr<flixel::FlxBasic> lifetime() override { return _life; }
    const SongSession& session() const override { return run; }
    void setStageKey(const std::string& key) override { run.curStage = key; }
    void castCharacters(std::shared_ptr<Character> gf, std::shared_ptr<Character> dad,
                        std::shared_ptr<Boyfriend> boyfriend) override {
        // Both fields of each pair end up on the same character, and a null argument clears both.
        run.gf = run.gfSprite = std::move(gf);
        run.dad = run.dadSprite = std::move(dad);
        run.boyfriend = run.boyfriendSprite = std::move(boyfriend);
    }
    void castFightGirlfriend(std::shared_ptr<Character> fightgf) override {
        run.fightgf = std::move(fightgf);
    }
    void loadVocals(const Chart&) override {}
    void setNotesGenerated() override { generated = true; }
    bool notesGenerated() const override { return generated; }
    int32_t currentStep() const override { return step; }
    void startCameraZooming() override { zooming = true; }
    void setVocalsVolume(double volume) override { vocalsVolume = volume; }
    SongScore& scoreCore() override { return score; }
    void judgeMiss(int32_t lane, const Note* note) override {
        // A miss without a note is stored with time -1: `judgeMiss(2, nullptr)` adds {2, -1}.
        missed.emplace_back(lane, note ? note->strumTime : -1);
    }
    void setSongOffset(double offset) override { run.songOffset = offset; }

    // HudScreen
    void removeFromScene(const std::shared_ptr<flixel::FlxBasic>& basic) override {
        // Takes out every entry equal to the pointer, so one added twice goes entirely; an absent
        // one changes nothing.
        std::erase(scene, basic);
    }
    std::shared_ptr<flixel::FlxCamera> hudCamera() const override { return nullptr; }
    flixel::reflect::ObjectRef barSource() override { return flixel::reflect::ObjectRef(bars); }
    double songDuration() const override { return 60000; }
    int32_t hitsPerSecond() const override { return nps; }
    int32_t mostHitsPerSecond() const override { return maxNps; }

private:
    std::shared_ptr<flixel::FlxBasic> _life = std::make_shared<flixel::FlxBasic>();
};
