#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FlxSubState.h"
#include "platform/Dynamic.h"
#include "play/SongSession.h"

class HitGraph;
class OFLSprite;
namespace flixel {
namespace system {
class FlxSound;
}
namespace text {
class FlxText;
}
}  // namespace flixel
namespace platform {
class BitmapData;
}

// The summary over a finished song: judgements, combo, score, accuracy and rank, the hit-timing
// graph of the play's replay, the ratios and mean, while the results music fades in. Accept
// saves and leaves (free play, or the main menu in story mode), F1 plays the replay just made,
// F2 plays the song again.
class ResultsScreen : public flixel::FlxSubState {
public:
    std::shared_ptr<flixel::FlxSprite> background;
    std::shared_ptr<flixel::text::FlxText> text;
    std::shared_ptr<flixel::FlxSprite> anotherBackground;
    std::shared_ptr<HitGraph> graph;
    std::shared_ptr<OFLSprite> graphSprite;
    std::shared_ptr<flixel::text::FlxText> comboText;
    std::shared_ptr<flixel::text::FlxText> contText;
    std::shared_ptr<flixel::text::FlxText> settingsText;
    std::shared_ptr<flixel::system::FlxSound> music;
    std::shared_ptr<platform::BitmapData> graphData;
    std::string ranking;
    std::string accuracy;
    int32_t frames = 0;

    // The play's score and accuracy (%): taken from the song screen under this one at create;
    // kept as set when the screen opens over anything else.
    int32_t songScore = 0;
    double songAccuracy = 0;

    // Over the song of `session`: the song screen hands its own (the installed one is for tests).
    explicit ResultsScreen(SongSession& session = SongSession::current(), uint32_t bgColor = 0);

    void update(double elapsed) override;
    void create() override;
    void destroy() override;

    // The whole-number form of a ratio on the settings line (halves upward).
    std::string settingsLine() const;
    // Every judged note of a replay record that is not a hold piece, as a point of the graph.
    static void addReplayToGraph(HitGraph& graph, const platform::Dynamic& record);
    std::string comboLine(int32_t songScore, double accuracy) const;

private:
    void saveScore() const;
    const platform::Dynamic& replayRecord() const;
    std::string songTitle() const;
    // F1 and F2: the replay just made, or the song again, started as a new run.
    void watchReplay();
    void playAgain();
    // The results' own ways into a song: a run of the given kind on the session, started once
    // the chart has loaded (the screen stays as it was when it cannot).
    void startSong(SongStart::Kind kind, const std::string& title, int32_t difficulty,
                   std::shared_ptr<Replay> replay);
    SongSession& _session;
    // One input leaves the screen; later ones (of this frame or after) are ignored.
    bool _leaving = false;
    // Updates seen, up to 4: the screen's opening is spread over them (see update).
    int32_t _openingStep = 0;
};
