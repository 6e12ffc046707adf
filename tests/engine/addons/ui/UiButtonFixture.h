/*
 * Runs a real game on a headless stage with a UI screen that records widget events, so tests can
 * work widgets with the pointer and read back events, pixels and trace lines. SetUp writes flat
 * colour pictures to a temporary content root; startUi then creates the stage, screen and game,
 * and the screen's create calls the test's builder. Tests that draw must therefore call startUi
 * before reading pixels. TearDown ends the game before it resets the shared state and deletes the
 * folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/FontFixer.h"
#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Dynamic.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"
#include "qvg/SourceRoot.h"
#include "tests/engine/ui/ButtonFixture.h"

// One UI event as the screen received it.
struct UiEvent {
    std::string name;
    // Borrowed, not owned: it must not be followed once the widget is gone.
    flixel::addons::ui::interfaces::IFlxUIWidget* sender = nullptr;
    platform::Dynamic data;
    platform::Dynamic params;
};

// A UI screen that records every widget event and builds its content through the test.
class RecordingScreen : public flixel::addons::ui::FlxUIState {
public:
    // Has to be set before the game creates the screen, as it is called from create. Whatever it
    // captures by reference must still exist then.
    std::function<void(RecordingScreen&)> build;
    std::vector<UiEvent> events;

    void create() override {
        // The base class goes first, so that the builder adds its widgets to a screen that is
        // already set up.
        FlxUIState::create();
        if (build) build(*this);
    }
    void getEvent(const std::string& name, flixel::addons::ui::interfaces::IFlxUIWidget* sender,
                  const platform::Dynamic& data, const platform::Dynamic& params) override {
        // Left out of the record, so tests can compare the event list without allowing for it.
        if (name == "finish_load") return;
        events.push_back({name, sender, data, params});
    }
    // Keeps the order of arrival, so a whole sequence can be compared in one expectation.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    }
};

// The headless button game (160 x 120, mouse through SDL) on a UI screen, with a content root of
// its own holding the UI library's pictures drawn as flat colours, one per state frame, so a read
// back pixel names the frame on show.
class UiButtonTest : public ButtonTest {
protected:
    // Frame colours of the default skins, top to bottom.
    static constexpr uint32_t kNormal = 0xFFC00000u, kOver = 0xFF00C000u, kDown = 0xFF0000C0u;
    // Frames four to six of the toggle button's sheet, which follow the three plain ones.
    static constexpr uint32_t kNormalOn = 0xFFC0C000u, kOverOn = 0xFF00C0C0u, kDownOn = 0xFFC000C0u;
    static constexpr uint32_t kBox = 0xFF606060u, kMark = 0xFFFFFF00u;
    static constexpr uint32_t kRadio = 0xFF404080u, kDot = 0xFFFF00FFu;

    void SetUp() override {
        namespace fs = std::filesystem;
        // The process id and test name keep runs side by side from sharing a folder; a leftover
        // folder of the same name is removed next.
        root = fs::temp_directory_path() / ("qvg-uibuttons-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "flixel/fonts");
        // The content root is about to be replaced, so the default font has to be copied to the
        // new one.
        fs::copy_file(fs::path(QVG_SOURCE_ROOT) / "assets/flixel/fonts/default.ttf",
                      root / "flixel/fonts/default.ttf");
        const std::string img = "flixel/flixel-ui/img/";
        sheet(img + "button.png", 18, 18, {kNormal, kOver, kDown});
        sheet(img + "button_toggle.png", 18, 18, {kNormal, kOver, kDown, kNormalOn, kOverOn, kDownOn});
        sheet("flixel/images/ui/button.png", 80, 20, {0xFF101010u, 0xFF202020u, 0xFF303030u});
        sheet(img + "check_box.png", 11, 11, {kBox});
        sheet(img + "check_mark.png", 11, 11, {kMark});
        sheet(img + "radio.png", 11, 11, {kRadio});
        sheet(img + "radio_dot.png", 11, 11, {kDot});
        for (const char* arrow : {"up", "down", "left", "right"})
            sheet(img + "button_arrow_" + arrow + ".png", 10, 10, {0xFF808000u, 0xFF808010u, 0xFF808020u});
        platform::ContentPaths::setRoot(root);
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
        // The sink holds a pointer to this fixture, so TearDown must unset it before the fixture
        // and its log go away.
        platform::setTraceSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // The game must end before the caches below are reset, so that nothing still running uses
        // them.
        close();
        screen = nullptr;
        platform::setTraceSink(nullptr);
        if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
        flixel::addons::ui::FlxUI9SliceSprite::resetStatics();
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
        platform::ContentPaths::reset();
        platform::Font::reset();
        flixel::addons::ui::FontFixer::reset();
        std::filesystem::remove_all(root);
    }

    // Writes a vertical sheet of flat w x h frames below the content root.
    void sheet(const std::string& id, int32_t w, int32_t h, const std::vector<uint32_t>& colours) const {
        // Frame i starts at y = h * i: three 18 x 18 frames make a picture of 18 x 54, with the
        // second frame at y = 18.
        platform::BitmapData bmp(w, h * static_cast<int32_t>(colours.size()), true, 0);
        for (size_t i = 0; i < colours.size(); ++i)
            bmp.fillRect(platform::Rectangle(0, h * static_cast<double>(i), w, h), colours[i]);
        // The id may name nested folders, which have to exist before the picture is saved.
        std::filesystem::create_directories((root / id).parent_path());
        bmp.savePng((root / id).string());
    }

    // Runs the screen with content built by the test; the pointer starts outside everything.
    void startUi(std::function<void(RecordingScreen&)> build) {
        flixel::FlxG::inputs->list.clear();
        headless = std::make_unique<platform::HeadlessStage>(160, 120);
        screen = std::make_shared<RecordingScreen>();
        screen->build = std::move(build);
        // The factory gets its own shared reference and returns this same screen, so the events
        // the test reads are those the game delivered.
        auto first = screen;
        game = std::make_shared<flixel::FlxGame>(
            160, 120, [first] { return first; }, 1.0, 50, 50, true);
        platform::Lib::current()->addChild(game);
        frame();
        // Hidden so that the cursor's picture cannot cover a pixel that a test reads.
        if (flixel::FlxG::mouse) flixel::FlxG::mouse->set_visible(false);
        // The last pixel of the 160 x 120 window. The frame after it lets the move take effect,
        // and clearing the events then leaves only what the test itself causes.
        move(159, 119);
        frame();
        screen->events.clear();
    }

    // The picture on the window now.
    std::vector<uint32_t> picture() { return headless->render(); }
    // Renders the whole window on every call; to read several pixels of one picture, call
    // picture() once and take them from that.
    uint32_t at(int32_t x, int32_t y) {
        const auto p = picture();
        return headless->pixel(p, x, y);
    }
    bool logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path root;
    std::shared_ptr<RecordingScreen> screen;
    std::vector<std::string> log;
};
