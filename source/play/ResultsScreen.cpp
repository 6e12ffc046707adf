/*
 * Shows the summary over a finished song and takes the player on to a menu, the replay or another
 * run. create copies the score and accuracy from the song screen below, lays out the texts and the
 * graph from the session and starts the tweens; update then brings in the costlier pieces over its
 * first four calls and reads the input. Both ways back into a song go through startSong, which
 * saves the score, loads the chart and only then replaces the session's run. _leaving ties these
 * paths together: once it is set, further input is ignored.
 */
#include "play/ResultsScreen.h"

#include <cctype>
#include <cmath>

#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "input/Controls.h"
#include "input/KeyBinds.h"
#include "input/PlayerSettings.h"
#include "platform/Number.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "play/HitGraph.h"
#include "play/OFLSprite.h"
#include "play/PlayState.h"
#include "scoring/Highscore.h"
#include "scoring/Ratings.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "song/ScreenMakers.h"
#include "util/CoolUtil.h"
#include "util/HelperFunctions.h"
#include "util/RecordField.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

// A field width of 0 lets the text grow with its content, and the zero scroll factor keeps it in
// place when the camera moves.
std::shared_ptr<flixel::text::FlxText> makeText(double x, double y, const std::string& s, int32_t size,
                                                double border) {
    auto t = std::make_shared<flixel::text::FlxText>(x, y, 0, s);
    t->set_size(size);
    t->setBorderStyle(flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u), border,
                      1);
    t->set_color(flixel::util::FlxColor(0xFFFFFFFFu));
    t->scrollFactor->set(0, 0);
    return t;
}

std::string upper(std::string s) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which bytes outside ASCII may be where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "<count / divisor, whole>:1"; nothing to divide by gives 0.
std::string ratioText(int32_t count, int32_t divisor) {
    // The quotient is cut to one decimal before it is rounded: 5 over 2 gives 2.5, then
    // floor(3.0), so "3:1"; 7 over 5 gives 1.4, then floor(1.9), so "1:1".
    const double r =
        divisor == 0 ? 0 : HelperFunctions::truncateFloat(static_cast<double>(count) / divisor, 1);
    return platform::formatFloat(std::floor(r + 0.5)) + ":1";
}

void tweenTo(const std::shared_ptr<flixel::FlxBasic>& target, const char* field, double to,
             flixel::tweens::TweenOptions options = {}) {
    // The field is found by its name at run time, so a misspelt name is not caught by the
    // compiler. Every tween made here lasts half a second.
    auto values = std::make_shared<platform::DynamicRecord>();
    values->set(field, to);
    flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(target), Dynamic(values), 0.5,
                                    std::move(options));
}

}  // namespace

ResultsScreen::ResultsScreen(SongSession& session, uint32_t bgColor)
    : flixel::FlxSubState(bgColor), _session(session) {}

const Dynamic& ResultsScreen::replayRecord() const {
    // The method returns a reference, so the empty record has to outlive the call; a static one
    // does.
    static const Dynamic none;
    return _session.rep ? _session.rep->replay : none;
}

std::string ResultsScreen::songTitle() const {
    return _session.SONG.get("song").stringOr("");
}

std::string ResultsScreen::comboLine(int32_t score, double acc) const {
    // After a week the line counts the misses of the whole week, while the judgements beside it
    // come from the session's current tally.
    const int32_t breaks = _session.isStoryMode ? _session.campaignMisses : _session.judged.misses;
    return "Judgements:\nSicks - " + std::to_string(_session.judged.sicks) + "\nGoods - " +
           std::to_string(_session.judged.goods) + "\nBads - " + std::to_string(_session.judged.bads) +
           "\n\nCombo Breaks: " + std::to_string(breaks) +
           "\nHighest Combo: " + std::to_string(_session.highestCombo + 1) +
           "\n\nScore: " + std::to_string(score) +
           "\nAccuracy: " + platform::formatFloat(HelperFunctions::truncateFloat(acc, 2)) + "%\n\n" +
           Ratings::GenerateLetterRank(acc, _session.songState()) +
           "\n\nF1 - View replay\nF2 - Replay song\n        ";
}

void ResultsScreen::addReplayToGraph(HitGraph& graph, const Dynamic& record) {
    const Dynamic& notes = record.get("songNotes");
    const Dynamic& judges = record.get("songJudgements");
    const size_t n = notes.isArray() ? notes.size() : 0;
    for (size_t i = 0; i < n; ++i) {
        const Dynamic& entry = notes.at(i);
        // The two lists run in parallel: entry i was judged by judgement i. A judgement that is
        // not a string enters the graph as an empty one.
        const Dynamic& judge = judges.at(i);
        const double time = RecordField::toFloat(entry.at(0));
        const double diff = RecordField::toFloat(entry.at(3));
        // An entry holds the time at 0 and the timing difference at 3; a -1 at 1 marks a hold
        // piece. So [1200, 0, 2, 8.5] becomes a point of 8.5 at 1200, and [1200, -1, 2, 8.5] is
        // skipped.
        const bool sustainPiece =
            entry.isArray() && entry.size() >= 2 && RecordField::toFloat(entry.at(1)) == -1;
        if (!sustainPiece)
            graph.addToHistory(diff, judge.isString() ? judge.asString() : std::string(), time);
    }
}

std::string ResultsScreen::settingsLine() const {
    const Dynamic& record = replayRecord();
    const Dynamic& notes = record.get("songNotes");
    const size_t n = notes.isArray() ? notes.size() : 0;
    // The mean over every entry: hold pieces and misses count in it although the graph leaves
    // the pieces out.
    double sum = 0;
    // The differences keep their sign, so early and late hits cancel out: 20, -10 and 5 give a
    // mean of 5, not the average distance.
    for (size_t i = 0; i < n; ++i) sum += RecordField::toFloat(notes.at(i).at(3));
    // A play without entries has no timing to average: 0 rather than 0/0.
    const double mean = n == 0 ? 0 : HelperFunctions::truncateFloat(sum / static_cast<double>(n), 2);
    // The two ratios are sicks to goods and goods to bads. A difficulty number without a name
    // leaves the end of the line blank.
    return "SF: " + platform::formatFloat(RecordField::toFloat(record.get("sf"))) +
           " | Ratio (SA/GA): " + ratioText(_session.judged.sicks, _session.judged.goods) + " " +
           ratioText(_session.judged.goods, _session.judged.bads) +
           " | Mean: " + platform::formatFloat(mean) + "ms | Played on " + songTitle() + " " +
           upper(CoolUtil::difficultyFromInt(_session.storyDifficulty).value_or(""));
}

void ResultsScreen::create() {
    // Has to come before the texts are built, since comboLine is given these two values below.
    if (auto play = std::dynamic_pointer_cast<PlayState>(get_parentState())) {
        songScore = play->songScore;
        songAccuracy = play->accuracy;
    }

    // One black pixel stretched over the window: the same backdrop without a window-sized picture
    // filled on the frame the song ends.
    background = std::make_shared<flixel::FlxSprite>(0, 0);
    background->makeGraphic(1, 1, flixel::util::FlxColor(0xFF000000u));
    // Scaling works around the sprite's middle, so updateHitbox must follow: it refits size and
    // offset, and the stretched pixel then covers the window from its top left corner.
    background->scale->set(FlxG::width, FlxG::height);
    background->updateHitbox();
    background->scrollFactor->set(0, 0);
    add(background);

    music = std::make_shared<flixel::system::FlxSound>();
    music->loadEmbedded(flixel::system::FlxSoundAsset(Paths::music(std::string(content::music::kResults))),
                        true, true);
    // Starts silent; update raises the volume from here.
    music->set_volume(0);
    // The music starts at a random point of its first half: a track of 60000 ms starts between 0
    // and 30000. The max below keeps the range valid when no length is known.
    const int32_t half = static_cast<int32_t>(std::floor(music->get_length() / 2));
    music->play(false, FlxG::random ? FlxG::random->int_(0, std::max(0, half)) : 0);

    background->set_alpha(0);

    text = makeText(20, -55, "Song Cleared!", 34, 4);
    add(text);
    if (_session.isStoryMode) text->set_text("Week Cleared!");

    comboText = makeText(20, -75, comboLine(songScore, songAccuracy), 28, 4);
    add(comboText);

    contText = makeText(FlxG::width - 475, FlxG::height + 50,
                        std::string("Press ") + (KeyBinds::gamepad ? "A" : "ENTER") + " to continue.", 28, 4);
    add(contText);

    anotherBackground = std::make_shared<flixel::FlxSprite>(FlxG::width - 500, 45);
    anotherBackground->makeGraphic(450, 240, flixel::util::FlxColor(0xFF000000u));
    anotherBackground->scrollFactor->set(0, 0);
    anotherBackground->set_alpha(0);
    add(anotherBackground);

    graph = std::make_shared<HitGraph>(FlxG::width - 500, 45, 495, 240, _session);
    graph->alpha = 0;

    graphSprite = std::make_shared<OFLSprite>(FlxG::width - 510, 45, 460, 240, graph);
    graphSprite->scrollFactor->set(0, 0);
    graphSprite->set_alpha(0);
    // Its picture is taken once the points are drawn (see update).
    graphSprite->active = false;
    add(graphSprite);

    // This only records the points. They are drawn by the graph's own update, called from the
    // third update of this screen.
    addReplayToGraph(*graph, replayRecord());

    settingsText = makeText(20, FlxG::height + 50, settingsLine(), 16, 2);
    add(settingsText);
    // The title and the two bottom lines start off the window and even a frame of the longest step
    // leaves them there: their pictures are made on the next frame (see update), not on the one
    // the song ends on.
    for (const auto& t : {text, contText, settingsText}) t->visible = false;

    tweenTo(background, "alpha", 0.5);
    // tweenTo takes its options by value, so one set serves all four texts.
    flixel::tweens::TweenOptions eased;
    eased.ease = flixel::tweens::FlxEase::expoInOut;
    tweenTo(text, "y", 20, eased);
    tweenTo(comboText, "y", 145, eased);
    tweenTo(contText, "y", FlxG::height - 45, eased);
    tweenTo(settingsText, "y", FlxG::height - 35, eased);
    flixel::tweens::TweenOptions fade;
    // The tween belongs to the global manager: it reaches the graph only while the screen lives.
    std::weak_ptr<HitGraph> weakGraph = graph;
    std::weak_ptr<OFLSprite> weakSprite = graphSprite;
    // The completed share of the tween, 0 to 1, is used directly as alpha: graph and sprite end
    // fully opaque while the panel behind them stops at 0.6.
    fade.onUpdate = [weakGraph, weakSprite](flixel::tweens::FlxTween& tween) {
        const double p = tween.get_percent();
        if (auto g = weakGraph.lock()) g->alpha = p;
        if (auto s = weakSprite.lock()) s->set_alpha(p);
    };
    tweenTo(anotherBackground, "alpha", 0.6, fade);

    // The last camera in the list is drawn over the others, so the results cover the song and its
    // display. With no camera listed the screen keeps its defaults.
    if (FlxG::cameras && !FlxG::cameras->list->empty())
        set_cameras(
            std::make_shared<flixel::FlxCameraList>(flixel::FlxCameraList{FlxG::cameras->list->back()}));
    flixel::FlxSubState::create();
}

void ResultsScreen::saveScore() const {
    // Score and rank are filed under the same song key and difficulty. This can run more than once
    // for one play: startSong saves before it loads, and if the load fails the player can still
    // press accept, which saves again.
    const std::string key = content::scoreKey(songTitle());
    Highscore::saveScore(key, songScore, _session.storyDifficulty);
    Highscore::saveCombo(key, Ratings::GenerateLetterRank(songAccuracy, _session.songState()),
                         _session.storyDifficulty);
}

void ResultsScreen::update(double elapsed) {
    // What the frame the song ends on leaves out comes in over the next ones: the off-window texts
    // on the first, the graph (fading in from alpha 0) has its points drawn on the second and its
    // sprite takes them on the two after that.
    if (_openingStep < 4) {
        // Counted in calls, the first only advances the step, the second shows the texts, the
        // third draws the points and the fourth activates the sprite. Drawing must precede
        // activation, or the sprite would take its picture of an empty graph.
        ++_openingStep;
        if (_openingStep == 2)
            for (const auto& t : {text, contText, settingsText})
                if (t) t->visible = true;
        if (_openingStep == 3 && graph) graph->update();
        if (_openingStep == 4 && graphSprite) graphSprite->active = true;
    }
    // The rise is tied to elapsed time, not to frames: 0.01 a second, so about 0.1 after ten
    // seconds and 0.5 after fifty.
    if (music && music->get_volume() < 0.5) music->set_volume(music->get_volume() + 0.01 * elapsed);

    auto controls = PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
    // Without a player or a keyboard these read as not pressed, and the screen simply stays.
    const bool accepted = controls && controls->get_ACCEPT();
    const bool f1 = FlxG::keys && FlxG::keys->justPressed->get_F1();
    const bool f2 = FlxG::keys && FlxG::keys->justPressed->get_F2();

    // When several inputs arrive in one frame, accept wins over F1 and F1 over F2.
    if (!_leaving && accepted) {
        _leaving = true;
        if (music) music->fadeOut(0.3);
        // The finished run's replay is let go before the menu opens; loadRep is also what makes
        // SongHud show its REPLAY label.
        _session.loadRep = false;
        _session.rep = nullptr;
        saveScore();
        if (_session.isStoryMode) {
            if (FlxG::sound) FlxG::sound->playMusic(Paths::music(std::string(content::music::kMenu)));
            FlxG::switchState(ScreenMakers::mainMenu());
        } else {
            FlxG::switchState(ScreenMakers::freeplay());
        }
    } else if (!_leaving && f1 && _session.rep) {
        watchReplay();
    } else if (!_leaving && f2) {
        playAgain();
    }

    flixel::FlxSubState::update(elapsed);
}

void ResultsScreen::watchReplay() {
    // Relies on the caller having checked _session.rep, as update does.
    TRACE(platform::printable(_session.rep->path, 1024));
    Replay::waitForWrites();  // the song's replay may still be on its way to the file
    std::shared_ptr<Replay> replay = Replay::LoadReplay(_session.rep->path, Conductor::safeFrames);
    // Song and difficulty come from the loaded replay, not from the session, and are read out
    // before the move below gives the replay away.
    const std::string songName = replay->replay.get("songName").stringOr("");
    const int32_t diff = RecordField::toInt(replay->replay.get("songDiff"));
    startSong(SongStart::Kind::replay, songName, diff, std::move(replay));
}

void ResultsScreen::playAgain() {
    // The kind is free play even after a story week, so a song replayed from there returns as a
    // single run and not as part of the week.
    startSong(SongStart::Kind::freeplay, songTitle(), _session.storyDifficulty, nullptr);
}

void ResultsScreen::startSong(SongStart::Kind kind, const std::string& title, int32_t difficulty,
                              std::shared_ptr<Replay> replay) {
    // Must precede _session.start: the title, the difficulty and the state behind the rank are
    // read from the session, which start hands over to the new run.
    saveScore();
    const std::string chartKey = Highscore::formatSong(content::scoreKey(title), difficulty);
    LoadedChart chart;
    try {
        chart = Song::load(chartKey, title);
    } catch (const ChartError& e) {
        // The screen stays, with the run as it was.
        TRACE(std::string("Cannot load ") + chartKey + ": " + e.what());
        return;
    }
    // Set only once the chart is there. After a failed load the flag is still false, so accept, F1
    // and F2 keep working.
    _leaving = true;
    if (music) music->fadeOut(0.3);
    // Week 0 and an empty playlist leave nothing of a story week queued behind this run.
    _session.start({.kind = kind,
                    .chart = std::move(chart),
                    .difficulty = difficulty,
                    .week = 0,
                    .playlist = {},
                    .replay = std::move(replay)});
    ScreenMakers::loadAndSwitch(ScreenMakers::song(), _session, false);
}

void ResultsScreen::destroy() {
    // The results music is in no sound list and the switch clears its fade: end it here.
    if (music) {
        music->stop();
        music->destroy();
        music = nullptr;
    }
    // The graph itself was never added to the screen, only the sprite showing it, so it is ended
    // here by hand.
    if (graph) graph->destroy();
    flixel::FlxSubState::destroy();
}
