#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "editor/ChartingState.h"
#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "platform/events/MouseEvent.h"
#include "platform/media/SoundAssets.h"
#include "platform/net/FileReference.h"
#include "play/Note.h"
#include "play/SongSession.h"
#include "song/Conductor.h"
#include "tests/source/menus/MenuFixture.h"

// The chart editor on a running game with the shipped libraries: the instrumental is a long tone
// (so the music can be moved and played), other sounds are recorded by id, and the screens that
// Enter and the reloads switch to can be replaced by recording states.
class EditorFixture : public MenuFixture {
protected:
    static constexpr uint32_t SHIFT = 16, CONTROL = 17, TAB = 9, SPACE = 32;

    void SetUp() override {
        MenuFixture::SetUp();
        // As the editor is reached from a song: at its week's level, which falls back to shared.
        Paths::setCurrentLevel("week0");
        ChartingState::resetStatics();
        platform::FileReference::reset();
        platform::SoundAssets::setProvider({
            [](const std::string&, platform::SoundAssets::Type) { return true; },
            [this](const std::string& id, bool) -> std::shared_ptr<platform::Sound> {
                requested.push_back(id);
                if (std::find(silent.begin(), silent.end(), id) != silent.end()) return nullptr;
                if (id.find("/Inst.") != std::string::npos || id.find("/Voices.") != std::string::npos)
                    return songTone();
                return tone();
            },
            [](platform::SoundAssets::Type) { return std::vector<std::string>{}; },
        });
    }
    void TearDown() override {
        ChartingState::resetStatics();
        platform::FileReference::reset();
        MenuFixture::TearDown();
    }

    // Thirty seconds of tone for the song's audio.
    static std::shared_ptr<platform::Sound> songTone() {
        static const auto bytes = platform::OggEncoder::encode(
            platform::OggEncoder::tone(30 * 8000, 1, 8000, 220, 0.1, 0.1), 1, 8000);
        return platform::Sound::fromBytes(bytes, platform::Sound::Mode::Decode, "song");
    }

    // A chart at 150 BPM (a step is 100 ms, a 16-step section 1600 ms) of `sections` empty
    // 16-step sections.
    static platform::Dynamic chart(int sections, double bpm = 150, const std::string& title = "Test Song") {
        platform::Dynamic song = platform::Dynamic::record();
        song.set("song", title);
        platform::Dynamic notes = platform::Dynamic::array();
        for (int i = 0; i < sections; ++i) notes.push(section(16));
        song.set("notes", notes);
        song.set("bpm", bpm);
        song.set("needsVoices", true);
        song.set("player1", "bf");
        song.set("player2", "dad");
        song.set("speed", 1);
        song.set("validScore", true);
        return song;
    }
    static platform::Dynamic section(int steps, bool mustHit = true) {
        platform::Dynamic s = platform::Dynamic::record();
        s.set("lengthInSteps", steps);
        s.set("bpm", 150);
        s.set("changeBPM", false);
        s.set("mustHitSection", mustHit);
        s.set("sectionNotes", platform::Dynamic::array());
        s.set("typeOfSection", 0);
        s.set("altAnim", false);
        return s;
    }
    static platform::Dynamic entry(double t, double column, double sustain = 0) {
        return platform::Dynamic::array({t, column, sustain});
    }

    // Opens the editor on the chart (null: none) and runs its first frame.
    std::shared_ptr<ChartingState> open(platform::Dynamic song = chart(1)) {
        SongSession::current().SONG = std::move(song);
        editor = show(std::make_shared<ChartingState>());
        return editor;
    }

    const platform::Dynamic& notesOf(int sectionIndex) const {
        return editor->_song.get("notes").at(static_cast<size_t>(sectionIndex)).get("sectionNotes");
    }
    std::shared_ptr<Note> rendered(int i) const {
        return editor->curRenderedNotes->members.at(static_cast<size_t>(i));
    }
    flixel::system::FlxSound& music() const { return *flixel::FlxG::sound->music; }

    // Where a point of the world shows on the screen: the camera follows the strum line.
    static std::pair<double, double> onScreen(double x, double y) {
        const auto& cam = *flixel::FlxG::camera;
        return {(x - cam.scroll->get_x()) * cam.zoom, (y - cam.scroll->get_y()) * cam.zoom};
    }
    // The mouse moves to the world point (x, y) for one frame.
    void hover(double x, double y) {
        const auto [sx, sy] = onScreen(x, y);
        flixel::FlxG::get_stage()->setMousePosition(sx, sy);
        game.frame(17);
    }
    // Hovers first, so the cursor square stands where the click lands.
    void clickAt(double x, double y) {
        hover(x, y);
        const auto [sx, sy] = onScreen(x, y);
        click(sx, sy);
    }
    void wheel(int delta) {
        platform::MouseEvent e(platform::MouseEvent::MOUSE_WHEEL, true, false);
        e.delta = delta;
        flixel::FlxG::get_stage()->dispatchEvent(e);
        game.frame(17);
    }
    // Presses `code` while `modifier` is held.
    void chord(uint32_t modifier, uint32_t code) {
        key(modifier, true);
        press(code);
        key(modifier, false);
        game.frame(17);
    }

    std::shared_ptr<ChartingState> editor;
};
