#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/app/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/Font.h"
#include "support/TestSupport.h"

// The debugger's panels on a window-less stage (FlxG.stage), with the engine's save slot bound to
// a store of this test program. The pointer and the keys are scripted as stage events.
class DebuggerStage : public ::testing::Test {
protected:
    void SetUp() override {
        stage = std::make_shared<platform::Stage>(width, height);
        stage->addChild(platform::Lib::current());
        bindSave();
    }
    void TearDown() override {
        if (flixel::FlxG::save) flixel::FlxG::save->erase();
        stage->removeChild(platform::Lib::current());
        stage = nullptr;
        platform::Font::reset();
    }

    void bindSave() {
        flixel::FlxG::save = std::make_shared<flixel::util::FlxSave>();
        ASSERT_TRUE(flixel::FlxG::save->bind("debugger-" + testsupport::runId()));
    }

    // The pointer moves to (x, y) on the stage.
    void moveTo(double x, double y) {
        stage->setMousePosition(x, y);
        platform::MouseEvent e(platform::MouseEvent::MOUSE_MOVE);
        e.stageX = x;
        e.stageY = y;
        stage->dispatchEvent(e);
    }
    // A press on the target (the stage when none), bubbling to the stage.
    void press(platform::DisplayObject* target = nullptr) { mouse(platform::MouseEvent::MOUSE_DOWN, target); }
    void release(platform::DisplayObject* target = nullptr) { mouse(platform::MouseEvent::MOUSE_UP, target); }
    void mouse(const char* type, platform::DisplayObject* target) {
        platform::MouseEvent e(type);
        e.stageX = stage->stageMouseX();
        e.stageY = stage->stageMouseY();
        if (target)
            target->dispatchEvent(e);
        else
            stage->dispatchEvent(e);
    }
    void key(const char* type, uint32_t code) {
        platform::KeyboardEvent e(type, true, false, 0, code);
        stage->dispatchEvent(e);
    }

    int32_t width = 640;
    int32_t height = 480;
    std::shared_ptr<platform::Stage> stage;
};
