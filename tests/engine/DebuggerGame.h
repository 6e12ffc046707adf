#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/debug/FlxDebugger.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/debug/interaction/tools/Tool.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "support/HeadlessGame.h"

// A game in blit mode on a 160 x 120 headless window with the debugger's tools window over it:
// the overlay (a FlxDebugger) holds the window and the cursor layer, and the debugger is shown.
// The mouse and the keys are scripted as stage events; `tick` runs one debugger update.
class DebuggerGame : public ::testing::Test, protected HeadlessGame {
protected:
    using Interaction = flixel::system::debug::interaction::Interaction;

    void start(std::function<void(flixel::FlxState&)> build) {
        launch(std::move(build), 160, 120, "software");
        step();
        // The game's save slot may hold the window's visibility from an earlier test.
        if (flixel::FlxG::save) flixel::FlxG::save->erase();
        overlay = std::make_shared<flixel::system::debug::FlxDebugger>();
        platform::Lib::current()->addChild(overlay);
        host = std::make_shared<Interaction>(overlay);
        overlay->addChild(host);
        flixel::FlxG::debugger->set_visible(true);
    }
    void TearDown() override {
        if (host) host->destroy();
        host = nullptr;
        if (overlay) platform::Lib::current()->removeChild(overlay);
        overlay = nullptr;
        if (flixel::FlxG::save) flixel::FlxG::save->erase();
        close();
    }

    platform::Stage& stage() { return headless->stage(); }
    // The mouse at (x, y) on the stage (the game is not scaled: stage and world pixels agree).
    void moveTo(double x, double y) {
        stage().setMousePosition(x, y);
        platform::MouseEvent e(platform::MouseEvent::MOUSE_MOVE);
        e.stageX = x;
        e.stageY = y;
        stage().dispatchEvent(e);
    }
    // The tools act half a cursor down and right of the mouse: put that point at world (x, y).
    void pointAt(double x, double y) {
        const auto* tool = host->activeTool;
        const double offset = tool && tool->cursor ? tool->cursor->width() * 0.5 : 0;
        moveTo(x - offset, y - offset);
    }
    void button(const char* type, platform::DisplayObject* target = nullptr) {
        platform::MouseEvent e(type);
        e.stageX = stage().stageMouseX();
        e.stageY = stage().stageMouseY();
        if (target)
            target->dispatchEvent(e);
        else
            stage().dispatchEvent(e);
    }
    void key(const char* type, uint32_t code) {
        platform::KeyboardEvent e(type, true, false, 0, code);
        stage().dispatchEvent(e);
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) host->update();
    }
    // A press and a release at world (x, y), each seen by a debugger update.
    void click(double x, double y) {
        pointAt(x, y);
        button(platform::MouseEvent::MOUSE_DOWN);
        tick();
        button(platform::MouseEvent::MOUSE_UP);
        tick();
    }
    static std::shared_ptr<flixel::FlxSprite> box(double x, double y, int w, int h,
                                                  uint32_t color = 0xFF808080) {
        auto s = std::make_shared<flixel::FlxSprite>(x, y);
        s->makeGraphic(w, h, color);
        return s;
    }
    template <class T>
    T* tool() {
        return host->getTool<T>();
    }
    bool selected(const std::shared_ptr<flixel::FlxSprite>& s) {
        return host->selectedItems->contains(std::static_pointer_cast<flixel::FlxObject>(s));
    }

    std::shared_ptr<flixel::system::debug::FlxDebugger> overlay;
    std::shared_ptr<Interaction> host;
};
