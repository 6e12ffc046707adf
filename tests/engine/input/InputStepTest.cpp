// The input managers as the running game sees them: events dispatched on the stage between
// frames, and the screen reading the states in its update.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;

namespace {

struct Seen {
    bool justPressedLeft, pressedLeft, justReleasedLeft;
    bool mouseJustPressed, mouseJustReleased;
    int32_t wheel;
    size_t swipes;
    int32_t mouseX, mouseY, screenX, screenY;
};

class ProbeState : public flixel::FlxState {
public:
    std::vector<Seen>* log = nullptr;
    void update(double elapsed) override {
        flixel::FlxState::update(elapsed);
        const auto& k = *FlxG::keys;
        const auto& m = *FlxG::mouse;
        log->push_back({k.justPressed->get_LEFT(), k.pressed->get_LEFT(), k.justReleased->get_LEFT(),
                        m.get_justPressed(), m.get_justReleased(), m.wheel, FlxG::swipes.size(), m.x, m.y,
                        m.screenX, m.screenY});
    }
};

class InputStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless = std::make_unique<platform::HeadlessStage>(640, 480);
        // 50 steps a second: a 20 ms frame runs one step. A low draw rate lets one long frame
        // catch up several steps.
        game = std::make_shared<flixel::FlxGame>(
            640, 480,
            [this] {
                auto state = std::make_shared<ProbeState>();
                state->log = &log;
                return state;
            },
            1.0, 50, 10, true);
        platform::Lib::current()->addChild(game);
        frame();
        log.clear();
    }
    // The managers stay alive to the end of the process, as in the game, where they outlive the
    // stage and the other globals.
    void TearDown() override { platform::Lib::current()->removeChild(game); }

    // One frame; returns what the screen saw in each of its steps.
    std::vector<Seen> frame(int32_t ms = 20) {
        log.clear();
        headless->frame(ms);
        return log;
    }
    void key(bool down, uint32_t keyCode) {
        platform::KeyboardEvent e(down ? platform::KeyboardEvent::KEY_DOWN : platform::KeyboardEvent::KEY_UP,
                                  true, false, 0, keyCode);
        headless->stage().dispatchEvent(e);
    }
    void mouse(const char* type, int32_t delta = 0) {
        platform::MouseEvent e(type, true, false);
        e.delta = delta;
        headless->stage().dispatchEvent(e);
    }

    std::unique_ptr<platform::HeadlessStage> headless;
    std::shared_ptr<flixel::FlxGame> game;
    std::vector<Seen> log;
};

}  // namespace

TEST_F(InputStepTest, ManagersAreRegisteredInOrder) {
    ASSERT_GE(FlxG::inputs->list.size(), 2u);
    EXPECT_EQ(FlxG::inputs->list[0], FlxG::keys);
    EXPECT_EQ(FlxG::inputs->list[1], FlxG::mouse);
    EXPECT_EQ(FlxG::mouse->cursorContainer, game->_inputContainer);
}

TEST_F(InputStepTest, KeyStatesLastExactlyTheRightSteps) {
    key(true, FlxKey::LEFT);
    auto seen = frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].justPressedLeft);
    EXPECT_TRUE(seen[0].pressedLeft);
    // A frame of three steps: none of them sees the press as new.
    seen = frame(60);
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& s : seen) {
        EXPECT_FALSE(s.justPressedLeft);
        EXPECT_TRUE(s.pressedLeft);
    }
    key(false, FlxKey::LEFT);
    seen = frame(60);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].justReleasedLeft);
    EXPECT_FALSE(seen[1].justReleasedLeft);
    EXPECT_FALSE(seen[2].pressedLeft);
}

TEST_F(InputStepTest, WheelAndSwipesLastOneStep) {
    mouse(platform::MouseEvent::MOUSE_WHEEL, 2);
    mouse(platform::MouseEvent::MOUSE_DOWN);
    auto seen = frame(40);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].wheel, 2);
    EXPECT_TRUE(seen[0].mouseJustPressed);
    EXPECT_EQ(seen[1].wheel, 0);
    mouse(platform::MouseEvent::MOUSE_UP);
    seen = frame(40);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].mouseJustReleased);
    EXPECT_EQ(seen[0].swipes, 1u);
    // Cleared at the end of the step that made it.
    EXPECT_EQ(seen[1].swipes, 0u);
    EXPECT_TRUE(FlxG::swipes.empty());
}

TEST_F(InputStepTest, MousePositionsUnderAZoomedScrolledCamera) {
    FlxG::camera->zoom = 2;
    FlxG::camera->scroll->set(100, 40);
    headless->stage().setMousePosition(200, 120);
    auto seen = frame();
    ASSERT_EQ(seen.size(), 1u);
    // screen = ((2 - 1) * half size + global) / 2; world = screen + scroll
    EXPECT_EQ(seen[0].screenX, (320 + 200) / 2);
    EXPECT_EQ(seen[0].screenY, (240 + 120) / 2);
    EXPECT_EQ(seen[0].mouseX, 260 + 100);
    EXPECT_EQ(seen[0].mouseY, 180 + 40);
    // The engine cursor follows the device.
    EXPECT_DOUBLE_EQ(game->_inputContainer->x, 200);
    EXPECT_DOUBLE_EQ(game->_inputContainer->y, 120);
}

// The whole road from the operating system: SDL key events through the event pump's translation
// to the keyboard. Shift changes neither the code nor the character, so both events resolve alike.
TEST_F(InputStepTest, SdlKeyEventsReachTheKeyboard) {
    auto push = [](Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, bool repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    int repeats = 0;
    headless->stage().addEventListener(platform::KeyboardEvent::KEY_DOWN, [&](platform::Event& e) {
        if (static_cast<platform::KeyboardEvent&>(e).repeat) ++repeats;
    });
    push(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, false);
    push(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, false);
    frame();
    EXPECT_TRUE(FlxG::keys->justPressed->get_A());
    EXPECT_TRUE(FlxG::keys->justPressed->get_LEFT());
    push(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, true);
    push(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_NONE, false);
    frame();
    EXPECT_EQ(repeats, 1);
    EXPECT_TRUE(FlxG::keys->justReleased->get_A());
    EXPECT_TRUE(FlxG::keys->pressed->get_LEFT());
    EXPECT_FALSE(FlxG::keys->justPressed->get_LEFT());
}
