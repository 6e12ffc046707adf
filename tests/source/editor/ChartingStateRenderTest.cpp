#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxInputText.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/core/FlxCamera.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "menus/Youtube.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/app/NativeEvents.h"
#include "song/ScreenMakers.h"
#include "tests/source/PlaceholderState.h"
#include "tests/source/ScreenCheck.h"
#include "tests/source/editor/EditorFixture.h"
#include "video/MP4Handler.h"

using flixel::FlxG;

namespace {

bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8)
            return false;
    return true;
}

constexpr uint32_t kLight = 0xFFE7E6E6, kDark = 0xFFD9D5D5, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// What the editor puts on the window, read back from a headless GL picture.
class ChartEditorRender : public EditorFixture {
protected:
    void SetUp() override {
        headless = std::make_unique<platform::HeadlessStage>(1280, 720);
        headless->stage().addChild(platform::Lib::current());
        EditorFixture::SetUp();
    }
    void TearDown() override {
        EditorFixture::TearDown();
        game.stage->addChild(platform::Lib::current());
        headless.reset();
    }
    // The camera follows the strum line, which sits on the grid's first row, so most of the grid
    // lies below the window: the picture is taken with the view on the grid's top left corner.
    std::vector<uint32_t> picture() {
        FlxG::camera->scroll->set(0, 0);
        game.game->draw();
        return headless->render();
    }
    // The pixel showing the world point (x, y) of the grid, through the camera.
    uint32_t world(const std::vector<uint32_t>& p, double x, double y) const {
        const auto& scroll = FlxG::camera->scroll;
        return headless->pixel(p, static_cast<int32_t>(x - scroll->get_x()),
                               static_cast<int32_t>(y - scroll->get_y()));
    }
    // Input as the window's event pump hands it over: each call ends with the frames it takes.
    void pump(int n = 1) {
        for (int i = 0; i < n; ++i) headless->frame(17);
    }
    void nativeClick(double x, double y) {
        const int32_t sx = static_cast<int32_t>(x), sy = static_cast<int32_t>(y);
        platform::NativeEvents::pushMouseMotion(sx, sy);
        pump();
        platform::NativeEvents::pushMouseButton(true, 1, sx, sy);
        pump();
        platform::NativeEvents::pushMouseButton(false, 1, sx, sy);
        pump();
    }
    // A click on the grid's world point (x, y), where the camera shows it.
    void clickGrid(double x, double y) {
        const auto [sx, sy] = onScreen(x, y);
        nativeClick(sx, sy);
    }
    // Types the text as a keyboard does: for each character its key goes down (with Shift for a
    // capital), the character is typed, the key comes up.
    void type(const std::string& text) {
        for (char c : text) {
            int32_t sym = 0, scancode = 0;
            uint32_t mods = 0;
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower >= 'a' && lower <= 'z') {
                sym = lower;
                scancode = 4 + (lower - 'a');
                if (c != lower) mods = platform::NativeEvents::SHIFT;
            } else if (c >= '1' && c <= '9') {
                sym = c;
                scancode = 30 + (c - '1');
            } else if (c == ' ') {
                sym = ' ';
                scancode = 44;
            } else if (c == '/') {
                sym = '/';
                scancode = 56;
            }
            platform::NativeEvents::pushKey(true, sym, scancode, mods);
            const char typed[2] = {c, 0};
            platform::NativeEvents::pushText(typed);
            pump();
            platform::NativeEvents::pushKey(false, sym, scancode, mods);
            pump();
        }
    }
    void pressEnter() {
        platform::NativeEvents::pushKey(true, 13, 40);
        pump();
        platform::NativeEvents::pushKey(false, 13, 40);
        pump();
    }
    std::unique_ptr<platform::HeadlessStage> headless;
};

// The video gallery's story turns the mouse off for the songs it starts; the editor, opened from
// one of them, takes the clicks on its grid and on its tabs all the same.
TEST_F(ChartEditorRender, AfterTheGallerysStoryTheEditorTakesClicks) {
    ScreenMakers::song = [] { return std::make_shared<PlaceholderState>("song"); };
    show(std::make_shared<Youtube>());
    pump(2);
    nativeClick(Youtube::kCards[0].x + 150, Youtube::kCards[0].y + 30);  // the bonus song's story
    ASSERT_TRUE(SongSession::current().isStoryMode) << "the story started";
    ASSERT_FALSE(FlxG::mouse->enabled);
    auto e = open(chart(1));
    pump();
    clickGrid(60, 130);
    ASSERT_EQ(notesOf(0).size(), 1u) << "the grid took the click";
    EXPECT_EQ(notesOf(0).at(0).toJson(), entry(300, 1).toJson());
    ASSERT_NE(e->UI_box->get_selected_tab_id(), "Song");
    auto tab = e->UI_box->getTab(std::string("Song"));
    ASSERT_TRUE(tab);
    nativeClick(tab->x + tab->get_width() / 2, tab->y + tab->get_height() / 2);
    EXPECT_EQ(e->UI_box->get_selected_tab_id(), "Song") << "the tab took the click";
    MP4Handler::resetStatics();
}

// Keys typed into a field, as the keyboard hands them over: each key goes down (its character
// typed when it has one) and comes up, with Shift or Control held around it when asked.
struct Key {
    int32_t sym, scancode;
    const char* text = nullptr;
};
constexpr Key kControl{0x400000E0, 224}, kShift{0x400000E1, 225};

class ChartEditorKeys : public ChartEditorRender, public ::testing::WithParamInterface<const char*> {
protected:
    void stroke(Key k, const Key* held = nullptr, int frames = 1) {
        const uint32_t mods = !held               ? 0
                              : held == &kControl ? platform::NativeEvents::CTRL
                                                  : platform::NativeEvents::SHIFT;
        if (held) platform::NativeEvents::pushKey(true, held->sym, held->scancode, mods);
        platform::NativeEvents::pushKey(true, k.sym, k.scancode, mods);
        if (k.text) platform::NativeEvents::pushText(k.text);
        pump(frames);
        platform::NativeEvents::pushKey(false, k.sym, k.scancode, mods);
        if (held) platform::NativeEvents::pushKey(false, held->sym, held->scancode, 0);
        pump();
    }
    // The field that takes the keys: the song title, or the number field of a stepper, on its page.
    std::shared_ptr<flixel::addons::ui::FlxInputText> field(ChartingState& e, const std::string& which) {
        if (which == "title") return e.typingShit;
        std::shared_ptr<flixel::addons::ui::FlxUINumericStepper> stepper;
        if (which == "section length") stepper = e.stepperLength;
        if (which == "hold length") stepper = e.stepperSusLength;
        if (which == "BPM")
            for (const auto& m : e.page("Song")->get_members())
                if (auto s = std::dynamic_pointer_cast<flixel::addons::ui::FlxUINumericStepper>(m))
                    if (s->name == "song_bpm") stepper = s;
        if (!stepper) return nullptr;
        return std::dynamic_pointer_cast<flixel::addons::ui::FlxInputText>(stepper->text_field);
    }
    static const char* pageOf(const std::string& which) {
        return which == "section length" ? "Section" : which == "hold length" ? "Note" : "Song";
    }
    bool left = false;  // the song screen was asked for
};

// Every command of the editor's key table, typed while a field has the keyboard. Only those whose
// condition is that the title field has no focus are off, and only while the title is typed: the
// digits add notes, E and Q change the hold, Tab turns the page, Control switches snapping and
// Enter plays the chart, in any field; in a stepper's field every command acts.
TEST_P(ChartEditorKeys, OnlyTheTitleHoldsBackItsCommands) {
    const std::string which = GetParam();
    struct Before {
        bool snap;
        size_t notes;
        double hold, time;
        int32_t tab, section;
    };
    struct Command {
        const char* name;
        bool offWhileTitleTyped;
        std::function<void()> keys;
        std::function<bool(const ChartingState&, const Before&)> acted;
    };
    const auto holdOf = [](const ChartingState& e) { return e.curSelectedNote.at(2).floatOr(-1); };
    const auto time = [this] { return music().get_time(); };
    const Command commands[] = {
        {"Control", false, [&] { stroke(kControl); },
         [](const ChartingState& e, const Before& b) { return e.doSnapShit != b.snap; }},
        {"1", false,
         [&] {
             stroke({'1', 30, "1"});
         },
         [this](const ChartingState&, const Before& b) { return notesOf(1).size() == b.notes + 1; }},
        {"8", false,
         [&] {
             stroke({'8', 37, "8"});
         },
         [this](const ChartingState&, const Before& b) { return notesOf(1).size() == b.notes + 1; }},
        {"Enter", false,
         [&] {
             stroke({13, 40});
         },
         [this](const ChartingState&, const Before&) { return left; }},
        {"E", false,
         [&] {
             stroke({'e', 8, "e"});
         },
         [&](const ChartingState& e, const Before& b) { return holdOf(e) == b.hold + 100; }},
        {"Q", false,
         [&] {
             editor->changeNoteSustain(150);
             stroke({'q', 20, "q"});
         },
         [&](const ChartingState& e, const Before&) { return holdOf(e) == 50; }},
        {"Tab", false,
         [&] {
             stroke({9, 43});
         },
         [](const ChartingState& e, const Before& b) { return e.selectedTab() != b.tab; }},
        {"Shift+Tab", false,
         [&] {
             stroke({9, 43}, &kShift);
         },
         [](const ChartingState& e, const Before& b) { return e.selectedTab() != b.tab; }},
        {"Control+Z", true,
         [&] {
             stroke({'z', 29, "z"}, &kControl);
         },
         [this](const ChartingState&, const Before& b) { return notesOf(1).size() == b.notes - 1; }},
        {"Right", true,
         [&] {
             stroke({0x4000004F, 79});
         },
         [](const ChartingState& e, const Before&) { return e.curSection == 2; }},
        {"D", true,
         [&] {
             stroke({'d', 7, "d"});
         },
         [](const ChartingState& e, const Before&) { return e.curSection == 2; }},
        {"Left", true,
         [&] {
             stroke({0x40000050, 80});
         },
         [](const ChartingState& e, const Before&) { return e.curSection == 0; }},
        {"A", true,
         [&] {
             stroke({'a', 4, "a"});
         },
         [](const ChartingState& e, const Before&) { return e.curSection == 0; }},
        {"Space", true,
         [&] {
             stroke({' ', 44, " "});
         },
         [this](const ChartingState&, const Before&) { return music().get_playing(); }},
        {"R", true,
         [&] {
             stroke({'r', 21, "r"});
         },
         [&](const ChartingState&, const Before&) { return time() == 1600; }},
        {"the wheel", true,
         [&] {
             platform::NativeEvents::pushMouseWheel(1);
             pump();
         },
         [&](const ChartingState&, const Before& b) { return time() != b.time; }},
        {"Shift+S", true,
         [&] {
             stroke({'s', 22, "S"}, &kShift);
         },
         [&](const ChartingState&, const Before& b) { return time() == b.time + 200; }},
        {"W held", true,
         [&] {
             stroke({'w', 26, "w"}, nullptr, 3);
         },
         [&](const ChartingState&, const Before& b) { return time() < b.time; }},
    };
    ScreenMakers::song = [this] {
        left = true;
        return std::make_shared<PlaceholderState>("song");
    };
    std::shared_ptr<ChartingState> e;
    bool fresh = true;
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        // The same start for each: section 1 shown, one note of it placed and selected, the music
        // paused half a second into it, the field's page shown and the field focused. A digit
        // typed into a stepper changes the chart, and Enter leaves: a new editor after those.
        if (fresh) {
            left = false;
            e = open(chart(3));
            pump();
        }
        e->_song.get("notes").at(1).set("sectionNotes", platform::Dynamic::array({entry(1900, 1)}));
        e->curSelectedNote = notesOf(1).at(0);
        if (e->stepperSusLength) e->stepperSusLength->set_value(0);
        if (e->typingShit) e->typingShit->set_text("Test Song");
        music().pause();
        e->changeSection(1);  // the grid rebuilt: the selected note is the one Control+Z takes
        music().set_time(2100);
        e->UI_box->showTabId(pageOf(which));
        pump();
        auto f = field(*e, which);
        ASSERT_TRUE(f);
        nativeClick(f->x + f->get_width() - 4, f->y + f->get_height() / 2);
        ASSERT_TRUE(f->hasFocus);
        ASSERT_EQ(notesOf(1).size(), 1u);
        ASSERT_EQ(time(), 2100);
        const Before before{e->doSnapShit, notesOf(1).size(), holdOf(*e),
                            time(),        e->selectedTab(),  e->curSection};
        c.keys();
        const bool expected = !(which == "title" && c.offWhileTitleTyped);
        EXPECT_EQ(c.acted(*e, before), expected)
            << (expected ? "did not act" : "acted") << " in the " << which << " field";
        fresh = left || (c.name[0] >= '1' && c.name[0] <= '8');
    }
}

INSTANTIATE_TEST_SUITE_P(EachField, ChartEditorKeys,
                         ::testing::Values("title", "BPM", "section length", "hold length"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

// Enter on a title that is no folder name keeps the editor and its chart, and says why on the
// screen.
TEST_F(ChartEditorRender, AnUnplayableTitleIsToldOnScreenAndTheChartKept) {
    bool left = false;
    ScreenMakers::song = [&left] {
        left = true;
        return std::make_shared<PlaceholderState>("song");
    };
    auto e = open(chart(3));
    pump();
    clickGrid(60, 130);
    ASSERT_EQ(notesOf(0).size(), 1u);
    e->UI_box->showTabId("Song");
    pump();
    ASSERT_TRUE(e->typingShit);
    const auto& field = *e->typingShit;
    nativeClick(field.x + field.get_width() - 4, field.y + field.get_height() / 2);
    ASSERT_TRUE(field.hasFocus);
    for (int i = 0; i < 12; ++i) {
        platform::NativeEvents::pushKey(true, 8, 42);  // Backspace empties the field
        pump();
        platform::NativeEvents::pushKey(false, 8, 42);
        pump();
    }
    ASSERT_EQ(field.text, "");
    type("Dawn/Side AD");
    EXPECT_EQ(e->_song.get("song").stringOr(""), "Dawn/Side AD");
    const std::string placed = notesOf(0).toJson();

    // Enter asks to play the chart: its title cannot name a song folder.
    pressEnter();
    pump(3);
    EXPECT_FALSE(left) << "the song screen was not opened";
    EXPECT_EQ(FlxG::get_state(), e) << "the editor stays";
    EXPECT_EQ(notesOf(0).toJson(), placed) << "with its chart";
    const auto p = picture();
    screencheck::savePicture(p, 1280, 720, "chart-editor-unplayable-title");
    ASSERT_NE(e->bpmTxt->text.find("Cannot play"), std::string::npos) << e->bpmTxt->text;
    screencheck::expectLaidOut(screencheck::texts(*e), 1280, 720);
    // The reason is the information text's last three lines: its lower half is drawn.
    const auto box = screencheck::inkBounds(*e->bpmTxt);
    int inked = 0;
    for (int y = std::max(0, int((box.y0 + box.y1) / 2)); y < std::min(720, int(box.y1)); ++y)
        for (int x = std::max(0, int(box.x0)); x < std::min(1280, int(box.x1)); ++x)
            inked += near(headless->pixel(p, x, y), kWhite);
    EXPECT_GT(inked, 100) << "its letters are drawn";
}

TEST_F(ChartEditorRender, TheGridItsLineANoteAndItsSustainAreOnScreen) {
    platform::Dynamic song = chart(1);
    song.get("notes").at(0).get("sectionNotes").push(entry(800, 6, 300));
    open(song);
    game.frame(17);
    const auto p = picture();

    // The checkerboard: rows alternate which colour they start with.
    EXPECT_TRUE(near(world(p, 20, 100), kLight)) << std::hex << world(p, 20, 100);   // cell (0, 2)
    EXPECT_TRUE(near(world(p, 100, 300), kDark)) << std::hex << world(p, 100, 300);  // cell (2, 7)
    EXPECT_TRUE(near(world(p, 60, 300), kLight)) << std::hex << world(p, 60, 300);   // cell (1, 7)
    EXPECT_TRUE(near(world(p, 60, 340), kDark)) << std::hex << world(p, 60, 340);    // cell (1, 8)
    EXPECT_TRUE(near(world(p, 161, 500), kBlack)) << "the line between the halves";
    EXPECT_TRUE(near(world(p, 100, 2), kWhite)) << "the strum line over the first row";

    // The note of column 6 at 800 ms: row 8, drawn over its cell, its 300 ms bar white below it.
    int inked = 0;
    for (int y = 322; y < 358; y += 2)
        for (int x = 242; x < 278; x += 2) {
            const uint32_t c = world(p, x, y);
            inked += !near(c, kLight) && !near(c, kDark);
        }
    EXPECT_GT(inked, 50) << "the arrow covers much of its cell";
    EXPECT_TRUE(near(world(p, 264, 370), kWhite)) << std::hex << world(p, 264, 370);
    EXPECT_TRUE(near(world(p, 264, 476), kWhite)) << "120 pixels of bar";
    EXPECT_FALSE(near(world(p, 264, 486), kWhite));
}

// The whole screen as the window shows it: every text of the grid's side and of the tab box lies
// inside the window and clear of the others, and nothing the screen asked for was missing.
TEST_F(ChartEditorRender, ItsTextsLieInsideTheWindowAndNothingIsMissing) {
    open(chart(2));
    game.frame(17);
    game.game->draw();
    screencheck::savePicture(headless->render(), 1280, 720, "chart-editor");
    screencheck::expectLaidOut(screencheck::texts(*FlxG::get_state()), 1280, 720);
    screencheck::expectNothingMissing(log);
}

// The relative luminance of a colour, as contrast ratios take it.
double luminance(uint32_t c) {
    auto channel = [](uint32_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) +
           0.0722 * channel(c & 0xFF);
}

// Every text of every page of the tab box reads against what is behind it, on its panel or below
// it: the text's most inked pixel and the same pixel with the text hidden differ by a contrast of
// at least 3 to 1.
TEST_F(ChartEditorRender, EveryTextOfTheTabBoxHasReadableContrast) {
    auto e = open(chart(2));
    game.frame(17);
    const auto& box = *e->UI_box;
    // The box's column of the window: its panel and what its pages place below it.
    const screencheck::Rect area{box.x, 0, box.x + box.get_width(), 720};
    for (int tab = 0; tab < 4; ++tab) {
        e->selectTab(tab);
        game.frame(17);
        const auto with = picture();
        screencheck::savePicture(with, 1280, 720, "chart-editor-tab-" + std::to_string(tab));
        // The labels the widgets carry as fields: the tabs' and the check boxes'.
        auto all = screencheck::texts(*FlxG::get_state());
        auto addLabel = [&](const std::shared_ptr<flixel::text::FlxText>& label) {
            if (label && screencheck::shown(*label) && !label->text.empty())
                all.push_back({label->text, screencheck::inkBounds(*label), label.get()});
        };
        for (int i = 0; i < box.get_numTabs(); ++i)
            if (auto* b = dynamic_cast<flixel::addons::ui::FlxUIButton*>(box.getTab(std::nullopt, i).get()))
                addLabel(b->label);
        std::function<void(const flixel::FlxBasic&)> walk = [&](const flixel::FlxBasic& b) {
            if (!screencheck::shown(b)) return;
            if (auto* c = dynamic_cast<const flixel::addons::ui::FlxUICheckBox*>(&b))
                if (c->button) addLabel(c->button->label);
            if (auto* g = flixel::group::FlxGroupBase::resolveGroup(&b))
                for (int32_t i = 0; i < g->length; ++i)
                    if (auto m = g->basicAt(i)) walk(*m);
        };
        walk(box);
        for (const auto& t : all) {
            if (!t.bounds.inside(area, 2)) continue;
            SCOPED_TRACE(testing::Message() << "tab " << tab << ", \"" << t.name << '"');
            auto* sprite = const_cast<flixel::FlxBasic*>(t.object);
            sprite->set_visible(false);
            const auto without = picture();
            sprite->set_visible(true);
            double best = 1;
            for (int y = std::max(0, int(t.bounds.y0)); y < std::min(720, int(t.bounds.y1) + 1); ++y)
                for (int x = std::max(0, int(t.bounds.x0)); x < std::min(1280, int(t.bounds.x1) + 1); ++x) {
                    const size_t i = static_cast<size_t>(y) * 1280 + static_cast<size_t>(x);
                    if (with[i] == without[i]) continue;
                    const double a = luminance(with[i]), b = luminance(without[i]);
                    best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
                }
            EXPECT_GE(best, 3.0) << "at " << t.bounds;
        }
    }
}

}  // namespace
