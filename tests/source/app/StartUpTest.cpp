/*
 * Tests the way from launch to the title screen: the window settings, where the content comes
 * from, the libraries and fonts, the fitting of the game to the window, and whole start-ups on a
 * headless stage. The start-up tests share one order: ManifestResources::init() with a root path,
 * installProviders(), a preloader given the library names, and frames run until it is complete.
 * Only then does the game start, through a callback, the wired loading screen or the document
 * class. Much of what they touch is global, such as FlxG, Assets, Font and the working directory,
 * so the fixtures reset or restore it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ApplicationMain.h"
#include "app/DocumentClass.h"
#include "app/Main.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/reflect/Registry.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxPreloader.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "input/PlayerSettings.h"
#include "menus/TitleState.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/app/MainThread.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/assets/Preloader.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayPreloader.h"
#include "platform/display/FPS.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/Font.h"
#include "support/Patience.h"

namespace {

// The folder that holds the assets folder: "/x/assets" gives "/x". A trailing slash would give
// "/x/assets" instead, as parent_path() then removes only the empty last part. StartUpRoadTest
// changes the working directory before it calls this, so there QVG_ASSETS has to be an absolute
// path.
std::filesystem::path repoRoot() {
    const char* assets = std::getenv("QVG_ASSETS");
    return std::filesystem::path(assets ? assets : "assets").parent_path();
}

TEST(ApplicationMainTest, RecordAndDefaultWindow) {
    // A list of pairs, so the order of the entries is compared along with their values.
    const std::vector<std::pair<std::string, std::string>> record = {
        {"build", "39"},
        {"company", "marrodev"},
        {"file", "Vs Quillon"},
        {"name", "Quillon Vs Groovix"},
        {"packageName", "com.marrodev.marroengine"},
        {"version", "0.2.7.1"}};
    EXPECT_EQ(ApplicationMain::applicationRecord(), record);

    const auto a = ApplicationMain::windowAttributes(nullptr, {});
    EXPECT_EQ(a.width, 1280);
    EXPECT_EQ(a.height, 720);
    EXPECT_EQ(a.title, "Quillon Vs Groovix");
    EXPECT_TRUE(a.resizable);
    EXPECT_FALSE(a.fullscreen);
    EXPECT_FALSE(a.context.vsync);
    EXPECT_EQ(a.context.colorDepth, 32);
    EXPECT_TRUE(a.context.depth);
    EXPECT_TRUE(a.context.stencil);
    EXPECT_EQ(a.context.background, 0);
    // A setting nobody gave stays without a value, which keeps it apart from a chosen 0.
    EXPECT_EQ(a.frameRate, std::nullopt);
    EXPECT_EQ(a.x, std::nullopt);
    EXPECT_TRUE(a.parameters.empty());
}

TEST(ApplicationMainTest, ConfigurationThenCommandLineOverrideTheWindow) {
    // The width is given twice, here as 800 and on the command line as 1920, to show that the
    // command line wins. The vsync and stencil values come from here alone and must get through.
    auto config = platform::Dynamic::record();
    config.set("width", 800);
    config.set("vsync", true);
    config.set("stencil", false);
    config.set("rootPath", "elsewhere/");  // no window field: ignored here
    // Arguments starting with "--window-" are taken as window settings and "level=2" as a
    // parameter. The title argument changes nothing: the title stays, and it does not turn up
    // among the parameters either.
    const auto a = ApplicationMain::windowAttributes(
        config, {"--window-width=1920", "--window-height=1080", "--window-title=Other", "level=2"});
    EXPECT_EQ(a.width, 1920);
    EXPECT_EQ(a.height, 1080);
    EXPECT_TRUE(a.context.vsync);
    EXPECT_FALSE(a.context.stencil);
    EXPECT_EQ(a.title, "Quillon Vs Groovix");
    EXPECT_EQ(a.parameters, (std::map<std::string, std::string>{{"level", "2"}}));
}

// ManifestResources::init() registers library paths and fonts in static tables, which are emptied
// after each test so that the next one starts without them.
class ManifestResourcesTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::Assets::reset();
        platform::Font::reset();
        platform::ContentPaths::reset();
    }
};

// Without $QVG_ASSETS the content is the "assets" folder of the folder the game runs from when it
// holds the game (its manifests beside it), else the one beside the executable; $QVG_ASSETS wins.
TEST_F(ManifestResourcesTest, TheContentComesFromWhereTheGameRunsOrWhereQvgAssetsPoints) {
    namespace fs = std::filesystem;
    const char* given = std::getenv("QVG_ASSETS");
    ASSERT_TRUE(given) << "the test programs name the tree's assets";
    // Copied into a string, because the pointer from getenv() need not stay valid once the
    // variable is unset below. The assertion comes first, as a string cannot be made from a null
    // pointer.
    const std::string named = given;
    const fs::path there = fs::path(::testing::TempDir()) / "qvg-game-folder";
    const fs::path bare = fs::path(::testing::TempDir()) / "qvg-bare-folder";
    // Clears what an earlier run may have left if it stopped before its own clean-up.
    fs::remove_all(there);
    fs::remove_all(bare);
    fs::create_directories(there / "assets" / "data");
    fs::create_directories(there / "manifest");
    // This manifest is what marks the folder as the game's; the bare folder has an assets folder
    // too, but no manifest.
    std::ofstream(there / "manifest" / "default.json") << "{}";
    std::ofstream(there / "assets" / "data" / "where.txt") << "the game's folder";
    // What a run leaves in a working folder that is not the game's: replays, no manifests.
    fs::create_directories(bare / "assets" / "replays");
    // From here until the directory is set back there is no ASSERT, since an early return would
    // leave later tests in the wrong folder or without QVG_ASSETS.
    const fs::path working = fs::current_path();

    ::unsetenv("QVG_ASSETS");
    platform::ContentPaths::reset();
    // Read with the variable unset and before init(), to serve as the expected answer for the bare
    // folder.
    const fs::path besideExecutable = platform::ContentPaths::root();
    fs::current_path(there);
    ManifestResources::init(nullptr);
    const fs::path fromThere = platform::ContentPaths::root();
    // Read while the working directory is still the game's folder, to show that content really
    // comes through the root that was found.
    const auto text = platform::ContentPaths::readText("data/where.txt");
    fs::current_path(bare);
    // Forgets the root found for the first folder, so that the bare one is judged by itself.
    platform::ContentPaths::reset();
    ManifestResources::init(nullptr);
    const fs::path fromBare = platform::ContentPaths::root();
    ::setenv("QVG_ASSETS", named.c_str(), 1);
    platform::ContentPaths::reset();
    ManifestResources::init(nullptr);
    const fs::path fromNamed = platform::ContentPaths::root();
    // Set back before the checks, and before the folders are removed, so that the process is not
    // standing in one of them.
    fs::current_path(working);

    // The root is compared in its canonical form, as the temporary folder's path may go through
    // symbolic links.
    EXPECT_EQ(fromThere, fs::canonical(there / "assets"));
    EXPECT_EQ(text.value_or(""), "the game's folder");
    EXPECT_EQ(fromBare, besideExecutable) << "a folder without the game's manifests is not its content";
    EXPECT_EQ(fromNamed, fs::canonical(named));
    fs::remove_all(there);
    fs::remove_all(bare);
}

TEST_F(ManifestResourcesTest, LibrariesAreRegisteredInOrderUnderTheRootPath) {
    ManifestResources::init(nullptr);
    EXPECT_EQ(ManifestResources::rootPath, "./");
    EXPECT_EQ(platform::Assets::getLibraryPath("shared"), "./manifest/shared.json");
    EXPECT_EQ(platform::Assets::getLibraryPath("week0"), "./manifest/week0.json");
    // No library is registered yet, so all ten are listed by name, with "default" last.
    EXPECT_EQ(ManifestResources::preloadLibraryNames,
              (std::vector<std::string>{"songs", "shared", "week0", "week1", "week2", "week3", "week4",
                                        "week5", "week6", "default"}));
    EXPECT_TRUE(ManifestResources::preloadLibraries.empty());

    auto config = platform::Dynamic::record();
    config.set("rootPath", "data/");
    // The root path is put straight in front of "manifest/shared.json", so it must bring its own
    // slash. Each call works it out afresh: a null rootPath below goes back to "./" and does not
    // keep "data/".
    ManifestResources::init(config);
    EXPECT_EQ(platform::Assets::getLibraryPath("shared"), "data/manifest/shared.json");
    config.set("rootPath", nullptr);
    ManifestResources::init(config);
    EXPECT_EQ(platform::Assets::getLibraryPath("shared"), "./manifest/shared.json");

    auto shared = platform::AssetLibrary::fromManifest({"shared", {}});
    // A library that is already registered is handed over as an object and leaves the list of
    // names, which drops from ten to nine.
    platform::Assets::registerLibrary("shared", shared);
    ManifestResources::init(nullptr);
    ASSERT_EQ(ManifestResources::preloadLibraries.size(), 1u);
    EXPECT_EQ(ManifestResources::preloadLibraries[0], shared);
    EXPECT_EQ(ManifestResources::preloadLibraryNames.size(), 9u);
}

TEST_F(ManifestResourcesTest, TheFontsAreRegisteredInOrderBeforeAnyText) {
    // Fonts registered by earlier tests would otherwise show up in the list.
    platform::Font::reset();
    ManifestResources::init(nullptr);
    std::vector<std::string> ids;
    for (const auto& font : platform::Font::enumerateFonts()) ids.push_back(font->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"assets/fonts/pixel.otf", "assets/fonts/vcr.ttf",
                                             flixel::system::FlxAssets::FONT_DEFAULT_ID,
                                             flixel::system::FlxAssets::FONT_DEBUGGER_ID}));
    // Looks the engine's fonts up by name, where the list above holds their ids.
    EXPECT_TRUE(platform::Font::findByName(flixel::system::FlxAssets::FONT_DEFAULT));
    EXPECT_TRUE(platform::Font::findByName(flixel::system::FlxAssets::FONT_DEBUGGER));
    platform::Font::reset();
}

// The committed manifests must list what the assets tree holds; rerun scripts/make-manifests
// after changing assets.
TEST_F(ManifestResourcesTest, CommittedManifestsMatchTheAssetsTree) {
    const auto root = repoRoot();
    for (const auto& library : ManifestResources::LIBRARIES) {
        const auto file = root / "manifest" / (library + ".json");
        // Binary mode keeps line endings as they are, since the text is compared character by
        // character. A file that cannot be opened reads as empty and is therefore reported as
        // stale too.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream committed;
        committed << in.rdbuf();
        EXPECT_EQ(committed.str(), ManifestResources::scanLibrary(root / "assets", library).toJson())
            << file.string() << " is stale: run scripts/make-manifests";
    }
}

TEST(MainTest, TheGameAreaIsFittedToTheStage) {
    struct Case {
        int32_t w, h;
        double zoom;
        int32_t gw, gh;
    };
    // The zoom is the smaller of width / 1280 and height / 720, and the other side of the game
    // area grows to fill the window. For 1000 by 720 the ratios are 0.78125 and 1, so the zoom is
    // 0.78125 and the height 720 / 0.78125 = 921.6, given as 922. For 2560 by 1080 they are 2 and
    // 1.5, and the width is 2560 / 1.5 = 1706.7, given as 1707.
    const Case cases[] = {
        {1280, 720, 1, 1280, 720},    {1920, 1080, 1.5, 1280, 720},        {1000, 720, 0.78125, 1280, 922},
        {2560, 1080, 1.5, 1707, 720}, {1366, 768, 768.0 / 720, 1281, 720},
    };
    for (const auto& c : cases) {
        const auto f = Main::fit(c.w, c.h, 1280, 720);
        EXPECT_DOUBLE_EQ(f.zoom, c.zoom) << c.w << "x" << c.h;
        EXPECT_EQ(f.width, c.gw) << c.w << "x" << c.h;
        EXPECT_EQ(f.height, c.gh) << c.w << "x" << c.h;
    }
}

// The start-up road on a 1920 by 1080 window: the committed libraries load, the document root fits
// zoom 1.5, and the stand-in screen shows its picture and text from the introductory week.
class StartUpRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so that TearDown can put the earlier slot back after the game has run with its own.
        savedSlot = flixel::FlxG::save;
        if (flixel::FlxG::inputs) flixel::FlxG::inputs->list.clear();
        window = std::make_unique<platform::HeadlessStage>(1920, 1080);
        // The title screen makes its replay folder in the working directory: a folder of the test's own.
        oldCwd = std::filesystem::current_path();
        // The process id keeps test programs that run side by side out of each other's folder.
        cwd = std::filesystem::temp_directory_path() / ("qvg-startup-" + std::to_string(::getpid()));
        std::filesystem::create_directories(cwd);
        std::filesystem::current_path(cwd);
    }
    void TearDown() override {
        // The game leaves the stage while the window exists, so it lets go of the stage's listeners.
        auto root = platform::Lib::current();
        while (root->get_numChildren() > 0) root->removeChildAt(0);
        window.reset();
        platform::Font::reset();
        if (flixel::FlxG::inputs) flixel::FlxG::inputs->list.clear();
        PlayerSettings::reset();
        Paths::currentLevel.reset();
        ManifestResources::uninstallProviders();
        platform::Assets::reset();
        platform::MainThread::clear();
        flixel::FlxG::save = savedSlot;
        // Erases the game's stored save through a slot of its own, so that the next start-up does
        // not find settings from this one. Nothing is erased when the slot cannot be bound.
        flixel::util::FlxSave slot;
        if (slot.bind("groovix", std::string("quietfox42"))) slot.erase();
        // The process must leave the folder before it is removed, or it would be left without a
        // valid working directory.
        std::filesystem::current_path(oldCwd);
        std::filesystem::remove_all(cwd);
    }
    std::shared_ptr<flixel::util::FlxSave> savedSlot;
    std::unique_ptr<platform::HeadlessStage> window;
    std::filesystem::path oldCwd, cwd;
};

TEST_F(StartUpRoadTest, StartsOnTheTitleWithEveryLibraryLoaded) {
    auto config = platform::Dynamic::record();
    // The slash is added because the root path is joined to the manifest names as plain text.
    config.set("rootPath", repoRoot().string() + "/");
    ManifestResources::init(config);
    ManifestResources::installProviders();
    platform::Preloader preloader;
    int starts = 0;
    // Added before load(), so that the completion cannot be missed. The game starts inside this
    // callback, and the counter shows that it runs just once.
    preloader.onComplete.add([&] {
        ++starts;
        ApplicationMain::start(window->stage());
    });
    for (const auto& name : ManifestResources::preloadLibraryNames) preloader.addLibraryName(name);
    preloader.load();
    // The frame loop completes the loads.
    ASSERT_TRUE(testsupport::waitUntil([&] { return preloader.get_complete(); }, [&] { window->frame(0); }));
    EXPECT_EQ(starts, 1);
    for (const auto& name : ManifestResources::LIBRARIES)
        EXPECT_TRUE(platform::Assets::hasLibrary(name)) << name;

    auto main = std::dynamic_pointer_cast<Main>(platform::Lib::current()->getChildAt(0));
    ASSERT_TRUE(main);
    // 1920 / 1280 and 1080 / 720 are both 1.5, so the game area keeps its 1280 by 720.
    EXPECT_DOUBLE_EQ(main->zoom, 1.5);
    EXPECT_EQ(main->gameWidth, 1280);
    EXPECT_EQ(main->gameHeight, 720);
    EXPECT_EQ(flixel::FlxG::width, 1280);
    EXPECT_EQ(flixel::FlxG::initialZoom, 1.5);
    // The counter at (10, 3) above the game, hidden without an "fps" setting.
    ASSERT_TRUE(main->fpsCounter);
    // Index 0 is the game, so a counter at index 1 is drawn over it.
    EXPECT_EQ(main->getChildIndex(main->fpsCounter.get()), 1);
    EXPECT_EQ(main->fpsCounter->x, 10);
    EXPECT_EQ(main->fpsCounter->y, 3);
    EXPECT_FALSE(main->fpsCounter->visible);
    main->toggleFPS(true);
    main->changeFPSColor(0xFF0000);
    EXPECT_TRUE(main->fpsCounter->visible);
    EXPECT_EQ(main->fpsCounter->get_textColor(), 0xFF0000u);
    // The cap and the engine's rates are separate values: with the cap set to 60, the update and
    // draw rates still read 120.
    main->setFPSCap(60);
    EXPECT_EQ(main->getFPSCap(), 60);
    EXPECT_EQ(flixel::FlxG::updateFramerate, 120);
    EXPECT_EQ(flixel::FlxG::drawFramerate, 120);
    main->toggleFPS(false);
    // The current state is asked for only after these frames, which give the game time to put up
    // its first screen.
    window->frame(20);
    window->frame(20);
    EXPECT_TRUE(std::dynamic_pointer_cast<TitleState>(flixel::FlxG::get_state()))
        << "the game opens on the title";
}

}  // namespace

TEST_F(StartUpRoadTest, TheLoadingScreenShowsUntilTheLibrariesAreInAndThenTheGameStarts) {
    auto config = platform::Dynamic::record();
    config.set("rootPath", repoRoot().string() + "/");
    ManifestResources::init(config);
    ManifestResources::installProviders();
    platform::Preloader libraries;
    // The test keeps its own shared pointer, so it can still look at the loading screen after it
    // has left the stage.
    auto screenObject = std::make_shared<flixel::system::FlxPreloader>();
    platform::DisplayPreloader screen(screenObject);
    // Ties the two preloaders together before anything loads. The test never calls
    // ApplicationMain::start() itself: the Main found at the end comes from this wiring.
    ApplicationMain::wirePreloaders(libraries, screen, window->stage());
    auto root = platform::Lib::current();
    EXPECT_TRUE(root->contains(screenObject.get()));
    EXPECT_TRUE(screenObject->_buffer);  // the picture is built as soon as the screen is up

    for (const auto& name : ManifestResources::preloadLibraryNames) libraries.addLibraryName(name);
    libraries.load();
    // The result is not tested here; the two assertions below tell which of the preloaders did not
    // finish.
    testsupport::waitUntil([&] { return screen.get_complete(); }, [&] { window->frame(0); });
    ASSERT_TRUE(libraries.get_complete());
    ASSERT_TRUE(screen.get_complete());
    // The screen has gone and the document root took its place.
    EXPECT_FALSE(root->contains(screenObject.get()));
    // The picture is let go although the test still holds the screen object.
    EXPECT_EQ(screenObject->_buffer, nullptr);
    // Just one child: the loading screen was taken off and the document root was added once.
    ASSERT_EQ(root->get_numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<Main>(root->getChildAt(0)));
    window->frame(20);
    window->frame(20);
    EXPECT_TRUE(std::dynamic_pointer_cast<TitleState>(flixel::FlxG::get_state()));
}

// Made by its class name inside a container that is on the stage, the document class puts itself
// there, starts the game once (the second "addedToStage" finds the listener gone) and opens on the
// title.
TEST_F(StartUpRoadTest, TheDocumentClassMadeByNamePlacesItselfAndStartsTheGame) {
    namespace reflect = flixel::reflect;
    auto config = platform::Dynamic::record();
    config.set("rootPath", repoRoot().string() + "/");
    ManifestResources::init(config);
    ManifestResources::installProviders();
    platform::Preloader preloader;
    for (const auto& name : ManifestResources::preloadLibraryNames) preloader.addLibraryName(name);
    // Loaded as in the first start-up test but with no completion callback, because here the
    // document class starts the game.
    preloader.load();
    ASSERT_TRUE(testsupport::waitUntil([&] { return preloader.get_complete(); }, [&] { window->frame(0); }));

    // Has to come before the lookups below, which find the application's classes by name.
    registerAppClassesByName();
    const reflect::ClassInfo* byName = reflect::Registry::findClass("DocumentClass");
    ASSERT_TRUE(byName);
    EXPECT_TRUE(byName->isA(reflect::Registry::findClass("Main")));
    auto holder = reflect::Registry::findClass("openfl.display.Sprite")->create({}).as<platform::Sprite>();
    ASSERT_TRUE(holder);
    // The holder goes on the stage first: the document class adds itself to it while being made,
    // and can start the game right then because the stage is already there.
    platform::Lib::current()->addChild(holder);
    // The container is the constructor's one argument, wrapped as an object reference inside a
    // reflected value.
    auto made = byName->createWith({reflect::Value(reflect::ObjectRef(holder))}).as<DocumentClass>();
    ASSERT_TRUE(made);
    ASSERT_EQ(holder->get_numChildren(), 1);
    EXPECT_EQ(holder->getChildAt(0), made);
    // With the listener gone, adding the object to a stage again would not start a second game.
    EXPECT_FALSE(made->hasEventListener("addedToStage"));
    ASSERT_TRUE(made->game);
    EXPECT_EQ(made->getChildIndex(made->game.get()), 0);
    EXPECT_DOUBLE_EQ(made->zoom, 1.5);
    EXPECT_EQ(made->getChildIndex(made->fpsCounter.get()), 1) << "set up once: one game, one counter";
    EXPECT_EQ(made->get_numChildren(), 2);
    window->frame(20);
    window->frame(20);
    EXPECT_TRUE(std::dynamic_pointer_cast<TitleState>(flixel::FlxG::get_state()));
    EXPECT_THROW(byName->create({}), platform::Error) << "a container is needed";
}
