#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUICursor.h"
#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/FlxUIMouse.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUIRadioGroup.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FontFixer.h"
#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxTypedButton.h"
#include "platform/Trace.h"
#include "platform/app/NativeEvents.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/Font.h"
#include "qvg/SourceRoot.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/HeadlessGame.h"

using flixel::addons::ui::FlxUI;
using flixel::addons::ui::interfaces::IFlxUIWidget;
using platform::Dynamic;

namespace {

// The screen of the loaders' test document; it records every widget event with its sender's name.
class LoaderTestScreen : public flixel::addons::ui::FlxUIState {
public:
    struct Event {
        std::string name, sender;
        Dynamic params;
    };
    std::vector<Event> events;
    LoaderTestScreen() { _xml_id = "loader_test_screen"; }
    void getEvent(const std::string& name, IFlxUIWidget* sender, const Dynamic&,
                  const Dynamic& params) override {
        if (name == "finish_load" || name == "post_load") return;
        events.push_back({name, sender ? sender->name : "", params});
    }
    const Event* find(const std::string& name) const {
        for (const Event& e : events)
            if (e.name == name) return &e;
        return nullptr;
    }
};

}  // namespace

class LoaderTestScreenTest : public ::testing::Test, protected HeadlessGame {
protected:
    static constexpr int kW = 640, kH = 480;
    void SetUp() override {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("qvg-uiscreen-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        const fs::path shipped = fs::path(QVG_SOURCE_ROOT) / "assets";
        fs::create_directories(root / "flixel/fonts");
        fs::copy_file(shipped / "flixel/fonts/default.ttf", root / "flixel/fonts/default.ttf");
        fs::copy(shipped / "flixel/flixel-ui", root / "flixel/flixel-ui", fs::copy_options::recursive);
        // One picture of the document sits under gfx/, where short image ids lead.
        fs::create_directories(root / "gfx");
        fs::copy_file(shipped / "flixel/flixel-ui/img/chrome.png", root / "gfx/icon.png");
        fs::create_directories(root / "xml");
        fs::copy_file(fs::path(QVG_SOURCE_ROOT) / "tests/data/ui/loader_test_screen.xml",
                      root / "xml/loader_test_screen.xml");
        platform::ContentPaths::setRoot(root);
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
        platform::setTraceSink([this](const std::string& line) { log.push_back(line); });

        flixel::FlxG::inputs->list.clear();
        headless = std::make_unique<platform::HeadlessStage>(kW, kH);
        screen = std::make_shared<LoaderTestScreen>();
        screen->_makeCursor = withCursor;
        auto first = screen;
        game = std::make_shared<flixel::FlxGame>(
            kW, kH, [first] { return first; }, 1.0, 50, 50, true);
        platform::Lib::current()->addChild(game);
        step(2);
        if (flixel::FlxG::mouse) flixel::FlxG::mouse->set_visible(false);
        platform::NativeEvents::pushMouseMotion(kW - 1, kH - 1);
        step(2);
        screen->events.clear();
    }
    void TearDown() override {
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

    void click(int x, int y) {
        platform::NativeEvents::pushMouseMotion(x, y);
        step();
        platform::NativeEvents::pushMouseButton(true, 1, x, y);
        step();
        platform::NativeEvents::pushMouseButton(false, 1, x, y);
        step(2);
    }
    template <class T>
    std::shared_ptr<T> widget(const std::string& name) {
        return std::dynamic_pointer_cast<T>(screen->_ui->getAsset(name));
    }
    std::shared_ptr<flixel::FlxSprite> sprite(const std::string& name) {
        return flixel::addons::ui::interfaces::asSprite(screen->_ui->getAsset(name));
    }
    // The centre of a widget on the window.
    std::pair<int, int> centre(const std::shared_ptr<flixel::FlxSprite>& s) {
        return {static_cast<int>(s->get_x() + s->get_width() / 2),
                static_cast<int>(s->get_y() + s->get_height() / 2)};
    }

    std::filesystem::path root;
    std::vector<std::string> log;
    std::shared_ptr<LoaderTestScreen> screen;
    bool withCursor = false;
};

TEST_F(LoaderTestScreenTest, TheDocumentIsDrawnWhereItPutsEachWidget) {
    ASSERT_TRUE(screen->_ui);
    const auto picture = headless->render();
    auto at = [&](int x, int y) { return headless->pixel(picture, x, y); };
    if (const char* dir = std::getenv("QVG_SCREENS_DIR")) {
        std::vector<uint32_t> argb(picture.size());
        for (size_t i = 0; i < picture.size(); ++i)
            argb[i] = at(static_cast<int>(i % kW), static_cast<int>(i / kW));
        const auto png = platform::png::encode(kW, kH, argb.data());
        std::ofstream(std::filesystem::path(dir) / "ui_loader_test_screen.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    constexpr uint32_t kBackdrop = 0xFF101010u;

    // Widgets of one colour show that colour where the document puts them.
    EXPECT_EQ(at(141, 135), 0xFFFF0000u);  // the box's left edge
    EXPECT_EQ(at(160, 135), kBackdrop);    // and its empty inside
    EXPECT_EQ(at(240, 126), 0xFF0000FFu);  // the line, 3 thick from y 125
    EXPECT_EQ(at(240, 129), kBackdrop);
    EXPECT_EQ(at(300, 130), 0xFFFF00FFu);  // the vertical line
    EXPECT_EQ(at(370, 120), 0xFFFFFF00u);  // the swatch sprite
    EXPECT_EQ(at(30, 126), 0xFF00FF00u);   // the bar's filled half
    EXPECT_EQ(at(110, 126), 0xFF0000FFu);  // and its empty half
    EXPECT_EQ(at(405, 125), kBackdrop);    // the region draws nothing

    // Pictured widgets cover the backdrop in their boxes.
    for (const char* name : {"save", "mute", "panel", "panel_tinted", "photo", "checker", "music", "speed",
                             "song", "tabs", "icon_button"}) {
        SCOPED_TRACE(name);
        auto s = sprite(name);
        ASSERT_TRUE(s);
        const auto [x, y] = centre(s);
        EXPECT_NE(at(x, y), kBackdrop);
    }
    EXPECT_DOUBLE_EQ(sprite("save")->get_x(), 10);
    EXPECT_DOUBLE_EQ(sprite("save")->get_width(), 100);
    EXPECT_DOUBLE_EQ(sprite("panel")->get_width(), 120);
    EXPECT_DOUBLE_EQ(sprite("panel_tinted")->get_width(), 60);
    // The tinted panel is its picture with the green channel only.
    const auto [tx, ty] = centre(sprite("panel_tinted"));
    EXPECT_EQ(at(tx, ty) & 0x00FF00FFu, 0u);

    // The default mode shows one note, the texts are drawn, the nested layouts are in place.
    EXPECT_TRUE(sprite("play_note")->get_visible());
    EXPECT_FALSE(sprite("edit_note")->get_visible());
    screen->_ui->setMode("edit");
    EXPECT_TRUE(sprite("edit_note")->get_visible());
    EXPECT_FALSE(sprite("play_note")->get_visible());
    auto side = widget<FlxUI>("side");
    ASSERT_TRUE(side);
    EXPECT_DOUBLE_EQ(side->get_x(), 520);
    EXPECT_TRUE(side->getAsset("side_box", false));
    EXPECT_TRUE(screen->_ui->getAsset("level_note"));
    // Spread over the bounds 10 to 100.
    EXPECT_DOUBLE_EQ(sprite("align_a")->get_x(), 10);
    EXPECT_DOUBLE_EQ(sprite("align_b")->get_x(), 90);
    // The radio boxes and the drop-down's header are drawn.
    auto firstRadio = widget<flixel::addons::ui::FlxUIRadioGroup>("difficulty")->getRadios()[0];
    EXPECT_NE(
        at(static_cast<int>(firstRadio->box->get_x() + 5), static_cast<int>(firstRadio->box->get_y() + 5)),
        kBackdrop);
    ASSERT_TRUE(screen->_ui->cursorLists);
    EXPECT_EQ((*screen->_ui->cursorLists)[0].size(), 4u);

    // The tab menu (tabs in name order) shows its first page, with the page's nested layout below
    // the tabs.
    auto tabs = widget<flixel::addons::ui::FlxUITabMenu>("tabs");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->_selected_tab_id, "notes");
    ASSERT_EQ(tabs->_tab_groups.size(), 2u);
    EXPECT_EQ(tabs->_tab_groups[1]->name, "notes");
    EXPECT_TRUE(tabs->_tab_groups[1]->get_visible());
    EXPECT_FALSE(tabs->_tab_groups[0]->get_visible());
    auto page = std::dynamic_pointer_cast<FlxUI>(tabs->_tab_groups[1]);
    ASSERT_TRUE(page);
    auto songBox = std::dynamic_pointer_cast<FlxUI>(page->getAsset("notes_box", false));
    ASSERT_TRUE(songBox);
    auto inner = flixel::addons::ui::interfaces::asSprite(songBox->getAsset("inner_box", false));
    ASSERT_TRUE(inner);
    EXPECT_GT(inner->get_y(), tabs->get_y() + 40);
    EXPECT_EQ(at(static_cast<int>(inner->get_x()), static_cast<int>(inner->get_y()) + 5), 0xFF00FF00u);

    // The drop-down is closed: nothing drawn below its header.
    auto stage = widget<flixel::addons::ui::FlxUIDropDownMenu>("stage");
    ASSERT_TRUE(stage);
    ASSERT_EQ(stage->list.size(), 3u);
    EXPECT_FALSE(stage->list[1]->get_visible());
    const auto [dx, dy] = centre(stage->header);
    EXPECT_NE(at(dx, dy), kBackdrop);
    EXPECT_EQ(at(dx, dy + 40), kBackdrop);
}

TEST_F(LoaderTestScreenTest, ClicksReachTheScreenWithTheDocumentsParams) {
    struct Click {
        const char* widget;
        const char* event;
        const char* firstParam;
    };
    for (const Click& c : {Click{"save", "click_button", "save"}, {"music", "click_check_box", "music"}}) {
        SCOPED_TRACE(c.widget);
        screen->events.clear();
        const auto [x, y] = centre(sprite(c.widget));
        click(c.widget == std::string("music") ? static_cast<int>(sprite(c.widget)->get_x()) + 5 : x, y);
        const auto* e = screen->find(c.event);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->sender, c.widget);
        bool found = false;
        for (size_t i = 0; i < e->params.size(); ++i)
            found = found || (e->params.at(i).isString() && e->params.at(i).asString() == c.firstParam);
        EXPECT_TRUE(found);
    }
    const auto* save = [&] {
        screen->events.clear();
        const auto [x, y] = centre(sprite("save"));
        click(x, y);
        return screen->find("click_button");
    }();
    ASSERT_TRUE(save);
    ASSERT_EQ(save->params.size(), 2u);
    EXPECT_EQ(save->params.at(1).asInt(), 7);
    EXPECT_FALSE(widget<flixel::addons::ui::FlxUICheckBox>("music")->get_checked());

    // The toggle button flips and reports.
    screen->events.clear();
    auto mute = widget<flixel::addons::ui::FlxUIButton>("mute");
    const auto [mx, my] = centre(mute);
    click(mx, my);
    ASSERT_TRUE(screen->find("click_button"));
    EXPECT_EQ(screen->find("click_button")->sender, "mute");
    EXPECT_TRUE(mute->get_toggled());

    // A radio option, then the second tab.
    screen->events.clear();
    auto radios = widget<flixel::addons::ui::FlxUIRadioGroup>("difficulty");
    auto hard = radios->getRadios()[2];
    click(static_cast<int>(hard->get_x()) + 4, static_cast<int>(hard->get_y() + hard->get_height() / 2));
    ASSERT_TRUE(screen->find("click_radio_group"));
    EXPECT_EQ(screen->find("click_radio_group")->sender, "difficulty");
    EXPECT_EQ(radios->get_selectedId(), "hard");

    screen->events.clear();
    auto tabs = widget<flixel::addons::ui::FlxUITabMenu>("tabs");
    const auto [nx, ny] = centre(tabs->_tabs[1]);
    click(nx, ny);
    EXPECT_EQ(tabs->_selected_tab_id, "song");
    ASSERT_TRUE(screen->find("tab_menu_click"));
    EXPECT_TRUE(tabs->_tab_groups[0]->get_visible());
    EXPECT_FALSE(tabs->_tab_groups[1]->get_visible());

    // The drop-down opens over what lies below it, and a picked item closes it.
    screen->events.clear();
    auto stage = widget<flixel::addons::ui::FlxUIDropDownMenu>("stage");
    const auto [hx, hy] = centre(stage->header);
    click(hx, hy);
    ASSERT_TRUE(stage->list[1]->get_visible());
    const auto open = headless->render();
    const auto [ix, iy] = centre(stage->list[1]);
    EXPECT_NE(headless->pixel(open, ix, iy), 0xFF101010u);
    click(ix, iy);
    ASSERT_TRUE(screen->find("click_dropdown"));
    EXPECT_EQ(screen->find("click_dropdown")->sender, "stage");
    EXPECT_EQ(stage->get_selectedId(), "spooky");
    EXPECT_FALSE(stage->list[1]->get_visible());

    // The stepper's plus button.
    screen->events.clear();
    auto speed = widget<flixel::addons::ui::FlxUINumericStepper>("speed");
    const auto [px, py] = centre(speed->button_plus);
    click(px, py);
    EXPECT_DOUBLE_EQ(speed->get_value(), 4);
    ASSERT_TRUE(screen->find("click_numeric_stepper"));
    EXPECT_EQ(screen->find("click_numeric_stepper")->sender, "speed");
}

// A warm idle frame of the whole screen (input fields and steppers included: their pictures are
// made again only when their look changes) takes nothing from the heap.
TEST_F(LoaderTestScreenTest, AWarmIdleFrameAllocatesNothing) {
    // The pointer rests over the panel; a few frames warm every widget up.
    platform::NativeEvents::pushMouseMotion(60, 80);
    step(10);
    testsupport::AllocationCounter::start();
    step(3);
    EXPECT_EQ(testsupport::AllocationCounter::stop(), 0);
}

// The tooltips of the document: the default look, a button near the left edge flipped to its
// right, and the other widgets' tooltips registered (a check box's for its button).
TEST_F(LoaderTestScreenTest, TooltipsShowWhereThePointerRests) {
    auto& tips = *screen->tooltips;
    ASSERT_EQ(tips.list.size(), 5u);
    auto save = sprite("save");
    auto [sx, sy] = centre(save);
    platform::NativeEvents::pushMouseMotion(sx, sy);
    step(10);  // 0.2 s
    ASSERT_TRUE(tips.isVisible());
    ASSERT_TRUE(tips.doesCurrentTooltipBelongTo(save.get()));
    const auto& box = *tips.tooltip;
    const auto& bkg = *box._bkg;
    // Left of a button 10 px from the edge there is no room: the tooltip sits right of it.
    EXPECT_EQ(box.x, save->x + save->get_width());
    const auto picture = headless->render();
    auto at = [&](double x, double y) {
        return headless->pixel(picture, static_cast<int>(x), static_cast<int>(y));
    };
    EXPECT_EQ(at(bkg.x, bkg.y), 0xFFFFD000u);
    EXPECT_EQ(at(bkg.x + bkg.get_width() - 1, bkg.y + bkg.get_height() - 1), 0xFFFFD000u);
    EXPECT_EQ(at(bkg.x + 2, bkg.y + 2), 0xFF3060C0u);
    EXPECT_EQ(box._titleText->text, "Save");
    EXPECT_EQ(box._bodyText->text, "Writes the chart");
    EXPECT_EQ(box._titleText->x, bkg.x + 4);
    EXPECT_EQ(box._titleText->y, bkg.y + 4);

    auto music = widget<flixel::addons::ui::FlxUICheckBox>("music");
    ASSERT_TRUE(music);
    EXPECT_NE(tips.findBtn(music->button.get()), -1);
    EXPECT_NE(tips.findObj(sprite("swatch").get()), -1);

    // Away from every widget it goes.
    platform::NativeEvents::pushMouseMotion(kW - 1, kH - 1);
    step(2);
    EXPECT_FALSE(tips.isVisible());
}

// The same screen with its keyboard cursor on: Tab and Shift+Tab walk the buttons and the check
// box of the document's cursor list, Enter clicks the marked one.
class LoaderTestScreenCursorTest : public LoaderTestScreenTest {
protected:
    LoaderTestScreenCursorTest() { withCursor = true; }

    void key(bool down, SDL_Keycode code, SDL_Scancode scan, uint32_t mods = 0) {
        platform::NativeEvents::pushKey(down, code, scan, mods);
    }
    void tab(bool shift = false) {
        if (shift) key(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, platform::NativeEvents::SHIFT);
        key(true, SDLK_TAB, SDL_SCANCODE_TAB, shift ? platform::NativeEvents::SHIFT : 0);
        step();
        key(false, SDLK_TAB, SDL_SCANCODE_TAB, shift ? platform::NativeEvents::SHIFT : 0);
        if (shift) key(false, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
        step();
    }
    void enter() {
        key(true, SDLK_RETURN, SDL_SCANCODE_RETURN);
        step(2);
        key(false, SDLK_RETURN, SDL_SCANCODE_RETURN);
        step(2);
    }
    std::string marked() const {
        auto w = screen->cursor->getCurrentWidget();
        return w ? w->name : "";
    }
    // Every opaque pixel of the finger image shows on the window at the cursor's place, mirrored
    // when asked; the image is not symmetric, so a wrong side or a missing mirror shows.
    void expectFingerDrawn(bool mirrored) {
        const auto& c = screen->cursor;
        const auto image = c->get_pixels();
        ASSERT_TRUE(image);
        const auto picture = headless->render();
        int opaque = 0, wrong = 0, asymmetric = 0;
        const int w = image->width(), h = image->height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = image->getPixel32(mirrored ? w - 1 - x : x, y);
                if ((p >> 24) != 0xFF) continue;
                ++opaque;
                if (p != image->getPixel32(w - 1 - (mirrored ? w - 1 - x : x), y)) ++asymmetric;
                const int sx = static_cast<int>(c->x) + x, sy = static_cast<int>(c->y) + y;
                if (headless->pixel(picture, sx, sy) != p) ++wrong;
            }
        EXPECT_GT(opaque, 0);
        EXPECT_GT(asymmetric, 0);
        EXPECT_EQ(wrong, 0) << "at " << c->x << "," << c->y << (mirrored ? " mirrored" : "");
    }
    // The finger's right edge 2 px left of the target, or, mirrored, its left edge 2 px right of it;
    // centred on the target vertically.
    void expectPointingAt(const flixel::FlxSprite& target, bool mirrored) {
        const auto& c = screen->cursor;
        if (mirrored)
            EXPECT_DOUBLE_EQ(c->x, target.x + target.get_width() + 2);
        else
            EXPECT_DOUBLE_EQ(c->x + c->get_width(), target.x - 2);
        EXPECT_NEAR(c->y + c->get_height() / 2, target.y + target.get_height() / 2, 0.5);
        EXPECT_EQ(c->flipX, mirrored);
        EXPECT_TRUE(c->visible);
        expectFingerDrawn(mirrored);
    }
};

TEST_F(LoaderTestScreenCursorTest, TabAndShiftTabWalkTheListAndEnterClicks) {
    ASSERT_TRUE(screen->cursor);
    EXPECT_TRUE(std::dynamic_pointer_cast<flixel::addons::ui::FlxUIMouse>(flixel::FlxG::mouse))
        << "the cursor puts the UI mouse in place of the engine mouse";
    auto save = sprite("save"), mute = sprite("mute");
    auto music = widget<flixel::addons::ui::FlxUICheckBox>("music");
    auto speed = widget<flixel::addons::ui::FlxUINumericStepper>("speed");
    ASSERT_TRUE(save && mute && music && speed);

    // The list names save, mute, music and the stepper; of the stepper its two buttons count, and
    // they sit a pixel above the check box, so they come first in reading order. The first at the
    // left edge gets the finger on its right side; the check box is pointed at by its box.
    auto first = speed->button_plus, second = speed->button_minus;
    if (second->x < first->x) std::swap(first, second);
    struct Stop {
        std::shared_ptr<flixel::FlxSprite> widget, target;
        bool mirrored;
    };
    const std::vector<Stop> walk = {
        {save, save, true},      {mute, mute, false},       {first, first, false},
        {second, second, false}, {music, music->box, true},
    };
    auto current = [&] {
        return flixel::addons::ui::interfaces::asSprite(screen->cursor->getCurrentWidget());
    };
    for (size_t i = 0; i <= walk.size(); ++i) {
        SCOPED_TRACE("tab " + std::to_string(i));
        const Stop& stop = walk[i % walk.size()];  // the last Tab wraps to the first
        EXPECT_EQ(current(), stop.widget);
        expectPointingAt(*stop.target, stop.mirrored);
        if (i == 1) {
            ASSERT_TRUE(screen->find("cursor_jump"));
            EXPECT_EQ(screen->find("cursor_jump")->sender, "mute");
        }
        tab();
    }
    // Shift+Tab walks back from the second, wrapping at the first.
    for (size_t i = 0; i <= walk.size(); ++i) {
        tab(true);
        EXPECT_EQ(current(), walk[(walk.size() - i) % walk.size()].widget) << "shift+tab " << i;
    }
    ASSERT_EQ(current(), save);

    screen->events.clear();
    enter();
    ASSERT_TRUE(screen->find("click_button"));
    EXPECT_EQ(screen->find("click_button")->sender, "save");
    ASSERT_TRUE(screen->find("cursor_down"));
    ASSERT_TRUE(screen->find("cursor_click"));

    tab(true);
    const bool wasChecked = music->get_checked();
    screen->events.clear();
    enter();
    EXPECT_TRUE(screen->find("click_check_box"));
    EXPECT_NE(music->get_checked(), wasChecked);

    // The mouse is the player's again: hovering a button lights it and moves the mark there,
    // leaving the finger as it was.
    auto muteButton = widget<flixel::ui::FlxTypedButtonBase>("mute");
    ASSERT_TRUE(muteButton);
    const auto [mx, my] = centre(mute);
    platform::NativeEvents::pushMouseMotion(mx, my);
    step(2);
    EXPECT_EQ(muteButton->get_status(), flixel::ui::FlxTypedButtonBase::HIGHLIGHT);
    EXPECT_EQ(marked(), "mute");
}

TEST_F(LoaderTestScreenCursorTest, AHeldEnterSendsTheMouseEventsOfAClick) {
    // The stage's mouse events join the screen's event list, so the order of both shows.
    platform::Stage* stage = flixel::FlxG::get_stage();
    ASSERT_TRUE(stage);
    const std::vector<std::string> kept = {"mouseDown", "mouseUp",     "mouseMove",
                                           "click",     "cursor_down", "cursor_click"};
    std::vector<std::pair<std::string, platform::ListenerId>> listeners;
    for (size_t i = 0; i < 4; ++i)
        listeners.emplace_back(kept[i], stage->addEventListener(kept[i], [this](platform::Event& e) {
            screen->events.push_back({e.type, "", Dynamic()});
        }));
    using Names = std::vector<std::string>;
    auto frame = [&] {
        screen->events.clear();
        step();
        Names names;
        for (const auto& e : screen->events)
            if (std::find(kept.begin(), kept.end(), e.name) != kept.end()) names.push_back(e.name);
        return names;
    };
    key(true, SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(frame(), (Names{"mouseDown", "cursor_down", "mouseMove"}));
    EXPECT_EQ(frame(), (Names{"mouseMove"}));
    EXPECT_EQ(frame(), (Names{"mouseMove"}));
    key(false, SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(frame(), (Names{"mouseUp", "click", "cursor_click"}));
    EXPECT_EQ(frame(), Names{});
    for (const auto& [type, id] : listeners) stage->removeEventListener(type, id);
}

TEST_F(LoaderTestScreenCursorTest, TheMouseMovesTheMarkWithoutShowingTheFinger) {
    auto mute = sprite("mute");
    screen->cursor->set_visible(false);
    const auto [mx, my] = centre(mute);
    platform::NativeEvents::pushMouseMotion(mx, my);
    step(2);
    EXPECT_EQ(marked(), "mute");
    EXPECT_FALSE(screen->cursor->visible);
    // The key that brings the finger back shows it where the mark is, not one step further.
    tab();
    EXPECT_EQ(marked(), "mute");
    EXPECT_TRUE(screen->cursor->visible);
    expectPointingAt(*mute, false);
}

TEST_F(LoaderTestScreenCursorTest, AReleaseWithNothingMarkedGivesTheMouseBack) {
    auto mouse = std::dynamic_pointer_cast<flixel::addons::ui::FlxUIMouse>(flixel::FlxG::mouse);
    ASSERT_TRUE(mouse);
    key(true, SDLK_RETURN, SDL_SCANCODE_RETURN);
    step(2);
    EXPECT_FALSE(mouse->updateGlobalScreenPosition) << "held on the marked widget";
    screen->cursor->set_location(-1);
    key(false, SDLK_RETURN, SDL_SCANCODE_RETURN);
    step(3);
    EXPECT_TRUE(mouse->updateGlobalScreenPosition);
    // The real pointer hovers a button again.
    auto muteButton = widget<flixel::ui::FlxTypedButtonBase>("mute");
    const auto [mx, my] = centre(sprite("mute"));
    platform::NativeEvents::pushMouseMotion(mx, my);
    step(2);
    EXPECT_EQ(muteButton->get_status(), flixel::ui::FlxTypedButtonBase::HIGHLIGHT);
}
