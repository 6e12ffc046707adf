#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIState.h"
#include "engine/core/FlxG.h"
#include "engine/core/GameFixture.h"
#include "engine/util/FlxTimer.h"
#include "platform/Dynamic.h"
#include "platform/Number.h"
#include "platform/assets/ContentPaths.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/TextEvent.h"
#include "qvg/SourceRoot.h"

// A UI screen that writes down every event as "name:data".
struct FieldEventScreen : flixel::addons::ui::FlxUIState {
    std::vector<std::string> events;
    std::vector<platform::Dynamic> params;
    void getEvent(const std::string& name, flixel::addons::ui::interfaces::IFlxUIWidget*,
                  const platform::Dynamic& data, const platform::Dynamic& p) override {
        if (name == "finish_load" || name == "post_load") return;
        std::string shown = data.isString()   ? data.asString()
                            : data.isNumber() ? platform::formatFloat(data.asFloat())
                                              : "";
        events.push_back(name + ":" + shown);
        params.push_back(p);
    }
};

// A game on a window-less stage whose current screen records UI events; keys and typed text are
// dispatched on the stage as the event pump would.
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ContentPaths::setRoot(std::filesystem::path(QVG_SOURCE_ROOT) / "assets");
        fixture.start();
        screen = std::make_shared<FieldEventScreen>();
        flixel::FlxG::switchState(screen);
        fixture.frame(17);
    }

    void TearDown() override { platform::ContentPaths::reset(); }

    // Kit key codes.
    static constexpr uint32_t BACKSPACE = 8, ENTER = 13, END = 35, HOME = 36, LEFT = 37, RIGHT = 39,
                              DELETE = 46, BACKSLASH = 220, UP = 38;

    void key(uint32_t code, uint32_t charCode = 0, bool repeat = false) {
        platform::KeyboardEvent e(platform::KeyboardEvent::KEY_DOWN, true, false, charCode, code);
        e.repeat = repeat;
        fixture.stage->dispatchEvent(e);
    }
    void type(const std::string& utf8) {
        platform::TextEvent e(platform::TextEvent::TEXT_INPUT, true, false, utf8);
        fixture.stage->dispatchEvent(e);
    }
    // One key with its character: the key-down (with the unmodified character) and the text.
    void typeKey(uint32_t code, char unmodified, const std::string& typed) {
        key(code, static_cast<uint8_t>(unmodified));
        type(typed);
    }

    GameFixture fixture;
    std::shared_ptr<FieldEventScreen> screen;
};
