#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/replay/CodeValuePair.h"
#include "platform/app/HeadlessStage.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/input/KeyMapping.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using flixel::input::keyboard::FlxKeyboard;
using S = flixel::input::FlxInputState;

namespace {

// A headless window supplies the stage the keyboard listens on; events are dispatched on it as
// the event pump would, and update() stands for one game step.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless = std::make_unique<platform::HeadlessStage>(320, 240);
        stage = FlxG::get_stage();
        ASSERT_NE(stage, nullptr);
        keys = std::make_shared<FlxKeyboard>();
    }
    void TearDown() override {
        if (keys) keys->destroy();
        keys.reset();
    }

    platform::KeyboardEvent send(bool down, uint32_t keyCode, uint32_t charCode = 0) {
        platform::KeyboardEvent e(down ? platform::KeyboardEvent::KEY_DOWN : platform::KeyboardEvent::KEY_UP,
                                  true, false, charCode, keyCode);
        stage->dispatchEvent(e);
        return e;
    }
    // With the character the platform sends along: letters and digits type one (without it,
    // "0_65" would be a native END, for instance).
    static uint32_t typed(uint32_t keyCode) {
        if (keyCode >= 65 && keyCode <= 90) return keyCode + 32;
        if (keyCode >= 48 && keyCode <= 57) return keyCode;
        return keyCode == 32 ? 32 : 0;
    }
    void down(uint32_t keyCode) { send(true, keyCode, typed(keyCode)); }
    void up(uint32_t keyCode) { send(false, keyCode, typed(keyCode)); }
    void step() { keys->update(); }

    std::unique_ptr<platform::HeadlessStage> headless;
    platform::Stage* stage = nullptr;
    std::shared_ptr<FlxKeyboard> keys;
};

}  // namespace

TEST_F(KeyboardTest, TableHasEveryNamedKeyInNameTableOrder) {
    ASSERT_EQ(keys->_keyListArray.size(), 93u);
    EXPECT_EQ(keys->_keyListMap.size(), 93u);
    EXPECT_EQ(keys->_keyListArray.front()->ID, FlxKey::A);
    EXPECT_EQ(keys->_keyListArray.back()->ID, FlxKey::NUMPADMULTIPLY);
    EXPECT_EQ(keys->_nativeCorrection.size(), 45u);
    EXPECT_EQ(keys->getKey(FlxKey::ANY), nullptr);
    EXPECT_EQ(keys->getKey(108), nullptr);
}

TEST_F(KeyboardTest, KeyPressIsJustPressedForExactlyOneStep) {
    down(FlxKey::LEFT);
    step();
    EXPECT_TRUE(keys->justPressed->get_LEFT());
    EXPECT_TRUE(keys->pressed->get_LEFT());
    EXPECT_TRUE(keys->justPressed->get_ANY());
    EXPECT_EQ(keys->firstJustPressed(), FlxKey::LEFT);
    step();
    EXPECT_FALSE(keys->justPressed->get_LEFT());
    EXPECT_TRUE(keys->pressed->get_LEFT());
    EXPECT_FALSE(keys->justPressed->get_ANY());
    // auto-repeat key-downs keep the key pressed without a new just-press
    down(FlxKey::LEFT);
    step();
    EXPECT_FALSE(keys->justPressed->get_LEFT());
    up(FlxKey::LEFT);
    step();
    EXPECT_TRUE(keys->justReleased->get_LEFT());
    EXPECT_TRUE(keys->released->get_LEFT());
    EXPECT_EQ(keys->firstJustReleased(), FlxKey::LEFT);
    step();
    EXPECT_FALSE(keys->justReleased->get_LEFT());
    EXPECT_TRUE(keys->released->get_LEFT());
    EXPECT_EQ(keys->firstJustReleased(), -1);
}

TEST_F(KeyboardTest, ATapWithinOneFrameIsJustPressedThenJustReleased) {
    // Down and up before any step, as a quick tap during a long frame arrives.
    down(FlxKey::DOWN);
    up(FlxKey::DOWN);
    step();
    EXPECT_TRUE(keys->justPressed->get_DOWN());
    step();
    EXPECT_TRUE(keys->justReleased->get_DOWN());
    EXPECT_FALSE(keys->pressed->get_DOWN());
    step();
    EXPECT_TRUE(keys->released->get_DOWN());
    EXPECT_FALSE(keys->justReleased->get_DOWN());
    // A held key let go waits for nothing.
    down(FlxKey::UP);
    step();
    up(FlxKey::UP);
    step();
    EXPECT_TRUE(keys->justReleased->get_UP());
}

TEST_F(KeyboardTest, CorrectionTableResolvesNativeCodes) {
    send(true, 38, 49);  // "49_38" is the ONE key, not UP
    step();
    EXPECT_TRUE(keys->pressed->get_ONE());
    EXPECT_FALSE(keys->pressed->get_UP());
    send(true, 38, 0);
    step();
    EXPECT_TRUE(keys->pressed->get_UP());
    // "0_69" corrects to NONE: no key changes and nothing is stopped
    auto e = send(true, 69, 0);
    EXPECT_FALSE(e.propagationStopped());
    step();
    EXPECT_FALSE(keys->pressed->get_E());
    EXPECT_EQ(keys->getIsDown().size(), 2u);
}

// Every key the platform sends for the default keymap resolves to the code the platform gave it,
// on key-down and key-up alike, and every named key can be reached.
TEST_F(KeyboardTest, EveryPlatformKeyResolvesTheSameWayDownAndUp) {
    std::set<int32_t> reached;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        SDL_Keycode sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc));
        int32_t keyCode = platform::KeyMapping::keyCode(sym, sc);
        int32_t charCode = platform::KeyMapping::charCode(sym, sc);
        if (keyCode == 0) continue;
        platform::KeyboardEvent downEvent(platform::KeyboardEvent::KEY_DOWN, true, false, charCode, keyCode);
        platform::KeyboardEvent upEvent(platform::KeyboardEvent::KEY_UP, true, false, charCode, keyCode);
        EXPECT_EQ(keys->resolveKeyCode(downEvent), keyCode)
            << SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
        EXPECT_EQ(keys->resolveKeyCode(upEvent), keys->resolveKeyCode(downEvent));
        if (!keys->getKey(keyCode)) continue;
        reached.insert(keyCode);
        stage->dispatchEvent(downEvent);
        step();
        EXPECT_TRUE(keys->checkStatus(keyCode, S::PRESSED)) << keyCode;
        stage->dispatchEvent(upEvent);
        step();
        EXPECT_TRUE(keys->checkStatus(keyCode, S::JUST_RELEASED)) << keyCode;
        EXPECT_TRUE(keys->pressed->get_NONE()) << keyCode;
    }
    EXPECT_EQ(reached.size(), 93u);
}

TEST_F(KeyboardTest, DisabledKeyboardIgnoresEventsAndCatchesUpWhenEnabled) {
    down(FlxKey::A);
    down(FlxKey::B);
    step();
    keys->enabled = false;
    up(FlxKey::A);  // let go while disabled
    down(FlxKey::C);
    step();
    EXPECT_TRUE(keys->pressed->get_A());
    EXPECT_FALSE(keys->pressed->get_C());
    keys->enabled = true;
    step();
    // A was let go while disabled: released now; B is still held and stays pressed; C's press
    // happened while disabled and is not replayed.
    EXPECT_TRUE(keys->justReleased->get_A());
    EXPECT_TRUE(keys->pressed->get_B());
    EXPECT_FALSE(keys->justReleased->get_B());
    EXPECT_FALSE(keys->pressed->get_C());
    step();
    EXPECT_TRUE(keys->released->get_A());
    EXPECT_FALSE(keys->justReleased->get_A());
}

TEST_F(KeyboardTest, EnablingCatchesUpBeforeTheNextEvent) {
    down(FlxKey::A);
    step();
    keys->enabled = false;
    up(FlxKey::A);
    keys->enabled = true;
    // The first event after enabling brings A up to date before it is handled.
    down(FlxKey::B);
    step();
    EXPECT_TRUE(keys->justReleased->get_A());
    EXPECT_TRUE(keys->justPressed->get_B());
}

TEST_F(KeyboardTest, PreventDefaultKeysStopPropagationWhetherOrNotEnabled) {
    keys->preventDefaultKeys = {FlxKey::TAB};
    int later = 0;
    stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, [&](platform::Event&) { ++later; });
    send(true, FlxKey::TAB, 9);
    EXPECT_EQ(later, 0);
    step();
    EXPECT_TRUE(keys->pressed->get_TAB());
    keys->enabled = false;
    auto e = send(true, FlxKey::TAB, 9);
    EXPECT_TRUE(e.propagationStopped());
    down(FlxKey::SPACE);
    EXPECT_EQ(later, 1);
}

TEST_F(KeyboardTest, AnyNoneAndKeyArrayQueries) {
    EXPECT_TRUE(keys->checkStatus(FlxKey::ANY, S::RELEASED));
    EXPECT_TRUE(keys->checkStatus(FlxKey::NONE, S::PRESSED));
    EXPECT_FALSE(keys->checkStatus(FlxKey::ANY, 3));
    EXPECT_TRUE(keys->checkKeyArrayState(std::vector<int32_t>{FlxKey::NONE}, S::JUST_PRESSED));
    EXPECT_FALSE(keys->checkKeyArrayState(nullptr, S::RELEASED));
    down(FlxKey::A);
    step();
    EXPECT_TRUE(keys->anyPressed({FlxKey::ANY, FlxKey::A}));
    EXPECT_TRUE(keys->anyPressed({FlxKey::Z, FlxKey::A}));
    EXPECT_TRUE(keys->anyJustPressed({FlxKey::A}));
    EXPECT_FALSE(keys->anyJustReleased({FlxKey::A}));
    EXPECT_FALSE(keys->anyPressed({0, 108}));
    EXPECT_TRUE(keys->pressed->get_ANY() != keys->pressed->get_NONE());
    for (auto list : {keys->pressed, keys->justPressed, keys->released, keys->justReleased}) {
        EXPECT_EQ(list->check(-2), list->get_ANY());
        EXPECT_EQ(list->check(-1), list->get_NONE());
        EXPECT_FALSE(list->check(108));
    }
    // released.NONE only while every key is held
    EXPECT_FALSE(keys->released->get_NONE());
    flixel::input::keyboard::FlxKeyList bogus(7, keys.get());
    EXPECT_FALSE(bogus.get_A());
    EXPECT_FALSE(bogus.get_ANY());
    EXPECT_TRUE(bogus.get_NONE());
    EXPECT_FALSE(bogus.check(-1));

    platform::KeyboardEvent e(platform::KeyboardEvent::KEY_DOWN, true, false, 49, 38);
    std::vector<int32_t> any{FlxKey::ANY}, one{FlxKey::ONE}, upKey{FlxKey::UP}, none;
    EXPECT_TRUE(keys->inKeyArray(&any, e));
    EXPECT_TRUE(keys->inKeyArray(&one, e));
    EXPECT_FALSE(keys->inKeyArray(&upKey, e));
    EXPECT_FALSE(keys->inKeyArray(&none, e));
    EXPECT_FALSE(keys->inKeyArray(nullptr, e));
}

TEST_F(KeyboardTest, ResetAndFocusLossReleaseHeldKeys) {
    down(FlxKey::A);
    step();
    keys->reset();
    step();
    EXPECT_TRUE(keys->justReleased->get_A());
    down(FlxKey::B);
    step();
    keys->onFocusLost();
    step();
    EXPECT_TRUE(keys->justReleased->get_B());
    step();
    EXPECT_TRUE(keys->released->get_B());
}

TEST_F(KeyboardTest, RecordAndPlayback) {
    EXPECT_EQ(keys->record(), nullptr);
    EXPECT_TRUE(keys->getIsDown().empty());
    down(FlxKey::W);
    step();
    auto recorded = keys->record();
    ASSERT_NE(recorded, nullptr);
    ASSERT_EQ(recorded->size(), 1u);
    EXPECT_EQ((*recorded)[0].code, FlxKey::W);
    EXPECT_EQ((*recorded)[0].value, S::JUST_PRESSED);
    keys->playback({{FlxKey::S, S::PRESSED}});
    EXPECT_TRUE(keys->pressed->get_S());
    EXPECT_EQ(keys->getKey(FlxKey::S)->last, S::RELEASED);
}

TEST_F(KeyboardTest, DestroyStopsListening) {
    keys->destroy();
    down(FlxKey::A);  // must not reach the destroyed manager
    step();
    EXPECT_FALSE(keys->pressed->get_A());
    EXPECT_FALSE(stage->hasEventListener(platform::KeyboardEvent::KEY_DOWN));
    keys->destroy();
    // A manager dropped without destroy leaves no dangling listener either.
    auto other = std::make_shared<FlxKeyboard>();
    other.reset();
    down(FlxKey::A);
}
