// The pictures a menu decodes ahead for a song are the ones its screen asks for: once the decode
// ahead is done, the screen's build decodes none itself, whatever level the game was at when the
// menu chose the song.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SongFixture.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "scoring/Highscore.h"
#include "support/Patience.h"

using flixel::FlxG;
using flixel::graphics::DecodedPictures;

namespace {

class DecodedAhead : public SongFixture, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        SongFixture::SetUp();
        loadLibraries({"week2", "week3", "week4", "week5"});
    }
    void TearDown() override {
        SongPreload::cancel();
        DecodedPictures::waitForBackground();
        Paths::currentLevel.reset();
        SongFixture::TearDown();
    }
    // Nothing decoded or cached but what a menu shows (its layout's pictures), as at the game's
    // start.
    void forgetEverything() {
        FlxG::switchState(std::make_shared<flixel::FlxState>());
        frame();
        FlxG::bitmap->clearCache();
        DecodedPictures::clear();
        FlxG::switchState(std::make_shared<flixel::addons::ui::FlxUIState>());
        frame();
    }
};

// A song as a menu starts it: the weeks' songs at normal from their week; the edition's, hard
// only, as the gallery's story starts them (as songs of week 0, the bonus song too) and the bonus
// song from free play's list as a song of its own week.
struct Chosen {
    std::string_view title;
    int32_t week;
    int difficulty;
    const char* road;
};

std::vector<Chosen> everySong() {
    std::vector<Chosen> out;
    for (const content::ShippedSong& song : content::kShippedSongs)
        out.push_back({song.title, song.week, 1, ""});
    for (const content::ShippedSong& song : content::kEditionSongs)
        out.push_back({song.title, 0, 2, "Gallery"});
    out.push_back({content::kBonusSong, content::kBonusSongWeek, 2, "Freeplay"});
    return out;
}

std::string songCaseName(const ::testing::TestParamInfo<size_t>& info) {
    const Chosen song = everySong()[info.param];
    std::string name;
    for (char c : song.title)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name + song.road;
}

// Free play chooses a song of its list as a song of its week, the story menu a week's song in
// story mode; both before the loading screen sets the week's level: at the game's start there is
// none, later it is the last song's.
TEST_P(DecodedAhead, TheSongScreensBuildDecodesNothingOnceTheMenusDecodeIsDone) {
    const Chosen song = everySong()[GetParam()];
    struct Road {
        const char* name;
        bool story;
        std::optional<std::string> levelBefore;
    };
    const std::vector<Road> roads = {{"free play, fresh start", false, std::nullopt},
                                     {"story menu, fresh start", true, std::nullopt},
                                     {"free play after the school's week", false, "week6"}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        forgetEverything();
        Paths::currentLevel = road.levelBefore;
        const platform::Dynamic chart = Song::loadFromJson(
            Highscore::formatSong(content::scoreKey(song.title), song.difficulty), std::string(song.title));
        SongPreload::choose(chart, song.week);
        ASSERT_TRUE(testsupport::waitUntil([] { return SongPreload::ready(); }, [] {}));
        DecodedPictures::waitForBackground();

        PlayState::resetStatics();
        SongSession& session = SongSession::current();
        session.SONG = chart;
        session.storyWeek = song.week;
        session.storyDifficulty = song.difficulty;
        session.isStoryMode = road.story;
        // As the loading screen leaves it.
        Paths::setCurrentLevel("week" + std::to_string(song.week));
        const size_t before = DecodedPictures::decodedWhileWaiting();
        auto s = play();
        EXPECT_GT(s->length, 0) << "built at once";
        EXPECT_EQ(DecodedPictures::decodedWhileWaiting() - before, 0u) << "pictures decoded by the build";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShippedSong, DecodedAhead, ::testing::Range<size_t>(0, everySong().size()),
                         songCaseName);

}  // namespace
