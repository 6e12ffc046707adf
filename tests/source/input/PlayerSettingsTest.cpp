/*
 * Checks how many players the connected gamepads give and what each player's control set then
 * holds. The players and their count are static state: init() builds them, a repeated init() keeps
 * the existing player, and reset() drops them so that the next init() starts afresh.
 */
#include <gtest/gtest.h>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "tests/source/input/ControlsFixture.h"

using flixel::input::gamepad::FlxGamepadInputID;
using V = std::vector<int32_t>;

namespace {

class PlayerSettingsTest : public ControlsFixture {};

TEST_F(PlayerSettingsTest, PlayersFollowTheConnectedGamepads) {
    struct Case {
        int pads;
        bool player2;
        V player1Pads;
    };
    // Player one exists even without a pad, a second player needs two pads, and a third pad adds
    // nobody.
    const Case cases[] = {{0, false, V{0}}, {1, false, V{0, 0}}, {2, true, V{0, 0}}, {3, true, V{0, 0}}};
    for (const auto& c : cases) {
        // Players and pads both outlive a loop pass, so clear both before connecting this row's
        // pads.
        PlayerSettings::reset();
        platform::GameController::disconnectAll();
        for (int i = 0; i < c.pads; ++i) connect();
        PlayerSettings::init();
        ASSERT_TRUE(PlayerSettings::player1);
        EXPECT_EQ(PlayerSettings::player1->id, 0);
        EXPECT_EQ(PlayerSettings::player1->controls->name, "player0");
        // The saved binds bind gamepad 0; a connected first pad adds the default layout.
        EXPECT_EQ(PlayerSettings::player1->controls->gamepadsAdded, c.player1Pads) << c.pads;
        EXPECT_EQ(PlayerSettings::player2 != nullptr, c.player2) << c.pads;
        EXPECT_EQ(PlayerSettings::numPlayers, c.player2 ? 2 : 1);
        if (c.player2) {
            const auto& p2 = PlayerSettings::player2;
            EXPECT_EQ(p2->id, 1);
            EXPECT_EQ(p2->controls->name, "player1");
            // Player two also loads the saved binds, which list gamepad 0, and then adds its own
            // pad 1.
            EXPECT_EQ(p2->controls->gamepadsAdded, (V{0, 1}));
            EXPECT_EQ(p2->controls->getInputsFor(Control::ACCEPT, Device::Gamepad(1)),
                      V{FlxGamepadInputID::A});
            EXPECT_EQ(p2->controls->keyboardScheme, KeyboardScheme::None());
        }
    }
}

TEST_F(PlayerSettingsTest, InitKeepsPlayersAndResetStartsOver) {
    PlayerSettings::init();
    auto first = PlayerSettings::player1;
    PlayerSettings::init();
    EXPECT_EQ(PlayerSettings::player1, first);
    EXPECT_EQ(PlayerSettings::numPlayers, 1);
    PlayerSettings::reset();
    EXPECT_EQ(PlayerSettings::player1, nullptr);
    EXPECT_EQ(PlayerSettings::numPlayers, 0);
    PlayerSettings::init();
    EXPECT_NE(PlayerSettings::player1, first);
    EXPECT_EQ(PlayerSettings::numPlayers, 1);
}

TEST_F(PlayerSettingsTest, AGamepadGoneFromItsSlotIsLoggedAndNothingIsAttached) {
    // Once the first of two pads leaves, the count says one, but the remaining pad is not in slot
    // 0, where player one's pad is looked up.
    auto first = connect();
    connect();
    platform::GameController::disconnect(first);  // one counted, slot 0 empty
    ASSERT_EQ(flixel::FlxG::gamepads->get_numActiveGamepads(), 1);
    log.clear();
    EXPECT_NO_THROW(PlayerSettings::init());
    ASSERT_TRUE(PlayerSettings::player1);
    EXPECT_EQ(PlayerSettings::player1->controls->gamepadsAdded, V{0});  // only the saved binds
    EXPECT_NE(std::find(log.begin(), log.end(), "Unexpected null gamepad. id:0"), log.end());
}

TEST_F(PlayerSettingsTest, SettingASchemeReloadsTheSavedBinds) {
    PlayerSettings::init();
    auto& controls = *PlayerSettings::player1->controls;
    // Take one default key away first so that the reload is visible: the list shrinks to {37} and
    // must return to {65, 37}.
    controls.unbindKeys(Control::LEFT, {65});
    PlayerSettings::player1->setKeyboardScheme(KeyboardScheme::Duo(false));
    EXPECT_EQ(controls.getInputsFor(Control::LEFT, Device::Keys()), (V{65, 37}));
}

}  // namespace
