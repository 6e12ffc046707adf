/*
 * Runs the asset libraries, the font and sound lookups and the preloader over real files in a
 * temporary content root. The fixture writes files, scans them into a manifest and loads the
 * library, after which ids are looked up through Assets. That order matters: a manifest lists what
 * exists when it is written, and a load needs the manifest's recorded path. Loads finish when the
 * main thread runs its pending work, so tests wait through await or waitUntil, which keep running
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/MainThread.h"
#include "platform/assets/Preloader.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayPreloader.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Sprite.h"
#include "platform/events/ProgressEvent.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundAssets.h"
#include "platform/text/Font.h"
#include "tests/platform/assets/ContentFixture.h"

using platform::Assets;
using platform::AssetType;

namespace {

class AssetsTest : public ContentFixture {
protected:
    // A default library (with the engine's bare ids) and a week library.
    void makeTwoLibraries() {
        // Both libraries hold a logo.png, 2 x 2 here and 3 x 1 in week2, so a width of 3 later
        // proves which library answered.
        putImage("images/logo.png");
        put("data/list.txt", "a\nb\n");
        putSound("flixel/sounds/beep.ogg");
        putImage("week2/images/logo.png", 3, 1);
        put("week2/data/file.txt", "week two");
        putSound("week2/music/theme.ogg");
        put("week2/videos/cut.mp4", "not really a video");
        // The default library's folder is assets/ itself, which contains week2. Without the skip
        // its files would be listed in both libraries, and "assets/week2/images/logo.png" would
        // exist.
        writeManifest("default", {"week2"});
        writeManifest("week2");
        load("default");
        load("week2");
    }
};

// Ids of the default library stand without a prefix, those of another library start with its name
// and a colon. A sound file answers to SOUND and MUSIC alike, whatever its folder, and ids
// containing ".." are refused even when they lead back to a listed file.
TEST_F(AssetsTest, IdsOfBothFormsFindTheirFilesByKind) {
    makeTwoLibraries();
    struct Case {
        const char* id;
        // Empty asks for the id whatever its type.
        std::optional<AssetType> type;
        bool exists;
    };
    const Case cases[] = {
        {"assets/images/logo.png", AssetType::IMAGE, true},
        {"assets/images/logo.png", AssetType::TEXT, false},  // an image is no text
        {"assets/images/logo.png", std::nullopt, true},
        {"assets/images/logo.png", AssetType::BINARY, true},
        {"assets/data/list.txt", AssetType::TEXT, true},
        {"flixel/sounds/beep.ogg", AssetType::SOUND, true},  // the engine's bare ids
        {"assets/flixel/sounds/beep.ogg", AssetType::MUSIC, true},
        {"week2:assets/week2/images/logo.png", AssetType::IMAGE, true},
        {"week2:assets/week2/music/theme.ogg", AssetType::SOUND, true},
        {"week2:assets/week2/videos/cut.mp4", AssetType::TEXT, true},  // binary files read as text
        {"week2:assets/week2/videos/cut.mp4", AssetType::IMAGE, false},
        {"assets/week2/images/logo.png", std::nullopt, false},  // the default library leaves week2 out
        {"week2:images/logo.png", std::nullopt, false},
        {"week3:assets/week3/images/logo.png", std::nullopt, false},  // no such library
        {"week2:assets/week2/../week2/data/file.txt", std::nullopt, false},
        {"assets/../assets/data/list.txt", std::nullopt, false},
        {"/etc/hostname", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Assets::exists(c.id, c.type), c.exists) << c.id;

    EXPECT_EQ(Assets::getText("week2:assets/week2/data/file.txt"), "week two");
    // Asking for the wrong type gives nothing, in line with exists, which denies the same id as
    // TEXT.
    EXPECT_EQ(Assets::getText("assets/images/logo.png"), std::nullopt);
    auto logo = Assets::getBitmapData("week2:assets/week2/images/logo.png");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->get_width(), 3);
    EXPECT_EQ(Assets::getBitmapData("week2:assets/week2/images/logo.png"), logo);  // cached
    // With false the cache is passed over and a second object is made. The first is still held by
    // logo, so the two pointers cannot be equal by chance.
    EXPECT_NE(Assets::getBitmapData("week2:assets/week2/images/logo.png", false), logo);
    auto theme = Assets::getSound("week2:assets/week2/music/theme.ogg");
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->hasData());
    EXPECT_EQ(Assets::getSound("assets/data/list.txt"), nullptr);

    // The list gives ids in the very form that lookups take, with the library prefix where one is
    // needed.
    EXPECT_EQ(Assets::list(AssetType::IMAGE),
              (std::vector<std::string>{"assets/images/logo.png", "week2:assets/week2/images/logo.png"}));
}

TEST_F(AssetsTest, LibrariesLoadByNameAndCompleteOnTheMainThread) {
    put("week1/data/a.txt", "x");
    writeManifest("week1");
    auto future = Assets::loadLibrary("week1");
    // Holds however fast the files are read, because completion waits for the main thread's
    // pending work, which has not run yet.
    EXPECT_FALSE(future.isComplete());
    EXPECT_EQ(Assets::loadLibrary("week1").isComplete(), false);  // the same load
    bool done = false;
    // Checks the library itself as well as the call, so completing with null or with another
    // library would leave done false.
    future.onComplete([&](const Assets::LibraryPtr& lib) { done = lib && lib->get_name() == "week1"; });
    // Nothing completes off the main thread: without the main thread's turn the load stays open.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done);
    await(future);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Assets::hasLibrary("week1"));
    EXPECT_TRUE(Assets::loadLibrary("week1").isComplete());  // registered: at once
    EXPECT_TRUE(Assets::exists("week1:assets/week1/data/a.txt", AssetType::TEXT));
}

// Covers no file, JSON that is cut short, JSON of the wrong shape, and 200000 open brackets, which
// must end in an ordinary error despite the nesting. In each case the future fails and the library
// stays unregistered.
TEST_F(AssetsTest, MissingOrBrokenManifestsAreLoggedAndTheLibraryIsMissing) {
    struct Case {
        const char* library;
        std::optional<std::string> text;  // none: no file
        const char* logPart;
    };
    const Case cases[] = {
        {"week3", std::nullopt, "missing"},
        {"week4", std::string("{\"assets\": [{\"path\": "), "not valid JSON"},
        {"week5", std::string("[1, 2]"), "expected a record"},
        {"week6", std::string(200000, '['), "not valid JSON"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a line logged for an earlier library cannot satisfy the
        // checks below.
        log.clear();
        // Without text just the path is recorded. The load then knows where to look and fails on
        // the absent file, not on an unknown name.
        if (c.text)
            writeManifestText(c.library, *c.text);
        else
            Assets::setLibraryPath(c.library, manifestPath(c.library));
        auto future = Assets::loadLibrary(c.library);
        await(future);
        EXPECT_TRUE(future.isError()) << c.library;
        EXPECT_FALSE(Assets::hasLibrary(c.library)) << c.library;
        // The log has to name the library, the manifest file and the reason.
        EXPECT_TRUE(logged(std::string("library \"") + c.library + "\"")) << c.library;
        EXPECT_TRUE(logged(manifestPath(c.library))) << c.library;
        EXPECT_TRUE(logged(c.logPart)) << c.library;
    }
    // A name with no recorded path fails at once, with nothing to wait for.
    EXPECT_TRUE(Assets::loadLibrary("nowhere").isError());
}

// A refused entry is dropped on its own and the rest of the library still loads. The list at the
// end shows that "data/./ok.txt" adds no id of its own, though it would lead to a file that
// exists.
TEST_F(AssetsTest, EntriesThatLeaveTheLibraryFolderAreRefused) {
    put("week1/data/ok.txt", "fine");
    // This file really exists one folder above week1, so its absence from the library comes from
    // the refusal and not from a missing file.
    put("secret.txt", "outside week1");
    writeManifestText("week1", R"({"name": "week1", "assets": [
        {"path": "data/ok.txt", "type": "TEXT"},
        {"path": "../secret.txt", "type": "TEXT"},
        {"path": "/etc/hostname", "type": "TEXT"},
        {"path": "data/./ok.txt", "type": "TEXT"},
        {"path": "data\\..\\..\\secret.txt", "type": "TEXT"},
        {"type": "TEXT"}]})");
    load("week1");
    EXPECT_EQ(Assets::getText("week1:assets/week1/data/ok.txt"), "fine");
    EXPECT_EQ(Assets::list(), (std::vector<std::string>{"week1:assets/week1/data/ok.txt"}));
    EXPECT_TRUE(logged("\"../secret.txt\" points outside"));
    EXPECT_TRUE(logged("\"/etc/hostname\" points outside"));
    // An entry without a path gets a message of its own, since there is no path to quote.
    EXPECT_TRUE(logged("has no path"));
}

TEST_F(AssetsTest, ALinkOutOfTheContentRootReadsAsNothing) {
    put("outside.txt", "");
    const auto outside = base / "host.txt";
    std::ofstream(outside) << "host file";
    std::filesystem::create_directories(base / "assets/week1/data");
    // The path in the manifest looks harmless, a plain name below data/. That it leaves the root
    // shows when the link is followed on disk, so the library loads and the lookup is what fails.
    std::filesystem::create_symlink(outside, base / "assets/week1/data/link.txt");
    // Written by hand because scanning leaves links out.
    writeManifestText("week1", R"({"assets": [{"path": "data/link.txt", "type": "TEXT"}]})");
    load("week1");
    EXPECT_EQ(Assets::getText("week1:assets/week1/data/link.txt"), std::nullopt);
    EXPECT_EQ(Assets::getPath("week1:assets/week1/data/link.txt"), std::nullopt);
}

// Scanning is given one file to skip for each reason: a leading dot, a link, and a folder named in
// the skip list. What is left comes sorted by path, with the .ogg below music/ typed as MUSIC. The
// files are empty, so the type cannot come from their content.
TEST_F(AssetsTest, ScanningSkipsHiddenFilesLinksAndTheNamedLibraryFolders) {
    put("images/a.png", "");
    put("music/loop.ogg", "");
    put(".hidden", "");
    put("week1/images/b.png", "");
    put("fonts/vcr.ttf", "");
    std::filesystem::create_symlink(base / "assets/images/a.png", base / "assets/images/link.png");
    auto manifest = platform::AssetManifest::scan(base / "assets", "default", {"week1"});
    std::vector<std::pair<std::string, AssetType>> got;
    for (const auto& e : manifest.assets) got.emplace_back(e.path, e.type);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, AssetType>>{{"fonts/vcr.ttf", AssetType::FONT},
                                                                   {"images/a.png", AssetType::IMAGE},
                                                                   {"music/loop.ogg", AssetType::MUSIC}}));
    // What is written reads back the same.
    auto again = platform::AssetManifest::parse(manifest.toJson(), "default", "x");
    ASSERT_TRUE(again);
    // Comparing the written text covers all that toJson puts out, not just paths and types.
    EXPECT_EQ(again->toJson(), manifest.toJson());
}

TEST_F(AssetsTest, FontIdsRegisterTheirFaceUnderTheId) {
    // The variable must name the test data folder that holds fonts/terminus.otb; without it the
    // test fails here.
    const char* data = std::getenv("QVG_TEST_DATA");
    ASSERT_TRUE(data);
    std::filesystem::create_directories(base / "assets/week1/fonts");
    std::filesystem::copy_file(std::filesystem::path(data) / "fonts/terminus.otb",
                               base / "assets/week1/fonts/term.otb");
    // Its extension gets it listed as a font, so the null result below comes from reading its
    // bytes.
    put("week1/fonts/broken.ttf", "not a font");
    putImage("week1/images/a.png");
    writeManifest("week1");
    load("week1");
    const std::string id = "week1:assets/week1/fonts/term.otb";
    auto font = Assets::getFont(id);
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->fontName.empty());
    // The face is registered under the asset id, so text code can ask for it by that id as well as
    // through Assets.
    EXPECT_EQ(platform::Font::get(id), font);
    EXPECT_EQ(Assets::getFont(id), font);
    EXPECT_EQ(Assets::getFont("week1:assets/week1/fonts/broken.ttf"), nullptr);
    EXPECT_EQ(Assets::getFont("week1:assets/week1/images/a.png"), nullptr);
}

// After installSoundProvider, SoundAssets takes the same ids as Assets and refuses ".." in the
// same way. The fixture replaces the provider again when the test ends.
TEST_F(AssetsTest, SoundLookupsGoThroughTheLibrariesOnceInstalled) {
    makeTwoLibraries();
    Assets::installSoundProvider();
    EXPECT_TRUE(platform::SoundAssets::exists("week2:assets/week2/music/theme.ogg",
                                              platform::SoundAssets::Type::MUSIC));
    EXPECT_TRUE(platform::SoundAssets::getSound("flixel/sounds/beep.ogg"));
    EXPECT_FALSE(platform::SoundAssets::getSound("assets/../flixel/sounds/beep.ogg"));
}

// The bytes of the files the libraries list: the whole count as soon as loading starts, and what
// has loaded as each library finishes (a failed one adds its nothing), in the application's
// loader info and in the progress events the loading screen receives.
TEST_F(AssetsTest, ThePreloaderCountsTheBytesTheLibrariesList) {
    // The sizes add up to the 17 expected below: 5 bytes here, then 10 and 2 in week1. The missing
    // week2 adds 0.
    put("shared/a.txt", "12345");
    writeManifest("shared");
    // Loaded ahead of the preloader, so its 5 bytes count as loaded as soon as load() is called.
    load("shared");
    put("week1/a.txt", "1234567890");
    put("week1/b.txt", "12");
    writeManifest("week1");
    Assets::setLibraryPath("week2", manifestPath("week2"));  // missing

    auto screenObject = std::make_shared<platform::Sprite>();
    std::vector<std::pair<double, double>> events;
    screenObject->addEventListener(platform::ProgressEvent::PROGRESS, [&](platform::Event& e) {
        auto& p = static_cast<platform::ProgressEvent&>(e);
        events.emplace_back(p.bytesLoaded, p.bytesTotal);
    });
    platform::DisplayPreloader screen(screenObject);
    platform::Preloader preloader;
    // Links the two halves: the preloader reports, and the screen's update passes it on as a
    // PROGRESS event on screenObject and in its loader info.
    preloader.onProgress.add([&](int32_t loaded, int32_t total) { screen.update(loaded, total); });
    preloader.addLibrary(Assets::getLibrary("shared"));
    preloader.addLibraryName("week1");
    preloader.addLibraryName("week2");
    preloader.load();
    const platform::LoaderInfo& info = screenObject->get_loaderInfo();
    // Read before any pending work has run, so the total must be known from the manifests at the
    // start.
    EXPECT_EQ(info.bytesTotal, 17);
    EXPECT_EQ(info.bytesLoaded, 5);
    ASSERT_TRUE(testsupport::waitUntil([&] { return preloader.get_complete(); },
                                       [] { platform::MainThread::runPending(); }));
    EXPECT_EQ(preloader.get_bytesLoaded(), 17);
    EXPECT_EQ(info.bytesLoaded, 17);
    // One event per library, the failed one included. week1 and week2 may finish in either order,
    // which makes the middle event 5 or 17 bytes, so just the first and last are compared.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.front(), (std::pair<double, double>{5, 17}));
    EXPECT_EQ(events.back(), (std::pair<double, double>{17, 17}));
}

TEST_F(AssetsTest, ThePreloaderReportsEachLibraryAndCompletesOnceAllHaveFinished) {
    put("shared/a.txt", "");
    writeManifest("shared");
    load("shared");
    put("week1/a.txt", "");
    writeManifest("week1");
    Assets::setLibraryPath("week2", manifestPath("week2"));  // missing: finishes as failed

    platform::Preloader preloader;
    std::vector<std::pair<int, int>> progress;
    int completed = 0;
    // These two numbers count libraries, not bytes.
    preloader.onProgress.add([&](int32_t loaded, int32_t total) { progress.emplace_back(loaded, total); });
    preloader.onComplete.add([&] { ++completed; });
    preloader.addLibrary(Assets::getLibrary("shared"));
    preloader.addLibraryName("week1");
    preloader.addLibraryName("week2");
    preloader.load();
    // One library was ready beforehand, but the other two still need the main thread, so load()
    // itself must not report completion.
    EXPECT_EQ(completed, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return preloader.get_complete(); },
                                       [] { platform::MainThread::runPending(); }));
    EXPECT_EQ(completed, 1);
    // The failed week2 moves the count on like the others; otherwise the preloader would stop at 2
    // of 3 and never complete.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_TRUE(Assets::hasLibrary("week1"));
    EXPECT_FALSE(Assets::hasLibrary("week2"));

    // A preloader gone before its loads finish is not called back.
    put("week3/a.txt", "");
    writeManifest("week3");
    // Held by pointer so that it can be destroyed while its load is still open.
    auto gone = std::make_unique<platform::Preloader>();
    gone->onComplete.add([&] { ++completed; });
    gone->addLibraryName("week3");
    gone->load();
    // No pending work has run since load(), so the preloader is certain to be gone before the load
    // completes.
    gone.reset();
    // Joins the load already under way. Waiting for it proves the load did finish, so an unchanged
    // count means the destroyed preloader was left out.
    auto f = Assets::loadLibrary("week3");
    await(f);
    EXPECT_TRUE(f.isComplete());
    EXPECT_EQ(completed, 1);
}

}  // namespace
