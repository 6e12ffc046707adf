#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/addons/ui/FlxMultiGamepad.h"
#include "engine/addons/ui/FlxMultiKey.h"
#include "engine/addons/ui/FlxUICursor.h"
#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/interfaces/ICursorPointable.h"
#include "engine/core/FlxG.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/reflect/Registry.h"
#include "platform/display/BitmapData.h"
#include "tests/engine/input/gamepad/GamepadFixture.h"

using flixel::FlxG;
using flixel::addons::ui::CursorWidgets;
using flixel::addons::ui::FlxUICursor;
using flixel::addons::ui::GamepadAutoConnectPreference;
using flixel::addons::ui::interfaces::IFlxUIWidget;
using flixel::addons::ui::interfaces::IFlxUIWidgetPtr;
using Key = flixel::input::keyboard::FlxKey;
using ID = flixel::input::gamepad::FlxGamepadInputID;

namespace {

// A widget the cursor may point at, of a given box.
class Target : public flixel::addons::ui::FlxUISprite,
               public flixel::addons::ui::interfaces::ICursorPointable {
public:
    Target(double x, double y, int w = 20, int h = 20) : FlxUISprite(x, y) { makeGraphic(w, h, 0xFFFFFFFF); }
};

// A cursor without a game: a 1280 by 720 area, a keyboard of its own and injected controllers.
// The finger is a 16 by 8 picture, so placements read in whole pixels.
class CursorTest : public GamepadFixture {
protected:
    void SetUp() override {
        GamepadFixture::SetUp();
        savedW = FlxG::width;
        savedH = FlxG::height;
        FlxG::width = 1280;
        FlxG::height = 720;
        keys = std::make_shared<flixel::input::keyboard::FlxKeyboard>();
        FlxG::keys = keys;
    }
    void TearDown() override {
        if (cursor) cursor->destroy();
        cursor = nullptr;
        keys->destroy();
        FlxG::keys = nullptr;
        FlxG::width = savedW;
        FlxG::height = savedH;
        GamepadFixture::TearDown();
    }
    FlxUICursor& make(int32_t mask = FlxUICursor::KEYSET_TAB) {
        cursor = std::make_shared<FlxUICursor>(
            [this](const std::string& code, IFlxUIWidget* w) {
                events.push_back({code, w});
            },
            1, mask, std::make_shared<platform::BitmapData>(16, 8, true, 0xFFFF0000));
        return *cursor;
    }
    // One list of targets at the given corners, in the cursor's list order afterwards.
    CursorWidgets grid(const std::vector<std::pair<double, double>>& corners) {
        CursorWidgets list;
        for (const auto& [x, y] : corners) list.push_back(std::make_shared<Target>(x, y));
        return list;
    }
    int32_t indexOf(const IFlxUIWidgetPtr& w) const {
        const auto& list = *cursor->_widgets;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == w) return static_cast<int32_t>(i);
        return -1;
    }
    void key(int32_t code, bool down) { keys->updateKeyStates(code, down); }
    void frame(double elapsed = 0.02) {
        keys->update();
        step();
        cursor->update(elapsed);
    }

    struct Event {
        std::string code;
        IFlxUIWidget* widget;
    };
    std::vector<Event> events;
    std::shared_ptr<FlxUICursor> cursor;
    std::shared_ptr<flixel::input::keyboard::FlxKeyboard> keys;
    int32_t savedW = 0, savedH = 0;
};

}  // namespace

TEST_F(CursorTest, MovementTable) {
    // Rows at y 0 (x 0 and 50), y 40 (x 20) and y 80 (x 0): list order 0 (0,0), 1 (50,0), 2 (20,40),
    // 3 (0,80). A row with two candidates at equal distance in x sits at y 120 (x 10 and 30) in the
    // second grid, below a widget at x 20.
    const std::vector<std::pair<double, double>> rows = {{0, 80}, {50, 0}, {20, 40}, {0, 0}};
    const std::vector<std::pair<double, double>> tie = {{20, 0}, {30, 120}, {10, 120}};
    const std::vector<std::pair<double, double>> line = {{10, 0}, {100, 0}, {190, 0}};
    struct Case {
        const char* name;
        const std::vector<std::pair<double, double>>* grid;
        int32_t from, dx, dy;
        bool wrap;
        int32_t to;        // the location afterwards
        int32_t reported;  // the widget "cursor_jump" names, -1 none
    };
    const Case cases[] = {
        {"down to the nearest row, nearest in x", &rows, 0, 0, 1, true, 2, 2},
        {"down from the right of the row", &rows, 1, 0, 1, true, 2, 2},
        {"down again", &rows, 2, 0, 1, true, 3, 3},
        {"down from the last row wraps to the top, nearest in x", &rows, 3, 0, 1, true, 0, 0},
        {"down from the last row without wrap", &rows, 3, 0, 1, false, 3, -1},
        {"up, nearest in x", &rows, 2, 0, -1, true, 0, 0},
        {"up from the top wraps to the farthest row", &rows, 1, 0, -1, true, 3, 3},
        {"right follows list order", &rows, 1, 1, 0, true, 2, 2},
        {"right from the last wraps", &rows, 3, 1, 0, true, 0, 0},
        {"left from the first wraps", &rows, 0, -1, 0, true, 3, 3},
        {"right from the last without wrap", &rows, 3, 1, 0, false, 3, 3},
        {"equal distance in x: the earlier wins", &tie, 0, 0, 1, true, 1, 1},
        {"one row: down finds nothing and stays", &line, 1, 0, 1, true, 1, 1},
        {"one row: right from the last wraps", &line, 2, 1, 0, true, 0, 0},
        {"nothing marked: right marks the first", &rows, -1, 1, 0, true, 0, 0},
        {"nothing marked: left wraps to length - 2", &rows, -1, -1, 0, true, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        const auto list = grid(*c.grid);
        cursor->addWidgetList(list);
        cursor->wrap = c.wrap;
        cursor->set_location(c.from);
        events.clear();
        cursor->_doInput(c.dx, c.dy);
        EXPECT_EQ(cursor->location, c.to);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].code, "cursor_jump");
        EXPECT_EQ(events[0].widget, c.reported < 0 ? nullptr : (*cursor->_widgets)[c.reported].get());
        cursor->destroy();
        cursor = nullptr;
    }
}

TEST_F(CursorTest, ListsAndInvisibleWidgets) {
    make();
    // An invisible widget goes after the visible ones; one hidden later keeps its place and is
    // passed over.
    auto list = grid({{0, 0}, {30, 0}, {60, 0}, {90, 0}});
    std::static_pointer_cast<Target>(list[0])->visible = false;
    cursor->addWidgetList(list);
    EXPECT_EQ(indexOf(list[0]), 3);
    std::static_pointer_cast<Target>(list[2])->visible = false;
    cursor->set_location(0);  // (30, 0)
    events.clear();
    cursor->_doInput(1, 0);
    EXPECT_EQ(cursor->getCurrentWidget(), list[3]);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().widget, list[3].get());

    // The same array twice is one list; a second array is a second list, ordered by corner.
    cursor->addWidgetList(list);
    EXPECT_EQ(cursor->_lists.size(), 1u);
    auto right = grid({{500, 0}, {530, 0}});
    cursor->addWidgetList(right);
    ASSERT_EQ(cursor->_lists.size(), 2u);
    EXPECT_EQ(cursor->_lists[1]->x, 500);
    EXPECT_EQ(cursor->_lists[1]->width, 50);

    // Right past the left list's last enters the right list at its first, left goes back to the
    // last of the left list, right past the last list enters the first.
    cursor->set_listIndex(0);
    cursor->set_location(static_cast<int32_t>(cursor->_widgets->size()) - 1);
    cursor->_doInput(1, 0);
    EXPECT_EQ(cursor->listIndex, 1);
    EXPECT_EQ(cursor->getCurrentWidget(), right[0]);
    cursor->_doInput(-1, 0);
    EXPECT_EQ(cursor->listIndex, 0);
    EXPECT_EQ(cursor->getCurrentWidget(), list[3]) << "the last visible one: the hidden are passed over";
    cursor->jumpTo(right[1]);
    cursor->_doInput(1, 0);
    EXPECT_EQ(cursor->listIndex, 0);
    EXPECT_EQ(cursor->location, 0);
}

// Only the widgets marked as pointable are collected, a group gives its marked members; the list
// sorts by corner or by ID (the visible first either way), and a widget can be taken out again.
TEST_F(CursorTest, CollectsThePointableSortsAndRemoves) {
    make();
    auto a = std::make_shared<Target>(100, 0), b = std::make_shared<Target>(0, 50),
         c = std::make_shared<Target>(0, 0);
    auto plain = std::make_shared<flixel::addons::ui::FlxUISprite>(10, 10);
    auto group = std::make_shared<flixel::addons::ui::FlxUIGroup>();
    auto plainInGroup = std::make_shared<flixel::addons::ui::FlxUISprite>(5, 5);
    group->add(b);
    group->add(plainInGroup);
    cursor->addWidget(plain);
    EXPECT_TRUE(cursor->_widgets->empty()) << "a widget without the marker is not collected";
    cursor->addWidget(a);
    cursor->addWidget(group);
    cursor->addWidget(c);
    ASSERT_EQ(cursor->_widgets->size(), 3u);
    EXPECT_EQ(indexOf(c), 0);
    EXPECT_EQ(indexOf(a), 1);
    EXPECT_EQ(indexOf(b), 2) << "from the group, only its marked member";

    a->ID = 0;
    b->ID = 1;
    c->ID = 2;
    cursor->sortWidgets(flixel::addons::ui::SortMethod::ID);
    EXPECT_EQ(indexOf(a), 0);
    EXPECT_EQ(indexOf(b), 1);
    EXPECT_EQ(indexOf(c), 2);
    b->visible = false;
    cursor->sortWidgets(flixel::addons::ui::SortMethod::ID);
    EXPECT_EQ(indexOf(b), 2) << "the hidden go last";
    cursor->sortWidgets(flixel::addons::ui::SortMethod::XY);
    EXPECT_EQ(indexOf(c), 0);
    EXPECT_EQ(indexOf(a), 1);

    EXPECT_TRUE(cursor->removeWidget(a));
    EXPECT_EQ(indexOf(a), -1);
    EXPECT_EQ(cursor->_widgets->size(), 2u);
    EXPECT_FALSE(cursor->removeWidget(a)) << "already gone";
    EXPECT_FALSE(cursor->removeWidget(plain));
    CursorWidgets other = {a, c};
    EXPECT_TRUE(cursor->removeWidget(c, &other));
    EXPECT_EQ(other.size(), 1u);
    EXPECT_EQ(indexOf(c), 0) << "a list given by the caller is the one changed";
}

TEST_F(CursorTest, JumpsSearchesAndBadStarts) {
    make();
    // Two overlapping buttons: the point nearer the second's centre marks it; a border counts.
    CursorWidgets list = {std::make_shared<Target>(0, 0, 40, 40), std::make_shared<Target>(30, 0, 40, 40)};
    cursor->addWidgetList(list);
    EXPECT_TRUE(cursor->jumpToXY(45, 20));
    EXPECT_EQ(cursor->getCurrentWidget(), list[1]);
    EXPECT_TRUE(cursor->jumpToXY(0, 0));
    EXPECT_EQ(cursor->getCurrentWidget(), list[0]);
    EXPECT_FALSE(cursor->jumpToXY(500, 500));
    EXPECT_EQ(cursor->getCurrentWidget(), list[0]);
    EXPECT_FALSE(cursor->jumpTo(std::make_shared<Target>(0, 0)));

    // set_location clamps above and keeps a negative index, hiding the image.
    EXPECT_EQ(cursor->set_location(10), 1);
    EXPECT_TRUE(cursor->visible);
    EXPECT_EQ(cursor->set_location(-5), -5);
    EXPECT_FALSE(cursor->visible);

    // findVisibleLocation from 2 over a list whose 2 and 3 are hidden: wraps to 0, or hides.
    make();
    auto four = grid({{0, 0}, {30, 0}, {60, 0}, {90, 0}});
    cursor->addWidgetList(four);
    std::static_pointer_cast<Target>(four[2])->visible = false;
    std::static_pointer_cast<Target>(four[3])->visible = false;
    cursor->findVisibleLocation(2);
    EXPECT_EQ(cursor->location, 0);
    cursor->findVisibleLocation(2, true, false);
    EXPECT_EQ(cursor->location, -1);
    EXPECT_FALSE(cursor->visible);

    // Bad starts: no move, the image hidden, no failure.
    cursor->findVisibleLocation(-7);
    EXPECT_LT(cursor->location, 0);
    EXPECT_FALSE(cursor->visible);
    cursor->set_location(-1);
    cursor->_doInput(0, 1);  // a vertical step from no mark
    EXPECT_LT(cursor->location, 0);
    EXPECT_FALSE(cursor->visible);
    cursor->clearWidgets();
    for (int dx : {1, -1}) cursor->_doInput(dx, 0);
    EXPECT_EQ(cursor->location, -1);
    EXPECT_FALSE(cursor->visible);
    EXPECT_EQ(cursor->getCurrentWidget(), nullptr);
}

TEST_F(CursorTest, TheFingerTurnsAtEveryEdgeOfTheGameArea) {
    make();
    struct Case {
        const char* name;
        double x, y;
        bool rightHanded;  // the finger placed to the right of its target
        bool flipped;
        double fingerX;  // expected left edge of the finger
    };
    // The target is 20 wide, the finger 16; 2 px apart.
    const Case cases[] = {
        {"room on the left", 100, 300, false, false, 100 - 2 - 16},
        {"at the left edge it goes right", 10, 300, false, true, 10 + 20 + 2},
        {"room on the right", 1000, 300, true, false, 1000 + 20 + 2},
        // The finger ends past the right edge without starting past it plus its width.
        {"at the right edge it goes left", 1250, 300, true, true, 1250 - 2 - 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        if (c.rightHanded) cursor->anchor = cursor->anchor->getFlipped(true, false);
        auto list = grid({{c.x, c.y}});
        cursor->addWidgetList(list);
        cursor->set_location(0);
        EXPECT_DOUBLE_EQ(cursor->x, c.fingerX);
        EXPECT_DOUBLE_EQ(cursor->y, c.y + 10 - 4);
        EXPECT_EQ(cursor->flipX, c.flipped);
    }
}

TEST_F(CursorTest, KeySetsAndChords) {
    struct Case {
        const char* name;
        int32_t mask;
        std::vector<int32_t> held;               // pressed together in one frame
        std::vector<std::pair<int, int>> moves;  // the steps taken, as (dx, dy)
    };
    const Case cases[] = {
        {"tab moves right", FlxUICursor::KEYSET_TAB, {Key::TAB}, {{1, 0}}},
        {"shift+tab moves left only", FlxUICursor::KEYSET_TAB, {Key::SHIFT, Key::TAB}, {{-1, 0}}},
        {"arrows are off by default", FlxUICursor::KEYSET_TAB, {Key::RIGHT, Key::DOWN}, {}},
        {"arrows with their set", FlxUICursor::KEYSET_ARROWS, {Key::RIGHT}, {{1, 0}}},
        {"up before left in one frame", FlxUICursor::KEYSET_ARROWS, {Key::LEFT, Key::UP}, {{0, -1}, {-1, 0}}},
        {"wasd", FlxUICursor::KEYSET_WASD, {Key::S}, {{0, 1}}},
        {"numpad", FlxUICursor::KEYSET_NUMPAD, {Key::NUMPADFOUR}, {{-1, 0}}},
        {"two chords of one list move once",
         FlxUICursor::KEYSET_ARROWS | FlxUICursor::KEYSET_WASD,
         {Key::RIGHT, Key::D},
         {{1, 0}}},
    };
    // Rows at y 0 and 40 so that vertical steps show too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.mask);
        auto list = grid({{0, 0}, {30, 0}, {0, 40}, {30, 40}});
        cursor->addWidgetList(list);
        cursor->set_location(0);
        events.clear();
        for (int32_t k : c.held) key(k, true);
        frame();
        EXPECT_EQ(events.size(), c.moves.size());
        for (int32_t k : c.held) key(k, false);
        frame();
        cursor->destroy();
        cursor = nullptr;
    }

    // ENTER and gamepad A are listed once however many sets are on.
    make(FlxUICursor::KEYSET_ARROWS | FlxUICursor::KEYSET_TAB | FlxUICursor::PADSET_DPAD |
         FlxUICursor::PADSET_SHOULDERS | FlxUICursor::PADSET_LEFT_STICK);
    ASSERT_EQ(cursor->keysClick.size(), 2u);
    EXPECT_EQ(cursor->keysClick[0]->input, Key::ENTER);
    EXPECT_EQ(cursor->keysClick[1]->input, ID::A);
    EXPECT_EQ(cursor->keysLeft.size(), 5u);  // TAB+SHIFT, LEFT, DPAD_LEFT, LEFT_SHOULDER, stick
}

TEST_F(CursorTest, ClickSequence) {
    make();
    auto list = grid({{100, 100}});
    cursor->addWidgetList(list);
    cursor->set_location(0);
    struct Case {
        const char* name;
        bool ignoreNext, dispatch;
        std::vector<std::string> frames;  // the callback's events of each frame, '|' between frames
    };
    const Case cases[] = {
        {"plain", false, true, {"cursor_down", "", "", "cursor_click"}},
        {"ignoreNextInput swallows the press", true, true, {"", "", "", "cursor_click"}},
        {"no dispatch still calls back", false, false, {"cursor_down", "", "", "cursor_click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cursor->ignoreNextInput = c.ignoreNext;
        cursor->dispatchEvents = c.dispatch;
        std::vector<std::string> seen;
        auto record = [&] {
            std::string s;
            for (const auto& e : events)
                if (e.code != "cursor_jump") s += (s.empty() ? "" : ",") + e.code;
            seen.push_back(s);
            events.clear();
        };
        key(Key::ENTER, true);
        for (int i = 0; i < 3; ++i) {
            frame();
            record();
        }
        key(Key::ENTER, false);
        frame();
        record();
        EXPECT_EQ(seen, c.frames);
        EXPECT_FALSE(cursor->ignoreNextInput);
        EXPECT_FALSE(cursor->_clickPressed);
        frame();
    }
}

TEST_F(CursorTest, GamepadConnectTable) {
    // Made while controllers are connected, the bindings take the first slot; with none the
    // gamepad chords answer false and the keys still work.
    for (int pads : {2, 0}) {
        SCOPED_TRACE(pads);
        for (int i = 0; i < pads; ++i) connect();
        step();
        make(FlxUICursor::KEYSET_TAB | FlxUICursor::PADSET_DPAD);
        EXPECT_EQ(cursor->get_gamepad(), pads ? pad(0) : nullptr);
        auto list = grid({{0, 0}, {30, 0}});
        cursor->addWidgetList(list);
        cursor->set_location(0);
        key(Key::TAB, true);
        frame();
        key(Key::TAB, false);
        EXPECT_EQ(cursor->location, 1);
        cursor->destroy();
        cursor = nullptr;
        platform::GameController::disconnectAll();
        step();
    }

    // Made with no controller: the update takes the preferred one only.
    struct Later {
        const char* name;
        GamepadAutoConnectPreference preference;
        bool press;
        bool connects;
    };
    const Later later[] = {
        {"first active on a press", GamepadAutoConnectPreference::FirstActive(), true, true},
        {"first active waits for a press", GamepadAutoConnectPreference::FirstActive(), false, false},
        {"last active at once", GamepadAutoConnectPreference::LastActive(), false, true},
        {"never", GamepadAutoConnectPreference::Never(), true, false},
        {"an id past the slots", GamepadAutoConnectPreference::GamepadID(5), true, false},
    };
    for (const Later& c : later) {
        SCOPED_TRACE(c.name);
        make(FlxUICursor::KEYSET_TAB | FlxUICursor::PADSET_DPAD);
        cursor->gamepadAutoConnect = c.preference;
        auto device = connect();
        step();
        if (c.press) device->setButton(Button::A, true);
        frame();
        EXPECT_EQ(cursor->get_gamepad() != nullptr, c.connects);
        if (c.connects) {
            for (const auto& chord : cursor->keysClick)
                if (auto* p = dynamic_cast<flixel::addons::ui::FlxMultiGamepad*>(chord.get()))
                    EXPECT_EQ(p->gamepad, cursor->get_gamepad());
        }
        cursor->destroy();
        cursor = nullptr;
        platform::GameController::disconnectAll();
        step();
    }
}

TEST_F(CursorTest, ADisconnectedGamepadIsDroppedAndAnotherTaken) {
    auto first = connect();
    step();
    make(FlxUICursor::KEYSET_TAB | FlxUICursor::PADSET_DPAD);
    auto held = cursor->get_gamepad();
    ASSERT_TRUE(held);
    platform::GameController::disconnect(first);
    step();
    frame();
    EXPECT_EQ(cursor->get_gamepad(), nullptr);
    for (const auto& chord : cursor->keysClick)
        if (auto* p = dynamic_cast<flixel::addons::ui::FlxMultiGamepad*>(chord.get()))
            EXPECT_NE(p->gamepad, held) << "no chord reads the dead device";

    auto second = connect();
    step();
    second->setButton(Button::A, true);
    frame();
    EXPECT_TRUE(cursor->get_gamepad());
    EXPECT_NE(cursor->get_gamepad(), held);
}

// Scripts reach the cursor by name: the key-set bits, and a write of the location runs its setter.
TEST_F(CursorTest, ByName) {
    using flixel::reflect::ObjectRef;
    using flixel::reflect::Registry;
    using flixel::reflect::Value;
    EXPECT_EQ(ObjectRef::ofClass("flixel.addons.ui.FlxUICursor").get("PADSET_DPAD").dynamic().asInt(),
              0x10000);
    ObjectRef byName = Registry::findClass("flixel.addons.ui.FlxUICursor")->create({1, 0x101});
    auto made = byName.as<FlxUICursor>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->keysClick.size(), 1u);
    auto list = grid({{0, 0}, {30, 0}, {60, 0}});
    made->addWidgetList(list);
    byName.set("location", Value(platform::Dynamic(10)));
    EXPECT_EQ(made->location, 2) << "clamped by set_location";
    // Chords and widgets read as list handles of the cursor's own objects.
    auto clicks = byName.get("keysClick").asObject().as<flixel::reflect::ListRef>();
    ASSERT_TRUE(clicks);
    ASSERT_EQ(clicks->length(), 1);
    EXPECT_EQ(clicks->get(0).asObject().as<flixel::addons::ui::FlxBaseMultiInput>(), made->keysClick[0]);
    auto widgets = byName.get("_widgets").asObject().as<flixel::reflect::ListRef>();
    ASSERT_EQ(widgets->length(), 3);
    EXPECT_EQ(widgets->get(1).asObject().as<flixel::FlxSprite>(),
              flixel::addons::ui::interfaces::asSprite(list[1]));
    EXPECT_EQ(byName.call("_findNextY", {1, 0}).dynamic().asInt(), -1) << "one row: nothing below";
    EXPECT_EQ(ObjectRef::ofClass("flixel.addons.ui.FlxUICursor").call("_wrapX", {1, 3, 4}).dynamic().asInt(),
              0);
    byName.set("gamepadAutoConnect", flixel::reflect::record({{"kind", 3}, {"id", 2}}));
    EXPECT_EQ(made->gamepadAutoConnect.kind, GamepadAutoConnectPreference::Kind::GamepadID);
    EXPECT_EQ(byName.get("gamepadAutoConnect").dynamic().asRecord().get("id").asInt(), 2);
    EXPECT_THROW(byName.set("gamepadAutoConnect", flixel::reflect::record({{"kind", 9}})), platform::Error);
    byName.call("destroy");
}
