/*
 * Checks how a control set stores its bindings, changes them, reports them and fires them, with
 * keys scripted through the fixture. Most tests start from bare(), which strips the default
 * keyboard and gamepad bindings, so the expected lists hold just what the test bound; tests that
 * need the defaults construct Controls directly. Bindings are read back either as raw inputs of
 * one action, through codes() and triggers(), or filtered by device through getInputsFor(). Where
 * firing is tested, a key is scripted first, tick() advances a frame, and the get_ methods are
 * read after it.
 */
#include <gtest/gtest.h>

#include "engine/input/actions/FlxActionInputDigitalMouse.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "platform/Error.h"
#include "tests/source/input/ControlsFixture.h"

using flixel::input::gamepad::FlxGamepadInputID;
using flixel::input::keyboard::FlxKey;
using V = std::vector<int32_t>;

namespace {

class ControlsTest : public ControlsFixture {};

TEST_F(ControlsTest, ANewSetHoldsTheSeventeenActionsInOrder) {
    Controls controls("player0", KeyboardScheme::Solo());
    std::vector<std::string> names;
    for (const auto& a : *controls.digitalActions) names.push_back(a->name);
    EXPECT_EQ(names, (std::vector<std::string>{"up", "left", "right", "down", "up-press", "left-press",
                                               "right-press", "down-press", "up-release", "left-release",
                                               "right-release", "down-release", "accept", "back", "pause",
                                               "reset", "cheat"}));
    // The map must agree with the list: 17 entries here means that no two actions share a name,
    // because a repeated name would collapse into one key.
    EXPECT_EQ(controls.byName.size(), 17u);
    for (const auto& name : names) EXPECT_EQ(controls.byName.at(name)->name, name);
    EXPECT_TRUE(controls.analogActions->empty());
    // Gamepad 0 is listed although the test connects none, because loading the saved binds also
    // binds that pad.
    EXPECT_EQ(controls.gamepadsAdded, V{0});
    // Solo was passed to the constructor, yet the tag stays None: the scheme argument is not
    // recorded, just as setKeyboardScheme() leaves the tag alone.
    EXPECT_EQ(controls.keyboardScheme, KeyboardScheme::None());
    // The numeric values follow the order up, left, right, down, so sorting the enumerators
    // differently fails here.
    EXPECT_EQ(static_cast<int>(Control::UP), 0);
    EXPECT_EQ(static_cast<int>(Control::DOWN), 3);
    EXPECT_EQ(static_cast<int>(Control::CHEAT), 8);
}

TEST_F(ControlsTest, InitRegistersOneActionManager) {
    // The inputs list can hold other kinds of manager, hence the cast. The fixture empties the
    // list before each test, so a manager left by an earlier test is not counted.
    auto count = [] {
        int n = 0;
        for (const auto& m : flixel::FlxG::inputs->list)
            if (std::dynamic_pointer_cast<flixel::input::actions::FlxActionManager>(m)) ++n;
        return n;
    };
    Controls::init();
    // The second call must notice the manager added by the first; adding another would make the
    // count 2.
    Controls::init();
    EXPECT_EQ(count(), 1);
}

TEST_F(ControlsTest, BindingAddsEveryKeyToEachActionOfTheGroupWithItsState) {
    auto c = bare();
    c->bindKeys(Control::UP, {FlxKey::A, FlxKey::W});
    EXPECT_EQ(codes(c->_up), (V{FlxKey::A, FlxKey::W}));
    // Trigger 1 means held, 2 just pressed and -1 just released. A direction has one action for
    // each, and all three get the same keys.
    EXPECT_EQ(triggers(c->_up), (V{1, 1}));
    EXPECT_EQ(codes(c->_upP), (V{FlxKey::A, FlxKey::W}));
    EXPECT_EQ(triggers(c->_upP), (V{2, 2}));
    EXPECT_EQ(triggers(c->_upR), (V{-1, -1}));
    c->bindKeys(Control::PAUSE, {FlxKey::P});
    // A command such as pause has a single action, which listens for the just-pressed state.
    EXPECT_EQ(triggers(c->_pause), V{2});
    // Duplicates are kept, and one unbind removes them all, detached rather than destroyed.
    c->bindKeys(Control::ACCEPT, {FlxKey::ENTER});
    c->bindKeys(Control::ACCEPT, {FlxKey::ENTER});
    ASSERT_EQ(c->_accept->inputs->size(), 2u);
    // Keep a reference before unbinding: the list is empty afterwards, and the destroyed flag can
    // only be read from an object still in hand.
    auto kept = c->_accept->inputs->front();
    c->unbindKeys(Control::ACCEPT, {FlxKey::ENTER});
    EXPECT_TRUE(c->_accept->inputs->empty());
    EXPECT_FALSE(kept->get_destroyed());
    int visits = 0;
    c->forEachBound(Control::LEFT, [&](const Controls::ActionPtr&, int32_t state) {
        // States arrive in the order held, pressed, released. A fourth visit carrying -1 would
        // pass this check too, which is why the visits are counted as well.
        EXPECT_EQ(state, visits == 0 ? 1 : visits == 1 ? 2 : -1);
        ++visits;
    });
    EXPECT_EQ(visits, 3);
    EXPECT_THROW(c->forEachBound(Control::LEFT, nullptr), platform::Error);
}

TEST_F(ControlsTest, CommandsFireOnTheFirstFrameAndDirectionsWhileHeld) {
    Controls controls("player0");
    // With nothing saved, Z is one of the default accept keys and A is the default left bind. Both
    // go down once and stay down for all three ticks, so a just-pressed action reads true, false,
    // false and a held one reads true throughout.
    key(FlxKey::Z, true);
    key(FlxKey::A, true);
    std::vector<bool> accept, left, leftPress;
    for (int frame = 0; frame < 3; ++frame) {
        tick();
        accept.push_back(controls.get_ACCEPT());
        left.push_back(controls.get_LEFT());
        leftPress.push_back(controls.get_LEFT_P());
    }
    EXPECT_EQ(accept, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(left, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(leftPress, (std::vector<bool>{true, false, false}));
    key(FlxKey::A, false);
    tick();
    EXPECT_TRUE(controls.get_LEFT_R());
    EXPECT_FALSE(controls.get_LEFT());
    EXPECT_TRUE(controls.checkByName("left-release"));
    // A name that matches no action reads as not fired; it does not throw.
    EXPECT_FALSE(controls.checkByName("sideways"));
}

TEST_F(ControlsTest, ReplaceBindingRemovesBeforeItAdds) {
    struct Case {
        // An absent value skips that half of the replacement.
        std::optional<int32_t> add, remove;
        V left;
    };
    // Each row starts with LEFT bound to A. The first row shows the order: adding A before
    // removing A would leave nothing, since one unbind drops every duplicate, so finding A bound
    // afterwards means the removal ran first.
    const Case cases[] = {
        {FlxKey::A, FlxKey::A, V{FlxKey::A}}, {FlxKey::D, std::nullopt, V{FlxKey::A, FlxKey::D}},
        {std::nullopt, FlxKey::A, V{}},       {std::nullopt, std::nullopt, V{FlxKey::A}},
        {FlxKey::D, FlxKey::A, V{FlxKey::D}},
    };
    for (const auto& k : cases) {
        auto c = bare();
        c->bindKeys(Control::LEFT, {FlxKey::A});
        c->replaceBinding(Control::LEFT, Device::Keys(), k.add, k.remove);
        EXPECT_EQ(codes(c->_left), k.left);
        EXPECT_EQ(codes(c->_leftR), k.left);
    }
    auto c = bare();
    // Both pads use the same button, so a removal that ignored the device id would take pad 1's
    // input as well. Pad 1's entry moves up to index 0 and the new Y of pad 0 goes to the end.
    c->bindButtons(Control::UP, 0, {FlxGamepadInputID::DPAD_UP});
    c->bindButtons(Control::UP, 1, {FlxGamepadInputID::DPAD_UP});
    c->replaceBinding(Control::UP, Device::Gamepad(0), FlxGamepadInputID::Y, FlxGamepadInputID::DPAD_UP);
    for (const auto& action : {c->_up, c->_upP, c->_upR}) {
        ASSERT_EQ(action->inputs->size(), 2u);
        EXPECT_EQ((*action->inputs)[0]->deviceID, 1);
        EXPECT_EQ((*action->inputs)[0]->inputID, FlxGamepadInputID::DPAD_UP);
        EXPECT_EQ((*action->inputs)[1]->deviceID, 0);
        EXPECT_EQ((*action->inputs)[1]->inputID, FlxGamepadInputID::Y);
    }
}

TEST_F(ControlsTest, GamepadListsKeepRepeatsWhereTheRulesSay) {
    auto c = bare();
    EXPECT_TRUE(c->gamepadsAdded.empty());
    c->addDefaultGamepad(0);
    c->addDefaultGamepad(0);
    // Adding the default layout twice repeats both the pad id and its buttons; nothing is merged.
    EXPECT_EQ(c->gamepadsAdded, (V{0, 0}));
    EXPECT_EQ(codes(c->_accept), (V{FlxGamepadInputID::A, FlxGamepadInputID::A}));
    EXPECT_EQ(codes(c->_up), (V{FlxGamepadInputID::DPAD_UP, FlxGamepadInputID::LEFT_STICK_DIGITAL_UP,
                                FlxGamepadInputID::DPAD_UP, FlxGamepadInputID::LEFT_STICK_DIGITAL_UP}));
    EXPECT_EQ(codes(c->_reset), (V{FlxGamepadInputID::Y, FlxGamepadInputID::Y}));
    EXPECT_TRUE(c->_cheat->inputs->empty());

    auto d = bare();
    d->gamepadsAdded = {0, 1};
    const Controls::ButtonMap map = {{Control::BACK, {FlxGamepadInputID::B}}};
    d->addGamepad(0, map);
    d->addGamepad(0, map);
    // Unlike the default layout, addGamepad() does not repeat an id but moves it to the end: {0,
    // 1} becomes {1, 0}, and the second call leaves it so. The buttons are still added each time,
    // hence two B inputs.
    EXPECT_EQ(d->gamepadsAdded, (V{1, 0}));
    EXPECT_EQ(codes(d->_back), (V{FlxGamepadInputID::B, FlxGamepadInputID::B}));

    // Removing every gamepad's inputs takes only a -1 entry out of the list.
    c->removeGamepad();
    EXPECT_TRUE(c->_accept->inputs->empty());
    EXPECT_EQ(c->gamepadsAdded, (V{0, 0}));
    // With an id given, one call takes out a single entry, so one of the two 1s stays.
    c->gamepadsAdded = {0, 1, 1};
    c->removeGamepad(1);
    EXPECT_EQ(c->gamepadsAdded, (V{0, 1}));
}

TEST_F(ControlsTest, InputsAreListedPerDevice) {
    auto c = bare();
    c->bindKeys(Control::UP, {FlxKey::W, FlxKey::UP});
    c->bindButtons(Control::UP, 0, {FlxGamepadInputID::DPAD_UP});
    c->bindButtons(Control::UP, 1, {FlxGamepadInputID::Y});
    EXPECT_EQ(c->getInputsFor(Control::UP, Device::Keys()), (V{FlxKey::W, FlxKey::UP}));
    EXPECT_EQ(c->getInputsFor(Control::UP, Device::Gamepad(0)), V{FlxGamepadInputID::DPAD_UP});
    // A list passed in is extended: 99 stays in front and the button of pad 1 follows it.
    EXPECT_EQ(c->getInputsFor(Control::UP, Device::Gamepad(1), V{99}), (V{99, FlxGamepadInputID::Y}));
}

TEST_F(ControlsTest, SchemesMergeToCustomAndNeverChangeBindings) {
    using K = KeyboardScheme;
    struct Case {
        K start, merged, result;
    };
    // None on either side leaves the other scheme as the result. Any other pair in the table gives
    // Custom, even Solo merged with Solo.
    const Case cases[] = {
        {K::None(), K::Solo(), K::Solo()},   {K::Solo(), K::Duo(true), K::Custom()},
        {K::Solo(), K::Solo(), K::Custom()}, {K::Solo(), K::None(), K::Solo()},
        {K::None(), K::None(), K::None()},
    };
    auto c = bare();
    for (const auto& k : cases) {
        c->keyboardScheme = k.start;
        c->mergeKeyboardScheme(k.merged);
        EXPECT_EQ(c->keyboardScheme, k.result);
    }
    EXPECT_FALSE(K::Duo(true) == K::Duo(false));
    // Setting a scheme reloads the saved binds and leaves the tag.
    c->keyboardScheme = K::Solo();
    c->setKeyboardScheme(K::Duo(true), true);
    EXPECT_EQ(c->keyboardScheme, K::Solo());
    // The set was bare, so these keys can only come from the reload: the default left bind plus
    // the arrow key.
    EXPECT_EQ(c->getInputsFor(Control::LEFT, Device::Keys()), (V{FlxKey::A, FlxKey::LEFT}));
}

TEST_F(ControlsTest, CopyingSharesInputsByDevice) {
    auto from = bare("from");
    from->bindKeys(Control::LEFT, {FlxKey::A});
    from->bindButtons(Control::LEFT, 2, {FlxGamepadInputID::DPAD_LEFT});
    from->bindButtons(Control::LEFT, 3, {FlxGamepadInputID::X});
    from->gamepadsAdded = {2, 3};
    from->keyboardScheme = KeyboardScheme::Solo();

    auto pads = bare("pads");
    pads->gamepadsAdded = {2};
    pads->copyFrom(*from, Device::Gamepad(2));
    EXPECT_EQ(codes(pads->_left), V{FlxGamepadInputID::DPAD_LEFT});
    // A copy for one gamepad appends its id without looking for it, so 2 appears twice. The
    // keyboard tag is not merged.
    EXPECT_EQ(pads->gamepadsAdded, (V{2, 2}));
    EXPECT_EQ(pads->keyboardScheme, KeyboardScheme::None());

    auto all = bare("all");
    all->gamepadsAdded = {3};
    all->copyFrom(*from);
    all->copyFrom(*from);  // the same input objects are not added twice
    EXPECT_EQ(codes(all->_left), (V{FlxKey::A, FlxGamepadInputID::DPAD_LEFT, FlxGamepadInputID::X}));
    // A copy of all devices skips ids already listed: {3} takes 2 from {2, 3} and ignores 3.
    EXPECT_EQ(all->gamepadsAdded, (V{3, 2}));
    EXPECT_EQ(all->keyboardScheme, KeyboardScheme::Custom());  // Solo merged twice
    // Comparing the pointers shows that both sets hold the same input object, not a clone.
    EXPECT_EQ((*all->_left->inputs)[0], (*from->_left->inputs)[0]);

    auto keys = bare("keys");
    from->copyTo(*keys, Device::Keys());
    EXPECT_EQ(codes(keys->_left), V{FlxKey::A});
    EXPECT_EQ(keys->keyboardScheme, KeyboardScheme::Solo());
    // Removing a shared input from one set leaves it working in the other.
    keys->unbindKeys(Control::LEFT, {FlxKey::A});
    key(FlxKey::A, true);
    tick();
    EXPECT_TRUE(from->get_LEFT());
    EXPECT_FALSE(keys->get_LEFT());
}

TEST_F(ControlsTest, DialogueNamesShowTheFirstInput) {
    auto c = bare();
    c->bindKeys(Control::ACCEPT, {FlxKey::A, FlxKey::B});
    c->bindButtons(Control::BACK, 0, {FlxGamepadInputID::A});
    c->bindButtons(Control::UP, 0, {FlxGamepadInputID::DPAD_UP});
    // -1 stands for no key; its label is null, still inside the square brackets used for keys.
    c->bindKeys(Control::PAUSE, {-1});
    EXPECT_EQ(Controls::getDialogueName(c->_accept), "[A]");
    EXPECT_EQ(Controls::getDialogueName(c->_back), "(A)");
    EXPECT_EQ(Controls::getDialogueName(c->_up), "(DPAD_UP)");
    EXPECT_EQ(Controls::getDialogueName(c->_pause), "[null]");
    EXPECT_EQ(Controls::getDialogueName(c->_cheat), "");
    for (const char* token : {"accept", "Accept", "ACCEPT"})
        EXPECT_EQ(c->getDialogueNameFromToken(token), "[A]");
    // A plain EXPECT_THROW would not expose the message, which must name both the enum and the
    // token in upper case.
    try {
        c->getDialogueNameFromToken("start");
        ADD_FAILURE() << "no error for a token that names no control";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Control"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("START"), std::string::npos);
    }
    // The name is built from the first input, and this action was empty, so the mouse input is the
    // one looked at.
    c->_cheat->add(std::make_shared<flixel::input::actions::FlxActionInputDigitalMouse>(0, 2));
    try {
        Controls::getDialogueName(c->_cheat);
        ADD_FAILURE() << "no error for a mouse input";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "unhandled device: MOUSE");
    }
}

}  // namespace
