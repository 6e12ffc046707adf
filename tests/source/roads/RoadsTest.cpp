#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "app/ApplicationMain.h"
#include "app/DiscordClient.h"
#include "app/Polymod.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "editor/ChartingState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxSave.h"
#include "input/PlayerSettings.h"
#include "menus/FreeplayState.h"
#include "menus/LoadReplayState.h"
#include "menus/MainMenuState.h"
#include "menus/OutdatedSubState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "menus/Youtube.h"
#include "options/GameplayCustomizeState.h"
#include "options/Options.h"
#include "options/OptionsMenu.h"
#include "platform/Dynamic.h"
#include "platform/Trace.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/app/MainThread.h"
#include "platform/app/NativeEvents.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Preloader.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/OggEncoder.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundAssets.h"
#include "platform/text/Font.h"
#include "play/GameOverSubstate.h"
#include "play/Note.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "play/ResultsScreen.h"
#include "scoring/Highscore.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "support/Patience.h"
#include "tests/source/GameStatics.h"
#include "tests/source/ScreenCheck.h"
#include "video/MP4Handler.h"
#include "widgets/Alphabet.h"

// Roads a player takes across the screens of the whole game: the start-up as the game starts, a
// 1280 x 720 window whose picture is read back, and only what a player does between the screens:
// key presses, clicks and window resizes from the platform's event queue, settings changed on the
// options screen. Songs' audio is a tone of eleven seconds, so a song ends soon after the
// player's first notes; every other sound is a short tone.

namespace fs = std::filesystem;
using flixel::FlxG;

namespace {

class Player;
using Step = std::function<void(Player&)>;

struct Road {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

constexpr int32_t kWidth = 1280, kHeight = 720;
constexpr double kSongSeconds = 10.7;

// SDL's key and scan codes of the keys a road presses.
struct KeyCodes {
    const char* name;
    int32_t sdlKey, scan;
};
constexpr KeyCodes kKeys[] = {
    {"Enter", 13, 40},        {"Escape", 27, 41},     {"Right", 0x4000004F, 79}, {"Left", 0x40000050, 80},
    {"Down", 0x40000051, 81}, {"Up", 0x40000052, 82}, {"F1", 0x4000003A, 58},    {"F2", 0x4000003B, 59},
    {"7", '7', 36},           {"R", 'r', 21},         {"Backspace", 8, 42},
};
constexpr const char* kLanes[] = {"Left", "Down", "Up", "Right"};

std::shared_ptr<platform::Sound> tone(double seconds) {
    const auto frames = static_cast<int64_t>(seconds * 22050);
    return platform::Sound::fromBytes(
        platform::OggEncoder::encode(platform::OggEncoder::tone(frames, 1, 22050, 220, 0.1, 0.1), 1, 22050),
        platform::Sound::Mode::Decode, "tone");
}

class Player : public ::testing::TestWithParam<Road> {
public:
    template <class S>
    std::shared_ptr<S> now() const {
        return std::dynamic_pointer_cast<S>(FlxG::get_state());
    }
    template <class S>
    std::shared_ptr<S> over() const {
        auto state = FlxG::get_state();
        return state ? std::dynamic_pointer_cast<S>(state->subState) : nullptr;
    }

    // One 17 ms frame of the window, its sound mixed first. The window draws every 8th frame and
    // the frame after an event is queued (the frame that takes it in); the game runs every frame.
    void frame() {
        platform::AudioMixer::render(44100 * 17 / 1000);
        if (queued || ++undrawn >= 8) {
            queued = false;
            undrawn = 0;
            window->frame(17);
            return;
        }
        platform::Lib::advanceClock(17);
        platform::AudioMixer::update();
        platform::MainThread::runPending();
        platform::EventDispatcher::broadcastEnterFrame();
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 1000 / 17) + 1; ++i) frame();
    }
    // Frames until the test holds or the game time runs out.
    bool until(const std::function<bool()>& test, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 1000 / 17); ++i) {
            if (test()) return true;
            // What runs on workers (pictures decoded ahead, replays written) is done in the time a
            // frame stands for.
            flixel::graphics::DecodedPictures::waitForBackground();
            frame();
        }
        return test();
    }
    // The screen is shown and takes input: its transition in and its opening moves are over.
    template <class S>
    std::shared_ptr<S> reach(double maxSeconds = 8) {
        const bool there = until([&] { return now<S>() && !now<S>()->subState; }, maxSeconds);
        EXPECT_TRUE(there) << "the road does not reach " << typeid(S).name() << " but "
                           << (FlxG::get_state() ? typeid(*FlxG::get_state()).name() : "nothing")
                           << "; log: " << tail();
        if (there) seconds(0.6);
        return now<S>();
    }

    void hold(const std::string& name, bool down) {
        queued = true;
        for (const auto& k : kKeys)
            if (name == k.name) return platform::NativeEvents::pushKey(down, k.sdlKey, k.scan);
        ADD_FAILURE() << "no key " << name;
    }
    void press(const std::string& name) {
        hold(name, true);
        frame();
        hold(name, false);
        frame();
    }
    void click(int32_t x, int32_t y) {
        queued = true;
        platform::NativeEvents::pushMouseMotion(x, y);
        platform::NativeEvents::pushMouseButton(true, 1, x, y);
        frame();
        queued = true;
        platform::NativeEvents::pushMouseButton(false, 1, x, y);
        frame();
    }
    // Typed as a keyboard does: each character's key down (with Shift for a capital), the
    // character typed, the key up.
    void type(const std::string& text) {
        for (char c : text) {
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            int32_t sym = lower, scan = 0;
            if (lower >= 'a' && lower <= 'z') scan = 4 + (lower - 'a');
            if (c >= '1' && c <= '9') scan = 30 + (c - '1');
            if (c == '0') scan = 39;
            if (c == ' ') scan = 44;
            if (c == '/') scan = 56;
            if (c == '\\') scan = 49;
            ASSERT_NE(scan, 0) << "no key for '" << c << "'";
            const uint32_t mods = c != lower ? platform::NativeEvents::SHIFT : 0;
            queued = true;
            platform::NativeEvents::pushKey(true, sym, scan, mods);
            const char typed[2] = {c, 0};
            platform::NativeEvents::pushText(typed);
            frame();
            queued = true;
            platform::NativeEvents::pushKey(false, sym, scan, mods);
            frame();
        }
    }
    void resize(int32_t w, int32_t h) {
        queued = true;
        window->window().resize(w, h);
        frame();
    }
    // Up or down until the marked row is the one wanted, as a player reads the list.
    void moveTo(const std::function<int32_t()>& marked, int32_t wanted) {
        for (int i = 0; i < 40 && marked() != wanted; ++i) press(marked() < wanted ? "Down" : "Up");
        EXPECT_EQ(marked(), wanted);
    }

    // The frame drawn, written out and its texts (the screen's and those of what is open over it).
    std::vector<screencheck::Text> look(const std::string& name) {
        const auto picture = window->render();
        const int32_t w = window->stage().get_stageWidth(), h = window->stage().get_stageHeight();
        screencheck::savePicture(picture, w, h, std::string("road-") + GetParam().name + "-" + name);
        lastPicture = picture;
        return FlxG::get_state() ? screencheck::texts(*FlxG::get_state()) : std::vector<screencheck::Text>{};
    }

    // The player's song: each note of the player's lanes is pressed `lateMs` after its time, the
    // key let go on the next frame, until the song ends.
    void playSong(double lateMs) {
        auto song = now<PlayState>();
        ASSERT_TRUE(song);
        std::vector<const Note*> pressed;
        std::vector<std::string> down;
        bool looked = false;
        for (int i = 0; i < 2000 && !song->get_songEnded(); ++i) {
            for (const auto& key : down) hold(key, false);
            down.clear();
            if (song->songStarted && !looked) {
                looked = true;
                songTexts = look("song");
                songReplaying = song->session().loadRep;
                songBotPlay = song->session().switches.botPlay;
            }
            for (const auto& n : song->noteField().songNotes) {
                if (!n->mustPress || n->isSustainNote || n->wasGoodHit || n->tooLate) continue;
                if (Conductor::songPosition < n->strumTime + lateMs) continue;
                if (std::find(pressed.begin(), pressed.end(), n.get()) != pressed.end()) continue;
                const std::string lane = kLanes[static_cast<size_t>(n->noteData % 4)];
                if (std::find(down.begin(), down.end(), lane) != down.end()) continue;
                pressed.push_back(n.get());
                down.push_back(lane);
                hold(lane, true);
            }
            frame();
        }
        for (const auto& key : down) hold(key, false);
        EXPECT_TRUE(song->get_songEnded()) << "the song ends";
        notesPressed = static_cast<int>(pressed.size());
    }

    std::string tail() const {
        std::string out;
        for (size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i) out += "\n  " + log[i];
        return out;
    }

    std::vector<fs::path> replayFiles() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(home / "assets" / "replays", ec))
            files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path home;
    std::unique_ptr<platform::HeadlessStage> window;
    std::vector<std::string> log;
    std::vector<uint32_t> lastPicture;
    // What the last song the player played showed and was.
    std::vector<screencheck::Text> songTexts;
    bool songReplaying = false, songBotPlay = false;
    int notesPressed = 0;
    // The editor's chart as a step kept it, and the editor then open.
    std::string chartKept;
    std::shared_ptr<ChartingState> editorKept;
    // The song the gallery's story opened.
    std::weak_ptr<PlayState> storySong;
    std::vector<fs::path> replaysBefore;
    bool queued = false;
    int undrawn = 0;

protected:
    void SetUp() override {
        home =
            fs::temp_directory_path() / ("qvg-roads-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(home);
        fs::create_directories(home / "assets" / "replays");
        oldCwd = fs::current_path();
        fs::current_path(home);
        eraseGameSlot();
        savedSlot = FlxG::save;
        if (FlxG::inputs) FlxG::inputs->list.clear();
        platform::AudioMixer::useManualLoopback(44100);
        window = std::make_unique<platform::HeadlessStage>(kWidth, kHeight);
        platform::setTraceSink(
            [this](const std::string& line) { log.push_back(line.substr(line.find(": ") + 2)); });

        const char* assets = std::getenv("QVG_ASSETS");
        auto config = platform::Dynamic::record();
        config.set("rootPath", fs::path(assets ? assets : "assets").parent_path().string() + "/");
        ManifestResources::init(config);
        ManifestResources::installProviders();
        platform::SoundAssets::setProvider({
            [](const std::string&, platform::SoundAssets::Type) { return true; },
            [](const std::string& id, bool) -> std::shared_ptr<platform::Sound> {
                static const auto song = tone(kSongSeconds), blip = tone(0.1);
                return id.find("songs/") != std::string::npos ? song : blip;
            },
            [](platform::SoundAssets::Type) { return std::vector<std::string>{}; },
        });
        platform::Preloader preloader;
        preloader.onComplete.add([this] { ApplicationMain::start(window->stage()); });
        for (const auto& name : ManifestResources::preloadLibraryNames) preloader.addLibraryName(name);
        preloader.load();
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return preloader.get_complete(); }, [&] { window->frame(0); }));
    }
    void TearDown() override {
        Replay::waitForWrites();
        flixel::graphics::DecodedPictures::waitForBackground();
        platform::setTraceSink(nullptr);
        auto root = platform::Lib::current();
        while (root->get_numChildren() > 0) root->removeChildAt(0);
        if (FlxG::sound) FlxG::sound->destroy(true);
        window.reset();
        resetStatics();
        platform::Font::reset();
        if (FlxG::inputs) FlxG::inputs->list.clear();
        ManifestResources::uninstallProviders();
        platform::Assets::reset();
        platform::MainThread::clear();
        platform::SoundAssets::clearCache();
        platform::AudioMixer::shutdown();
        FlxG::save = savedSlot;
        eraseGameSlot();
        fs::current_path(oldCwd);
        fs::remove_all(home);
    }

private:
    static void eraseGameSlot() {
        flixel::util::FlxSave slot;
        if (slot.bind("groovix", std::string("quietfox42"))) slot.erase();
    }
    // A road may have set the draws' seed: resetGameStatics gives a fresh one.
    static void resetStatics() { resetGameStatics(); }

    fs::path oldCwd;
    std::shared_ptr<flixel::util::FlxSave> savedSlot;
};

// ---- what a row says ----

// The game started, its title passed: the main menu takes input.
Step start() {
    return [](Player& p) {
        ASSERT_TRUE(p.until([&] { return p.now<TitleState>() && TitleState::initialized; }, 5))
            << "the game opens on the title";
        p.seconds(0.2);
        p.press("Enter");
        p.press("Enter");
        p.reach<MainMenuState>();
    };
}

// A main menu entry ("story mode", "freeplay", "options") chosen.
Step menu(std::string entry) {
    return [entry](Player& p) {
        auto m = p.reach<MainMenuState>();
        ASSERT_TRUE(m);
        const auto& entries = MainMenuState::kEntries;
        const auto at = std::find(entries.begin(), entries.end(), entry);
        ASSERT_NE(at, entries.end()) << entry;
        p.moveTo([m] { return m->curSelected; }, static_cast<int32_t>(at - entries.begin()));
        p.press("Enter");
        if (entry == "freeplay") p.reach<FreeplayState>();
        if (entry == "options") p.reach<OptionsMenu>();
        if (entry == "story mode") p.reach<Youtube>();
    };
}

// On the options screen: the category, then the row whose text begins with `row`, marked.
void markOption(Player& p, const std::string& category, const std::string& row) {
    auto o = p.reach<OptionsMenu>();
    ASSERT_TRUE(o) << "not on the options screen";
    const auto rowAt = [&](const std::string& text) {
        for (size_t i = 0; i < o->grpControls->members.size(); ++i)
            if (o->grpControls->members[i]->text.rfind(text, 0) == 0) return static_cast<int32_t>(i);
        return int32_t{-1};
    };
    if (!o->isCat || o->currentSelectedCat->getName() != category) {
        if (o->isCat) p.press("Escape");
        const int32_t at = rowAt(category);
        ASSERT_GE(at, 0) << category;
        p.moveTo([o] { return o->curSelected; }, at);
        p.press("Enter");
    }
    const int32_t at = rowAt(row);
    ASSERT_GE(at, 0) << row;
    p.moveTo([o] { return o->curSelected; }, at);
}

// The option marked and accepted.
Step option(std::string category, std::string row) {
    return [category, row](Player& p) {
        markOption(p, category, row);
        if (!::testing::Test::HasFatalFailure()) p.press("Enter");
    };
}

// The option marked and the key pressed on it `times` times (a value stepped).
Step optionKey(std::string category, std::string row, std::string key, int times) {
    return [category, row, key, times](Player& p) {
        markOption(p, category, row);
        for (int i = 0; i < times && !::testing::Test::HasFatalFailure(); ++i) p.press(key);
    };
}

// The offset test, as its entry starts it (the options screen lists it in no category).
Step offsetTest() {
    return [](Player& p) {
        ASSERT_TRUE(p.now<OptionsMenu>());
        OffsetMenu("Time your offset").press();
        ASSERT_TRUE(p.until([&] { return p.now<PlayState>() != nullptr; }, 5));
    };
}

Step press(std::string key) {
    return [key](Player& p) { p.press(key); };
}

// Escape, once the screen takes it, to the screen before.
template <class S>
Step back() {
    return [](Player& p) {
        for (int i = 0; i < 3 && !p.now<S>(); ++i) {
            p.press("Escape");
            p.until([&] { return p.now<S>() != nullptr; }, 1.5);
        }
        ASSERT_TRUE(p.now<S>()) << "Escape does not lead back; log: " << p.tail();
    };
}

// The left button at a point of the window.
Step click(int32_t x, int32_t y) {
    return [x, y](Player& p) { p.click(x, y); };
}

Step wait(double seconds) {
    return [seconds](Player& p) { p.seconds(seconds); };
}

Step resize(int32_t w, int32_t h) {
    return [w, h](Player& p) { p.resize(w, h); };
}

// A replay of a song recorded earlier, in the replay folder.
Step recorded(std::string song, int32_t difficulty) {
    return [song, difficulty](Player& p) {
        auto r = platform::Dynamic::record();
        r.set("replayGameVer", Replay::version);
        r.set("timestamp", "2026-01-02 03:04:05");
        r.set("songName", song);
        r.set("songDiff", difficulty);
        r.set("sf", 10);
        r.set("isDownscroll", false);
        r.set("noteSpeed", 1.5);
        r.set("songNotes", platform::Dynamic::array());
        r.set("songJudgements", platform::Dynamic::array());
        std::ofstream(p.home / "assets" / "replays" / ("replay-" + song + "-time1.marroReplay"),
                      std::ios::binary)
            << r.toJson();
    };
}

// The replay list's entry accepted, the replay watched to the end of its song.
Step watchReplay(int32_t entry) {
    return [entry](Player& p) {
        auto list = p.reach<LoadReplayState>();
        ASSERT_TRUE(list);
        p.moveTo([list] { return list->curSelected; }, entry);
        p.press("Enter");
        ASSERT_TRUE(p.until([&] { return p.now<PlayState>() != nullptr; }, 5)) << "the replay plays";
        auto song = p.now<PlayState>();
        EXPECT_TRUE(song->session().loadRep);
        ASSERT_TRUE(p.until([&] { return song->get_songEnded(); }, kSongSeconds + 8)) << "the replay ends";
    };
}

// From free play, the marked song played by the player, each note hit `lateMs` after its time.
Step playSong(double lateMs) {
    return [lateMs](Player& p) {
        p.reach<FreeplayState>();
        p.replaysBefore = p.replayFiles();
        p.press("Enter");
        ASSERT_TRUE(p.until([&] { return p.now<PlayState>() && p.now<PlayState>()->startedCountdown; }, 6))
            << "the song starts";
        p.playSong(lateMs);
        Replay::waitForWrites();
    };
}

// Into the song's count-in, paused, the pause menu's row chosen.
Step pauseAndChoose(std::string row) {
    return [row](Player& p) {
        ASSERT_TRUE(p.until([&] { return p.now<PlayState>() && p.now<PlayState>()->songStarted; }, 8));
        // One pause in a thousand opens a joke screen instead of the menu (a random draw): a seed
        // whose next draws are far from it.
        if (FlxG::random) FlxG::random->set_initialSeed(123456);
        p.press("Enter");
        auto pause = p.over<PauseSubState>();
        ASSERT_TRUE(pause) << "the pause menu opens, not "
                           << (FlxG::get_state() ? typeid(*FlxG::get_state()).name() : "nothing")
                           << "; log: " << p.tail();
        p.seconds(0.5);
        const auto at = std::find(pause->menuItems.begin(), pause->menuItems.end(), row);
        ASSERT_NE(at, pause->menuItems.end()) << row;
        p.moveTo([pause] { return pause->curSelected; }, static_cast<int32_t>(at - pause->menuItems.begin()));
        p.press("Enter");
    };
}

// In the video gallery, its story box clicked: the story's opening clip, skipped as a player
// skips it, then its first song's count-in.
Step galleryStory() {
    return [](Player& p) {
        auto gallery = p.reach<Youtube>();
        ASSERT_TRUE(gallery && gallery->click);
        const auto& box = *gallery->click;
        p.click(static_cast<int32_t>(box.x + box.get_width() / 2),
                static_cast<int32_t>(box.y + box.get_height() / 2));
        for (int i = 0; i < 20 && !p.now<PlayState>(); ++i)
            if (!p.until([&] { return p.now<PlayState>() != nullptr; }, 1)) p.press("Enter");
        ASSERT_TRUE(p.until([&] { return p.now<PlayState>() && p.now<PlayState>()->songStarted; }, 8))
            << "the story's song starts; log: " << p.tail();
        p.storySong = p.now<PlayState>();
    };
}

// Free play's marked song or the story menu's marked week accepted: its song's count-in.
template <class S>
Step accept() {
    return [](Player& p) {
        ASSERT_TRUE(p.reach<S>());
        p.press("Enter");
        ASSERT_TRUE(p.until([&] { return p.now<PlayState>() && p.now<PlayState>()->startedCountdown; }, 8))
            << "the song starts; log: " << p.tail();
    };
}

// In the song, R (the reset button, when on) ends it in the game over.
Step die() {
    return [](Player& p) {
        ASSERT_TRUE(p.until([&] { return p.now<PlayState>() && p.now<PlayState>()->songStarted; }, 8));
        p.press("R");
        ASSERT_TRUE(p.until([&] { return p.over<GameOverSubstate>() != nullptr; }, 3)) << "the player dies";
        p.seconds(0.5);
    };
}

// From a song, Seven: the chart editor on that song's chart.
Step chartEditor() {
    return [](Player& p) {
        ASSERT_TRUE(p.until([&] { return p.now<PlayState>() && p.now<PlayState>()->startedCountdown; }, 8));
        p.press("7");
        ASSERT_TRUE(p.reach<ChartingState>());
        p.editorKept = p.now<ChartingState>();
    };
}

// A click on what the editor shows: "grid" (the second column of the grid's third row), "tab
// <name>", "title" (the title field's right end), "away" (an empty place of the screen).
Step clickOn(std::string what) {
    return [what](Player& p) {
        auto e = p.now<ChartingState>();
        ASSERT_TRUE(e) << "not in the chart editor";
        double x = 1100, y = 600;
        if (what == "grid") {
            const auto& cam = *FlxG::camera;
            x = (60 - cam.scroll->get_x()) * cam.zoom;
            y = (130 - cam.scroll->get_y()) * cam.zoom;
        } else if (what.rfind("tab ", 0) == 0) {
            auto tab = e->UI_box->getTab(what.substr(4));
            ASSERT_TRUE(tab) << what;
            x = tab->x + tab->get_width() / 2;
            y = tab->y + tab->get_height() / 2;
        } else if (what == "title") {
            ASSERT_TRUE(e->typingShit);
            const auto& field = *e->typingShit;
            x = field.x + field.get_width() - 4;
            y = field.y + field.get_height() / 2;
        }
        p.click(static_cast<int32_t>(x), static_cast<int32_t>(y));
        p.frame();
    };
}

// The focused field emptied with Backspace, then the text typed into it.
Step typeText(std::string text) {
    return [text](Player& p) {
        for (int i = 0; i < 24; ++i) p.press("Backspace");
        p.type(text);
    };
}

// The chart as it stands now, for chartKept().
Step keepChart() {
    return [](Player& p) {
        auto e = p.now<ChartingState>();
        ASSERT_TRUE(e);
        p.chartKept = e->_song.get("notes").toJson();
    };
}

// ---- what the player sees at the end ----

// The editor opened from the song is still the screen, with the chart as keepChart() saw it.
Step editorKeepsChart() {
    return [](Player& p) {
        // Long enough for a switch begun to be over.
        EXPECT_FALSE(p.until([&] { return FlxG::get_state() != p.editorKept; }, 2))
            << "the editor was left; log: " << p.tail();
        auto e = p.now<ChartingState>();
        ASSERT_TRUE(e);
        // Section by section, so a change reads as the notes it touched.
        const auto kept = platform::Dynamic::parseJson(p.chartKept);
        const auto& notes = e->_song.get("notes");
        ASSERT_EQ(notes.size(), kept.size()) << "sections added or removed";
        for (size_t i = 0; i < notes.size(); ++i)
            EXPECT_EQ(notes.at(i).get("sectionNotes").toJson(), kept.at(i).get("sectionNotes").toJson())
                << "the notes of section " << i << " changed";
    };
}

// So many notes in the chart's first section (the grid shows its first section).
Step notesPlaced(size_t count) {
    return [count](Player& p) {
        auto e = p.now<ChartingState>();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->_song.get("notes").at(0).get("sectionNotes").size(), count)
            << e->_song.get("notes").at(0).get("sectionNotes").toJson();
    };
}

// The story's song, left long ago, is let go: nothing holds its screen (and the pictures and
// sounds it holds) until the game ends.
Step storySongLetGo() {
    return [](Player& p) { EXPECT_TRUE(p.storySong.expired()) << "the story's first song is still held"; };
}

Step tabShown(std::string name) {
    return [name](Player& p) {
        auto e = p.now<ChartingState>();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->UI_box->get_selected_tab_id(), name);
    };
}

Step titleIs(std::string title) {
    return [title](Player& p) {
        auto e = p.now<ChartingState>();
        ASSERT_TRUE(e && e->typingShit);
        EXPECT_EQ(e->typingShit->text, title);
        EXPECT_EQ(e->_song.get("song").stringOr(""), title);
    };
}

// The words drawn on the frame read back: a shown text holds them, and its lines below the
// first are inked in the picture.
Step seesWords(std::string words) {
    return [words](Player& p) {
        const auto texts = p.look("words");
        const screencheck::Text* holder = nullptr;
        for (const auto& t : texts)
            if (auto* text = dynamic_cast<const flixel::text::FlxText*>(t.object))
                if (text->text.find(words) != std::string::npos) holder = &t;
        ASSERT_TRUE(holder) << "no \"" << words << "\" on the screen";
        const auto& b = holder->bounds;
        int inked = 0;
        for (int32_t y = std::max(0, static_cast<int32_t>((b.y0 + b.y1) / 2));
             y < std::min(kHeight, static_cast<int32_t>(b.y1)); ++y)
            for (int32_t x = std::max(0, static_cast<int32_t>(b.x0));
                 x < std::min(kWidth, static_cast<int32_t>(b.x1)); ++x) {
                const uint32_t c = p.lastPicture[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
                inked += ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200;
            }
        EXPECT_GT(inked, 100) << "\"" << words << "\" is not drawn";
    };
}

template <class S>
Step sees(std::string name) {
    return [name](Player& p) {
        ASSERT_TRUE(p.until([&] { return p.now<S>() != nullptr; }, 6))
            << "the road ends elsewhere than " << name;
        p.seconds(0.6);
        screencheck::expectNothingMissing(p.log);
        p.look(name);
    };
}

// The results over the finished song, with their title.
Step seesResults(std::string title) {
    return [title](Player& p) {
        if (!p.until([&] { return p.over<ResultsScreen>() != nullptr; }, 3)) {
            ADD_FAILURE() << "the results do not open";
            return;
        }
        p.seconds(1);
        const auto texts = p.look("results");
        EXPECT_TRUE(screencheck::find(texts, title)) << "no \"" << title << "\" on the results";
    };
}

// The last song was the player's own: no replay label, no bot, the keys judged.
Step playedLive() {
    return [](Player& p) {
        EXPECT_FALSE(p.songReplaying);
        EXPECT_FALSE(p.songBotPlay);
        EXPECT_FALSE(screencheck::find(p.songTexts, "REPLAY")) << "the song showed REPLAY";
        EXPECT_FALSE(screencheck::find(p.songTexts, "BOTPLAY")) << "the song showed BOTPLAY";
        EXPECT_GT(p.notesPressed, 0);
    };
}

// The player's song left a new replay in the folder, with an entry for each note pressed.
Step replaySaved() {
    return [](Player& p) {
        const auto after = p.replayFiles();
        std::vector<fs::path> added;
        for (const auto& f : after)
            if (std::find(p.replaysBefore.begin(), p.replaysBefore.end(), f) == p.replaysBefore.end())
                added.push_back(f);
        ASSERT_EQ(added.size(), 1u) << "one replay saved for the player's song";
        const auto record = Replay::LoadReplay(added[0].filename().string(), Conductor::safeFrames)->replay;
        EXPECT_GE(static_cast<int>(record.get("songNotes").size()), p.notesPressed);
    };
}

Step savedSetting(std::string key, platform::Dynamic value) {
    return [key, value](Player& p) {
        (void)p;
        ASSERT_TRUE(FlxG::save);
        const auto& saved = FlxG::save->data.get(key);
        // A value stepped by tenths is that value within its rounding.
        if (saved.isNumber() && value.isNumber())
            EXPECT_NEAR(saved.floatOr(0), value.floatOr(0), 1e-9) << key;
        else
            EXPECT_EQ(saved.toJson(), value.toJson()) << key;
    };
}

// The whole picture scaled into the window: bars of the window's black where its ratio differs
// from the game's, the game's picture between them.
Step scaledWhole(int32_t w, int32_t h) {
    return [w, h](Player& p) {
        p.seconds(0.2);
        p.look(std::to_string(w) + "x" + std::to_string(h));
        const auto& pic = p.lastPicture;
        ASSERT_EQ(pic.size(), static_cast<size_t>(w) * static_cast<size_t>(h));
        const double zoom = std::min(static_cast<double>(w) / kWidth, static_cast<double>(h) / kHeight);
        const int32_t gw = static_cast<int32_t>(kWidth * zoom), gh = static_cast<int32_t>(kHeight * zoom);
        const int32_t x0 = (w - gw) / 2, y0 = (h - gh) / 2;
        const auto at = [&](int32_t x, int32_t y) {
            return pic[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] & 0xFFFFFFu;
        };
        int barsLit = 0, lit = 0, all = 0;
        for (int32_t y = 0; y < h; y += 4)
            for (int32_t x = 0; x < w; x += 4) {
                const bool inside = x >= x0 + 2 && x < x0 + gw - 2 && y >= y0 + 2 && y < y0 + gh - 2;
                const bool outside = x < x0 - 2 || x >= x0 + gw + 2 || y < y0 - 2 || y >= y0 + gh + 2;
                // The FPS counter is the window's own, in its corner over the bars.
                const bool counter = x < 100 && y < 24;
                if (outside && !counter) barsLit += at(x, y) != 0;
                if (inside) {
                    ++all;
                    lit += at(x, y) != 0;
                }
            }
        EXPECT_EQ(barsLit, 0) << "the bars show the picture: it is not scaled to " << gw << "x" << gh;
        EXPECT_GT(lit, all / 2) << "the game's picture does not fill its place";
        // The bottom-right quarter of the game's picture is there: nothing cropped away.
        int corner = 0, cornerAll = 0;
        for (int32_t y = y0 + gh / 2; y < y0 + gh - 2; y += 4)
            for (int32_t x = x0 + gw / 2; x < x0 + gw - 2; x += 4) {
                ++cornerAll;
                corner += at(x, y) != 0;
            }
        EXPECT_GT(corner, cornerAll / 4) << "the picture's lower right is missing";
    };
}

// ---- the roads ----

const Road kRoads[] = {
    {"ReplayWithoutScoreScreenThenTheNextSongIsThePlayers",
     {recorded("Warmup", 1), start(), menu("options"), option("Misc", "Show Score Screen"),
      option("Misc", "Load replays"), watchReplay(0), sees<FreeplayState>("freeplay-after-replay"),
      playSong(0), playedLive(), replaySaved(), sees<FreeplayState>("freeplay-after-song")}},
    {"OffsetTestLeftThroughPauseThenAFreePlaySongEndsInTheResults",
     {start(), menu("options"), offsetTest(), pauseAndChoose("Exit to menu"), sees<MainMenuState>("menu"),
      menu("freeplay"), playSong(30), playedLive(), seesResults("Song Cleared!"), savedSetting("offset", 0)}},
    {"ResizedAtTheMainMenuAndInFreePlayTheWholePictureScales",
     {start(), resize(800, 600), scaledWhole(800, 600), resize(1280, 400), scaledWhole(1280, 400),
      menu("freeplay"), resize(640, 360), scaledWhole(640, 360), resize(kWidth, kHeight),
      scaledWhole(kWidth, kHeight)}},
    {"TheGallerysStoryDiedThenAWeekThenTheEditorTakesClicks",
     {start(), menu("options"), option("Gameplay", "Reset Button"), press("Escape"), press("Escape"),
      menu("story mode"), galleryStory(), die(), press("Escape"), accept<StoryMenuState>(), chartEditor(),
      clickOn("grid"), notesPlaced(1), clickOn("tab Song"), tabShown("Song"), storySongLetGo()}},
    {"ATitleTypedInTheEditorEditsOnlyTheTitle",
     {start(), menu("freeplay"), accept<FreeplayState>(), chartEditor(), clickOn("grid"), notesPlaced(1),
      keepChart(), clickOn("tab Song"), clickOn("title"), typeText("Dawn Days"), titleIs("Dawn Days"),
      editorKeepsChart()}},
    {"ATitleThatIsNoFolderNameIsToldInTheEditor",
     {start(), menu("freeplay"), accept<FreeplayState>(), chartEditor(), clickOn("grid"), keepChart(),
      clickOn("tab Song"), clickOn("title"), typeText("Dawn/Sky AD"), clickOn("away"), press("Enter"),
      editorKeepsChart(), seesWords("Cannot play"), titleIs("Dawn/Sky AD")}},
    {"ALongPlayThenOptionsAndTheLayoutThenAResizeScalesTheWholePicture",
     {start(),
      menu("freeplay"),
      playSong(0),
      seesResults("Song Cleared!"),
      press("Enter"),
      sees<FreeplayState>("freeplay"),
      back<MainMenuState>(),
      menu("options"),
      option("Misc", "FPS Counter"),
      option("Gameplay", "Upscroll"),
      optionKey("Gameplay", "Scroll Speed", "Right", 10),
      option("Gameplay", "Customize Gameplay"),
      sees<GameplayCustomizeState>("layout"),
      resize(800, 600),
      scaledWhole(800, 600),
      back<OptionsMenu>(),
      back<MainMenuState>(),
      menu("freeplay"),
      resize(1280, 400),
      scaledWhole(1280, 400),
      resize(kWidth, kHeight),
      scaledWhole(kWidth, kHeight),
      savedSetting("fps", true),
      savedSetting("downscroll", true),
      savedSetting("scrollSpeed", 2)}},
};

TEST_P(Player, Road) {
    for (const Step& step : GetParam().steps) {
        step(*this);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, Player, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
