/*
 * Runs the mod overlay against real files: the fixture builds shipped content and a mod folder in
 * a scratch directory, mounts the folder, and reads back through the same asset queries a game
 * would use. The overlay is static state, so mounts, caches and counters outlive a single call,
 * and the fixture resets it after each test. A test first writes shipped files, then the manifest,
 * then loads the library, and only afterwards mounts the mod. Refusals show up in two places, as
 * the shipped content still being served and as lines in the captured log. Merging is also tested
 * directly on strings, without a mounted folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Dynamic.h"
#include "platform/assets/ModOverlay.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "tests/platform/assets/ContentFixture.h"

namespace fs = std::filesystem;
using platform::Assets;
using platform::AssetType;
using platform::ContentPaths;
using platform::ModOverlay;

namespace {

// Shipped content in two libraries ("default" and "week1") with a mod folder beside it.
class ModOverlayTest : public ContentFixture {
protected:
    // Libraries are loaded from manifests, so the content is written first, then both manifests,
    // then the loads. A test that adds shipped files later has to write the manifest again, unload
    // the library and load it anew. The intro text ends in a line break and the song list does
    // not, which gives the append test both cases.
    void SetUp() override {
        ContentFixture::SetUp();
        mod = base / "mod";
        fs::create_directories(mod);
        put("data/introText.txt", "shipped--line\n");
        put("data/freeplaySonglist.txt", "Warmup:gf:0\nBramble:dad:1");
        put("data/song/song.json", R"({"song":{"song":"Song","speed":1.5,"notes":[{"x":1}]},"other":true})");
        putImage("images/logo.png", 2, 2, 0xFFFF0000);
        putImage("week1/images/stage.png", 2, 2, 0xFFFF0000);
        putSound("sounds/beep.ogg");
        writeManifest("default", {"week1"});
        writeManifest("week1");
        load("default");
        load("week1");
    }
    // The overlay is reset while the fixture's folders still stand. Being static, it would
    // otherwise carry this test's mount into the next one.
    void TearDown() override {
        ModOverlay::reset();
        ContentFixture::TearDown();
    }
    // The path is relative to the mod folder and missing parent folders are made on the way, so a
    // test may remove the whole folder and start again with this call. Binary mode keeps line
    // breaks and picture bytes exactly as given.
    void putMod(const std::string& rel, const std::string& bytes) {
        fs::create_directories((mod / rel).parent_path());
        std::ofstream(mod / rel, std::ios::binary) << bytes;
    }
    void putModImage(const std::string& rel, int w, int h, uint32_t argb) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w * h), argb);
        auto png = platform::png::encode(w, h, pixels.data());
        putMod(rel, std::string(png.begin(), png.end()));
    }
    // The match is on the whole id, library prefix included: "week1:assets/week1/images/new.png"
    // is not found by its path alone.
    static bool listed(const std::string& id, AssetType type) {
        const auto ids = Assets::list(type);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // Counts lines rather than occurrences. Tests compare the count with 1 to show that a refusal
    // is logged, and logged once.
    int linesWith(const std::string& part) const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    // Lies beside the assets folder, not in it, so writing a manifest or loading a library does
    // not pick up mod files as shipped content.
    fs::path mod;
};

// Goes through one whole cycle: cache shipped assets, mount, read replaced and added ones,
// register a library again, mount unchanged, unmount. The order matters, since each stage checks
// that nothing is left over from the one before.
TEST_F(ModOverlayTest, ModFilesReplaceAndAddThroughEveryQuery) {
    // Cached before the mod is mounted: the mount must not leave the shipped picture cached.
    ASSERT_EQ(Assets::getBitmapData("assets/images/logo.png")->getPixel32(0, 0), 0xFFFF0000u);
    putMod("data/introText.txt", "modded--intro\n");
    putModImage("images/logo.png", 3, 3, 0xFF0000FF);
    putModImage("images/extra.png", 1, 1, 0xFF00FF00);
    putModImage("week1/images/new.png", 1, 1, 0xFF00FF00);
    // The helper writes relative to the assets folder, so the path climbs out of it to reach the
    // mod folder next door.
    putSound("../mod/sounds/only.ogg");
    // Loading the sound here also puts the shipped one in the cache, so the length check after the
    // mount would catch a stale entry.
    const double shippedLength = Assets::getSound("assets/sounds/beep.ogg")->length();
    // 22050 frames at 22050 Hz last one second, which is the 1000 ms expected after the mount,
    // give or take 1 ms for encoding.
    const auto longer = platform::OggEncoder::tone(22050, 1, 22050, 440, 0.2, 0.2);
    const auto ogg = platform::OggEncoder::encode(longer, 1, 22050);
    putMod("sounds/beep.ogg", std::string(ogg.begin(), ogg.end()));

    EXPECT_TRUE(ModOverlay::mount(mod));
    EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "modded--intro\n");
    auto logo = Assets::getBitmapData("assets/images/logo.png");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width(), 3);
    EXPECT_EQ(logo->getPixel32(1, 1), 0xFF0000FFu);
    EXPECT_EQ(ContentPaths::resolve("images/logo.png"), fs::canonical(mod / "images/logo.png"));
    EXPECT_NEAR(Assets::getSound("assets/sounds/beep.ogg")->length(), 1000, 1)
        << "not the cached " << shippedLength;

    // Files only the mod has are found, listed and typed in the library whose folder they are in.
    EXPECT_TRUE(Assets::exists("assets/images/extra.png", AssetType::IMAGE));
    EXPECT_TRUE(Assets::exists("week1:assets/week1/images/new.png", AssetType::IMAGE));
    EXPECT_FALSE(Assets::exists("assets/week1/images/new.png")) << "not in the default library";
    EXPECT_TRUE(listed("assets/images/extra.png", AssetType::IMAGE));
    EXPECT_TRUE(listed("week1:assets/week1/images/new.png", AssetType::IMAGE));
    EXPECT_TRUE(listed("assets/sounds/only.ogg", AssetType::SOUND));
    EXPECT_TRUE(Assets::getSound("assets/sounds/only.ogg"));
    EXPECT_EQ(Assets::getBitmapData("week1:assets/week1/images/stage.png")->getPixel32(0, 0), 0xFFFF0000u)
        << "what the mod leaves alone is shipped";

    // A library registered after the mount sees the mod too, and reading the folder again with
    // nothing changed keeps everything as it is.
    Assets::registerLibrary("week1", platform::AssetLibrary::fromManifest(
                                         platform::AssetManifest::scan(base / "assets/week1", "week1")));
    EXPECT_TRUE(Assets::exists("week1:assets/week1/images/new.png", AssetType::IMAGE));
    const auto lines = log.size();
    // The result tells whether anything changed, not whether a mod is active: it is false here
    // although the mod is still being served.
    EXPECT_FALSE(ModOverlay::mount(mod));
    EXPECT_EQ(log.size(), lines) << "a mod read again unchanged logs nothing";

    // Unmounting has to drop cached mod content as well. The logo was last read as the mod's 3 x 3
    // blue picture and must come back as the shipped red one.
    EXPECT_TRUE(ModOverlay::unmount());
    EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "shipped--line\n");
    EXPECT_EQ(Assets::getBitmapData("assets/images/logo.png")->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_FALSE(Assets::exists("assets/images/extra.png"));
    EXPECT_FALSE(listed("week1:assets/week1/images/new.png", AssetType::IMAGE));
}

// A font registered before the mount is registered again from the mod's file, under its family.
TEST_F(ModOverlayTest, ARegisteredFontTakesTheModsFace) {
    const char* assets = std::getenv("QVG_ASSETS");
    const char* data = std::getenv("QVG_TEST_DATA");
    // Both folders come from the environment. Without them the test fails here, before a null
    // pointer reaches a path.
    ASSERT_TRUE(assets && data);
    fs::create_directories(base / "assets/fonts");
    fs::copy_file(fs::path(assets) / "fonts/vcr.ttf", base / "assets/fonts/face.ttf");
    writeManifest("default", {"week1"});
    Assets::unloadLibrary("default");
    load("default");
    auto shipped = Assets::getFont("assets/fonts/face.ttf");
    ASSERT_TRUE(shipped);
    // The rest of the test tells the two faces apart by their bitmap strikes, so the shipped one
    // must have none.
    ASSERT_FALSE(shipped->bitmapStrikes);
    const std::string family = shipped->fontName;

    fs::create_directories(mod / "fonts");
    // Files are matched by path, so the bitmap font takes the shipped file's name, extension
    // included, to replace it.
    fs::copy_file(fs::path(data) / "fonts/terminus.otb", mod / "fonts/face.ttf");
    ASSERT_TRUE(ModOverlay::mount(mod));
    auto modded = Assets::getFont("assets/fonts/face.ttf");
    ASSERT_TRUE(modded);
    EXPECT_TRUE(modded->bitmapStrikes) << "the mod's bitmap face";
    // The mod's face answers to the shipped family name, so text that asks for that family gets
    // the new face without knowing about the mod.
    EXPECT_EQ(modded->fontName, family);
    EXPECT_EQ(platform::Font::findByName(family), modded);

    ModOverlay::unmount();
    EXPECT_FALSE(Assets::getFont("assets/fonts/face.ttf")->bitmapStrikes) << "the shipped face again";
}

// Files under "_append" and "_merge" carry the path of the shipped text they change. They are
// parts applied to that text, not replacements for it.
TEST_F(ModOverlayTest, AppendAndMergeFoldersChangeShippedTexts) {
    // The shipped list ends in "Bramble:dad:1" with no line break. One is put in before the part,
    // or the result would run on as "Bramble:dad:1Extra:bf:2".
    putMod("_append/data/freeplaySonglist.txt", "Extra:bf:2\n");
    putMod("_append/data/introText.txt", "more--lines\n");
    putMod("_merge/data/song/song.json", R"({"song":{"speed":2.5,"stage":"mall"}})");
    putMod("_append/data/nothing.txt", "no shipped text to add to");
    ASSERT_TRUE(ModOverlay::mount(mod));

    EXPECT_EQ(Assets::getText("assets/data/freeplaySonglist.txt"), "Warmup:gf:0\nBramble:dad:1\nExtra:bf:2\n")
        << "added on a line of its own";
    EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "shipped--line\nmore--lines\n");
    // The result is parsed rather than compared as text, so the check does not depend on how the
    // merged JSON is laid out. Only "speed" changes, 1.5 to 2.5, and "stage" is new.
    const auto chart = platform::Dynamic::parseJson(*Assets::getText("assets/data/song/song.json"));
    EXPECT_EQ(chart["song"]["speed"].asFloat(), 2.5);
    EXPECT_EQ(chart["song"]["stage"].asString(), "mall");
    EXPECT_EQ(chart["song"]["song"].asString(), "Song") << "members the mod leaves keep their values";
    EXPECT_EQ(chart["song"]["notes"].size(), 1u);
    EXPECT_TRUE(chart["other"].asBool());
    EXPECT_FALSE(Assets::exists("assets/data/nothing.txt")) << "parts change shipped texts only";

    // A replacing file is the text the parts apply to.
    putMod("data/introText.txt", "own--text");
    // Mounting again without unmounting picks up the new file. The append now starts from
    // "own--text", which has no final line break, so one is added between the two.
    ASSERT_TRUE(ModOverlay::mount(mod));
    EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "own--text\nmore--lines\n");
}

TEST_F(ModOverlayTest, MergeRulesPerFormat) {
    // JSON objects merge member by member at every level, while any other value is replaced whole.
    // In the first case "b" stays 1, the array [1,2] becomes [3] rather than [1,2,3], and null is
    // stored as a value instead of deleting "e". Both sides must be objects at the top, so an
    // array base is refused, and so is a part that does not parse.
    struct Case {
        const char* path;
        const char* base;
        const char* part;
        const char* merged;  // null: refused
    };
    // XML children pair up by name or id: "y0" is updated in place, "z0" is added at the end, and
    // a button with neither is added as a second one. Differing root elements or malformed text
    // are refused. Plain text goes line by line, and an empty line in the part keeps the line
    // already there: "one, two, three" with "(empty), TWO, (empty), four" gives "one, TWO, three,
    // four".
    const Case cases[] = {
        {"a.json", R"({"a":{"b":1,"c":[1,2]},"d":"x"})", R"({"a":{"c":[3],"e":null},"f":2})",
         R"({"a":{"b":1,"c":[3],"e":null},"d":"x","f":2})"},
        {"a.json", R"({"a":1})", R"({"a":{"b":2}})", R"({"a":{"b":2}})"},
        {"a.json", R"([1,2])", R"({"a":1})", nullptr},
        {"a.json", R"({"a":1})", R"({"a":)", nullptr},
        {"a.xml",
         R"(<TextureAtlas imagePath="a.png"><SubTexture name="x0" x="1"/><SubTexture name="y0" x="2"/></TextureAtlas>)",
         R"(<TextureAtlas imagePath="b.png"><SubTexture name="y0" x="9" w="4"/><SubTexture name="z0" x="3"/></TextureAtlas>)",
         "<TextureAtlas imagePath=\"b.png\">\n\t<SubTexture name=\"x0\" x=\"1\" />\n\t<SubTexture "
         "name=\"y0\" "
         "x=\"9\" w=\"4\" />\n\t<SubTexture name=\"z0\" x=\"3\" />\n</TextureAtlas>\n"},
        {"a.xml", R"(<ui><group id="g"><text id="t">old</text></group><button/></ui>)",
         R"(<ui><group id="g"><text id="t">new</text></group><button/></ui>)",
         "<ui>\n\t<group id=\"g\">\n\t\t<text id=\"t\">new</text>\n\t</group>\n\t<button />\n\t<button "
         "/>\n</ui>\n"},
        {"a.xml", "<a/>", "<b/>", nullptr},
        {"a.xml", "<a>", "<a/>", nullptr},
        {"a.txt", "one\ntwo\nthree\n", "\nTWO\n\nfour\n", "one\nTWO\nthree\nfour\n"},
        {"a.txt", "one", "ONE\ntwo", "ONE\ntwo"},
        {"a.txt", "", "x\n", "x\n"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto merged = ModOverlay::mergeText(c.path, c.base, c.part, &error);
        if (!c.merged) {
            EXPECT_FALSE(merged) << c.path << " " << c.base << " + " << c.part;
            EXPECT_FALSE(error.empty());
        } else {
            // A refusal is turned into text, so an unexpected one fails the comparison with its
            // reason shown.
            EXPECT_EQ(merged.value_or("(refused: " + error + ")"), c.merged) << c.path << " " << c.base;
        }
    }

    // A part that cannot merge leaves the shipped text as it is, with a log line.
    putMod("_merge/data/song/song.json", "[1]");
    ASSERT_TRUE(ModOverlay::mount(mod));
    EXPECT_EQ(platform::Dynamic::parseJson(*Assets::getText("assets/data/song/song.json"))["song"]["speed"]
                  .asFloat(),
              1.5);
    EXPECT_TRUE(logged("Mod merge of data/song/song.json not applied"));
}

// Each refused entry has a shipped file at the same path, so the test can see both the reason
// logged and the shipped text still served. The one good file shows that refusals do not stop the
// rest of the mod.
TEST_F(ModOverlayTest, HostileModFilesAreRefusedAndTheShippedAssetsServe) {
    fs::create_directories(base / "outside");
    std::ofstream(base / "outside/secret.txt") << "secret";
    put("data/dir.txt", "shipped dir");
    put("data/fifo.txt", "shipped fifo");
    put("data/big.txt", "shipped big");
    put("data/null.txt", "shipped null");
    writeManifest("default", {"week1"});
    Assets::unloadLibrary("default");
    load("default");

    fs::create_directories(mod / "data/dir.txt");
    fs::create_symlink(base / "outside/secret.txt", mod / "data/introText.txt");
    // The whole images folder is a link here, so everything below it is left out and the logo must
    // come from the shipped files.
    fs::create_directory_symlink(base / "outside", mod / "images");
    // The target lies outside the mod, so the reason logged is the link, before the kind of file
    // behind it matters.
    fs::create_symlink("/dev/null", mod / "data/null.txt");
    // Opening a pipe for reading blocks until something writes to it. It has to be refused by its
    // type, without being opened, or the test would hang.
    ASSERT_EQ(::mkfifo((mod / "data/fifo.txt").c_str(), 0600), 0);
    {
        std::ofstream(mod / "data/big.txt") << "x";
        fs::resize_file(mod / "data/big.txt", ContentPaths::MAX_TEXT_BYTES + 1);  // sparse, no disk
    }
    putMod("data/ok.txt", "fine");
    // A link to a folder inside the mod is not followed either: its files are not served twice.
    putMod("own/inner.txt", "inner");
    fs::create_directory_symlink(mod / "own", mod / "alias");
    fs::path deep = mod;
    for (int i = 0; i < ModOverlay::MAX_DEPTH + 2; ++i) deep /= "d";
    fs::create_directories(deep);
    std::ofstream(deep / "deep.txt") << "deep";

    ASSERT_TRUE(ModOverlay::mount(mod)) << "the one good file is served";
    struct Case {
        const char* id;
        const char* shipped;
        const char* why;
    };
    for (const Case& c :
         {Case{"assets/data/introText.txt", "shipped--line\n", "a link leaving the mod folder"},
          Case{"assets/data/dir.txt", "shipped dir", "a folder, not a file"},
          Case{"assets/data/fifo.txt", "shipped fifo", "not a regular file"},
          Case{"assets/data/big.txt", "shipped big", "larger than"},
          Case{"assets/data/null.txt", "shipped null", "a link leaving the mod folder"}}) {
        EXPECT_EQ(Assets::getText(c.id), c.shipped) << c.id;
        // Drops the seven characters of "assets/", so "assets/data/dir.txt" becomes
        // "data/dir.txt", the path inside the mod.
        const std::string rel = std::string(c.id).substr(7);
        // The log names the canonical folder, which differs from the plain path when the scratch
        // directory itself is reached through a link. A count of 1 also shows that reading the
        // asset adds no second line.
        EXPECT_EQ(linesWith("Mod file refused: " + (fs::canonical(mod) / rel).string() + ": " + c.why), 1)
            << rel;
    }
    EXPECT_TRUE(logged("images: a link leaving the mod folder"));
    EXPECT_EQ(Assets::getBitmapData("assets/images/logo.png")->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_TRUE(logged("folders nested too deeply"));
    EXPECT_TRUE(logged("alias: a link to a folder (links to folders are not followed)"));
    EXPECT_FALSE(ModOverlay::replacement("alias/inner.txt"));
    EXPECT_EQ(ModOverlay::files(), (std::vector<std::string>{"data/ok.txt", "own/inner.txt"}));
    EXPECT_EQ(Assets::getText("assets/data/ok.txt"), "fine");
    // A path with ".." or a leading slash is refused even where it would end up at a file the mod
    // does serve.
    for (const char* bad : {"data/../data/ok.txt", "../mod/data/ok.txt", "/data/ok.txt", "data/ok.txt/.."})
        EXPECT_FALSE(ModOverlay::replacement(bad)) << bad;
    // A doubled slash is only tidied, not refused.
    EXPECT_EQ(ModOverlay::replacement("data//ok.txt"), fs::canonical(mod / "data/ok.txt"));
}

// XML and JSON from a mod must parse before they replace the shipped text. A plain text has no
// such rule, so markup that would be malformed as XML is served as it is.
TEST_F(ModOverlayTest, AModTextItsReaderCannotParseIsRefusedAndTheShippedOneServes) {
    const std::string atlas =
        R"(<TextureAtlas imagePath="logoBumpin.png"><SubTexture name="a0" x="0"/></TextureAtlas>)";
    put("images/logoBumpin.xml", atlas);
    put("data/week.json", R"({"name":"shipped"})");
    writeManifest("default", {"week1"});
    Assets::unloadLibrary("default");
    load("default");
    struct Case {
        const char* path;
        const char* served;
        const char* refusedAs;  // null: taken
    };
    const Case cases[] = {
        {"images/logoBumpin.xml", "<TextureAtlas><SubTexture name=\"a0\"", "malformed XML"},
        {"data/week.json", R"({"name":)", "Invalid JSON"},
        {"data/introText.txt", "<not xml, and none is needed", nullptr},
    };
    for (const Case& c : cases) putMod(c.path, c.served);
    ASSERT_TRUE(ModOverlay::mount(mod));
    // The second pass shows that a refused text stays refused: the shipped one is served again and
    // the log does not grow.
    for (int read = 0; read < 2; ++read) {
        for (const Case& c : cases) {
            const auto text = Assets::getText(std::string("assets/") + c.path);
            if (!c.refusedAs) {
                EXPECT_EQ(text, c.served);
                continue;
            }
            // Wrapping the name in a string makes this compare characters. Two plain pointers
            // would be compared by address.
            EXPECT_EQ(text, c.path == std::string("data/week.json") ? R"({"name":"shipped"})" : atlas)
                << c.path;
            EXPECT_EQ(linesWith(std::string("Mod text refused: ") + c.path + ": " + c.refusedAs), 1)
                << c.path << ": one line, however often it is read";
        }
    }
}

// Limits on depth, element count and size are each tried on input just past or far past them, and
// the far cases must come back as refusals rather than exhaust the stack.
TEST_F(ModOverlayTest, MergesAndAppendsAreBounded) {
    // Puts the given number of elements inside one root: depth 2 gives r, then e with id 0, then e
    // with id 1. The root is not counted, since a part at exactly the depth limit still merges.
    auto nestedXml = [](int depth, const char* attrs = "") {
        std::string text = "<r>";
        for (int i = 0; i < depth; ++i)
            text += std::string("<e id=\"") + std::to_string(i) + "\"" + attrs + ">";
        for (int i = 0; i < depth; ++i) text += "</e>";
        return text + "</r>";
    };
    // Searching the whole list for each attribute added would take about five billion comparisons
    // for 100,000 of them, so this case also shows up a merge that slows down with the square of
    // its input.
    std::string manyAttributes = "<r";
    for (int i = 0; i < 100000; ++i)
        manyAttributes += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    manyAttributes += "/>";
    std::string manyElements = "<r>";
    // The loop runs one past the limit, so the text is over it whether or not the root is counted.
    for (size_t i = 0; i <= ModOverlay::MAX_MERGE_ELEMENTS; ++i) manyElements += "<e/>";
    manyElements += "</r>";
    struct Case {
        const char* name;
        std::string base, part;
        const char* refusal;  // null: merged
    };
    // In the last case the part's first line is empty, which keeps the 40 MiB line, and its second
    // adds 30 MiB, for 70 MiB in all. Without the empty line the y's would replace the x's and the
    // result would shrink to 30 MiB.
    const Case cases[] = {
        {"part nested to the limit", "<r/>", nestedXml(ModOverlay::MAX_MERGE_DEPTH), nullptr},
        {"part nested one past it", "<r/>", nestedXml(ModOverlay::MAX_MERGE_DEPTH + 1),
         "nests elements more than 64"},
        {"part nested 100,000 deep", "<r/>", nestedXml(100000), "nests elements more than 64"},
        {"text nested past it", nestedXml(ModOverlay::MAX_MERGE_DEPTH + 1), "<r/>",
         "the text nests elements"},
        {"100,000 root attributes", "<r b=\"1\"/>", manyAttributes, nullptr},
        {"too many elements", "<r/>", manyElements, "holds more than 100000 elements"},
        {"merged lines past the text limit", std::string(40u << 20, 'x') + "\n",
         "\n" + std::string(30u << 20, 'y') + "\n", "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The extension picks the merge rules, so it is taken from whether the text starts like
        // XML.
        const char* path = c.base[0] == '<' ? "a.xml" : "a.txt";
        const auto merged = ModOverlay::mergeText(path, c.base, c.part, &error);
        if (c.refusal) {
            EXPECT_FALSE(merged);
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        } else {
            ASSERT_TRUE(merged) << error;
        }
    }
    // "b" is only in the base and stays first, "a7" keeps its place but changes from "old" to "7",
    // and "a0" is the first of the new attributes to follow.
    const auto attrs = ModOverlay::mergeText("a.xml", "<r b=\"1\" a7=\"old\"/>", manyAttributes);
    ASSERT_TRUE(attrs);
    EXPECT_NE(attrs->find("b=\"1\" a7=\"7\" a0=\"0\""), std::string::npos)
        << "set in place, then added in order";

    // The merge comes first, then the append: the appended line is never merged over.
    putMod("_merge/data/introText.txt", "\nsecond--merged\n");
    putMod("_append/data/introText.txt", "appended--line\n");
    ASSERT_TRUE(ModOverlay::mount(mod));
    EXPECT_EQ(Assets::getText("assets/data/introText.txt"),
              "shipped--line\nsecond--merged\nappended--line\n");

    // An append that would take the text past its limit is not applied.
    put("data/big.txt", std::string(40u << 20, 'b'));
    putMod("_append/data/big.txt", std::string(30u << 20, 'a'));
    writeManifest("default", {"week1"});
    Assets::unloadLibrary("default");
    load("default");
    ASSERT_TRUE(ModOverlay::mount(mod));
    const auto big = Assets::getText("assets/data/big.txt");
    ASSERT_TRUE(big);
    // Exactly the shipped 40 MiB: the 30 MiB part is left out whole, not cut to fit.
    EXPECT_EQ(big->size(), 40u << 20);
    EXPECT_TRUE(logged("Mod append of data/big.txt not applied: the text would be larger than"));
}

TEST_F(ModOverlayTest, TheScanIsBoundedByDepthAndEntriesAndNotRepeatedForAnUnchangedMod) {
    struct Depth {
        int folders;
        bool served;
    };
    // "more than 24 nested folders" are refused: a file inside 24 is served.
    for (const Depth& d : {Depth{ModOverlay::MAX_DEPTH - 1, true}, Depth{ModOverlay::MAX_DEPTH, true},
                           Depth{ModOverlay::MAX_DEPTH + 1, false}}) {
        fs::remove_all(mod);
        std::string rel;
        for (int i = 0; i < d.folders; ++i) rel += "d/";
        putMod(rel + "f.txt", "deep");
        // Without the reset the mount would start from the previous round's state and log.
        ModOverlay::reset();
        log.clear();
        // The result is not checked, as it differs by case: past the depth limit there is no file
        // left to serve.
        ModOverlay::mount(mod);
        EXPECT_EQ(ModOverlay::replacement(rel + "f.txt").has_value(), d.served) << d.folders << " folders";
        EXPECT_EQ(logged("folders nested too deeply"), !d.served) << d.folders << " folders";
    }

    // Files and folders count together: "data" and MAX_FILES - 1 files in it are the bound exactly,
    // and one empty folder more leaves something unread.
    fs::remove_all(mod);
    fs::create_directories(mod / "data");
    // Makes one file fewer than the limit, as the folder holding them counts too: 1 folder and
    // 19999 files are 20000 entries.
    for (size_t i = 0; i + 1 < ModOverlay::MAX_FILES; ++i)
        ::close(
            ::open((mod / "data" / ("f" + std::to_string(i) + ".txt")).c_str(), O_CREAT | O_WRONLY, 0644));
    // The round within the limit has to come first, because the extra folder stays on disk.
    for (const bool past : {false, true}) {
        if (past) fs::create_directory(mod / "empty");
        ModOverlay::reset();
        log.clear();
        ModOverlay::mount(mod);
        EXPECT_EQ(logged("holds more than 20000 files and folders; the rest is not read"), past);
        if (!past) EXPECT_EQ(ModOverlay::files().size(), ModOverlay::MAX_FILES - 1);
        // With both folders counted, only 19998 files fit into the 20000 entries.
        if (past) EXPECT_LT(ModOverlay::files().size(), ModOverlay::MAX_FILES - 1);
    }

    // A mod whose folders and files have not changed is not read again at the next visit.
    fs::remove_all(mod);
    putMod("data/introText.txt", "mod--intro");
    putMod("images/sub/x.txt", "x");
    // Times an hour back make the later write stand out. A file added within the same clock tick
    // could otherwise leave its folder's time looking unchanged.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::recursive_directory_iterator(mod)) fs::last_write_time(entry.path(), past);
    // The iterator visits what is inside the folder but not the folder itself.
    fs::last_write_time(mod, past);
    ModOverlay::reset();
    ASSERT_TRUE(ModOverlay::mount(mod));
    // The counter is compared with its value here, since earlier mounts have already raised it.
    const size_t scans = ModOverlay::scans();
    EXPECT_FALSE(ModOverlay::mount(mod));
    EXPECT_EQ(ModOverlay::scans(), scans) << "unchanged: not read again";
    // Only the innermost folder's time changes, not that of "images" or the mod folder, so the
    // check for changes has to look at nested folders as well.
    putMod("images/sub/y.txt", "y");  // changes its folder
    EXPECT_TRUE(ModOverlay::mount(mod));
    EXPECT_EQ(ModOverlay::scans(), scans + 1);
    EXPECT_TRUE(ModOverlay::replacement("images/sub/y.txt"));
}

TEST_F(ModOverlayTest, PicturesAreMeasuredAgainstAPixelLimitAndTheModsBudget) {
    // Only the header is read: a file of the PNG signature and IHDR is enough to be measured.
    auto putHeader = [&](const std::string& rel, uint32_t w, uint32_t h) {
        std::string bytes = "\x89PNG\r\n\x1a\n";
        // The length is given because the text begins with zero bytes. Without it the string would
        // end at the first one and be empty.
        bytes += std::string("\0\0\0\x0dIHDR", 8);
        // PNG stores numbers with the highest byte first: 4096 is written as 00 00 10 00.
        for (uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
        bytes += std::string(13, '\0');
        putMod(rel, bytes);
    };
    // 8192 x 8192 is 67108864 pixels, four times the limit. The next picture has only 16385 pixels
    // in all, so it is its side length that gets it refused.
    putHeader("images/huge.png", 8192, 8192);
    putHeader("images/wide.png", 16385, 1);
    // 4096 x 4096 is the pixel limit itself; twelve of them fill the 768 MiB budget.
    for (int i = 0; i < 13; ++i)
        putHeader("images/big" + std::to_string(i < 10 ? 0 : 1) + std::to_string(i % 10) + ".png", 4096,
                  4096);
    ModOverlay::mount(mod);
    EXPECT_TRUE(logged("images/huge.png: a picture of 8192 x 8192 pixels, more than 16777216"));
    EXPECT_TRUE(logged("images/wide.png: a picture of 16385 x 1 pixels"));
    int served = 0;
    for (int i = 0; i < 13; ++i)
        served += ModOverlay::replacement("images/big" + std::to_string(i < 10 ? 0 : 1) +
                                          std::to_string(i % 10) + ".png")
                      .has_value();
    // At 4 bytes a pixel a 4096 x 4096 picture takes 64 MiB, and 12 x 64 is 768, so the thirteenth
    // does not fit. The two pictures refused for their size take nothing from the budget, or fewer
    // than twelve would be served.
    EXPECT_EQ(served, 12);
    EXPECT_EQ(linesWith("the mod's pictures would take more than 768 MiB decoded"), 1);
}

TEST_F(ModOverlayTest, LoggedNamesCannotForgeLines) {
    putMod("data/ok.txt", "fine");
    // The link leaves the mod folder, so it is refused and its name gets logged. That name holds a
    // line break followed by what looks like a log line of its own, and the break must appear as a
    // backslash and an n.
    fs::create_symlink(base / "assets/data/introText.txt", mod / "data/bad\nModOverlay: forged.txt");
    ModOverlay::mount(mod);
    ASSERT_TRUE(logged("bad\\nModOverlay: forged.txt"));
    for (const auto& line : log) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST_F(ModOverlayTest, AMissingOrEmptyFolderChangesNothingWithOneLogLine) {
    // The first folder does not exist, while the second was made empty by the fixture.
    for (const fs::path& folder : {base / "no-such-mod", mod}) {
        ModOverlay::reset();
        log.clear();
        EXPECT_FALSE(ModOverlay::mount(folder)) << folder;
        EXPECT_FALSE(ModOverlay::active());
        EXPECT_EQ(log.size(), 1u) << folder;
        // The second mount finds the same nothing and must not repeat the message, which keeps
        // repeated visits from filling the log.
        EXPECT_FALSE(ModOverlay::mount(folder));
        EXPECT_EQ(log.size(), 1u) << "quiet when read again";
        EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "shipped--line\n");
        EXPECT_EQ(ContentPaths::resolve("images/logo.png"), fs::canonical(base / "assets/images/logo.png"));
    }
}

}  // namespace

namespace {

// Each mod file is measured against the cap of the reader it is for before anything reads it: a
// chart against the chart cap, any other text against the text cap; and a file that has another
// name (a hard link, which may lie anywhere on the disk) is not served.
TEST_F(ModOverlayTest, ModFilesAreCappedByTheirReaderAndHardLinksAreRefused) {
    // A chart is a .json file one folder below "data", with or without the "assets/" prefix and
    // inside a library folder too. The counterexamples each miss one condition: no song folder, a
    // different extension, or no "data" folder in the right place.
    EXPECT_EQ(ContentPaths::textCapOf("assets/data/song/song-hard.json"), ContentPaths::MAX_CHART_BYTES);
    EXPECT_EQ(ContentPaths::textCapOf("week1/data/song/song.json"), ContentPaths::MAX_CHART_BYTES);
    for (const char* other :
         {"data/week.json", "data/song/notes.txt", "images/data/a/b.json.png", "song.json"})
        EXPECT_EQ(ContentPaths::textCapOf(other), ContentPaths::MAX_TEXT_BYTES) << other;

    fs::create_directories(base / "outside");
    std::ofstream(base / "outside/secret.txt") << "secret";
    put("data/linked.txt", "shipped linked");
    put("data/big.json", "{\"shipped\":true}");
    writeManifest("default", {"week1"});
    Assets::unloadLibrary("default");
    load("default");
    // Sparse: no disk taken. A zero byte ends JSON text, so the one within the text cap reads.
    auto sparse = [&](const std::string& rel, std::size_t size) {
        putMod(rel, "{}");
        fs::resize_file(mod / rel, size);
    };
    // Both files have the same size, one byte over the chart cap. Only their paths differ, so the
    // first is refused and the second is served.
    sparse("data/song/song.json", ContentPaths::MAX_CHART_BYTES + 1);
    sparse("data/big.json", ContentPaths::MAX_CHART_BYTES + 1);
    fs::create_hard_link(base / "outside/secret.txt", mod / "data/linked.txt");
    // Both names lie inside the mod and both are still refused. The link count says that a file
    // has another name but not where that name is.
    putMod("data/twice.txt", "twice");
    fs::create_hard_link(mod / "data/twice.txt", mod / "data/again.txt");

    ASSERT_TRUE(ModOverlay::mount(mod));
    const std::string folder = fs::canonical(mod).string();
    EXPECT_EQ(linesWith("Mod file refused: " + folder + "/data/song/song.json: larger than 16777216 bytes"),
              1);
    EXPECT_EQ(Assets::getText("assets/data/song/song.json")->substr(0, 9), "{\"song\":{")
        << "the shipped chart";
    // The size shows that the mod's file is served whole, zero bytes included, since the shipped
    // text is only a few characters long.
    EXPECT_EQ(Assets::getText("assets/data/big.json")->size(), ContentPaths::MAX_CHART_BYTES + 1)
        << "not a chart: the text cap holds";
    for (const char* linked : {"data/linked.txt", "data/twice.txt", "data/again.txt"})
        EXPECT_EQ(linesWith("Mod file refused: " + folder + "/" + linked + ": a file with 2 hard links"), 1)
            << linked;
    EXPECT_EQ(Assets::getText("assets/data/linked.txt"), "shipped linked");
    EXPECT_FALSE(ModOverlay::replacement("data/twice.txt"));

    // A merge or an append that would take a chart past its cap is not applied.
    std::string error;
    // Each input is under the 16 MiB chart cap, but together they come to about 17 MiB. The same
    // merge is refused for a chart path and accepted for "data/week.json", which has the larger
    // text cap.
    const std::string base10 = "{\"a\":\"" + std::string(10u << 20, 'x') + "\"}";
    const std::string part7 = "{\"b\":\"" + std::string(7u << 20, 'y') + "\"}";
    EXPECT_FALSE(ModOverlay::mergeText("data/song/song.json", base10, part7, &error));
    EXPECT_NE(error.find("larger than 16777216 bytes"), std::string::npos) << error;
    EXPECT_TRUE(ModOverlay::mergeText("data/week.json", base10, part7, &error)) << error;
}

}  // namespace
