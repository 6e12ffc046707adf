// The main of every test program.
#include <gtest/gtest.h>

#ifdef QVG_TEST_GAME
#include "app/ByName.h"
#endif
#ifdef QVG_TEST_ENGINE
#include "engine/core/EngineGlobals.h"
#include "engine/reflect/Registry.h"
#else
#include "platform/app/GlobalState.h"
#endif

#ifdef QVG_TEST_GAME
#include "app/GameHooks.h"
#endif

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "qvg/SourceRoot.h"

namespace {

// Runs after each test's fixture is gone: the process-wide state goes back to start-up, so a
// program passes whole and shuffled, not only one case per process.
class ResetGlobals : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
#ifdef QVG_TEST_ENGINE
        flixel::resetEngineGlobals();
#else
        platform::resetPlatformGlobals();
#endif
    }
};

// Save stores live in a data folder of this program's own: ctest runs programs side by side, and
// several bind and erase the same store names (the game's slot among them). A death test's
// re-executed child inherits the folder, so what it writes is read back by its parent.
char ownFolder[4096];
// Registered before any store exists, so it runs after the stores' own writes at exit.
void removeOwnDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(ownFolder, ec);
}

void ownDataFolder() {
    if (std::getenv("QVG_TEST_OWN_DATA")) return;  // a re-executed child keeps its parent's
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base =
        xdg && *xdg ? std::filesystem::path(xdg) : std::filesystem::temp_directory_path();
    const std::filesystem::path own = base / ("process-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::create_directories(own, ec);
    if (ec || own.native().size() >= sizeof ownFolder) return;
    ::setenv("XDG_DATA_HOME", own.c_str(), 1);
    ::setenv("QVG_TEST_OWN_DATA", own.c_str(), 1);
    own.native().copy(ownFolder, own.native().size());
    std::atexit(removeOwnDataFolder);
}

// ctest hands every program its environment; a program started by hand finds the test data and
// the content in the tree it was built from, and runs headless, or says in one line what is missing.
bool defaultEnvironment() {
    const std::filesystem::path root(QVG_SOURCE_ROOT);
    const struct {
        const char* name;
        std::filesystem::path folder;
    } folders[] = {{"QVG_TEST_DATA", root / "tests" / "data"}, {"QVG_ASSETS", root / "assets"}};
    for (const auto& f : folders) {
        if (const char* set = std::getenv(f.name); set && *set) continue;
        std::error_code ec;
        if (!std::filesystem::is_directory(f.folder, ec)) {
            std::fprintf(stderr, "%s is not set and %s is not a folder: run the tests through ctest\n",
                         f.name, f.folder.c_str());
            return false;
        }
        ::setenv(f.name, f.folder.c_str(), 1);
    }
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!defaultEnvironment()) return 1;
    // Death and exit tests start the program again for the one statement instead of forking a
    // process that may already run the audio thread (a forked child can wait forever on a lock
    // that thread held).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetGlobals);
    ownDataFolder();
    // Every by-name entry exists before the first test, as it does before the program's first frame.
#if defined(QVG_TEST_GAME)
    registerGameByName();
#elif defined(QVG_TEST_ENGINE)
    flixel::reflect::Registry::ensureBuiltins();
#endif
#ifdef QVG_TEST_GAME
    installGameHooks();
#endif
    return RUN_ALL_TESTS();
}
