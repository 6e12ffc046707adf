#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/HealthIcon.h"
#include "characters/SongCharacter.h"
#include "engine/group/FlxGroup.h"
#include "platform/Dynamic.h"
#include "platform/events/EventDispatcher.h"
#include "play/HitPopUps.h"
#include "play/Note.h"
#include "play/NoteField.h"
#include "play/SongHud.h"
#include "play/SongPictures.h"
#include "play/SongSession.h"
#include "play/SongStage.h"
#include "play/WiggleEffect.h"
#include "scoring/Analysis.h"
#include "scoring/SongScore.h"
#include "scoring/SongState.h"
#include "song/MusicBeatState.h"

class Replay;
class DialogueBox;
class MP4Handler;
class WebmHandler;

namespace flixel {
namespace math {
class FlxPoint;
}
namespace graphics {
class FlxGraphic;
}
class FlxCamera;
class FlxObject;
class FlxSubState;
namespace ui {
class FlxBar;
}
namespace util {
class FlxTimer;
}
namespace system {
class FlxSound;
}
namespace text {
class FlxText;
}
}  // namespace flixel
namespace platform {
class KeyboardEvent;
class Stage;
class Window;
}  // namespace platform

// The in-song screen. It holds the song's state (the fields and statics below; the run of songs
// is the SongSession it is made on, whose members scripts and layouts reach by name as the
// screen's statics through registerByName), its judging in a score core (`score`, whose values keep the
// screen's names as references), and runs the song; three parts do the rest:
// - SongStage builds the stage from its table, places the characters, and runs the stage's life
//   (the car, the train, the lit windows, the lightning, the dancers);
// - NoteField makes the strum lines and the notes of the chart (with the offset marker), and
//   spawns, scrolls, clips and drops the live notes, lighting the opponent's strums;
// - SongHud builds the health bar and icons, the score text, the song position bar, the watermark
//   and the REPLAY / BOTPLAY labels, and moves them with the song.
// Create, the frame and the beat call them at their places in their steps; scripts reach their
// operations and the stage's sprites under the screen's names.
//
// The screen's own files: PlayState.cpp (statics, the forwards), PlayStateProperties.cpp (the
// by-name declarations, one block per part), PlayStateScene.cpp (create and the story intros),
// PlayStateFlow.cpp (countdown, frame, step hook, pause and resume, end of song), PlayStateBeat.cpp
// (the beat events and the frame's content blocks: camera target, cheers, explosion, script
// exchange), PlayStateSteps.cpp (the scripted steps), PlayStateInput.cpp (keys, gamepad, bot and
// replay) and PlayStateJudge.cpp (hits, misses, score, accuracy and the hit pop-ups). The song
// clock runs on frame time; the step hook moves the vocals back onto the instrumental when they
// drift.
class PlayState : public MusicBeatState,
                  private StageScreen,
                  private NoteScreen,
                  private HudScreen,
                  private PopUpScreen {
public:
    using StrumGroup = NoteField::StrumGroup;
    using NoteGroup = NoteField::NoteGroup;

    // The running song screen (set first thing in create; kept until the next one).
    static PlayState* instance;

    // The strum arrows: the opponent's, the player's, and all eight (the opponent's first); the
    // note field's.
    static std::shared_ptr<StrumGroup>& strumLineNotes;
    static std::shared_ptr<StrumGroup>& playerStrums;
    static std::shared_ptr<StrumGroup>& cpuStrums;

    // Screens opened over the song, replaceable (tests); null opens the game's own: the pause
    // menu and the game-over screen (at the player's screen position) and the results screen.
    static std::function<std::shared_ptr<flixel::FlxSubState>(double x, double y)> makePauseMenu;
    static std::function<std::shared_ptr<flixel::FlxSubState>(double x, double y)> makeGameOver;
    static std::function<std::shared_ptr<flixel::FlxSubState>()> makeResults;

    // Back to the start-up values (for tests and a fresh run).
    static void resetStatics();

    // What notes read of the loaded song: its noteStyle, else "pixel" in story week 6, else
    // "normal"; the stage, the pixel zoom and songSpeed().
    static NoteLook noteLook(const SongSession& session = SongSession::current());
    // Within a tolerance, after rounding both to one decimal.
    static bool NearlyEquals(double value1, double value2, double unimportantDifference = 10);
    // Declares the song screen's fields and statics by name.
    static void registerByName();

    // ---- instance state ----
private:
    // The run of songs this screen plays in (the current session unless made on another).
    SongSession& _session;

public:
    SongSession& session() { return _session; }
    const SongSession& session() const override { return _session; }

    std::shared_ptr<flixel::system::FlxSound> vocals;
    std::string curSong;
    bool generatedMusic = false;

    // The song's judging: what a hit or a miss changes. The names below are the screen's own
    // names for the core's values (scripts and layouts reach them by name too).
    SongScore score{_session.judged, _session.highestCombo};
    double& health = score.health;
    int32_t& combo = score.combo;
    int32_t& songScore = score.songScore;
    int32_t& songScoreDef = score.songScoreDef;
    double& totalNotesHit = score.totalNotesHit;
    int32_t& totalPlayed = score.totalPlayed;
    double& accuracy = score.accuracy;
    bool& ss = score.ss;

    // Times of the hit heads, newest first (ms since the epoch).
    std::deque<double> notesHitArray;

    std::shared_ptr<flixel::FlxCamera> camHUD;
    std::shared_ptr<flixel::FlxCamera> camGame;
    std::shared_ptr<flixel::FlxObject> camFollow;
    double defaultCamZoom = 1.05;
    int32_t gfSpeed = 1;
    bool camZooming = false;
    int32_t curSection = 0;
    std::shared_ptr<flixel::text::FlxText> currentTimingShown;
    int32_t timeShown = 0;
    std::vector<double> hits;
    double offsetTest = 0;
    int32_t mashing = 0;
    int32_t mashViolations = 0;
    bool paused = false;
    bool inCutscene = false;
    bool perfectMode = false;

    // The song position the HUD's bar follows by name.
    double songPositionBar = 0;
    std::string storyDifficultyText;
    std::string iconRPC;
    std::string detailsText;
    std::string detailsPausedText;
    std::vector<std::string> dialogue{"dad:blah blah blah", "bf:coolswag"};
    bool executeModchart = false;
    bool removedVideo = false;
    bool halloweenLevel = false;

    // Set by scripted steps: an explosion (a shake and a sprite every frame) and two mic shakes.
    bool boom = false;
    bool micfight = false;
    bool miconet = false;
    // Props of the scripted steps of the edition's second song.
    std::shared_ptr<flixel::FlxSprite> micbf;
    std::shared_ptr<flixel::FlxSprite> mic;
    std::shared_ptr<flixel::FlxSprite> mimi;
    // The girlfriend's cheer of this beat has been played.
    bool triggeredAlready = false;
    // The wave effect whose clock moves one beat per beat, and the ones a script made (advanced
    // every frame by elapsed seconds).
    std::shared_ptr<WiggleEffect> wiggleShit = std::make_shared<WiggleEffect>();
    std::vector<std::shared_ptr<WiggleEffect>> luaWiggles;

    // Flow.
    std::shared_ptr<flixel::util::FlxTimer> startTimer;
    bool startingSong = false;
    bool startedCountdown = false;
    bool songStarted = false;
    bool canPause = true;
    bool talking = true;
    bool allowedToHeadbang = false;
    double songLength = 0;
    double songTime = 0;
    int32_t previousFrameTime = 0;
    int32_t lastReportedPlayheadPosition = 0;
    double floatvalve = 0;
    int32_t nps = 0;
    int32_t maxNPS = 0;
    // Countdown ticks so far (0..5).
    int32_t countdownTicks = 0;

    // Kept for scripts and layouts that read or write them by name: the game itself leaves them
    // at these values, except where a step says otherwise.
    static inline std::vector<bool> noteBools{false, false, false, false};
    static inline double timeCurrently = 0;
    static inline double timeCurrentlyR = 0;
    // The plain-rule accuracy, kept beside `accuracy` by updateAccuracy.
    double& accuracyDefault = score.accuracyDefault;
    double& totalNotesHitDefault = score.totalNotesHitDefault;
    int32_t currentFrames = 0;
    int32_t debugNum = 0;
    bool endingSong = false;
    int32_t etternaModeScore = 0;
    double fuckingVolume = 1;
    std::shared_ptr<flixel::FlxSprite> funneEffect;
    bool playingDathing = false;
    int32_t stepOfLast = 0;
    bool upHold = false;
    bool downHold = false;
    bool rightHold = false;
    bool leftHold = false;
    bool danced = false;
    bool fc = true;
    // Offsets stored by addOffset; unset until its first call.
    std::optional<std::map<std::string, std::array<double, 2>>> animOffsets;
    // Holds back the background video's end check.
    bool stopUpdate = false;
    // The background video a script started: in use from then on, and its sprite.
    bool useVideo = false;
    std::shared_ptr<flixel::FlxSprite> videoSprite;
    // The last background video's handler (kept after the song).
    static std::shared_ptr<WebmHandler> webmHandler;
    // Plays the story's cutscenes between and after its songs; made with the screen, which stops
    // the menu music and keeps the game running without focus.
    std::shared_ptr<MP4Handler> video;
    // Rates the note from the live offset and, when its lane is set in the flags, hits it.
    void noteCheck(const std::vector<bool>& controlArray, const NotePtr& note);
    void addOffset(const std::string& name, double x = 0, double y = 0);
    // Hides the room, the opponent and the player.
    void ohno();

    // On the current session, or on `session`.
    PlayState();
    explicit PlayState(SongSession& session);
    ~PlayState() override;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    void beatHit() override;
    void stepHit() override;
    void openSubState(std::shared_ptr<flixel::FlxSubState> subState) override;
    void closeSubState() override;
    void resyncVocals();
    void focusOut();
    void focusIn();

    // For the song's script: an object joins the first empty slot of the members (or the end),
    // nothing when null or already there; a removed one leaves its slot empty.
    void addObject(const std::shared_ptr<flixel::FlxBasic>& object);
    void removeObject(const std::shared_ptr<flixel::FlxBasic>& object);
    // Plays a WebM video (a file under assets/videos/) behind the characters for the rest of the
    // song, paused until the song starts.
    void backgroundVideo(const std::string& source);
    // The frame's check: a background video that ended is taken off once.
    void checkVideoEnded();
    // Leaving for an editor: the video stops and is taken off.
    void videoCleanUp();
    // The end of the song: the video stops and the running screen takes it off.
    void endSongVideo();

    // Sets the current session's switches from the saved settings (a replay's put in).
    static void setSongSwitches();
    void startCountdown();
    void countdownTick();
    void startSong();
    void endSong();
    // Dies (or resets): freezes the song and asks for the game-over screen.
    void gameOver();
    // Leaves for the chart editor, which the presence names.
    void leaveForChartEditor();
    // Switches to an editor screen: the song stops listening to the stage's keys and its script
    // ends.
    void leaveForEditor(std::shared_ptr<flixel::FlxState> editor);

    // The intro of the fifth week's last story song: lights on, then a 2.5 s zoom out before the
    // count-in.
    void lightsOnIntro();
    // The school week's story intro before its dialogue box (null: no box, the count-in follows
    // the fade).
    void schoolIntro(const std::shared_ptr<flixel::FlxBasic>& dialogueBox);
    // The third school song's portrait sequence before its box.
    void crazedPortrait(const std::shared_ptr<flixel::FlxSprite>& red,
                        const std::shared_ptr<flixel::FlxSprite>& crazy,
                        const std::shared_ptr<flixel::FlxBasic>& dialogueBox);
    // The dialogue box of this song (built by create, shown by the school week's intro).
    std::shared_ptr<DialogueBox> dialogueBox;
    // The scripted sequence of the edition's story songs at this step (nothing for other songs).
    void scriptedStep(int32_t step);

    // Player input.
    void handleInput(platform::KeyboardEvent& event);
    void keyShit();
    void animateStrum(flixel::FlxSprite& spr, const std::array<bool, 4>& pressArray,
                      const std::array<bool, 4>& holdArray);
    static std::optional<std::string> getKey(int32_t charCode);
    int32_t getKeyPresses(const Note* note) const;

    // Hits, misses and judgement.
    void goodNoteHit(const NotePtr& note, bool resetMashViolation = true);
    void popUpScore(const NotePtr& daNote);
    void noteMiss(int32_t direction = 1, const Note* daNote = nullptr);
    void updateAccuracy();

    // One recorded judgement of the replay being played back, read once when the song is made.
    struct PlayedJudgement {
        double time = 0;
        int32_t lane = 0;
        bool piece = false;
        bool miss = false;
        double offset = 0;
        // Song position at which it was made.
        double due = 0;
        std::string rating;
        Note* note = nullptr;
    };
    const std::vector<PlayedJudgement>& playedJudgements() const { return _played; }

    bool get_songStarted() const { return songStarted; }
    bool get_songEnded() const { return _songEnded; }

private:
    // The per-frame content blocks, at their places in the frame.
    void explosionAndShakes();
    void scriptFrame(double elapsed);
    void floatOpponent();
    void sectionFrame();
    void songBeatTweaks();
    void girlfriendCheers();
    // Scratch point for the characters' midpoints.
    std::shared_ptr<flixel::math::FlxPoint> _mid;
    // The explosion's picture, resolved once and shared by every explosion sprite.
    std::shared_ptr<flixel::graphics::FlxGraphic> _explodeGraphic;
    bool _explodeResolved = false;

    // The hit pop-ups (ratings, combo, digits, the timing text).
    HitPopUps _popUps{static_cast<PopUpScreen&>(*this)};
    // Makes the stage's pop-ups ready while the scene is built, not at the first hit.
    void preloadPopUps();

    // The window whose focus events the background video listens to, and the listeners.
    platform::Window* _focusWindow = nullptr;
    uint64_t _focusOutId = 0, _focusInId = 0;
    void listenToFocus();
    void stopListeningToFocus();

    platform::ListenerId _keyListener = 0;
    platform::Stage* _keyStage = nullptr;
    bool _songEnded = false;
    // The pictures of the screen the song leaves for are being decoded on a worker.
    bool _nextScreenAhead = false;
    // The chart could not be played; the screen only waits for the switch to the main menu.
    bool _refused = false;
    // The song's pictures are still being decoded on workers: the scene is built once they are.
    bool _waitingForPictures = false;
    // The step's presence texts, reused from step to step; the state line starts with the prefix.
    std::string _presenceDetails, _presenceRank;
    std::optional<std::string> _presenceState, _presenceIcon;
    void fillPresence(const char* statePrefix);
    // The press records of the frame's gamepad pass.
    std::array<Ana, 4> _anas;

    // Replay playback: the recorded judgements in the order they were made, each tied to its note,
    // applied as the clock reaches them.
    std::vector<PlayedJudgement> _played;
    size_t _playedNext = 0;
    const PlayedJudgement* _applying = nullptr;
    // The offset of the hit being judged (recorded, during playback), read by popUpScore.
    double _hitDiff = 0;
    void preparePlayback();
    void playBackJudgements();

    // The steps of create, in its order.
    void loadTutorialChart();
    void refuseChart(const platform::Dynamic& title);
    // The scene built from the session's chart, once its pictures are decoded: reached from
    // create, or from the first frame that finds the decode ahead done.
    void buildScene();
    void resetForSong(const std::string& folder);
    void setUpPresence(const std::string& title);
    void setUpCameras();
    void setUpClock();
    void loadDialogue(const std::string& folder);
    void applyReplaySwitches();
    void followCamera();
    void startIntro();
    // Steps of the frame and the beat.
    void countHitsPerSecond();
    void pauseOnRequest();
    void advanceSongClock();
    void easeCameraZoom();
    void endWhenAllJudged();
    void zoomOnBeat();
    void charactersOnBeat(const std::string& dadKey);
    // Where the end of the song leads: the one decision the decode ahead and endSong both read.
    enum class WayOut { OffsetTest, NextStorySong, EndOfWeek, FreePlay };
    WayOut wayOut() const;
    // Once the last notes are out: the pictures of the screen the song leaves for (the next story
    // song's with its chart), decoded on workers.
    void decodeNextScreenAhead();
    // Steps of the end of a song: the replay, then one of the ways out.
    void finishReplay();
    void endOffsetTest(bool current);
    void endStorySong(const std::string& title, bool another, bool current);
    void playNextStorySong(const std::string& finished, bool current);
    void endStoryWeek(const std::string& finished, bool current);
    void endFreeplaySong(bool current);
    // Steps of the key pass.
    void hitHeldSustains(const std::array<bool, 4>& holdArray);
    void hitPressedNotes(const std::array<bool, 4>& pressArray);
    void botHits();
    void idleAfterHold(bool anyHeld);

    // The stage's view of the screen.
    void addToScene(const std::shared_ptr<flixel::FlxBasic>& basic) override { add(basic); }
    const std::vector<std::shared_ptr<flixel::FlxBasic>>& sceneMembers() const override { return members; }
    int32_t currentBeat() const override { return curBeat; }
    void setRestingZoom(double zoom) override { defaultCamZoom = zoom; }
    void startCameraAt(double x, double y) override;
    void markHalloweenLevel() override { halloweenLevel = true; }
    std::weak_ptr<flixel::FlxBasic> lifetime() override { return weak_from_this(); }
    void setStageKey(const std::string& key) override { _session.curStage = key; }
    void castCharacters(std::shared_ptr<Character> gf, std::shared_ptr<Character> dad,
                        std::shared_ptr<Boyfriend> boyfriend) override;
    void castFightGirlfriend(std::shared_ptr<Character> fightgf) override {
        _session.fightgf = std::move(fightgf);
    }
    // The note field's view of the screen.
    void loadVocals(const Chart& chart) override;
    void setNotesGenerated() override { generatedMusic = true; }
    bool notesGenerated() const override { return generatedMusic; }
    int32_t currentStep() const override { return curStep; }
    void startCameraZooming() override { camZooming = true; }
    void setVocalsVolume(double volume) override;
    SongScore& scoreCore() override { return score; }
    void judgeMiss(int32_t lane, const Note* note) override { noteMiss(lane, note); }
    void setSongOffset(double offset) override { _session.songOffset = offset; }
    // The HUD's view of the screen.
    void removeFromScene(const std::shared_ptr<flixel::FlxBasic>& basic) override { remove(basic); }
    std::shared_ptr<flixel::FlxCamera> hudCamera() const override { return camHUD; }
    flixel::reflect::ObjectRef barSource() override;
    double songDuration() const override { return songLength; }
    int32_t hitsPerSecond() const override { return nps; }
    int32_t mostHitsPerSecond() const override { return maxNPS; }
    // The pop-ups' view of the screen.
    void takeOffScene(const std::shared_ptr<flixel::FlxBasic>& basic) override { remove(basic, true); }
    std::shared_ptr<flixel::text::FlxText>& timingText() override { return currentTimingShown; }
    int32_t& timingTextAge() override { return timeShown; }

    // The parts own their sprites and switches and see the screen through the views above.
    SongStage _stage{static_cast<StageScreen&>(*this)};
    SongPictures _songPictures;
    NoteField _noteField{static_cast<NoteScreen&>(*this)};
    SongHud _hud{static_cast<HudScreen&>(*this)};

public:
    // The parts, which the screen's steps (and tests) call directly; scripts reach their
    // operations under the screen's names.
    SongStage& stage() { return _stage; }
    const SongStage& stage() const { return _stage; }
    NoteField& noteField() { return _noteField; }
    const NoteField& noteField() const { return _noteField; }
    SongHud& hud() { return _hud; }
    const SongHud& hud() const { return _hud; }
};

// The size of the game area.
struct GameDimensions {
    static int32_t width;
    static int32_t height;
};
