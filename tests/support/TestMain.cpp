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

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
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
    return RUN_ALL_TESTS();
}
