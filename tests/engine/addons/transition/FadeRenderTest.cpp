#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/transition/TransitionData.h"
#include "engine/core/FlxSprite.h"
#include "platform/app/HeadlessStage.h"
#include "tests/engine/addons/transition/TransitionFixture.h"

using namespace flixel;
using namespace flixel::addons::transition;

// A black fade uncovering a white screen, read back halfway: grey all over.
TEST_F(TransitionTest, HalfUncoveredFadeReadsBackGrey) {
    // The picture comes from the headless window's stage, so the root clip moves there.
    stage->removeChild(platform::Lib::current());
    stage = nullptr;
    platform::HeadlessStage headless(64, 64);
    auto in = std::make_shared<TransitionData>(std::string("fade"), util::FlxColor(0xFF000000u), 1.0);
    in->region = std::make_shared<math::FlxRect>(0, 0, 64, 64);
    auto a = std::make_shared<TransState>("a", in);
    a->build = [](TransState& s) {
        auto white = std::make_shared<FlxSprite>();
        white->makeGraphic(64, 64, util::FlxColor(0xFFFFFFFFu));
        s.add(white);
    };
    start(a, 64, 64);
    auto covered = headless.render();
    EXPECT_LE(headless.pixel(covered, 32, 32) & 0xFF, 8u);  // one step into the fade
    frame(24);                                              // 0.5 s after the create step
    auto half = headless.render();
    for (auto [x, y] : {std::pair{2, 2}, std::pair{32, 32}, std::pair{60, 50}}) {
        const uint32_t p = headless.pixel(half, x, y);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 8) << std::hex << p;
        EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF);
    }
    frame(30);
    EXPECT_EQ(headless.pixel(headless.render(), 32, 32), 0xFFFFFFFFu);
    platform::Lib::current()->removeChild(game);
    game = nullptr;
    headless.stage().removeChild(platform::Lib::current());
}
