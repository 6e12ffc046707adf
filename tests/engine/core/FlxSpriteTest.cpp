/*
 * Follows a sprite from loading a picture, through size, flips, clipping and colour, to what it
 * hands a camera. TestAssets provides images by name without real files, and RecordingCamera
 * stores the draw calls so that matrices can be compared as numbers. A test that draws calls
 * useCamera() first, because a sprite without cameras of its own draws to the global default list.
 * Such a test sets both camera globals back to null at its end, or the next test would inherit its
 * camera.
 */
#include <gtest/gtest.h>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/VirtualTableReads.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "platform/Error.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using namespace flixel;
using namespace flixel::graphics::frames;

namespace {

// Records what sprites hand over instead of drawing it.
class RecordingCamera : public FlxCamera {
public:
    // A view of 640 x 360 at zoom 1 with no scroll, so world and screen positions are the same in
    // these tests.
    RecordingCamera() : FlxCamera(0, 0, 640, 360, 1) {}
    struct Draw {
        std::shared_ptr<FlxFrame> frame;
        platform::Matrix matrix;
    };
    // The two ways a sprite can reach the camera are kept apart: drawPixels() adds an entry here,
    // copyPixels() only raises the counter below. A test can thus tell which way was taken.
    std::vector<Draw> draws;
    int copies = 0;
    void drawPixels(const std::shared_ptr<FlxFrame>& frame, const std::shared_ptr<platform::BitmapData>&,
                    const platform::Matrix& matrix, const platform::ColorTransform*,
                    std::optional<platform::BlendMode>, bool,
                    const std::shared_ptr<graphics::tile::FlxGraphicsShader>&) override {
        // The matrix is stored by value, so a sprite that reuses its own matrix for the next draw
        // does not change an entry already recorded.
        draws.push_back({frame, matrix});
    }
    void copyPixels(const std::shared_ptr<FlxFrame>&, const std::shared_ptr<platform::BitmapData>&,
                    const platform::Rectangle&, const platform::Point&, const platform::ColorTransform*,
                    std::optional<platform::BlendMode>, bool,
                    const std::shared_ptr<graphics::tile::FlxGraphicsShader>&) override {
        ++copies;
    }
};

// Makes a recording camera both the main camera and the sole default one, and returns it so that
// the test can read what arrives.
std::shared_ptr<RecordingCamera> useCamera() {
    auto cam = std::make_shared<RecordingCamera>();
    FlxG::camera = cam;
    FlxCamera::defaultCameras = std::make_shared<FlxCameraList>(FlxCameraList{cam});
    return cam;
}

}  // namespace

TEST(FlxSprite, DefaultsAndLoading) {
    TestAssets assets;
    assets.image("strip.png", 64, 16);
    auto s = std::make_shared<FlxSprite>();
    EXPECT_EQ(s->frameWidth, 0);
    EXPECT_FALSE(s->frames);
    EXPECT_EQ(s->alpha, 1);
    EXPECT_EQ(s->color.bits(), 0xFFFFFFu);
    EXPECT_EQ(s->scale->get_x(), 1);
    EXPECT_EQ(s->facing, FlxObject::RIGHT);
    EXPECT_FALSE(s->useFramePixels);  // tile render mode

    // The picture is 64 x 16. Animated without a size, it is cut into squares of its height,
    // giving 4 frames. With height 8 and no width, the width is again 16, so 4 columns in 2 rows
    // make 8 frames. Without animation the given 10 x 10 is ignored and the whole picture is one
    // frame.
    struct Case {
        bool animated;
        int w, h, frames, fw, fh;
    } cases[] = {{true, 0, 0, 4, 16, 16}, {true, 0, 8, 8, 16, 8}, {false, 10, 10, 1, 64, 16}};
    for (const auto& c : cases) {
        s->loadGraphic(std::string("strip.png"), c.animated, c.w, c.h);
        EXPECT_EQ(s->numFrames, c.frames);
        EXPECT_EQ(s->frameWidth, c.fw);
        EXPECT_EQ(s->frameHeight, c.fh);
        EXPECT_EQ(s->get_width(), c.fw);
    }
    auto graphic = s->graphic;
    // The same sprite has loaded this graphic three times, yet it counts as one user: loading
    // again gives up the earlier use.
    EXPECT_EQ(graphic->get_useCount(), 1);
    auto other = std::make_shared<FlxSprite>(0, 0, std::string("strip.png"));
    EXPECT_EQ(other->graphic, graphic);
    EXPECT_EQ(graphic->get_useCount(), 2);
    other->destroy();
    EXPECT_EQ(graphic->get_useCount(), 1);
    auto unique = std::make_shared<FlxSprite>();
    // The last argument asks for a graphic of its own, so the cached one is not shared.
    unique->loadGraphic(std::string("strip.png"), false, 0, 0, true);
    EXPECT_NE(unique->graphic, graphic);

    // A missing image leaves the sprite as it was.
    s->loadGraphic(std::string("missing.png"));
    EXPECT_EQ(s->graphic, graphic);
    s->destroy();
    // This sprite was the last user, and a graphic with no users left is removed from the cache.
    EXPECT_FALSE(FlxG::bitmap->checkCache("strip.png"));
}

TEST(FlxSprite, SizeHelpersAndSettings) {
    TestAssets assets;
    auto s = std::make_shared<FlxSprite>();
    s->makeGraphic(50, 25, 0xFFFF0000u);
    // The key contains the colour as a signed 32-bit number: 0xFFFF0000 is -65536.
    EXPECT_EQ(s->graphic->key, "50x25:-65536");
    // Zero or less means that a side is not given. With one side given, its scale is used for
    // both: 100 / 50 = 2. With both given, each axis gets its own: 100 / 50 = 2 and 100 / 25 = 4.
    // With neither, the scale stays as it is.
    struct Case {
        int w, h;
        double sx, sy;
    } cases[] = {{0, 0, 1, 1}, {-5, 0, 1, 1}, {100, 0, 2, 2}, {0, 50, 2, 2}, {100, 100, 2, 4}};
    for (const auto& c : cases) {
        // Starting from 1 again shows that the first two rows really change nothing, and keeps one
        // row's scale out of the next.
        s->scale->set(1, 1);
        s->setGraphicSize(c.w, c.h);
        EXPECT_DOUBLE_EQ(s->scale->get_x(), c.sx) << c.w << "," << c.h;
        EXPECT_DOUBLE_EQ(s->scale->get_y(), c.sy) << c.w << "," << c.h;
    }
    s->scale->set(2, 2);
    // The hitbox takes the scaled size, 100 x 50. The offset is minus half the growth, -(100 - 50)
    // / 2 = -25 and -(50 - 25) / 2 = -12.5, while the origin stays at the centre of the unscaled
    // frame.
    s->updateHitbox();
    EXPECT_EQ(s->get_width(), 100);
    EXPECT_EQ(s->get_height(), 50);
    EXPECT_EQ(s->offset->get_x(), -25);
    EXPECT_EQ(s->offset->get_y(), -12.5);
    EXPECT_EQ(s->origin->get_x(), 25);

    // Alpha is limited to the range 0 to 1, and the setter returns the limited value.
    EXPECT_EQ(s->set_alpha(1.5), 1);
    EXPECT_EQ(s->set_alpha(-1), 0);
    // An alpha offset alone does not switch the colour transform on.
    s->setColorTransform(1, 1, 1, 1, 0, 0, 0, 10);
    EXPECT_FALSE(s->useColorTransform);
    // The red multiplier of 0.5 also goes into the colour: 127.5 is rounded up to 128, which is
    // 0x80.
    s->setColorTransform(0.5);
    EXPECT_EQ(s->color.bits(), 0x80FFFFu);
    EXPECT_TRUE(s->useColorTransform);

    s->setFacingFlip(FlxObject::LEFT, true, false);
    s->set_facing(FlxObject::LEFT);
    EXPECT_TRUE(s->flipX);
    // No flip was set for UP, so the one from LEFT stays.
    s->set_facing(FlxObject::UP);
    EXPECT_TRUE(s->flipX);

    auto clip = math::FlxRect::get(0.4, 0.6, 10.5, 9.49);
    // Rounds the passed rectangle itself to whole pixels: 0.4 to 0, 0.6 to 1, 10.5 to 11 and 9.49
    // to 9. The caller's object changes.
    s->set_clipRect(clip);
    EXPECT_EQ(clip->x, 0);
    EXPECT_EQ(clip->y, 1);
    EXPECT_EQ(clip->width, 11);
    EXPECT_EQ(clip->height, 9);
    EXPECT_EQ(s->get_drawnFrame()->get_frame()->width, 11);
}

TEST(FlxSprite, FacingTakesTheFlipsSetForThatDirectionOnly) {
    auto s = std::make_shared<FlxSprite>();
    // Without any flip set, facing changes nothing else.
    s->set_facing(FlxObject::LEFT);
    EXPECT_EQ(s->facing, FlxObject::LEFT);
    EXPECT_FALSE(s->flipX || s->flipY);

    s->setFacingFlip(FlxObject::LEFT, true, false);
    s->setFacingFlip(FlxObject::UP, false, true);
    // A direction is an ordinary integer key, so a combined value such as 7 has an entry separate
    // from those of the single directions.
    s->setFacingFlip(7, true, true);
    s->setFacingFlip(FlxObject::RIGHT, true, true);
    s->setFacingFlip(FlxObject::RIGHT, false, false);  // the last setting for a direction holds
    // The rows build on each other: a direction without an entry shows the flips left by the row
    // before it. DOWN keeps those of LEFT, and NONE and -7 keep those of UP. RIGHT has an entry
    // with both flips off, which is different from no entry: it clears the two flips set by 7.
    struct Case {
        int32_t facing;
        bool flipX, flipY;  // afterwards; a direction never set keeps the flips as they were
    } cases[] = {{FlxObject::LEFT, true, false},
                 {FlxObject::DOWN, true, false},
                 {7, true, true},
                 {FlxObject::RIGHT, false, false},
                 {FlxObject::UP, false, true},
                 {FlxObject::NONE, false, true},
                 {-7, false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(s->set_facing(c.facing), c.facing);
        EXPECT_EQ(s->facing, c.facing);
        EXPECT_EQ(s->flipX, c.flipX) << c.facing;
        EXPECT_EQ(s->flipY, c.flipY) << c.facing;
    }
}

// The sprite's points and its animation controller are handed out as shared pointers, so a holder
// may keep them longer than the sprite lives. destroy() only lets go of the sprite's own
// references.
TEST(FlxSprite, OwnPointsOutliveTheSpriteWhileHeldAndStayOutOfThePool) {
    math::FlxPointPtr scale, velocity;
    std::shared_ptr<animation::FlxAnimationController> controller;
    {
        auto s = std::make_shared<FlxSprite>(3, 4);
        scale = s->scale;
        velocity = s->velocity;
        controller = s->animation;
        s->destroy();
        EXPECT_FALSE(s->scale);
        EXPECT_FALSE(s->velocity);
    }
    // The sprite is gone; what was handed out is still there to read and write.
    scale->set(2, 3);
    velocity->add(1, 1);
    EXPECT_EQ(scale->get_y(), 3);
    EXPECT_EQ(velocity->get_x(), 1);
    // The controller has lost its sprite and still has to answer, here with no current animation.
    EXPECT_FALSE(controller->get_curAnim());
    // Putting one back does not hand it to the next taker of a pooled point.
    scale->put();
    auto fresh = math::FlxPoint::get(7, 7);
    // If put() had placed the sprite's point in the pool, get(7, 7) could hand out the same object
    // and overwrite the 2 that its holder still reads.
    EXPECT_NE(fresh.get(), scale.get());
    EXPECT_EQ(scale->get_x(), 2);
    fresh->put();
}

// The frame belongs to the graphic and may be shown by several sprites. Clipping therefore works
// on a separate frame, and without a clip the shared one is used directly, with no copy.
TEST(FlxSprite, DrawnFrameIsTheFrameUnlessClipped) {
    TestAssets assets;
    auto s = std::make_shared<FlxSprite>();
    s->makeGraphic(20, 10);
    EXPECT_EQ(s->get_drawnFrame(), s->frame);
    s->set_clipRect(math::FlxRect::get(0, 0, 5, 5));
    ASSERT_NE(s->get_drawnFrame(), s->frame);
    EXPECT_EQ(s->get_drawnFrame()->get_frame()->width, 5);
    EXPECT_EQ(s->frame->get_frame()->width, 20);  // the shared frame is left as it was
    s->set_clipRect(nullptr);
    EXPECT_EQ(s->get_drawnFrame(), s->frame);
}

// The matrix moves the origin to zero, scales, rotates, and then adds origin and position. The
// corner (0, 0) becomes (-50, -25), then (-100, -50), then (50, -100) after the quarter turn, and
// with (50 + 10, 25 + 20) added it lands on (110, -55). The opposite corner goes the same way to
// (10, 145).
TEST(FlxSprite, DrawPathBuildsTheMatrixAndCulls) {
    TestAssets assets;
    auto cam = useCamera();
    auto s = std::make_shared<FlxSprite>(10, 20);
    s->makeGraphic(100, 50);
    s->origin->set(50, 25);
    s->scale->set(2, 2);
    s->set_angle(90);
    s->draw();
    ASSERT_EQ(cam->draws.size(), 1u);
    const auto& m = cam->draws[0].matrix;
    auto corner = m.transformPoint(platform::Point(0, 0));
    auto far = m.transformPoint(platform::Point(100, 50));
    EXPECT_NEAR(corner.x, 110, 1e-9);
    EXPECT_NEAR(corner.y, -55, 1e-9);
    EXPECT_NEAR(far.x, 10, 1e-9);
    EXPECT_NEAR(far.y, 145, 1e-9);

    // Off screen: the right edge touches the view's left edge from outside.
    cam->draws.clear();
    // At x = -16 with a width of 16 the right edge lies exactly at 0, which counts as outside the
    // view.
    auto off = std::make_shared<FlxSprite>(-16, 0);
    off->makeGraphic(16, 16);
    off->draw();
    // Now the position is on screen and alpha 0 alone prevents the draw. Any value above zero,
    // even 0.001, is drawn.
    off->set_alpha(0);
    off->setPosition(0, 0);
    off->draw();
    EXPECT_TRUE(cam->draws.empty());
    off->set_alpha(0.001);
    off->draw();
    EXPECT_EQ(cam->draws.size(), 1u);

    // Flips combine the sprite's with the current animation's.
    cam->draws.clear();
    auto f = std::make_shared<FlxSprite>();
    f->makeGraphic(8, 8);
    f->set_flipX(true);
    f->draw();
    // The last argument sets the animation's flipX. Together with the sprite's own flipX the two
    // cancel out, so the second matrix has a = 1 where the first has -1.
    f->animation->add("mirrored", std::vector<int32_t>{0}, 1, true, true);
    f->animation->play("mirrored");
    f->draw();
    ASSERT_EQ(cam->draws.size(), 2u);
    EXPECT_EQ(cam->draws[0].matrix.a, -1);
    EXPECT_EQ(cam->draws[1].matrix.a, 1);
    f->destroy();
    FlxCamera::defaultCameras = nullptr;
    FlxG::camera = nullptr;
}

// draw() takes FlxSprite's own steps in line; a class that replaces any one of them still gets
// its own step called.
TEST(FlxSprite, DrawCallsEachStepASubclassReplaces) {
    TestAssets assets;
    auto cam = useCamera();
    struct OwnCulling : FlxSprite {
        bool isOnScreen(const std::shared_ptr<FlxCamera>&) override { return false; }
    };
    struct OwnChoice : FlxSprite {
        bool isSimpleRender(const std::shared_ptr<FlxCamera>&) override { return true; }
    };
    struct OwnComplex : FlxSprite {
        int calls = 0;
        void drawComplex(const std::shared_ptr<FlxCamera>&) override { ++calls; }
    };
    struct OwnFrameStep : FlxSprite {
        int calls = 0;
        void calcFrame(bool) override { ++calls; }
    };
    // The picture is set and placed on screen first and the records are cleared just before the
    // draw, so the checks see what this one draw sent. The camera is shared by all the sprites of
    // this test.
    auto drawOnce = [&](FlxSprite& s) {
        s.makeGraphic(16, 16);
        s.setPosition(10, 10);
        cam->draws.clear();
        cam->copies = 0;
        s.draw();
    };
    // Both roads: the virtual-table read (where the compiler has it) and the plain virtual calls.
    for (const bool reads : {true, false}) {
        SCOPED_TRACE(reads ? "virtual-table reads" : "virtual calls");
        // A named object, so that the chosen road lasts until the end of this pass of the loop.
        const flixel::virtualTableReads::SetTo scope(reads);
        // The reference case: an unchanged sprite goes through drawComplex() and produces one
        // drawPixels() call.
        auto plain = std::make_shared<FlxSprite>();
        drawOnce(*plain);
        EXPECT_EQ(cam->draws.size(), 1u);
        auto culling = std::make_shared<OwnCulling>();
        drawOnce(*culling);
        EXPECT_TRUE(cam->draws.empty());
        EXPECT_EQ(cam->copies, 0);
        auto choice = std::make_shared<OwnChoice>();
        drawOnce(*choice);
        EXPECT_TRUE(cam->draws.empty());
        // Claiming a simple render leads to copyPixels() instead of drawPixels().
        EXPECT_EQ(cam->copies, 1);
        auto complex = std::make_shared<OwnComplex>();
        drawOnce(*complex);
        EXPECT_TRUE(cam->draws.empty());
        EXPECT_EQ(complex->calls, 1);
        auto frameStep = std::make_shared<OwnFrameStep>();
        drawOnce(*frameStep);
        // The replaced step does nothing, yet the draw goes on with the frame that is already
        // there. The count covers makeGraphic() too, so the step must run exactly once over both.
        EXPECT_EQ(frameStep->calls, 1);
        EXPECT_EQ(cam->draws.size(), 1u);
    }
    FlxCamera::defaultCameras = nullptr;
    FlxG::camera = nullptr;
}

// Each axis and sign of the placement separately: offset, uneven scale, and the sprite's and the
// animation's flips on either axis. An 8 x 6 frame at (10, 20) with its origin at the centre (4, 3).
TEST(FlxSprite, DrawMatrixTakesEachAxisOnItsOwn) {
    TestAssets assets;
    auto cam = useCamera();
    // Most rows change one thing only, so a mixed-up axis or sign shows in the row named after it.
    // The last row combines them: the X flips of sprite and animation cancel and Y is mirrored,
    // which gives tx = -4 * 2 + 14 - 3 = 3 and ty = -3 * -3 + 23 - 4 = 28.
    struct Case {
        const char* name;
        double offsetX, offsetY, scaleX, scaleY;
        bool flipX, flipY;  // the sprite's
        int anim;           // 0: none, 1: flipX only, 2: flipY only, 3: both
        bool drawnFlipX, drawnFlipY;
    } cases[] = {
        {"plain", 0, 0, 1, 1, false, false, 0, false, false},
        {"offset", 3, 4, 1, 1, false, false, 0, false, false},
        {"negative offset", -5, -2, 1, 1, false, false, 0, false, false},
        {"uneven scale", 0, 0, 2, 3, false, false, 0, false, false},
        {"tall scale", 0, 0, 3, 0.5, false, false, 0, false, false},
        {"sprite flipX", 0, 0, 1, 1, true, false, 0, true, false},
        {"sprite flipY", 0, 0, 1, 1, false, true, 0, false, true},
        {"animation flipX", 0, 0, 1, 1, false, false, 1, true, false},
        {"animation flipY", 0, 0, 1, 1, false, false, 2, false, true},
        {"both flipY cancel", 0, 0, 1, 1, false, true, 2, false, false},
        {"flipX and animation flipY", 0, 0, 1, 1, true, false, 2, true, true},
        {"everything", 3, 4, 2, 3, true, false, 3, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cam->draws.clear();
        auto s = std::make_shared<FlxSprite>(10, 20);
        s->makeGraphic(8, 6);
        s->offset->set(c.offsetX, c.offsetY);
        s->scale->set(c.scaleX, c.scaleY);
        s->set_flipX(c.flipX);
        s->set_flipY(c.flipY);
        if (c.anim) {
            // The number is read as two bits, 1 for flipX and 2 for flipY, so 3 sets both.
            s->animation->add("a", std::vector<int32_t>{0}, 1, true, (c.anim & 1) != 0, (c.anim & 2) != 0);
            s->animation->play("a");
        }
        // A flip is drawn when exactly one of sprite and animation asks for it.
        EXPECT_EQ(s->checkFlipX(), c.drawnFlipX);
        EXPECT_EQ(s->checkFlipY(), c.drawnFlipY);
        s->draw();
        ASSERT_EQ(cam->draws.size(), 1u);
        const auto& m = cam->draws[0].matrix;
        // Screen x = scale.x * (x' - 4) + 4 + 10 - offset.x, where x' = 8 - x when mirrored.
        const double sx = c.drawnFlipX ? -c.scaleX : c.scaleX, sy = c.drawnFlipY ? -c.scaleY : c.scaleY;
        EXPECT_DOUBLE_EQ(m.a, sx);
        EXPECT_DOUBLE_EQ(m.b, 0);
        EXPECT_DOUBLE_EQ(m.c, 0);
        EXPECT_DOUBLE_EQ(m.d, sy);
        // 14 is the origin 4 plus the position 10. Mirrored at scale 1 this gives 4 + 14 = 18, so
        // the frame's left edge is drawn at 18 and its right edge at 10: the sprite covers the
        // same area as before.
        EXPECT_DOUBLE_EQ(m.tx, -4 * sx + 14 - c.offsetX);
        EXPECT_DOUBLE_EQ(m.ty, -3 * sy + 23 - c.offsetY);
        s->destroy();
    }
    FlxCamera::defaultCameras = nullptr;
    FlxG::camera = nullptr;
}

TEST(FlxSprite, WithoutAnyPictureDrawsNothing) {
    TestAssets assets;  // knows no images, not even the default one
    auto cam = useCamera();
    auto s = std::make_shared<FlxSprite>();
    s->draw();
    EXPECT_TRUE(cam->draws.empty());
    auto emptyCollection = FlxAtlasFrames::fromSpriteSheetPacker(FlxG::bitmap->create(4, 4, 0xFFFFFFFFu),
                                                                 std::string("a = 0 0 4 4"));
    // The collection is built with one frame and emptied afterwards, which gives a sprite that has
    // frames set but none to show. Drawing has to cope with this as well as with no frames at all.
    emptyCollection->frames.clear();
    s->set_frames(emptyCollection);
    s->draw();
    EXPECT_TRUE(cam->draws.empty());
    FlxCamera::defaultCameras = nullptr;
    FlxG::camera = nullptr;
}

// Runs without TestAssets, so it turns tile rendering on itself and empties the bitmap cache at
// the end. The picture is loaded by the draw: nothing was given to the sprite before.
TEST(FlxSprite, ShowsTheEngineDefaultPicture) {
    FlxG::renderTile = true;
    auto cam = useCamera();
    auto s = std::make_shared<FlxSprite>();
    s->draw();
    ASSERT_TRUE(s->graphic);
    EXPECT_EQ(s->graphic->key, FlxSprite::DEFAULT_GRAPHIC);
    EXPECT_EQ(s->frameWidth, 16);
    EXPECT_EQ(cam->draws.size(), 1u);
    s->destroy();
    FlxG::bitmap->reset();
    FlxCamera::defaultCameras = nullptr;
    FlxG::camera = nullptr;
}

TEST(FlxSprite, StampAndPixelHitTest) {
    TestAssets assets;
    auto cam = useCamera();
    auto canvas = std::make_shared<FlxSprite>();
    // The canvas asks for a graphic of its own because stamping writes into its pixels, and a
    // cached graphic could be shared with other sprites.
    canvas->makeGraphic(8, 8, 0x00000000u, true);
    auto brush = std::make_shared<FlxSprite>();
    brush->makeGraphic(2, 2, 0xFF00FF00u);
    canvas->set_pixelPerfectRender(true);
    // The 2 x 2 brush covers x 3 to 4 and y 4 to 5, so the pixel at (2, 4) directly beside it has
    // to stay empty.
    canvas->stamp(*brush, 3, 4);
    EXPECT_EQ(canvas->get_pixels()->getPixel32(3, 4), 0xFF00FF00u);
    EXPECT_EQ(canvas->get_pixels()->getPixel32(2, 4), 0u);

    // The point falls into pixel (3, 4), which the brush has filled. The next one meets a
    // transparent pixel, and the last lies outside the 8 x 8 picture, where there is nothing to
    // read.
    EXPECT_TRUE(canvas->pixelsOverlapPoint(math::FlxPoint::get(3.5, 4.5)));
    EXPECT_FALSE(canvas->pixelsOverlapPoint(math::FlxPoint::get(0.5, 0.5)));
    EXPECT_FALSE(canvas->pixelsOverlapPoint(math::FlxPoint::get(20, 20)));
    // A second stamp in a row, from a brush of another size, copies that brush whole and only it.
    auto bar = std::make_shared<FlxSprite>();
    bar->makeGraphic(3, 1, 0xFFFF0000u);
    // The bar fills x 5 to 7 of the bottom row. If its size of 3 x 1 carried over to the next
    // stamp, (2, 0) would be painted and (1, 1) would be missing.
    canvas->stamp(*bar, 5, 7);
    canvas->stamp(*brush, 0, 0);
    EXPECT_EQ(canvas->get_pixels()->getPixel32(7, 7), 0xFFFF0000u);
    EXPECT_EQ(canvas->get_pixels()->getPixel32(4, 7), 0u);
    EXPECT_EQ(canvas->get_pixels()->getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(canvas->get_pixels()->getPixel32(2, 0), 0u);
    EXPECT_EQ(canvas->get_pixels()->getPixel32(0, 2), 0u);

    auto empty = std::make_shared<FlxSprite>();
    try {
        canvas->stamp(*empty);
        // Reached only when the stamp does not throw, which makes the missing exception a failure.
        ADD_FAILURE();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot stamp to or from a FlxSprite with no graphics.");
    }
    FlxCamera::defaultCameras = nullptr;
    FlxG::camera = nullptr;
}

TEST(FlxSprite, RotatedSheetsAndColourReplacement) {
    TestAssets assets;
    assets.image("arrow.png", 20, 10, 0xFF0000FFu);
    auto s = std::make_shared<FlxSprite>();
    s->loadRotatedGraphic(std::string("arrow.png"));
    EXPECT_TRUE(FlxG::bitmap->checkCache("arrow.png:16:false"));
    // 16 rotations are baked by default, so neighbouring frames are 360 / 16 = 22.5 degrees apart.
    // Each frame is a square with the longer side of the picture, 20, to give the turned arrow
    // room.
    EXPECT_DOUBLE_EQ(s->bakedRotationAngle, 22.5);
    EXPECT_EQ(s->frameWidth, 20);
    EXPECT_EQ(s->frameHeight, 20);
    EXPECT_EQ(s->numFrames, 16);
    // The angle picks a baked frame instead of turning the picture at draw time: 45 / 22.5 = 2.
    s->set_angle(45);
    EXPECT_EQ(s->animation->frameIndex, 2);

    auto narrow = std::make_shared<FlxSprite>();
    narrow->loadRotatedGraphic(FlxG::bitmap->create(4, 8, 0xFFFFFFFFu), 16, 0);  // no whole frame
    EXPECT_FALSE(narrow->frames);

    auto c = std::make_shared<FlxSprite>();
    c->makeGraphic(4, 4, 0xFF112233u, true);
    // Cleared by hand, so that a set flag afterwards can only come from replaceColor().
    c->dirty = false;
    EXPECT_FALSE(c->replaceColor(0xFF445566u, 0xFF000000u));
    EXPECT_FALSE(c->dirty);
    // The last argument asks for the positions of the changed pixels. The picture is 4 x 4 in a
    // single colour, so there are 16. When the colour does not occur, as in the call before, the
    // result is null and the sprite is not marked dirty.
    auto changed = c->replaceColor(0xFF112233u, 0xFF000000u, true);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->size(), 16u);
    EXPECT_TRUE(c->dirty);
    EXPECT_EQ(c->get_pixels()->getPixel32(1, 1), 0xFF000000u);
}
