// The committed content pack against the content table and the tool that makes it: every frame
// the game asks for exists, charts are well-formed and playable, the audio follows the charts,
// and regenerating the pack gives the same bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Atlas.h"
#include "Pack.h"
#include "Pictures.h"
#include "Songs.h"
#include "Synth.h"
#include "content/CharacterDefinitions.h"
#include "content/ContentTable.h"
#include "platform/Dynamic.h"
#include "platform/Error.h"
#include "platform/display/BitmapData.h"
#include "platform/media/SoundData.h"

namespace fs = std::filesystem;

namespace {

// The test main fills QVG_ASSETS when it is unset or empty, before the tests run. Without it the
// relative path resolves against the working directory.
fs::path assets() {
    const char* a = std::getenv("QVG_ASSETS");
    return a ? fs::path(a) : fs::path("assets");
}

// Binary mode keeps the bytes as stored, which the regeneration tests compare. A file that cannot
// be opened reads as an empty string, just like an empty file, so a caller that must tell them
// apart checks existence first.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A frame's rectangle in sheet pixels. The trim attributes are left out; the test of shared
// regions reads those from the XML itself.
struct SubTexture {
    std::string name;
    int x, y, w, h;
};

// Frames come back in document order. A file that fails to load is recorded as a failure without
// ending the test, and the list is then empty; a missing attribute reads as an empty name or 0.
std::vector<SubTexture> readAtlas(const fs::path& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
    std::vector<SubTexture> out;
    for (auto t : doc.child("TextureAtlas").children("SubTexture"))
        out.push_back({t.attribute("name").as_string(), t.attribute("x").as_int(), t.attribute("y").as_int(),
                       t.attribute("width").as_int(), t.attribute("height").as_int()});
    return out;
}

// The number after the prefix, when the rest of the name is all digits (how index lists pick frames).
std::optional<int> frameNumber(const std::string& name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    std::string rest = name.substr(prefix.size());
    // The empty check must stay: all_of holds on an empty range, and stoi throws on an empty
    // string. A name equal to the prefix therefore has no number.
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), ::isdigit)) return std::nullopt;
    // Leading zeros are harmless: "BF idle dance0010" with the prefix "BF idle dance" gives 10,
    // while a name with any other text between prefix and digits was turned away above.
    return std::stoi(rest);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Atlases

TEST(ContentAtlas, EveryAskedPrefixAndIndexHasFramesInsideItsSheet) {
    for (const auto& atlas : content::kAtlases) {
        SCOPED_TRACE(std::string(atlas.key));
        // The key may hold a subfolder, as in "characters/BOYFRIEND". The extensions are appended
        // as text, so a dot inside a key would survive.
        fs::path base = assets() / atlas.folder / atlas.key;
        auto frames = readAtlas(base.string() + ".xml");
        auto sheet = platform::BitmapData::fromFile(base.string() + ".png");
        ASSERT_FALSE(frames.empty());
        for (const auto& f : frames) {
            // Right and bottom edges are exclusive: a 10 pixel wide frame at x 90 still fits a
            // sheet 100 wide.
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= sheet->width() && f.y + f.h <= sheet->height())
                << f.name;
        }
        for (const auto& ask : atlas.asks) {
            SCOPED_TRACE(std::string(ask.prefix));
            // Two measures are kept. The matching count takes any name that begins with the
            // prefix, while this set takes just those with nothing but digits after it, because
            // indices can pick no others.
            std::set<int> numbers;
            size_t matching = 0;
            for (const auto& f : frames) {
                if (f.name.starts_with(ask.prefix)) ++matching;
                if (auto n = frameNumber(f.name, ask.prefix)) numbers.insert(*n);
            }
            EXPECT_GT(matching, 0u);
            // An ask without indices is satisfied by the prefix match alone.
            for (int i : ask.indices) EXPECT_TRUE(numbers.count(i)) << "index " << i;
        }
    }
}

TEST(ContentAtlas, AnimationsLongEnoughForHowTheGameLoopsThem) {
    // Looped animations need at least four frames; "idle" needs fourteen, since a miss
    // restarts the player's idle at frame 10.
    struct Need {
        std::string_view key, prefix;
        size_t frames;
    };
    const Need needs[] = {
        {"characters/BOYFRIEND", "BF idle dance", 14},
        {"characters/BOYFRIEND", "BF Dead Loop", 4},
        {"characters/BOYFRIEND", "BF idle shaking", 4},
        {"characters/Dad_assets", "Dad idle dance", 14},
        {"characters/Dad_assets", "Dad Sing Note UP", 4},
        {"characters/GF_assets", "GF FEAR", 4},
        {"crill/Brillsing3", "Brill_idleMicsong3", 14},
        {"logoBumpin", "Logo bumpin quillon", 4},
        {"menu/titleEnter", "Press Enter to Begin", 4},
        {"GVX_main_menu_assets", "freeplay white", 4},
        {"pauseAlt/bfLol", "funnyThing", 4},
        {"alphabet", "A bold", 4},
    };
    for (const auto& n : needs) {
        // The table is searched by key so that a row naming an atlas no longer listed fails with
        // its key, before the result is dereferenced.
        const auto* atlas = std::find_if(content::kAtlases.begin(), content::kAtlases.end(),
                                         [&](const auto& a) { return a.key == n.key; });
        ASSERT_NE(atlas, content::kAtlases.end()) << n.key;
        auto frames = readAtlas((assets() / atlas->folder / atlas->key).string() + ".xml");
        size_t count = 0;
        // has_value() adds 0 or 1, so this counts numbered frames; a longer animation name that
        // merely starts with the same words adds nothing.
        for (const auto& f : frames) count += frameNumber(f.name, n.prefix).has_value();
        EXPECT_GE(count, n.frames) << n.key << " " << n.prefix;
    }
}

TEST(ContentAtlas, AlphabetHasEveryGlyphTheMenuTextAsksFor) {
    auto frames = readAtlas(assets() / "images" / "alphabet.xml");
    std::vector<std::string> prefixes;
    for (char c = 'a'; c <= 'z'; ++c) {
        prefixes.push_back(std::string(1, c) + " lowercase");
        // In ASCII a capital lies 32 below its small letter: 'a' is 97 and 'A' is 65.
        prefixes.push_back(std::string(1, char(c - 32)) + " capital");
        prefixes.push_back(std::string(1, char(c - 32)) + " bold");
    }
    // A digit's prefix is the digit itself, so the frame "70000" reads as prefix "7" and number 0.
    for (char d = '0'; d <= '9'; ++d) prefixes.emplace_back(1, d);
    for (const auto& s : content::kAlphabetSymbols) prefixes.emplace_back(s.prefix);
    for (const auto& p : prefixes) {
        // The predicate tests whether there is a number, not its value, so a glyph whose single
        // frame is number 0 counts as found.
        bool found = std::any_of(frames.begin(), frames.end(),
                                 [&](const SubTexture& f) { return frameNumber(f.name, p); });
        EXPECT_TRUE(found) << p;
    }
}

TEST(ContentAtlas, ImagesAndIconGridHaveTheirSizes) {
    for (const auto& img : content::kImages)
        EXPECT_TRUE(fs::is_regular_file(assets() / img.folder / (std::string(img.key) + ".png"))) << img.key;
    auto grid = platform::BitmapData::fromFile((assets() / "images" / "iconGrid.png").string());
    // Both sides must divide evenly by the cell size, or the columns and rows multiplied below
    // would not describe whole icons.
    EXPECT_EQ(grid->width() % content::kIconCell, 0);
    EXPECT_EQ(grid->height() % content::kIconCell, 0);
    EXPECT_GE((grid->width() / content::kIconCell) * (grid->height() / content::kIconCell),
              content::kIconCells);
    auto start = platform::BitmapData::fromFile((assets() / "images" / "menu" / "StartBG.png").string());
    EXPECT_EQ(start->width(), 1280);
    EXPECT_EQ(start->height(), 720);
}

TEST(ContentAtlas, PackerSheetsHoldEveryIndexedFrameAtOneSize) {
    // Packer frames carry no trim: a frame of another size would make the looped prop jump.
    for (const auto& atlas : content::kPackerAtlases) {
        SCOPED_TRACE(std::string(atlas.key));
        const fs::path base = assets() / atlas.folder / atlas.key;
        auto sheet = platform::BitmapData::fromFile(base.string() + ".png");
        ASSERT_TRUE(sheet);
        std::istringstream lines(readFile(base.string() + ".txt"));
        // The first frame sets the reference size, and -1 marks that none has been read yet.
        int count = 0, w0 = -1, h0 = -1;
        for (std::string line; std::getline(lines, line);) {
            std::string name;
            char eq = 0;
            int x, y, w, h;
            std::istringstream fields(line);
            // A line reads "name = x y w h", with spaces around the "=" because the name is read
            // up to the next blank. The chain stops at the first field that fails, and the
            // assertion then ends the test before unread numbers are used; a blank line fails here
            // too.
            ASSERT_TRUE(fields >> name >> eq >> x >> y >> w >> h && eq == '=') << line;
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= sheet->width() && y + h <= sheet->height()) << line;
            if (w0 < 0) w0 = w, h0 = h;
            EXPECT_TRUE(w == w0 && h == h0) << line;
            ++count;
        }
        // Spare frames are allowed; fewer lines than the table's frame count would leave an index
        // without a picture.
        EXPECT_GE(count, atlas.frames);
    }
}

TEST(ContentAtlas, AMissingPrefixFailsNamingTheAtlasAndWritesNothing) {
    // The process id keeps test programs running side by side out of one another's folder, and the
    // removal clears what an earlier process with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("qvg-content-bad-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    content_tool::Atlas atlas("characters/Someone");
    atlas.addAnimation("Someone idle", {std::make_shared<platform::BitmapData>(8, 8, true, 0xFFFF0000)});
    try {
        // The atlas holds "Someone idle" alone, so the second asked prefix has no frames. The
        // error has to come before any output, which the check for a missing folder at the end
        // confirms.
        atlas.write(dir, {"Someone idle", "Someone sing"});
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("characters/Someone"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Someone sing"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir));
}

TEST(ContentAtlas, IdenticalFramesShareOneRegionAndKeepTheirTrim) {
    fs::path dir = fs::temp_directory_path() / ("qvg-content-share-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Two 20 by 10 frames hold the same 4 by 4 green square, at (2, 3) and at (12, 5). Once their
    // clear borders are trimmed they are identical, so one region of the sheet can serve both.
    auto a = std::make_shared<platform::BitmapData>(20, 10, true, 0);
    a->fillRect(platform::Rectangle(2, 3, 4, 4), 0xFF00FF00);
    auto b = std::make_shared<platform::BitmapData>(20, 10, true, 0);
    b->fillRect(platform::Rectangle(12, 5, 4, 4), 0xFF00FF00);  // same picture, moved
    content_tool::Atlas atlas("test");
    atlas.addAnimation("dot", {a, b});
    atlas.write(dir, {"dot"});
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir / "test.xml").c_str()));
    auto t0 = doc.child("TextureAtlas").child("SubTexture");
    auto t1 = t0.next_sibling("SubTexture");
    EXPECT_STREQ(t0.attribute("name").as_string(), "dot0000");
    EXPECT_STREQ(t1.attribute("name").as_string(), "dot0001");
    EXPECT_EQ(t0.attribute("x").as_int(), t1.attribute("x").as_int());
    EXPECT_EQ(t0.attribute("width").as_int(), 4);
    // Frame offsets are the trimmed margins negated: 2 clear columns on the left give -2, and the
    // moved square gives -12 and -5. With the full frame width of 20 they put the shared picture
    // back where each frame had it.
    EXPECT_EQ(t0.attribute("frameX").as_int(), -2);
    EXPECT_EQ(t1.attribute("frameX").as_int(), -12);
    EXPECT_EQ(t1.attribute("frameY").as_int(), -5);
    EXPECT_EQ(t1.attribute("frameWidth").as_int(), 20);
    fs::remove_all(dir);
}

// ---------------------------------------------------------------------------------------------
// Charts

namespace {

// Times are in milliseconds. The step, a quarter of a beat, is stored per note because the tempo
// may change within a song; the section is the index of the one holding the note, and the code
// still includes the side.
struct ChartNote {
    double time, sustain, step;
    int code;
    bool player;
    int section;
};

struct Chart {
    std::vector<ChartNote> notes;
    platform::Dynamic song;
};

// Reads a chart and checks its sections against the tempo grid on the way.
Chart readChart(const fs::path& file) {
    Chart c;
    auto root = platform::Dynamic::parseJson(readFile(file));
    c.song = root["song"];
    EXPECT_TRUE(c.song.isRecord()) << file;
    // Both run along with the sections: bpm is the tempo in force and start is the current
    // section's first millisecond.
    double bpm = c.song["bpm"].asFloat(), start = 0;
    const auto& sections = c.song["notes"];
    for (size_t i = 0; i < sections.size(); ++i) {
        const auto& s = sections.at(i);
        EXPECT_EQ(s["lengthInSteps"].asInt(), 16) << "section " << i;
        // The change is applied before the step is worked out, so a section that carries one
        // already runs at the new tempo, and later sections keep it.
        if (s["changeBPM"].boolOr(false)) bpm = s["bpm"].asFloat();
        // At 120 beats a minute a beat lasts 500 ms and a step 125 ms.
        const double step = 60000.0 / bpm / 4;
        bool mustHit = s["mustHitSection"].asBool();
        for (size_t k = 0; k < s["sectionNotes"].size(); ++k) {
            const auto& n = s["sectionNotes"].at(k);
            double t = n.at(0).asFloat(), sustain = n.at(2).asFloat();
            int code = n.at(1).asInt();
            EXPECT_TRUE(n.at(1).isInt() && code >= 0 && code <= 7) << "lane code " << n.at(1).toString();
            // The position in steps from the section's start, so a note 375 ms in at 120 BPM gives
            // 3. The tolerance below absorbs rounding in the stored times and in the running sum.
            double stepsIn = (t - start) / step;
            EXPECT_NEAR(stepsIn, std::round(stepsIn), 1e-6) << "off the grid: " << t;
            // The end is exclusive: at 120 BPM a section covers 2000 ms, and a note exactly 2000
            // ms in belongs to the next one.
            EXPECT_TRUE(stepsIn > -1e-6 && stepsIn < 16 - 1e-6) << "outside its section: " << t;
            double holdSteps = sustain / step;
            EXPECT_NEAR(holdSteps, std::round(holdSteps), 1e-6) << "hold off the grid at " << t;
            // Codes 0 to 3 belong to the side the section is for, and 4 to 7 to the other. With
            // mustHit true code 2 is the player's; with it false code 2 is the opponent's and code
            // 6 the player's.
            c.notes.push_back({t, sustain, step, code, (code < 4) == mustHit, int(i)});
        }
        // The next start adds this section's own length at its own tempo, so earlier changes stay
        // counted. The fixed 16 matches the length checked above.
        start += 16 * step;
    }
    return c;
}

// The folder name is also the stem of the file name. The difficulty indexes the suffix table
// unchecked; the callers here pass 0 to 2.
fs::path chartPath(const content::ShippedSong& s, int difficulty) {
    std::string folder = content::songFolder(s.title);
    return assets() / "data" / folder /
           (folder + std::string(content::kDifficultySuffixes[size_t(difficulty)]) + ".json");
}

}  // namespace

TEST(ContentChart, EveryShippedChartIsPlayable) {
    for (const auto& s : content::kShippedSongs) {
        // Note totals by difficulty, compared once all three charts are read: each harder chart
        // must have strictly more notes.
        size_t counts[3] = {};
        for (int d = 0; d < 3; ++d) {
            SCOPED_TRACE(chartPath(s, d).string());
            Chart c = readChart(chartPath(s, d));
            counts[d] = c.notes.size();
            EXPECT_EQ(c.song["song"].asString(), std::string(s.title));
            EXPECT_EQ(c.song["player1"].asString(), std::string(s.player1));
            EXPECT_EQ(c.song["player2"].asString(), std::string(s.player2));
            EXPECT_EQ(c.song["gfVersion"].asString(), std::string(s.gfVersion));
            EXPECT_EQ(c.song["stage"].asString(), std::string(s.stage));
            EXPECT_EQ(c.song["noteStyle"].asString(), s.week == 6 ? "pixel" : "normal");
            EXPECT_TRUE(c.song["needsVoices"].asBool());
            // Notes begin after the first four beats.
            double beat = 60000.0 / c.song["bpm"].asFloat();
            for (const auto& n : c.notes) EXPECT_GE(n.time, 4 * beat);
            // A lane is free again at least a step after a hold ends.
            std::map<std::pair<bool, int>, const ChartNote*> last;
            // Sorting works on a copy because notes inside a section need not be in time order.
            // The map above keeps pointers into this vector, so it must not change once the walk
            // below begins.
            auto sorted = c.notes;
            std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.time < b.time; });
            for (const auto& n : sorted) {
                // Lanes are tracked per side, since both sides have the same four: codes 2 and 6
                // fall on lane 2, and the flag keeps the two sides apart.
                auto key = std::make_pair(n.player, n.code % 4);
                // The gap is required after a hold alone; taps may follow each other freely. At
                // 120 BPM a hold at 1000 ms lasting 250 ms keeps its lane busy until 1375 ms.
                if (auto it = last.find(key); it != last.end() && it->second->sustain > 0)
                    EXPECT_GE(n.time, it->second->time + it->second->sustain + it->second->step - 1e-6)
                        << "lane " << key.second << " at " << n.time;
                last[key] = &n;
            }
            // Easy has no chords.
            if (d == 0)
                for (size_t i = 1; i < sorted.size(); ++i)
                    EXPECT_FALSE(sorted[i].time == sorted[i - 1].time &&
                                 sorted[i].player == sorted[i - 1].player)
                        << "chord at " << sorted[i].time;
        }
        EXPECT_LT(counts[0], counts[1]) << s.title;
        EXPECT_LT(counts[1], counts[2]) << s.title;
    }
}

// Every story week's songs ship, in the week's order.
TEST(ContentChart, EveryWeekSongShips) {
    // This index runs on across weeks instead of restarting, so the shipped table has to begin
    // with the weeks' songs laid end to end. Entries after the last week's song are not looked at.
    size_t i = 0;
    for (size_t w = 0; w < content::kWeeks.size(); ++w)
        for (int k = 0; k < content::kWeeks[w].songCount; ++k, ++i) {
            // Ends the test before a table that is too short is read past its end.
            ASSERT_LT(i, content::kShippedSongs.size());
            EXPECT_EQ(content::kShippedSongs[i].title, content::kWeeks[w].songs[size_t(k)]);
            EXPECT_EQ(content::kShippedSongs[i].week, int(w));
        }
}

TEST(ContentChart, EachSongHasAnEmptyOffsetMarkerAndOneSongChangesTempo) {
    bool anyChange = false;
    for (const auto& s : content::kShippedSongs) {
        fs::path marker = assets() / "data" / content::songFolder(s.title) / "0.offset";
        EXPECT_TRUE(fs::is_regular_file(marker)) << marker;
        EXPECT_EQ(fs::file_size(marker), 0u);
        // One chart of each song, difficulty 1, stands for the song in the tempo check.
        Chart c = readChart(chartPath(s, 1));
        const auto& sections = c.song["notes"];
        // A section that flags a change but repeats the song's opening tempo does not count; the
        // value itself has to differ.
        for (size_t i = 0; i < sections.size(); ++i)
            if (sections.at(i)["changeBPM"].boolOr(false) &&
                sections.at(i)["bpm"].asFloat() != c.song["bpm"].asFloat())
                anyChange = true;
    }
    EXPECT_TRUE(anyChange);
}

TEST(ContentChart, TextListsNameTheShippedSongs) {
    std::string list = readFile(assets() / "data" / "freeplaySonglist.txt");
    std::string expected;
    // Entries are joined by newlines with none at the end, each as title, icon and week. The whole
    // text is compared, so a changed order or a final newline fails.
    for (const auto& s : content::kShippedSongs)
        expected += (expected.empty() ? "" : "\n") + std::string(s.title) + ":" + std::string(s.icon) + ":" +
                    std::to_string(s.week);
    EXPECT_EQ(list, expected);
    std::string intro = readFile(assets() / "data" / "introText.txt");
    ASSERT_FALSE(intro.empty());
    EXPECT_NE(intro.back(), '\n');
    std::istringstream lines(intro);
    // An empty line fails as well, since it has no "--" in it.
    for (std::string line; std::getline(lines, line);) EXPECT_NE(line.find("--"), std::string::npos) << line;
}

TEST(ContentChart, EditorListsOfferEveryKeyTheChartsName) {
    // A file that cannot be read gives an empty list, which then fails the comparisons below.
    const auto list = [](const char* name) {
        std::vector<std::string> out;
        std::istringstream lines(readFile(assets() / "data" / (std::string(name) + ".txt")));
        for (std::string line; std::getline(lines, line);) out.push_back(line);
        return out;
    };
    const auto characterKeys = list("characterList");
    const auto girlfriends = list("gfVersionList");
    const auto stages = list("stageList");
    const auto styles = list("noteStyleList");
    const auto has = [](const std::vector<std::string>& l, std::string_view key) {
        return std::find(l.begin(), l.end(), key) != l.end();
    };
    // Equal sizes together with the search below mean the file has no extra line, provided the
    // keys in the table are distinct. Order is free here, while the three lists after it must
    // match theirs in order.
    ASSERT_EQ(characterKeys.size(), characters::table().size());
    for (const auto& row : characters::table()) EXPECT_TRUE(has(characterKeys, row.key)) << row.key;
    EXPECT_EQ(girlfriends, std::vector<std::string>(content::kGirlfriendVersions.begin(),
                                                    content::kGirlfriendVersions.end()));
    EXPECT_EQ(stages, std::vector<std::string>(content::kStageKeys.begin(), content::kStageKeys.end()));
    EXPECT_EQ(styles, std::vector<std::string>(content::kNoteStyles.begin(), content::kNoteStyles.end()));
    // Whatever a shipped chart names can be picked again in the editor.
    using Songs = std::span<const content::ShippedSong>;
    // Spans let one loop walk both song tables even where their array types differ in length.
    for (const Songs songs : {Songs(content::kShippedSongs), Songs(content::kEditionSongs)})
        for (const auto& s : songs) {
            SCOPED_TRACE(std::string(s.title));
            EXPECT_TRUE(has(characterKeys, s.player1));
            EXPECT_TRUE(has(characterKeys, s.player2));
            EXPECT_TRUE(has(girlfriends, s.gfVersion));
            EXPECT_TRUE(has(stages, s.stage));
        }
}

// ---------------------------------------------------------------------------------------------
// Audio

namespace {

// A failed decode records the decoder's message but does not end the test, and the result is null,
// so callers assert on it before touching the samples.
std::shared_ptr<platform::SoundData> decode(const fs::path& file) {
    std::string text = readFile(file), error;
    auto data = platform::SoundData::fromOgg(std::vector<uint8_t>(text.begin(), text.end()),
                                             platform::SoundData::Mode::Decode, error);
    EXPECT_TRUE(data) << file << ": " << error;
    return data;
}

}  // namespace

TEST(ContentAudio, StageSoundsPlayAndTheTrainOutlastsItsLead) {
    for (const auto& s : content::kStageSounds) {
        SCOPED_TRACE(std::string(s.key));
        auto sound = decode(assets() / s.folder / (std::string(s.key) + ".ogg"));
        ASSERT_TRUE(sound);
        float peak = 0;
        // The loudest sample of either sign; a file that decodes well but is silent fails on it.
        for (float v : sound->pcm) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f);
        const double seconds = sound->frames / double(sound->rate);
        // The train only moves once its sound is 4.7 s in, and its pass takes about two seconds
        // more: a shorter sound would end (and rewind) before the train ever left.
        if (s.key == "train_passes")
            EXPECT_GT(seconds, 4.7 + 2.5);
        else
            EXPECT_GT(seconds, 1.0);
    }
}

// One case per shipped song.
class ShippedSongAudio : public ::testing::TestWithParam<size_t> {};

TEST_P(ShippedSongAudio, KicksFallOnTheChartsBeatsAndTheTracksAgree) {
    const auto& s = content::kShippedSongs[GetParam()];
    SCOPED_TRACE(std::string(s.title));
    fs::path dir = assets() / "songs" / content::songFolder(s.title);
    auto inst = decode(dir / "Inst.ogg"), voices = decode(dir / "Voices.ogg");
    ASSERT_TRUE(inst && voices);
    ASSERT_EQ(inst->rate, 44100);
    const double rate = inst->rate;
    const double instSeconds = inst->frames / rate, voiceSeconds = voices->frames / double(voices->rate);
    // Instrumental and vocals may differ in length by at most 50 ms.
    EXPECT_NEAR(instSeconds, voiceSeconds, 0.05);
    EXPECT_GE(instSeconds, 45);
    EXPECT_LE(instSeconds, 100);

    // The low band of the instrumental (two one-pole low-passes near 120 Hz).
    std::vector<float> low(size_t(inst->frames));
    // The share of the remaining distance a filter covers per sample: at 44100 Hz it is about
    // 0.017, so slow swings pass and quick ones average out. The second filter is fed by the
    // first, which steepens the cut.
    double a = 1 - std::exp(-2 * 3.14159265358979 * 120 / rate), l1 = 0, l2 = 0;
    for (size_t i = 0; i < low.size(); ++i) {
        // Samples are interleaved left and right, so frame i sits at 2i and 2i + 1; the two are
        // averaged.
        double m = 0.5 * (inst->pcm[i * 2] + inst->pcm[i * 2 + 1]);
        l1 += (m - l1) * a;
        l2 += (l1 - l2) * a;
        low[i] = float(std::fabs(l2));
    }
    // The largest low-band value between two times in seconds. The window is clipped to the track,
    // and an empty one gives 0.
    auto peakIn = [&](double from, double to) {
        size_t i0 = size_t(std::max(0.0, from * rate)), i1 = std::min(low.size(), size_t(to * rate));
        float m = 0;
        for (size_t i = i0; i < i1; ++i) m = std::max(m, low[i]);
        return m;
    };

    // Beats from the chart's own tempo map; the onset is where the low band first reaches
    // half of the beat's peak.
    Chart c = readChart(chartPath(s, 1));
    // Time runs in seconds here, while the chart's is in milliseconds, hence the division by 1000
    // below.
    double bpm = c.song["bpm"].asFloat(), t = 0, lastNoteEnd = 0;
    for (const auto& n : c.notes) lastNoteEnd = std::max(lastNoteEnd, (n.time + n.sustain) / 1000);
    EXPECT_LE(lastNoteEnd, instSeconds - 1.0);
    const auto& sections = c.song["notes"];
    int checked = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (sections.at(i)["changeBPM"].boolOr(false)) bpm = sections.at(i)["bpm"].asFloat();
        double beat = 60 / bpm;
        // A section of 16 steps has four beats. Time advances in the loop header, so it moves on
        // even for a beat that is skipped, and it carries over from section to section.
        for (int b = 0; b < 4; ++b, t += beat) {
            // The first beat lies at 0, and a search from 30 ms earlier would turn a negative time
            // into an unsigned index.
            if (t < 0.05) continue;
            float peak = peakIn(t - 0.03, t + 0.06);
            size_t i0 = size_t((t - 0.03) * rate);
            // The search starts 30 ms before the beat, so an early kick is caught as well as a
            // late one. For a beat at 2 s it begins at 1.97 s, and the onset may lie between 1.99
            // and 2.01 s.
            size_t onset = i0;
            while (onset < low.size() && low[onset] < 0.5f * peak) ++onset;
            double onsetTime = onset / rate;
            EXPECT_NEAR(onsetTime, t, 0.010) << "beat at " << t;
            // Off the beat the low band stays well below the kick.
            EXPECT_LT(peakIn(t + beat * 0.4, t + beat * 0.6), 0.6f * peak) << "between beats at " << t;
            ++checked;
        }
    }
    // Guards against passing on too little: more than 80 beats means at least 21 sections were
    // measured.
    EXPECT_GT(checked, 80);
}

TEST_P(ShippedSongAudio, VoicesSingTheHardChartAtTheLanesPitches) {
    const auto& plans = content_tool::songPlans();
    ASSERT_LT(GetParam(), plans.size());
    // The index picks a plan of the content tool, and the plan's own title then leads to both the
    // vocals and the chart, so the two belong to the same song.
    const auto& plan = plans[GetParam()];
    SCOPED_TRACE(plan.title);
    const std::string folder = content::songFolder(plan.title);
    auto voices = decode(assets() / "songs" / folder / "Voices.ogg");
    ASSERT_TRUE(voices);
    const double rate = voices->rate;
    std::vector<float> m(size_t(voices->frames));
    for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (voices->pcm[i * 2] + voices->pcm[i * 2 + 1]);
    // The average loudness over a span in seconds. The divisor is at least 1, so an empty span
    // gives 0 instead of dividing by zero.
    auto rms = [&](double from, double to) {
        size_t i0 = size_t(from * rate), i1 = std::min(m.size(), size_t(to * rate));
        double sum = 0;
        for (size_t i = i0; i < i1; ++i) sum += double(m[i]) * m[i];
        return std::sqrt(sum / std::max<size_t>(1, i1 - i0));
    };
    // The strongest period near the middle of a held note (autocorrelation, first peak within
    // 10% of the best, so a lower octave does not win).
    auto pitchAt = [&](double t) {
        // The window of 2048 samples, about 46 ms at 44100 Hz, is centred on the time asked for.
        // There must be 1024 samples before it, and 1024 plus the longest lag after it, because
        // the indices are not checked.
        const size_t n = 2048, start = size_t(t * rate) - n / 2;
        // Lags under 30 stay 0 and are never candidates. At 44100 Hz the lags 30 to 499 cover
        // pitches from 1470 Hz down to about 88 Hz.
        std::vector<double> r(500, 0);
        for (size_t lag = 30; lag < r.size(); ++lag) {
            double num = 0, e0 = 0, e1 = 0;
            for (size_t i = 0; i < n; ++i) {
                double a = m[start + i], b = m[start + i + lag];
                num += a * b, e0 += a * a, e1 += b * b;
            }
            // Dividing by both energies makes the score independent of loudness, with 1 for an
            // exact repeat. The tiny constant keeps silence from giving 0 / 0.
            r[lag] = num / std::sqrt(e0 * e1 + 1e-12);
        }
        double best = *std::max_element(r.begin(), r.end());
        for (size_t lag = 31; lag + 1 < r.size(); ++lag)
            if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                // A parabola through the peak and its neighbours finds the period between whole
                // samples. Scores of 0.90, 1.00 and 0.96 give -0.06 / -0.28, about 0.21, so a peak
                // at lag 100 becomes 100.21, or about 440 Hz at 44100.
                double d = (r[lag - 1] - r[lag + 1]) / (2 * (r[lag - 1] - 2 * r[lag] + r[lag + 1]));
                return rate / (double(lag) + d);
            }
        // Without a peak the pitch is 0, which cannot come within 2% of a sung note.
        return 0.0;
    };

    Chart c = readChart(assets() / "data" / folder / (folder + "-hard.json"));
    ASSERT_FALSE(c.notes.empty());
    double firstNote = c.notes.front().time / 1000;
    // The span stops 50 ms short of the first note, so its attack is not taken for noise before
    // it.
    EXPECT_LT(rms(0.05, firstNote - 0.05), 1e-3) << "the vocals are silent before the first note";
    int holds = 0;
    for (const auto& n : c.notes) {
        const double t = n.time / 1000;
        EXPECT_GT(rms(t + 0.005, t + 0.045), 0.02) << "nothing sung at " << n.time;
        // Short notes are checked for sound alone. Three steps, 375 ms at 120 BPM, leave room for
        // the pitch window around the middle of the hold.
        if (n.sustain < 3 * n.step) continue;
        double expected =
            content_tool::midiHz(content_tool::sungPitch(plan, n.section, n.code % 4, n.player));
        // Dividing by 2000 both halves the hold and turns milliseconds into seconds. The 2% margin
        // is well under a semitone, which is about 6%, so a neighbouring note fails.
        EXPECT_NEAR(pitchAt(t + n.sustain / 2000), expected, expected * 0.02) << "hold at " << n.time;
        ++holds;
    }
    // Without this a chart with hardly any long holds would pass with its pitches barely tested.
    EXPECT_GT(holds, 5);
}

// The parameter is an index, not a song, so that both tests can use it on their own table; the
// upper end of the range is excluded.
INSTANTIATE_TEST_SUITE_P(EveryShippedSong, ShippedSongAudio,
                         ::testing::Range<size_t>(0, content::kShippedSongs.size()));

// ---------------------------------------------------------------------------------------------
// Regeneration: each part of the tool, run again, writes exactly the committed bytes.

namespace {

// Gives a test a temporary folder of its own. The test body runs one writer into it and then calls
// expectSameAsCommitted(); the folder is removed afterwards even when a check failed.
class Regenerate : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The name of a parameterised test contains a slash, which would otherwise turn into a
        // nested folder.
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = fs::temp_directory_path() / ("qvg-content-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The comparison goes one way: whatever was written must match its committed twin at the same
    // relative path. Committed files the writer did not produce are ignored, since a single writer
    // covers just part of the assets.
    void expectSameAsCommitted() {
        size_t files = 0;
        for (const auto& e : fs::recursive_directory_iterator(dir_)) {
            if (!e.is_regular_file()) continue;
            fs::path rel = fs::relative(e.path(), dir_);
            ++files;
            fs::path committed = assets() / rel;
            ASSERT_TRUE(fs::exists(committed)) << rel << " is not committed";
            // The comparison is made inside EXPECT_TRUE so that a mismatch prints the path and not
            // the raw bytes of both files.
            EXPECT_TRUE(readFile(e.path()) == readFile(committed))
                << rel << " differs from the committed file";
        }
        // A writer that produced no files would otherwise pass, as the loop would have nothing to
        // compare.
        EXPECT_GT(files, 0u);
    }

    fs::path dir_;
};

}  // namespace

TEST_F(Regenerate, Charts) {
    content_tool::writePack(dir_, {false, true, false});
    expectSameAsCommitted();
}

TEST_F(Regenerate, NotePictures) {
    content_tool::writeNotePictures(dir_);
    expectSameAsCommitted();
}

TEST_F(Regenerate, EngineSounds) {
    content_tool::writeEngineSounds(dir_);
    expectSameAsCommitted();
}

TEST_F(Regenerate, EditorSounds) {
    content_tool::writeEditorSounds(dir_);
    expectSameAsCommitted();
}

TEST_F(Regenerate, StoryMenuPictures) {
    // These two writers are given the images folder itself, so their files still land at the same
    // path relative to the assets root.
    content_tool::writeStoryMenuCharacters(dir_ / "images");
    content_tool::writeStoryMenuUi(dir_ / "images");
    expectSameAsCommitted();
}

TEST_F(Regenerate, EditionPlayerPoses) {
    content_tool::writeEditionPlayerPoses(dir_);
    expectSameAsCommitted();
}

TEST_F(Regenerate, EditionStageAndIcons) {
    content_tool::writeEditionStageAndIcons(dir_);
    expectSameAsCommitted();
}

TEST_F(Regenerate, Alphabet) {
    content_tool::writeAlphabet(dir_);
    expectSameAsCommitted();
}

TEST_F(Regenerate, SchoolDialoguePictures) {
    content_tool::writeSchoolDialoguePictures(dir_);
    expectSameAsCommitted();
}

// The larger picture writers part by part: each part, run by itself, writes exactly the committed
// bytes (the writers themselves are their parts in order).
namespace {

struct PartCase {
    std::string name;
    content_tool::PicturePart part;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name instead of
// dumping the object's bytes.
void PrintTo(const PartCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<PartCase> pictureParts() {
    const std::pair<const char*, std::vector<content_tool::PicturePart>> groups[] = {
        {"CharacterPictures", content_tool::characterPictureParts()},
        {"StagePictures", content_tool::stagePictureParts()},
        {"MenuPictures", content_tool::menuPictureParts()},
        {"EditionRival", content_tool::editionRivalParts()},
        {"EditionGirlfriendAndSorceress", content_tool::editionGirlfriendAndSorceressParts()},
    };
    std::vector<PartCase> out;
    for (const auto& [group, parts] : groups)
        for (const auto& part : parts) {
            // The group in front keeps parts of the same name in two groups apart, as GoogleTest
            // requires unique case names.
            std::string name = std::string(group) + "_" + part.name;
            // GoogleTest accepts letters, digits and underscores in a case name, so "Idle (left)"
            // in CharacterPictures would become "CharacterPictures_Idle__left_". Two parts of one
            // group must differ by more than punctuation, or their names collide.
            for (char& c : name)
                if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
            out.push_back({name, part});
        }
    return out;
}

// Adds the parameter through WithParamInterface because Regenerate already derives from Test;
// TestWithParam would bring in that base a second time.
class RegeneratePart : public Regenerate, public ::testing::WithParamInterface<PartCase> {};

}  // namespace

TEST_P(RegeneratePart, WritesTheCommittedBytes) {
    GetParam().part.write(dir_);
    expectSameAsCommitted();
}

INSTANTIATE_TEST_SUITE_P(EachPictureGroup, RegeneratePart, ::testing::ValuesIn(pictureParts()),
                         [](const auto& info) { return info.param.name; });
