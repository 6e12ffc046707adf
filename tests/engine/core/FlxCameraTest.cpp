/*
 * Drives a camera through construction, zoom, following, scroll bounds, effects and draw batching,
 * mostly without a running game. Cameras read the static FlxG size, rate and scale, so the fixture
 * puts those back before its tests run. A typical case sets a target or an effect, calls update
 * with a time step and reads the camera's fields. The object pools, the batch stores and the front
 * end's signals outlive a test, so pool and store sizes are compared with an earlier reading and
 * listeners are removed at the end. The last case needs a stage to resize and therefore starts a
 * game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/graphics/tile/FlxDrawTrianglesItem.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

using namespace flixel;
using graphics::tile::FlxDrawItemType;

namespace {

// A 1280 x 720 game at 60 steps a second, without a game object.
struct CameraTest : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so a rate, render mode or scale changed by
    // one case is undone here before the next. Cameras must be created after this has run, as they
    // take their size, zoom and default lerp from these statics.
    CameraTest() {
        FlxG::renderTile = true;
        FlxG::renderBlit = false;
        FlxG::width = FlxG::initialWidth = 1280;
        FlxG::height = FlxG::initialHeight = 720;
        FlxG::initialZoom = 1;
        FlxCamera::defaultZoom = 1;
        FlxG::updateFramerate = 60;
        FlxG::scaleMode->scale->set(1, 1);
    }
    // Clean-up sits in the destructor so that it also runs when a failed ASSERT leaves the test
    // body early.
    ~CameraTest() override {
        for (auto& g : made) g->destroy();
    }
    std::vector<std::shared_ptr<graphics::FlxGraphic>> made;
    // Builds a new 4 x 4 bitmap on each call, so two calls give two distinct graphics, which the
    // batching test relies on. The pointer is also kept in made for the destructor.
    std::shared_ptr<graphics::FlxGraphic> graphic(uint32_t fill = 0xFFFFFFFFu) {
        made.push_back(graphics::FlxGraphic::fromBitmapData(
            std::make_shared<platform::BitmapData>(4, 4, true, fill), false, "", false));
        return made.back();
    }
    std::shared_ptr<graphics::frames::FlxFrame> frameOf(const std::shared_ptr<graphics::FlxGraphic>& g) {
        return graphics::frames::FlxImageFrame::fromGraphic(g)->get_frame();
    }
};

}  // namespace

TEST_F(CameraTest, ConstructionAndZoomGeometry) {
    FlxCamera cam;
    // The default constructor takes the whole game size, here 1280 x 720.
    EXPECT_EQ(cam.width, 1280);
    EXPECT_EQ(cam.height, 720);
    EXPECT_EQ(cam.zoom, 1);
    EXPECT_EQ(cam.viewOffsetX, 0);
    EXPECT_EQ(cam.viewWidth, 1280);
    EXPECT_EQ(cam.viewHeight, 720);
    EXPECT_EQ(cam.followLerp, 1);
    EXPECT_TRUE(cam._fxFadeCompleted);
    // The picture's centre carries the rotation and the shake.
    EXPECT_EQ(cam.flashSprite->x, 640);
    EXPECT_EQ(cam.flashSprite->y, 360);

    // At twice the initial zoom the view is 1280 / 2 = 640 wide and starts 0.5 x 1280 x (2 - 1) /
    // 2 = 320 in, so it ends at 320 + 640 = 960. The canvas grows about its centre and moves left
    // by 0.5 x 1280 x (2 - 1) = 640.
    cam.set_zoom(2);
    EXPECT_EQ(cam.viewOffsetX, 320);
    EXPECT_EQ(cam.viewOffsetWidth, 960);
    EXPECT_EQ(cam.viewWidth, 640);
    EXPECT_EQ(cam.canvas->scaleX, 2);
    EXPECT_EQ(cam.canvas->x, -640);
    // Zoom 0 is not stored: it reads back as 1, the value the fixture gives to both the default
    // and the initial zoom.
    cam.set_zoom(0);
    EXPECT_EQ(cam.zoom, 1);

    // Offsets are measured against the camera's own initial zoom, so a camera that starts at 2 has
    // none. Its clip rectangle still grows with the zoom: 1280 x 2 by 720 x 2.
    FlxCamera doubled(0, 0, 0, 0, 2);
    EXPECT_EQ(doubled.initialZoom, 2);
    EXPECT_EQ(doubled.viewOffsetX, 0);
    EXPECT_EQ(doubled._scrollRect->scrollRect->width, 2560);
    EXPECT_EQ(doubled._scrollRect->scrollRect->height, 1440);

    int resized = 0;
    FlxG::cameras->cameraResized.add([&](FlxCamera* c) { resized += c == &cam; });
    // The setter returns the value it was passed. Zero, a negative width and the current width all
    // leave the resize count at 0.
    EXPECT_EQ(cam.set_width(0), 0);
    EXPECT_EQ(cam.set_width(-5), -5);
    EXPECT_EQ(cam.set_width(1280), 1280);
    EXPECT_EQ(resized, 0);
    cam.set_width(640);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(cam.width, 640);
    // The listener captures locals by reference, so it has to go before they do.
    FlxG::cameras->cameraResized.removeAll();
}

TEST_F(CameraTest, ContainsPointIsStrict) {
    FlxCamera cam;
    cam.set_zoom(2);
    // At zoom 2 the view spans x 320 to 960. A point on the far edge, 960, is outside. A 10-wide
    // box at 310 ends at 320 and only touches the near edge, while a width of 10.5 reaches 320.5
    // and overlaps.
    auto p = math::FlxPoint::get(960, 400);
    EXPECT_FALSE(cam.containsPoint(p));
    p->set(310, 400);
    EXPECT_FALSE(cam.containsPoint(p, 10, 10));
    EXPECT_TRUE(cam.containsPoint(p, 10.5, 10));
    p->put();
}

// A world-space display object lands where the zoomed, scrolled camera shows its spot, scaled by
// the camera's total scale (the zoom times the window's scale mode), the same in both modes.
TEST_F(CameraTest, TransformObjectPlacesADisplayObjectThroughTheZoom) {
    for (const bool blit : {false, true}) {
        SCOPED_TRACE(blit);
        // The two render flags are kept opposite, so each pass runs in exactly one mode.
        FlxG::renderBlit = blit;
        FlxG::renderTile = !blit;
        FlxG::scaleMode->scale->set(1.5, 1);
        FlxCamera cam;
        cam.set_zoom(2);
        cam.scroll->set(100, 50);
        auto object = std::make_shared<platform::Sprite>();
        object->x = 10;
        object->y = 20;
        object->scaleY = 0.5;
        EXPECT_EQ(cam.transformObject(object), object);
        // The camera's total scale multiplies what the object already had: 1 x 2 x 1.5 = 3 across
        // and 0.5 x 2 x 1 = 1 down.
        EXPECT_DOUBLE_EQ(object->scaleX, 3);
        EXPECT_DOUBLE_EQ(object->scaleY, 1);
        // x: 10 - 100 x 3 - 0.5 x 1280 x (2 - 1) x 1.5; y: 20 - 50 x 2 - 0.5 x 720 x (2 - 1) x 1.
        EXPECT_DOUBLE_EQ(object->x, -1250);
        EXPECT_DOUBLE_EQ(object->y, -440);
        EXPECT_EQ(cam.transformObject(nullptr), nullptr);
        cam.destroy();
    }
    // The scale mode is static, so tests outside this fixture would otherwise start with 1.5.
    FlxG::scaleMode->scale->set(1, 1);
}

TEST_F(CameraTest, FollowStylesSetTheirDeadZones) {
    // Expected zones for a 1280 x 720 camera. With no style the zone has the target's size, is
    // centred and then raised by a quarter of its height: (720 - 200) / 2 - 50 = 210. The
    // platformer zone is an eighth of the width by a third of the height, raised likewise: 240 -
    // 60 = 180. The top-down zones are centred squares of 1280 / 4 = 320 and 1280 / 8 = 160.
    struct Case {
        std::optional<FlxCameraFollowStyle> style;
        bool hasZone;
        double x, y, w, h;
    } cases[] = {
        {std::nullopt, true, 590, 210, 100, 200},
        {FlxCameraFollowStyle::PLATFORMER, true, 560, 180, 160, 240},
        {FlxCameraFollowStyle::TOPDOWN, true, 480, 200, 320, 320},
        {FlxCameraFollowStyle::TOPDOWN_TIGHT, true, 560, 280, 160, 160},
        {FlxCameraFollowStyle::SCREEN_BY_SCREEN, true, 0, 0, 1280, 720},
        {FlxCameraFollowStyle::NO_DEAD_ZONE, false, 0, 0, 0, 0},
    };
    // One camera serves all cases, so each follow also has to replace or drop the zone of the case
    // before it.
    FlxCamera cam;
    auto target = std::make_shared<FlxObject>(0, 0, 100, 200);
    for (const auto& c : cases) {
        cam.follow(target, c.style);
        // An ASSERT, because the checks below dereference the zone.
        ASSERT_EQ(cam.deadzone != nullptr, c.hasZone);
        if (!c.hasZone) continue;
        EXPECT_EQ(cam.deadzone->x, c.x);
        EXPECT_EQ(cam.deadzone->y, c.y);
        EXPECT_EQ(cam.deadzone->width, c.w);
        EXPECT_EQ(cam.deadzone->height, c.h);
    }
    // A replaced dead zone goes back to the pool, so following again takes nothing more from it.
    cam.follow(target);
    // The last case left no zone, so the follow just above gives the camera one to replace.
    // Without it, the next call would take a rectangle and give none back, and the pool would
    // shrink.
    const int32_t pooled = math::FlxRect::get_pool().get_length();
    cam.follow(target, FlxCameraFollowStyle::TOPDOWN);
    EXPECT_EQ(math::FlxRect::get_pool().get_length(), pooled);
    // A lerp of 5 is capped at 60 / 60 = 1.
    cam.follow(target, std::nullopt, 5);
    EXPECT_EQ(cam.followLerp, 1);
}

TEST_F(CameraTest, FollowingMovesTheScroll) {
    FlxCamera cam;
    auto target = std::make_shared<FlxObject>(1000, 500, 100, 200);
    cam.follow(target);
    cam.update(1.0 / 60);
    // The lock-on zone at (590, 210) is as large as the target, so the scroll settles where the
    // target fills it exactly: 410 and 290. With the lerp at 1 this takes a single update.
    EXPECT_EQ(cam.scroll->get_x(), 1000 - 590);
    EXPECT_EQ(cam.scroll->get_y(), 500 - 210);

    // Half-way each step with a lerp of 0.5.
    cam.follow(target, FlxCameraFollowStyle::LOCKON, 0.5);
    // The scroll now has to reach 1100 - 590 = 510 from 410, and half of those 100 pixels gives
    // 460.
    target->x = 1100;
    cam.update(1.0 / 60);
    EXPECT_DOUBLE_EQ(cam.scroll->get_x(), 410 + 50);

    // No dead zone: the midpoint is centred, lerp ignored.
    cam.follow(target, FlxCameraFollowStyle::NO_DEAD_ZONE, 0.1);
    // The offset is added to the midpoint before centring, so x becomes 1150 + 10 - 640 = 520.
    cam.targetOffset->set(10, 0);
    cam.update(1.0 / 60);
    EXPECT_DOUBLE_EQ(cam.scroll->get_x(), 1100 + 50 + 10 - 640);
    EXPECT_DOUBLE_EQ(cam.scroll->get_y(), 500 + 100 - 360);
    cam.targetOffset->set(0, 0);

    // Screen by screen: one camera width per step.
    cam.scroll->set(0, 0);
    // Zeroing scroll alone is not enough: update works towards _scrollTarget, which the earlier
    // follows have moved, and the screen step has to start from 0.
    cam._scrollTarget->set(0, 0);
    // 1300 lies past the first screen's 1280 and brings one step across; 100 is within the 720
    // height and brings none down.
    target->x = 1300;
    target->y = 100;
    cam.follow(target, FlxCameraFollowStyle::SCREEN_BY_SCREEN);
    cam.update(1.0 / 60);
    EXPECT_EQ(cam.scroll->get_x(), 1280);
    EXPECT_EQ(cam.scroll->get_y(), 0);
}

TEST_F(CameraTest, LerpIsAFractionOfTheUpdateRate) {
    // The per-step fraction is lerp x rate / 60, and the lerp is capped at 60 / rate.
    struct Case {
        // At rate 120 a lerp of 0.75 is cut to 60 / 120 = 0.5, and 0.5 x 120 / 60 = 1 moves the
        // full distance. At 144 a lerp of 0.1 is under the cap and gives 0.1 x 144 / 60 = 0.24.
        int rate;
        double lerp, stored, fraction;
    } cases[] = {
        {30, 0.25, 0.25, 0.125}, {60, 0.25, 0.25, 0.25}, {120, 0.25, 0.25, 0.5},
        {120, 0.75, 0.5, 1},     {30, 5, 2, 1},          {144, 0.1, 0.1, 0.24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        // The rate has to be set before the camera is built, because the constructor derives the
        // default lerp from it.
        FlxG::updateFramerate = c.rate;
        FlxCamera cam;
        EXPECT_DOUBLE_EQ(cam.followLerp, 60.0 / c.rate);
        // Position and size equal the lock-on zone, so whatever the target moves by is the full
        // distance the scroll has to travel.
        auto target = std::make_shared<FlxObject>(590, 210, 100, 200);
        cam.follow(target, FlxCameraFollowStyle::LOCKON, c.lerp);
        EXPECT_DOUBLE_EQ(cam.followLerp, c.stored);
        cam.update(1.0 / c.rate);  // the target sits in the dead zone: no movement
        ASSERT_EQ(cam.scroll->get_x(), 0);
        target->x += 400;
        target->y -= 100;
        cam.update(1.0 / c.rate);
        // At rate 30 with lerp 0.25, for example, the scroll goes to 400 x 0.125 = 50 and -12.5.
        // No bounds are set, so it may turn negative.
        EXPECT_DOUBLE_EQ(cam.scroll->get_x(), 400 * c.fraction);
        EXPECT_DOUBLE_EQ(cam.scroll->get_y(), -100 * c.fraction);
    }
    FlxG::updateFramerate = 60;
}

TEST_F(CameraTest, DeadZonePushesFromEachSide) {
    // A 320 x 320 top-down zone at (480, 200); a 10 x 10 target leaving it on each side in turn.
    struct Case {
        const char* side;
        // The zone spans x 480 to 800 and y 200 to 520, and the scroll moves by the overshoot of
        // the edge that left it. On the right that is 800 + 10 - 800 = 10; at the corner 450 - 480
        // = -30 and 540 + 10 - 520 = 30.
        double tx, ty, scrollX, scrollY;
    } cases[] = {
        {"inside", 600, 300, 0, 0}, {"left", 470, 300, -10, 0},  {"right", 800, 300, 10, 0},
        {"top", 600, 190, 0, -10},  {"bottom", 520, 520, 0, 10}, {"corner", 450, 540, -30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        // A new camera per case keeps the scroll of one side out of the next.
        FlxCamera cam;
        auto target = std::make_shared<FlxObject>(600, 300, 10, 10);
        cam.follow(target, FlxCameraFollowStyle::TOPDOWN);
        cam.update(1.0 / 60);
        ASSERT_EQ(cam.scroll->get_x(), 0);
        target->x = c.tx;
        target->y = c.ty;
        cam.update(1.0 / 60);
        EXPECT_DOUBLE_EQ(cam.scroll->get_x(), c.scrollX);
        EXPECT_DOUBLE_EQ(cam.scroll->get_y(), c.scrollY);
    }
}

TEST_F(CameraTest, LookAheadOnlyForSprites) {
    FlxCamera cam;
    auto sprite = std::make_shared<FlxSprite>(600, 300);
    sprite->set_width(10);
    sprite->set_height(10);
    cam.follow(sprite, FlxCameraFollowStyle::TOPDOWN);
    cam.followLead->set(2, 0);
    // The first update only records where the sprite is, since there is no earlier position to
    // compare with. The reference value is therefore read after it.
    cam.update(1.0 / 60);
    const double before = cam._scrollTarget->get_x();
    // The lead is the movement since the last update times followLead: 3 x 2 = 6.
    sprite->x += 3;
    // The target stays inside the dead zone, so only the lead moves the scroll target.
    cam.update(1.0 / 60);
    EXPECT_DOUBLE_EQ(cam._scrollTarget->get_x() - before, 6);

    // Same place, size, style and lead as the sprite, so the type is the only difference that can
    // stop the look-ahead.
    auto plain = std::make_shared<FlxObject>(600, 300, 10, 10);
    cam.follow(plain, FlxCameraFollowStyle::TOPDOWN);
    cam.followLead->set(2, 0);
    cam.update(1.0 / 60);
    const double base = cam._scrollTarget->get_x();
    plain->x += 3;
    cam.update(1.0 / 60);
    EXPECT_DOUBLE_EQ(cam._scrollTarget->get_x(), base);
}

TEST_F(CameraTest, ScrollBoundsFollowTheZoom) {
    FlxCamera cam;
    cam.setScrollBounds(0.0, 2000.0, 0.0, 1000.0);
    // The view must stay within the bounds, so the scroll ends at 2000 - 1280 = 720 across and is
    // held at 0 at the top.
    cam.scroll->set(5000, -50);
    cam.updateScroll();
    EXPECT_EQ(cam.scroll->get_x(), 720);
    EXPECT_EQ(cam.scroll->get_y(), 0);
    // Zoomed in, the view starts 320 right of and 180 below the scroll position. The scroll may
    // therefore go to -320 before the view leaves the left bound, and down to 1000 + 180 - 720 =
    // 460.
    cam.set_zoom(2);
    cam.scroll->set(-1000, 5000);
    cam.updateScroll();
    EXPECT_EQ(cam.scroll->get_x(), -320);
    EXPECT_EQ(cam.scroll->get_y(), 1000 + 180 - 720);

    cam.set_zoom(1);
    // A missing bound leaves its side open. The new limits apply at once, without updateScroll:
    // 100 - 1280 = -1180.
    cam.setScrollBounds(0.0, 100.0, std::nullopt, std::nullopt);
    EXPECT_EQ(cam.scroll->get_x(), -1180);  // the upper bound wins when the bounds are narrower

    // The last argument copies the rectangle to the world bounds as well.
    cam.setScrollBoundsRect(0, 0, 2000, 1000, true);
    EXPECT_EQ(FlxG::worldBounds->width, 2000);
    EXPECT_EQ(FlxG::worldBounds->height, 1000);

    // A weak point is meant for one call: the method it is passed to may recycle it, so it is
    // neither reused nor put back here.
    auto centre = math::FlxPoint::weak(640, 360);
    cam.focusOn(centre);
    EXPECT_EQ(cam.scroll->get_x(), 0);
    EXPECT_EQ(cam.scroll->get_y(), 0);
}

TEST_F(CameraTest, FlashFadeAndShakeTimers) {
    FlxCamera cam;
    int flashes = 0;
    // Even a flash of zero length shows until the next update, which is why the unforced one after
    // it is refused.
    cam.flash(0xFFFFFFFFu, 0, [&] { ++flashes; });
    cam.flash(0xFF00FF00u, 1, [&] { flashes += 100; });  // ignored while one shows
    EXPECT_EQ(cam._fxFlashColor, 0xFFFFFFFFu);
    cam.update(1.0 / 60);
    cam.update(1.0 / 60);
    // Exactly 1 shows two things: the second update did not repeat the callback, and the refused
    // flash never added its 100.
    EXPECT_EQ(flashes, 1);
    cam.flash(0xFF00FF00u, 1);
    // The forced flag replaces a running flash and starts again from full alpha.
    cam.flash(0xFFFF0000u, 1, nullptr, true);
    EXPECT_EQ(cam._fxFlashColor, 0xFFFF0000u);
    EXPECT_EQ(cam._fxFlashAlpha, 1);

    int fades = 0;
    cam.fade(0xFF000000u, 1, false, [&] { ++fades; });
    // Sixty additions of 1.0 / 60 may round to just under 1, so one more step makes sure the fade
    // ends. The callback must still run only once.
    for (int i = 0; i < 61; ++i) cam.update(1.0 / 60);
    EXPECT_EQ(fades, 1);
    EXPECT_EQ(cam._fxFadeAlpha, 1);
    EXPECT_TRUE(cam._fxFadeCompleted);
    // The finished fade no longer blocks, so this one starts without being forced. It fades in,
    // which lets the refused fade-out below be told apart by _fxFadeIn.
    cam.fade(0xFF000000u, 1, true);
    EXPECT_FALSE(cam._fxFadeCompleted);
    cam.fade(0xFFFFFFFFu, 1, false, nullptr, false);
    EXPECT_TRUE(cam._fxFadeIn);  // ignored while running

    int shakes = 0;
    cam.shake(
        0.05, 0.5, [&] { ++shakes; }, true, util::FlxAxes::X);
    // The shake is limited to the X axis, so y has to keep this value on every step.
    const double restY = cam.flashSprite->y;
    double maxDx = 0;
    for (int i = 0; i < 10; ++i) {
        cam.update(1.0 / 60);
        maxDx = std::max(maxDx, std::fabs(cam.flashSprite->x - 640));
        EXPECT_EQ(cam.flashSprite->y, restY);
    }
    // Only limits are checked: some movement, and at most intensity times width, 0.05 x 1280 = 64
    // pixels.
    EXPECT_GT(maxDx, 0);
    EXPECT_LE(maxDx, 0.05 * 1280);
    // Ten steps use about 0.17 of the 0.5 seconds, so the first shake is still running and an
    // unforced one leaves its intensity alone.
    cam.shake(0.5, 1, nullptr, false);
    EXPECT_EQ(cam._fxShakeIntensity, 0.05);
    // Stopping puts the picture back at its centre without calling the shake's callback.
    cam.stopFX();
    EXPECT_EQ(cam.flashSprite->x, 640);
    EXPECT_EQ(shakes, 0);
    // The setter returns its argument, while the stored alpha is bounded to 1.
    EXPECT_EQ(cam.set_alpha(1.5), 1.5);
    EXPECT_EQ(cam.alpha, 1);
}

TEST_F(CameraTest, BatchesFollowGraphicColourBlendAndKind) {
    // The stores are shared for the whole run: earlier tests may have left idle batches there.
    size_t idle = 0;
    for (auto* q = FlxCamera::_storageTilesHead; q; q = q->nextTyped) ++idle;
    // The drawing below needs six tile batches. Idle ones are taken first and the rest are made,
    // so the store ends up with the larger of the two counts.
    const size_t expectedStored = std::max<size_t>(idle, 6);
    FlxCamera cam;
    auto a = graphic(), b = graphic();
    auto fa = frameOf(a), fb = frameOf(b);
    platform::Matrix m;
    platform::ColorTransform red(1, 0, 0, 1), faded(1, 1, 1, 0.5);
    cam.drawPixels(fa, nullptr, m);
    cam.drawPixels(fa, nullptr, m, &faded);  // alpha alone keeps the batch
    cam.drawPixels(fa, nullptr, m);
    EXPECT_EQ(cam._headOfDrawStack, cam._currentDrawItem);
    // Only the current batch can be joined. Returning to the first graphic therefore opens a third
    // batch, which keeps the draw order.
    cam.drawPixels(fb, nullptr, m);
    cam.drawPixels(fa, nullptr, m);
    // A colour multiplier needs its own batch, unlike alpha alone, and so does the change to ADD
    // that follows.
    cam.drawPixels(fa, nullptr, m, &red);
    cam.drawPixels(fa, nullptr, m, &red, platform::BlendMode::ADD);
    const std::vector<double> mesh{0, 0, 4, 0, 4, 4}, uv{0, 0, 1, 0, 1, 1};
    const std::vector<int32_t> tri{0, 1, 2};
    cam.drawTriangles(a, mesh, tri, uv, nullptr, nullptr, platform::BlendMode::ADD);
    cam.drawTriangles(a, mesh, tri, uv, nullptr, nullptr, platform::BlendMode::MULTIPLY);  // shares
    // Same settings as the last tile batch, but the triangles lie between them, so a new batch is
    // opened.
    cam.drawPixels(fa, nullptr, m, &red, platform::BlendMode::ADD);

    std::vector<std::pair<FlxDrawItemType, graphics::FlxGraphic*>> order;
    // next links all batches in draw order, while nextTyped links batches of one kind.
    for (auto* item = cam._headOfDrawStack; item; item = item->next)
        order.emplace_back(*item->type, item->graphics.get());
    using T = FlxDrawItemType;
    EXPECT_EQ(order, (std::vector<std::pair<T, graphics::FlxGraphic*>>{{T::TILES, a.get()},
                                                                       {T::TILES, b.get()},
                                                                       {T::TILES, a.get()},
                                                                       {T::TILES, a.get()},
                                                                       {T::TILES, a.get()},
                                                                       {T::TRIANGLES, a.get()},
                                                                       {T::TILES, a.get()}}));
    // The newest tile batch heads the typed list: it holds one quad, where the first batch holds
    // three. Both meshes went into the single triangle batch.
    EXPECT_EQ(cam._headTiles->numQuads(), 1);
    EXPECT_EQ(cam._headTriangles->get_numTriangles(), 2);

    // The counter is static, so it is zeroed to count this render alone: one call for each of the
    // seven batches.
    graphics::tile::FlxDrawBaseItem::drawCalls = 0;
    cam.render();
    EXPECT_EQ(graphics::tile::FlxDrawBaseItem::drawCalls, 7);

    // Back in the store, reset; the next frame takes them before making new ones.
    const size_t made = FlxCamera::batchesCreated();
    cam.clearDrawStack();
    EXPECT_EQ(cam._headOfDrawStack, nullptr);
    size_t stored = 0;
    for (auto* q = FlxCamera::_storageTilesHead; q; q = q->nextTyped) {
        EXPECT_TRUE(q->vertices.empty());
        // A stored batch must let go of its graphic, or an idle store would keep it alive.
        EXPECT_FALSE(q->graphics);
        ++stored;
    }
    EXPECT_EQ(stored, expectedStored);
    // Two graphics need two batches. A second camera gets them from the shared store, so the
    // creation count stands still, and destroying it hands them back.
    FlxCamera other;
    other.drawPixels(fb, nullptr, m);
    other.drawPixels(fa, nullptr, m);
    EXPECT_EQ(FlxCamera::batchesCreated(), made);
    other.destroy();
    stored = 0;
    for (auto* q = FlxCamera::_storageTilesHead; q; q = q->nextTyped) ++stored;
    EXPECT_EQ(stored, expectedStored);
}

TEST_F(CameraTest, DestroyReturnsPooledObjects) {
    auto cam = std::make_shared<FlxCamera>();
    cam->follow(std::make_shared<FlxSprite>(10, 10));
    cam->update(1.0 / 60);  // takes the look-ahead point
    // Pool sizes are read after the setup, so the differences below come from destroy alone.
    const int32_t points = math::FlxPoint::get_pool().get_length();
    const int32_t rects = math::FlxRect::get_pool().get_length();
    cam->destroy();
    // scroll, targetOffset, followLead, _flashOffset, _scrollTarget, _lastTargetPosition, _point
    EXPECT_EQ(math::FlxPoint::get_pool().get_length(), points + 7);
    // deadzone and _bounds
    EXPECT_EQ(math::FlxRect::get_pool().get_length(), rects + 2);
    // A second destroy must return nothing more, because an object pooled twice could be handed to
    // two users.
    cam->destroy();
    EXPECT_EQ(math::FlxPoint::get_pool().get_length(), points + 7);
}

TEST_F(CameraTest, FrontEndListsDefaultsAndSignals) {
    auto& fe = *FlxG::cameras;
    int removed = 0, added = 0;
    fe.cameraRemoved.add([&](FlxCamera*) { ++removed; });
    fe.cameraAdded.add([&](FlxCamera*) { ++added; });
    // The count of 2 below is this reset's own camera plus the added one, so the front end has to
    // hold no camera when the test starts.
    fe.reset();
    // Keeps the old camera reachable, so that its exists flag can be read after the reset has
    // destroyed it.
    auto old = FlxG::camera;
    fe.add(std::make_shared<FlxCamera>());
    fe.reset();
    EXPECT_EQ(removed, 2);
    ASSERT_EQ(fe.list->size(), 1u);
    EXPECT_EQ(fe.defaults->size(), 1u);
    EXPECT_EQ(FlxG::camera, fe.list->front());
    EXPECT_EQ(FlxG::camera->ID, 0);
    EXPECT_EQ(FlxCamera::defaultCameras, fe.defaults);
    EXPECT_FALSE(old->exists);

    // An ID is the camera's index in the list. The false keeps this camera out of the default draw
    // targets, though it is still listed.
    auto hud = fe.add(std::make_shared<FlxCamera>(), false);
    EXPECT_EQ(hud->ID, 1);
    EXPECT_EQ(fe.defaults->size(), 1u);
    fe.setDefaultDrawTarget(hud, false);
    EXPECT_EQ(fe.defaults->size(), 1u);
    fe.setDefaultDrawTarget(hud, true);
    EXPECT_EQ(fe.defaults->back(), hud);
    auto third = fe.add(std::make_shared<FlxCamera>());
    // Removing the front camera moves the others up, so their IDs are numbered again from 0.
    fe.remove(fe.list->front());
    EXPECT_EQ(hud->ID, 0);
    EXPECT_EQ(third->ID, 1);
    EXPECT_EQ(FlxG::camera, hud);  // never left on a destroyed camera
    // With false the camera is only taken off the list, not destroyed, which allows it to be added
    // again below.
    fe.remove(third, false);
    EXPECT_TRUE(third->exists);

    fe.set_bgColor(0xFF102030u);
    EXPECT_EQ(hud->bgColor, 0xFF102030u);
    int fadesDone = 0;
    fe.add(third);
    // Each listed camera runs the callback itself, so two cameras give two calls.
    fe.fade(0xFF000000u, 0, false, [&] { ++fadesDone; });
    fe.update(1.0 / 60);
    EXPECT_EQ(fadesDone, 2);

    // Hidden cameras are updated but not drawn; inactive ones drawn but not updated.
    hud->set_visible(false);
    third->active = false;
    third->flash();
    fe.lock();
    EXPECT_TRUE(hud->canvas->graphics.empty());
    EXPECT_FALSE(third->canvas->graphics.empty());
    fe.update(0.5);
    EXPECT_EQ(third->_fxFlashAlpha, 1);
    // The listeners capture this test's counters, so they are removed first. The reset then drops
    // the cameras used here.
    fe.cameraRemoved.removeAll();
    fe.cameraAdded.removeAll();
    fe.reset();
}

#include "tests/engine/core/GameFixture.h"

TEST(CameraResize, WindowResizeKeepsTheGameAreaThroughTheScaleMode) {
    GameFixture fixture;
    fixture.start();
    fixture.frame(17);
    auto camera = FlxG::camera;
    ASSERT_TRUE(camera);
    int resized = 0;
    // Added before the resize and limited to this camera, so signals for others are not counted.
    FlxG::cameras->cameraResized.add([&](FlxCamera* c) { resized += c == camera.get(); });
    fixture.stage->resize(800, 600);
    EXPECT_EQ(FlxG::width, 1280);
    EXPECT_EQ(FlxG::height, 720);
    // The smaller ratio wins: 800 / 1280 = 0.625 against 600 / 720. The picture is 720 x 0.625 =
    // 450 high, which leaves (600 - 450) / 2 = 75 above it.
    EXPECT_DOUBLE_EQ(FlxG::scaleMode->scale->get_x(), 0.625);
    EXPECT_EQ(FlxG::game->y, 75);
    EXPECT_GE(resized, 1);
    // The picture is 800 x 450 window pixels, centred on the camera's flash sprite.
    EXPECT_DOUBLE_EQ(camera->_scrollRect->scrollRect->width, 800);
    EXPECT_DOUBLE_EQ(camera->_scrollRect->scrollRect->height, 450);
    fixture.frame(17);  // the picture moves to its new centre at the next step
    EXPECT_DOUBLE_EQ(camera->flashSprite->x, 400);
    EXPECT_DOUBLE_EQ(camera->canvas->scaleX, 0.625);
    EXPECT_EQ(camera->viewWidth, 1280);  // the view in game pixels does not change
    FlxG::cameras->cameraResized.removeAll();
}
