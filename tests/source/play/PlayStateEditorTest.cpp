#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SongFixture.h"
#include "app/DiscordClient.h"
#include "content/Paths.h"
#include "editor/ChartingState.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/events/MouseEvent.h"
#include "play/Note.h"  // complete type: the notes of the song screen
#include "play/PlayState.h"

using flixel::FlxG;

namespace {

class PlayStateEditorTest : public SongFixture {
protected:
    void TearDown() override {
        ChartingState::resetStatics();
        SongFixture::TearDown();
    }
    void press(uint32_t code) {
        key(code, true);
        frame();
        key(code, false);
        frame();
    }
    // A point of the world, clicked where it shows: the editor's camera follows its strum line.
    void click(double x, double y) {
        const auto& cam = *FlxG::camera;
        FlxG::get_stage()->setMousePosition(x - cam.scroll->get_x(), y - cam.scroll->get_y());
        frame();
        platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN, true, false);
        FlxG::get_stage()->dispatchEvent(down);
        frame();
        platform::MouseEvent up(platform::MouseEvent::MOUSE_UP, true, false);
        FlxG::get_stage()->dispatchEvent(up);
        frame();
    }
};

// Seven opens the editor on the song's own chart; a note placed there is in the song Enter starts.
TEST_F(PlayStateEditorTest, SevenOpensTheEditorAndEnterPlaysTheEdit) {
    SongSession::current().SONG = chart("Editing", 150, {{true, {{2000, 1, 0}}}, {false, {}}});
    const platform::Dynamic chartRecord = SongSession::current().SONG;
    auto song = play();
    press(55);  // Seven
    auto editor = std::dynamic_pointer_cast<ChartingState>(FlxG::get_state());
    ASSERT_TRUE(editor) << "the editor replaced the song";
    EXPECT_EQ(editor->_song, chartRecord) << "the song's chart itself";
    ASSERT_TRUE(DiscordClient::lastPresence());
    EXPECT_EQ(DiscordClient::lastPresence()->details, "Chart Editor");
    EXPECT_EQ(chartRecord.get("notes").size(), 3u) << "one section appended";

    press(39);        // Right: section 1, which starts at 1600 ms
    click(250, 130);  // column 6, row 3: 1900 ms
    ASSERT_EQ(chartRecord.get("notes").at(1).get("sectionNotes").size(), 1u);
    press(13);  // Enter
    auto next = std::dynamic_pointer_cast<PlayState>(FlxG::get_state());
    ASSERT_TRUE(next) << "back to a new song screen";
    EXPECT_NE(next, song);
    untilBuilt(next);
    EXPECT_EQ(ChartingState::lastSection, 1);
    EXPECT_EQ(SongSession::current().SONG, chartRecord);
    bool found = false;
    for (const auto& n : next->noteField().unspawnNotes)
        if (n->strumTime == 1900 && n->noteData == 2)
            found = n->mustPress;  // the player's in a rival section
    EXPECT_TRUE(found) << "the placed note is played";
}

// A school chart played from the editor while another week's level is current: the song finds its
// pixel arrows, count-in and ratings all the same, as on every other road into a song.
TEST_F(PlayStateEditorTest, ASchoolChartFromTheEditorOutsideItsWeekHasItsPixelArt) {
    SongSession::current().storyWeek = 1;
    Paths::setCurrentLevel("week1");
    SongSession::current().SONG = chart("Pixel Edit", 150, {{true, {{500, 1, 0}}}, {false, {}}});
    SongSession::current().SONG.set("stage", std::string("school"));
    SongSession::current().SONG.set("noteStyle", std::string("pixel"));
    flixel::FlxG::switchState(std::make_shared<ChartingState>());
    frame();
    ASSERT_TRUE(std::dynamic_pointer_cast<ChartingState>(FlxG::get_state()));
    log.clear();
    press(13);  // Enter
    auto song = std::dynamic_pointer_cast<PlayState>(FlxG::get_state());
    ASSERT_TRUE(song);
    untilBuilt(song);
    for (int i = 0; i < 150; ++i) frame();  // through the count-in
    for (const auto& line : log) EXPECT_EQ(line.find("Missing asset"), std::string::npos) << line;
    ASSERT_TRUE(PlayState::strumLineNotes);
    ASSERT_EQ(PlayState::strumLineNotes->length, 8);
    for (const auto& arrow : PlayState::strumLineNotes->members) {
        ASSERT_TRUE(arrow && arrow->graphic && arrow->graphic->bitmap);
        // The pixel sheet: 17 x 17 cells, not the placeholder.
        EXPECT_EQ(arrow->frameWidth, 17);
    }
}

}  // namespace
