/*
 * Draws a small scene, then adds a post-process pass, calls its methods and compares the rendered
 * pictures with the one taken before. Even a shader that would turn the screen white leaves the
 * frame as it was: a pass is accepted but has no effect on what is drawn.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/effects/postprocess/PostProcess.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/geom/Rectangle.h"

using namespace flixel;
using flixel::effects::postprocess::PostProcess;

namespace {
class Scene : public FlxState {
public:
    void create() override {
        // Covers 8 to 24 on both axes, so the pixel (16, 16) read below lies inside it.
        auto s = std::make_shared<FlxSprite>(8, 8);
        s->makeGraphic(16, 16, util::FlxColor(0xFFFF8000u));
        add(s);
    }
};
}  // namespace

TEST(PostProcess, PassesLeaveTheFrameAsDrawn) {
    platform::HeadlessStage headless(32, 32);
    auto game = std::make_shared<FlxGame>(
        32, 32, [] { return std::make_shared<Scene>(); }, 1.0, 60, 60, true);
    platform::Lib::current()->addChild(game);
    for (int i = 0; i < 2; ++i) headless.frame(17);
    const auto before = headless.render();
    ASSERT_EQ(headless.pixel(before, 16, 16), 0xFFFF8000u);

    auto pass = std::make_shared<PostProcess>("void main() { gl_FragColor = vec4(1.0); }");
    EXPECT_EQ(FlxG::addPostProcess(pass), pass);
    pass->enable(std::make_shared<PostProcess>("anything"));
    pass->update(0.016);
    pass->setUniform("uTime", 3);
    pass->set_to(pass);
    pass->capture();
    pass->rebuild();
    pass->render(platform::Rectangle(0, 0, 32, 32));
    headless.frame(17);
    // The whole picture is compared, so a change in a single pixel would show.
    EXPECT_EQ(headless.render(), before);
    FlxG::removePostProcess(pass);
    headless.frame(17);
    EXPECT_EQ(headless.render(), before);
    platform::Lib::current()->removeChild(game);
}
