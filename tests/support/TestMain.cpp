// The main of every test program.
#include <gtest/gtest.h>

#ifdef QVG_TEST_ENGINE
#include "engine/core/EngineGlobals.h"
#else
#include "platform/app/GlobalState.h"
#endif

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

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Death and exit tests start the program again for the one statement instead of forking a
    // process that may already run the audio thread (a forked child can wait forever on a lock
    // that thread held).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetGlobals);
    return RUN_ALL_TESTS();
}
