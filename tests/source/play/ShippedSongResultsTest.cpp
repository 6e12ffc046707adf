// Each shipped song played by the bot through to its results screen: every player note "sick",
// none missed, the music run out, and no picture or font asked for that the content lacks (the
// stage, the count-in with the school stages' pixel art, the HUD, the results' texts and hit graph).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SongFixture.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "platform/text/Font.h"
#include "play/ResultsScreen.h"
#include "play/SongSession.h"
#include "scoring/Highscore.h"
#include "song/Conductor.h"
#include "tests/source/ScreenCheck.h"

namespace {

class ShippedSongResults : public SongFixture, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        SongFixture::SetUp();
        loadLibraries({"week1", "week2", "week3", "week4", "week5"});
        // As start-up does: the texts name the game's fonts by id and by family.
        ManifestResources::registerFonts();
        // The run writes its replay under the working directory.
        home = std::filesystem::temp_directory_path() /
               ("qvg-results-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        std::filesystem::create_directories(home / "assets" / "replays");
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(home);
    }
    void TearDown() override {
        SongFixture::TearDown();
        platform::Font::reset();
        std::filesystem::current_path(oldCwd);
        std::filesystem::remove_all(home);
        Highscore::reset();
    }
    std::filesystem::path home, oldCwd;
};

TEST_P(ShippedSongResults, BotRunToTheResultsFindsEveryPictureAndFont) {
    const auto& shipped = content::kShippedSongs[GetParam()];
    SCOPED_TRACE(std::string(shipped.title));
    Paths::setCurrentLevel("week" + std::to_string(shipped.week));
    SongSession::current().SONG = Song::loadFromJson(
        Highscore::formatSong(content::scoreKey(shipped.title), 1), std::string(shipped.title));
    setSaved("botplay", true);
    setSaved("scoreScreen", true);
    auto song = play();
    // Frames of 50 ms, as a slow machine draws them: the bot still hits every note on time.
    for (int i = 0; i < 20000 && !song->get_songEnded(); ++i) frameOf(50);
    ASSERT_TRUE(song->get_songEnded());
    // The bot hits every player note "sick" and misses none, and the music ran out.
    EXPECT_GT(SongSession::current().judged.sicks, 0);
    EXPECT_EQ(SongSession::current().judged.goods + SongSession::current().judged.bads +
                  SongSession::current().judged.shits + SongSession::current().judged.misses,
              0);
    EXPECT_GE(Conductor::songPosition, song->songLength - 1000) << "the music ran out";
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(song->subState)) << "the results open over the song";
    screencheck::expectNothingMissing(log);
}

INSTANTIATE_TEST_SUITE_P(EveryShippedSong, ShippedSongResults,
                         ::testing::Range<size_t>(0, content::kShippedSongs.size()));

}  // namespace
