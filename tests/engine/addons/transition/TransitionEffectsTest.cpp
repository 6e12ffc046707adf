/*
 * Exercises the effects below the transition substate: the generated pictures, the fade's strip
 * and tween values, and the grid of tiles with its animations. Effects are mostly built straight
 * from a record and driven by hand, through setTweenValues, start and update, with game frames run
 * where a tween or a finish needs them. All but the picture test start a game first, because a
 * record's default region is the size of the game.
 */
#include <cmath>

#include "engine/addons/transition/FlxTransitionSprite.h"
#include "engine/addons/transition/GraphicTransTileCircle.h"
#include "engine/addons/transition/GraphicTransTileDiamond.h"
#include "engine/addons/transition/GraphicTransTileSquare.h"
#include "engine/addons/transition/TransitionData.h"
#include "engine/addons/transition/TransitionFade.h"
#include "engine/addons/transition/TransitionTiles.h"
#include "engine/addons/transition/_TransitionFade/GraphicDiagonalGradient.h"
#include "engine/animation/FlxAnimationController.h"
#include "platform/display/BitmapData.h"
#include "tests/engine/addons/transition/TransitionFixture.h"

using namespace flixel;
using namespace flixel::addons::transition;

namespace {

TransitionDataPtr record(const char* type, double dx, double dy, double duration = 1) {
    return std::make_shared<TransitionData>(std::string(type), util::FlxColor(0xFF000000u), duration,
                                            std::make_shared<math::FlxPoint>(dx, dy));
}

}  // namespace

TEST_F(TransitionTest, BuiltInPicturesHaveTheirOpaquePixelCounts) {
    // Pixel counts for the 17 frames, from nothing to all 32 x 32 = 1024. Each frame's square is
    // two pixels longer on a side than the last, so frame 3 has 6 x 6 = 36.
    const int square[17] = {0, 4, 16, 36, 64, 100, 144, 196, 256, 324, 400, 484, 576, 676, 784, 900, 1024};
    const int circle[17] = {0,   4,   24,  68,  148,  256,  376,  534, 724,
                            812, 880, 932, 964, 1000, 1012, 1020, 1024};
    const int diamond[17] = {0, 4, 24, 60, 112, 180, 264, 364, 480, 604, 712, 804, 880, 940, 984, 1012, 1024};
    const struct {
        const char* name;
        std::shared_ptr<platform::BitmapData> bmd;
        const int* counts;
    } sheets[] = {{"square", GraphicTransTileSquare::create(), square},
                  {"circle", GraphicTransTileCircle::create(), circle},
                  {"diamond", GraphicTransTileDiamond::create(), diamond}};
    for (const auto& s : sheets) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(s.bmd);
        ASSERT_EQ(s.bmd->width(), 544);
        ASSERT_EQ(s.bmd->height(), 32);
        for (int k = 0; k < 17; ++k) {
            int opaque = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const uint32_t p = s.bmd->getPixel32(k * 32 + x, y);
                    // Pixels are either opaque white or fully transparent; a half-transparent one
                    // would make the count below meaningless.
                    ASSERT_TRUE(p == 0xFFFFFFFFu || (p >> 24) == 0) << std::hex << p;
                    opaque += p == 0xFFFFFFFFu;
                }
            EXPECT_EQ(opaque, s.counts[k]) << "frame " << k;
        }
    }
    auto edge = _TransitionFade::GraphicDiagonalGradient::create();
    ASSERT_TRUE(edge);
    ASSERT_EQ(edge->width(), 128);
    ASSERT_EQ(edge->height(), 128);
    auto grey = [&](int x, int y) { return static_cast<int>(edge->getPixel32(x, y) & 0xFF); };
    EXPECT_EQ(edge->getPixel32(0, 0), 0xFFFFFFFFu);
    // The shade at the tested points follows x + y: white at a sum of 84, about half at 127 and
    // black at 170, so two points on one diagonal are expected to match.
    EXPECT_EQ(grey(84, 0), 255);
    EXPECT_EQ(grey(40, 44), 255);
    EXPECT_NEAR(grey(127, 0), 128, 2);
    EXPECT_NEAR(grey(60, 67), 128, 2);
    EXPECT_EQ(grey(100, 70), 0);
    EXPECT_EQ(edge->getPixel32(127, 127), 0xFF000000u);
    // Walks down the middle one pixel at a time, alternating y and x, and allows the shade only to
    // fall or stay: s = 84 compares (42, 42) with (42, 43), s = 85 compares (42, 43) with (43,
    // 43).
    for (int s = 84; s < 170; ++s) EXPECT_GE(grey(s / 2, s - s / 2), grey((s + 1) / 2, s + 1 - (s + 1) / 2));
}

TEST_F(TransitionTest, FadeDirectionsShapeTheSpriteAndTweenValues) {
    start(std::make_shared<FlxState>(), 64, 32);
    const double W = 64, H = 32;
    struct Case {
        double dx, dy;
        const char *prop, *prop2;
        // A straight strip is two screens long, so a solid screen and a fading one fit in it; a
        // diagonal one is three screens each way.
        double w, h;
        // Cover values belong to IN and uncover values to OUT, which runs the same way back. For
        // (-1, 0) at width 64 the strip of 128 goes from 64, just right of the screen, to -64,
        // where its second half lies over the screen.
        double coverFrom, coverTo, uncoverFrom, uncoverTo;
    } cases[] = {
        {0, 0, "alpha", "", W, H, 0, 1, 1, 0},
        {1, 0, "x", "", 2 * W, H, -2 * W, 0, 0, -2 * W},
        {-1, 0, "x", "", 2 * W, H, W, -W, -W, W},
        {0.2, 0, "x", "", 2 * W, H, -2 * W, 0, 0, -2 * W},  // only the sign counts
        {0, 1, "y", "", W, 2 * H, -2 * H, 0, 0, -2 * H},
        {0, -1, "y", "", W, 2 * H, H, -H, -H, H},
        {1, 1, "x", "y", 3 * W, 3 * H, -3 * W, 0, 0, -3 * W},
        {-1, -1, "x", "y", 3 * W, 3 * H, W, -2 * W, -2 * W, W},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        auto fade = std::make_shared<TransitionFade>(record("fade", c.dx, c.dy));
        EXPECT_EQ(fade->back->get_width(), c.w);
        EXPECT_EQ(fade->back->get_height(), c.h);
        fade->setTweenValues(TransitionStatus::IN, c.dx, c.dy);
        EXPECT_EQ(fade->tweenStr, c.prop);
        EXPECT_EQ(fade->tweenStr2, c.prop2);
        EXPECT_DOUBLE_EQ(fade->tweenValStart, c.coverFrom);
        EXPECT_DOUBLE_EQ(fade->tweenValEnd, c.coverTo);
        fade->setTweenValues(TransitionStatus::OUT, c.dx, c.dy);
        EXPECT_DOUBLE_EQ(fade->tweenValStart, c.uncoverFrom);
        EXPECT_DOUBLE_EQ(fade->tweenValEnd, c.uncoverTo);
        if (*c.prop2) {
            EXPECT_EQ(fade->back->flipX, c.dx < 0);
            EXPECT_EQ(fade->back->flipY, c.dy < 0);
        }
        fade->destroy();
    }
}

TEST_F(TransitionTest, StraightFadeStripIsSolidAwayFromTheFade) {
    start(std::make_shared<FlxState>(), 64, 32);
    // Vertical, uncovering upwards: the upper half fades (transparent at the top), the lower half is solid.
    auto fade = std::make_shared<TransitionFade>(record("fade", 0, -1));
    // The strip is drawn one pixel wide and 2 x 32 = 64 high; the sprite stretches it across the
    // screen.
    auto px = fade->back->get_pixels();
    ASSERT_EQ(px->width(), 1);
    ASSERT_EQ(px->height(), 64);
    EXPECT_LT(px->getPixel32(0, 0) >> 24, 0x10u);
    EXPECT_EQ(px->getPixel32(0, 40), 0xFF000000u);
    EXPECT_EQ(px->getPixel32(0, 63), 0xFF000000u);
    // The diagonal bitmap: the colour's own alpha at the top and left, the image's brightness below.
    auto diag = std::make_shared<TransitionFade>(record("fade", 1, 1));
    auto big = diag->back->get_pixels();
    // The picture is 3 x 64 by 3 x 32, that is 192 by 96: the second point lies just inside the
    // middle screen and the last is the far corner.
    EXPECT_EQ(big->getPixel32(10, 10), 0xFF000000u);
    EXPECT_EQ(big->getPixel32(64 + 5, 32 + 5), 0xFF000000u);
    EXPECT_EQ(big->getPixel32(191, 95) >> 24, 0u);
    fade->destroy();
    diag->destroy();
}

TEST_F(TransitionTest, FadeStoresItsFinishInTheSharedOptions) {
    start(std::make_shared<FlxState>(), 64, 32);
    auto data = record("fade", 0, 0, 0.1);
    auto fade = std::make_shared<TransitionFade>(data);
    int finished = 0;
    fade->finishCallback = [&] { ++finished; };
    fade->start(TransitionStatus::IN);
    // The handler goes into the record's own options object, so two effects on one record share
    // it, as the second fade below does.
    EXPECT_TRUE(data->tweenOptions->onComplete);
    EXPECT_EQ(fade->back->alpha, 0);
    frame(6);
    EXPECT_EQ(fade->back->alpha, 1);
    EXPECT_EQ(finished, 1);
    // A fade destroyed before its tween ends calls nothing.
    auto late = std::make_shared<TransitionFade>(data);
    late->finishCallback = [&] { ++finished; };
    late->start(TransitionStatus::OUT);
    late->destroy();
    // Twice the tween's length passes and the count stays at 1, so neither this fade nor the first
    // one, whose record it shares, is called again.
    frame(10);
    EXPECT_EQ(finished, 1);
}

TEST_F(TransitionTest, TileGridDelaysFollowTheDirection) {
    start(std::make_shared<FlxState>());
    struct Case {
        double dx, dy;
        // Column 0 is where the wave begins: for -1 it stands at 1280 - 32 = 1248 and further
        // columns go left.
        double firstX, stepX;
    } cases[] = {{1, 0, 0, 32}, {-1, 0, 1248, -32}, {0, 0, 0, 32}, {2, 0, 0, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        auto data = record("tiles", c.dx, c.dy);
        auto tiles = std::make_shared<TransitionTiles>(data);
        ASSERT_TRUE(data->tileData);  // a default description went into the shared record
        EXPECT_EQ(data->tileData->width, 32);
        EXPECT_EQ(data->tileData->height, 32);
        auto& members = tiles->get_tiles()->get_members();
        // 1280 / 32 = 40 columns; 720 / 32 = 22.5 is rounded up to 23 rows, so the last row hangs
        // over the lower edge.
        ASSERT_EQ(members.size(), 40u * 23u);
        for (int r : {0, 7, 22})
            for (int col : {0, 1, 39}) {
                const auto& tile = members[r * 40 + col];
                EXPECT_EQ(tile->x, c.firstX + c.stepX * col);
                EXPECT_EQ(tile->y, 32 * r);
                // The duration of 1 s is split over 40 columns, 0.025 s each, and scaled by the
                // size of the direction: the last column waits 0.975 s for 1 and 1.95 s for 2, and
                // nothing waits for 0.
                EXPECT_NEAR(tile->get_delay(), 0.025 * std::fabs(c.dx) * col, 1e-9);
                EXPECT_EQ(tile->color.bits() & 0xFFFFFF, 0u);
            }
        EXPECT_EQ(members[0]->numFrames, 17);
        tiles->destroy();
    }
}

TEST_F(TransitionTest, TileAnimationsAndSettling) {
    start(std::make_shared<FlxState>(), 64, 32);
    FlxTransitionSprite tile(0, 0, 0);
    auto in = tile.animation->getByName("in");
    auto out = tile.animation->getByName("out");
    ASSERT_TRUE(in && out);
    // The animations leave out frames 0 and 16, the resting pictures of EMPTY and FULL. Fifteen
    // frames at 40 a second last 0.375 s, so the 0.6 s of updates below is enough.
    EXPECT_EQ(in->frames->front(), 1);
    EXPECT_EQ(in->frames->back(), 15);
    EXPECT_EQ(out->frames->front(), 15);
    EXPECT_EQ(out->frames->back(), 1);
    EXPECT_EQ(in->frameRate, 40);
    tile.setStatus(TransitionStatus::EMPTY);
    EXPECT_EQ(tile.animation->frameIndex, 0);
    tile.start(TransitionStatus::IN);
    tile.update(0.01);
    EXPECT_EQ(tile.status, TransitionStatus::IN);
    for (int i = 0; i < 60; ++i) tile.update(0.01);
    EXPECT_EQ(tile.status, TransitionStatus::FULL);
    EXPECT_EQ(tile.animation->frameIndex, 16);
}

TEST_F(TransitionTest, BadTileDescriptionsStillFinish) {
    start(std::make_shared<FlxState>(), 64, 32);
    captureTrace();
    // No size: no grid, and the effect finishes.
    auto noSize = record("tiles", 1, 0, 0.1);
    noSize->tileData = std::make_shared<TransitionTileData>();
    noSize->tileData->width = 0;
    auto empty = std::make_shared<TransitionTiles>(noSize);
    EXPECT_TRUE(empty->get_tiles()->get_members().empty());
    EXPECT_EQ(traces.size(), 1u);
    int finished = 0;
    empty->finishCallback = [&] { ++finished; };
    empty->start(TransitionStatus::IN);
    // No screen holds this effect, so the test updates it itself, then runs a frame before it
    // looks for the finish.
    empty->update(0.02);
    frame();
    EXPECT_EQ(finished, 1);

    // A picture of two frames: "in" and "out" have no frames and count as ended.
    auto two = std::make_shared<platform::BitmapData>(64, 32, true, 0xFFFFFFFFu);
    auto twoFrames = record("tiles", 0, 0, 0.1);
    twoFrames->tileData = std::make_shared<TransitionTileData>();
    twoFrames->tileData->asset = two;
    twoFrames->tileData->width = 32;
    twoFrames->tileData->height = 32;
    auto tiles = std::make_shared<TransitionTiles>(twoFrames);
    tiles->finishCallback = [&] { ++finished; };
    tiles->setStatus(TransitionStatus::EMPTY);
    tiles->start(TransitionStatus::IN);
    tiles->update(0.02);
    // The first update settles every tile; the finish is looked for only after a second update and
    // a frame.
    for (const auto& t : tiles->get_tiles()->get_members()) EXPECT_EQ(t->status, TransitionStatus::FULL);
    tiles->update(0.02);
    frame();
    EXPECT_EQ(finished, 2);
    empty->destroy();
    tiles->destroy();
}

TEST_F(TransitionTest, TileEffectAdvancesTwiceAFrameInsideItsSubstate) {
    // Two columns, direction (1, 0), duration 1: the second column waits 0.5 s of effect time, which
    // the substate's two updates a frame reach after 0.25 s of frames.
    auto in = record("tiles", 1, 0, 1);
    // A region of 64 by 32 gives two columns and one row, so member 1 is the second column's tile.
    in->region = std::make_shared<math::FlxRect>(0, 0, 64, 32);
    auto a = std::make_shared<TransState>("a", in);
    start(a, 64, 32);
    auto trans = openTransition();
    ASSERT_TRUE(trans);
    auto tiles = std::dynamic_pointer_cast<TransitionTiles>(trans->get_effect());
    ASSERT_TRUE(tiles);
    auto second = tiles->get_tiles()->get_members()[1];
    frame(11);  // with the opening frame 0.24 s of frames, 0.48 s of effect time
    EXPECT_EQ(second->status, TransitionStatus::FULL);
    EXPECT_EQ(second->animation->frameIndex, 16);
    frame(1);  // 0.52 s of effect time
    EXPECT_EQ(second->status, TransitionStatus::OUT);
    // 40 frames give 1.6 s of effect time, well over the 0.375 s the uncovering animation needs,
    // so the substate has closed by then.
    frame(40);
    EXPECT_EQ(a->subState, nullptr);
}
