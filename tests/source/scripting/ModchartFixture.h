#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Dynamic.h"
#include "platform/assets/ModOverlay.h"
#include "play/PlayState.h"
#include "scripting/ModchartState.h"
#include "source/play/SongFixture.h"
#include "source/scripting/ScriptClocks.h"
#include "support/TestSupport.h"
#include "video/GlobalVideo.h"

// A song screen on the shipped content whose data folder ("data/lua-test", laid over the content
// by a mod folder of the test's own) holds the script the test writes. run(code) runs Lua text
// inside the script's state and answers its first result as text.
//
// The script's clocks stand still (no time budget is reached, the instruction bound holds), so
// that no test races the clock; a test of the time budgets gives the clocks it needs (clocks()).
class ModchartFixture : public SongFixture {
protected:
    static constexpr const char* kTitle = "Lua Test";
    static constexpr const char* kKey = "lua-test";
    // Lets a test run code in the state; scripts that replace the helper go without it.
    static constexpr const char* kRunner =
        "function run(code) local f = assert(loadstring(code)); local v = f(); "
        "if v == nil then return 'nil' end return tostring(v) end\n";

    void SetUp() override {
        SongFixture::SetUp();
        clocks(&scriptclocks::frozen, &scriptclocks::frozen);
        // Scripts start background videos: none is left from before, none stays after.
        GlobalVideo::reset();
        _folder = std::filesystem::temp_directory_path() / ("qvg-modchart-" + testsupport::runId());
        std::filesystem::remove_all(_folder);
    }
    void TearDown() override {
        platform::ModOverlay::unmount();
        SongFixture::TearDown();
        GlobalVideo::reset();
        std::filesystem::remove_all(_folder);
        LuaSandbox::useSteadyClocks();
    }

    // The clocks of the script's time and of the host functions' time from now on.
    static void clocks(LuaSandbox::ClockRead script, LuaSandbox::ClockRead host) {
        LuaSandbox::useClocks(script, host);
    }

    // A file of the song's data folder (or, with a path starting "videos/" etc., of the content).
    void writeFile(const std::string& relative, const std::string& bytes) {
        const auto file = _folder / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        platform::ModOverlay::unmount();
        ASSERT_TRUE(platform::ModOverlay::mount(_folder));
    }
    void writeScript(const std::string& text, const std::string& name = "modchart.lua") {
        writeFile(std::string("data/") + kKey + "/" + name, text);
    }

    // The song screen with the script (and the run helper before it), its countdown started.
    std::shared_ptr<PlayState> song(const std::string& script, double bpm = 100) {
        writeScript(kRunner + script);
        // A note far ahead keeps the song from ending for want of notes.
        SongSession::current().SONG =
            chart(kTitle, bpm, {{false, {{600000, 0, 0}}}, {true, {}}, {false, {}}, {true, {}}});
        return play();
    }

    ModchartState* lua() const {
        return dynamic_cast<ModchartState*>(SongSession::current().luaModchart.get());
    }

    std::string run(const std::string& code) {
        auto* state = lua();
        if (!state) return "<no state>";
        // Each run is a frame of its own: the budget is not the sum of the test's calls.
        state->newFrame();
        return state->executeState("run", {platform::Dynamic(code)}).value_or("<failed>");
    }
    double number(const std::string& expression) {
        const std::string text = run("return " + expression);
        try {
            return std::stod(text);
        } catch (const std::exception&) {
            ADD_FAILURE() << expression << " gave " << text;
            return NAN;
        }
    }

    bool logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::filesystem::path _folder;
};
