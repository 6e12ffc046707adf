#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "source/scripting/ModchartFixture.h"

using flixel::FlxG;

namespace {

using ModchartTweensTest = ModchartFixture;

// Completion functions record what they were called with.
constexpr const char* kRecorder = "done = {} function note(id) done[#done + 1] = id end\n";

TEST_F(ModchartTweensTest, TargetsFieldsAndCompletion) {
    auto s = song(kRecorder);
    const auto& dad = SongSession::current().dadSprite;
    const auto& strum4 = PlayState::strumLineNotes->members[4];
    struct Case {
        const char* code;
        std::function<void()> check;
        const char* completion;  // what `note` got, or "" for no call
    };
    const Case cases[] = {
        {"tweenPos('dad', 100.9, -20.5, 0, 'note')",
         [&] {
             EXPECT_DOUBLE_EQ(dad->x, 100);
             EXPECT_DOUBLE_EQ(dad->y, -20);
         },
         "dad"},
        {"tweenAngle(4, 45.7, 0, 'note')", [&] { EXPECT_DOUBLE_EQ(strum4->angle, 45); }, "4"},
        {"tweenPosXAngle(4, 10, 45.7, 0, 'note')",
         [&] {
             EXPECT_DOUBLE_EQ(strum4->x, 10);
             EXPECT_DOUBLE_EQ(strum4->angle, 45.7);
         },
         "4"},
        {"tweenPosYAngleIn('dad', 5.5, -3, 0)",
         [&] {
             EXPECT_DOUBLE_EQ(dad->y, 5);
             EXPECT_DOUBLE_EQ(dad->angle, -3);
         },
         ""},
        {"tweenHudZoom(1.5, 0, 'note')", [&] { EXPECT_DOUBLE_EQ(s->camHUD->zoom, 1.5); }, "camera"},
        {"tweenHudPosOut(12.7, 8, 0, 'note')",
         [&] {
             EXPECT_DOUBLE_EQ(s->camHUD->x, 12);
             EXPECT_DOUBLE_EQ(s->camHUD->y, 8);
         },
         "camera"},
        {"tweenCameraAngle(7.5, 0, '')", [&] { EXPECT_DOUBLE_EQ(FlxG::camera->angle, 7.5); }, ""},
        {"tweenCameraPosIn(3, 4)",  // no duration: done at once
         [&] {
             EXPECT_DOUBLE_EQ(FlxG::camera->x, 3);
             EXPECT_DOUBLE_EQ(FlxG::camera->y, 4);
         },
         ""},
        {"tweenCameraZoom(0, 0, 'note')",
         [&] { EXPECT_DOUBLE_EQ(FlxG::camera->zoom, flixel::FlxCamera::defaultZoom); }, "camera"},
        {"tweenFadeIn('dad', 0.25, 0, 'note')", [&] { EXPECT_DOUBLE_EQ(dad->alpha, 0.25); }, "dad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        run("done = {}");
        EXPECT_EQ(run(c.code), "nil");
        frame();  // the tween manager runs before the screen: ended and completed in this frame
        c.check();
        EXPECT_EQ(run("return #done"), *c.completion ? "1" : "0");
        if (*c.completion) EXPECT_EQ(run("return done[1]"), c.completion);
    }
    // Two tweens on one actor in one frame both end, each with its own completion.
    run("done = {} tweenPos('dad', 1, 1, 0, 'note') tweenPos('dad', 2, 2, 0, 'note')");
    frame();
    EXPECT_EQ(run("return #done"), "2");
}

// The ease follows the suffix: halfway through, linear is at half, cubeOut at 7/8, cubeIn at 1/8,
// the fades at circIn and circOut.
TEST_F(ModchartTweensTest, EaseBySuffix) {
    auto s = song(kRecorder);
    struct Case {
        const char* call;
        double fraction;
    };
    const Case cases[] = {
        {"tweenHudZoom", 0.5},
        {"tweenHudZoomOut", 0.875},
        {"tweenHudZoomIn", 0.125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        s->camHUD->set_zoom(1);
        run(std::string(c.call) + "(3, 1.02, 'note')");
        for (int i = 0; i < 30; ++i) frame();  // 0.51 s of 1.02
        EXPECT_NEAR(s->camHUD->zoom, 1 + 2 * c.fraction, 0.03);
        for (int i = 0; i < 40; ++i) frame();
        EXPECT_DOUBLE_EQ(s->camHUD->zoom, 3);
    }
    const auto& dad = SongSession::current().dadSprite;
    dad->set_alpha(1);
    run("done = {} tweenFadeOut('dad', 0, 2.04, 'note')");
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(dad->alpha, 1 - std::sqrt(1 - 0.25), 0.03);  // circOut at one half
    EXPECT_EQ(run("return #done"), "0");
    for (int i = 0; i < 65; ++i) frame();
    EXPECT_DOUBLE_EQ(dad->alpha, 0);
    EXPECT_EQ(run("return done[1]"), "dad");
}

// A tween that ends after the state closed calls nothing; nor does one on a missing actor start.
TEST_F(ModchartTweensTest, CompletionsAfterTheStateClosedDoNothing) {
    auto s = song(kRecorder);
    run("tweenPos('dad', 40, 40, 0.1, 'note') tweenHudZoom(2, 0.1, 'note')");
    lua()->die();
    EXPECT_EQ(ModchartState::lua, nullptr);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_DOUBLE_EQ(SongSession::current().dadSprite->x, 40);  // the tween itself runs on
    EXPECT_EQ(lua()->callLua("note", {platform::Dynamic("x")}, std::nullopt).asInt(), 2);
    SongSession::current().luaModchart.reset();
    for (int i = 0; i < 3; ++i) frame();
}

}  // namespace
