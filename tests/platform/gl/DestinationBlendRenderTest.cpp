// The blend modes that mix with the colour below them (difference, overlay, hard light, invert),
// drawn on a real GL context over a known destination and read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PixelMatchers.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "platform/app/HeadlessStage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/GraphicsShader.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

enum class Path { SolidFill, Gradient, Bitmap, QuadShader };

const char* pathName(Path p) {
    return p == Path::SolidFill  ? "solid fill"
           : p == Path::Gradient ? "gradient"
           : p == Path::Bitmap   ? "bitmap"
                                 : "quad batch shader";
}

struct DestinationBlend : ::testing::Test {
    HeadlessStage headless{64, 64};
    Stage& stage = headless.stage();
    std::shared_ptr<GraphicsShader> shader =
        std::make_shared<GraphicsShader>(flixel::graphics::tile::FlxGraphicsShader::defaultVertexSource(),
                                         flixel::graphics::tile::FlxGraphicsShader::defaultFragmentSource());

    static std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t argb) {
        auto s = std::make_shared<Shape>();
        s->graphics.beginFill(argb & 0xFFFFFF, ((argb >> 24) & 0xFF) / 255.0);
        s->graphics.drawRect(x, y, w, h);
        s->graphics.endFill();
        return s;
    }

    // The destination: its colour drawn opaque, then its alpha applied through ALPHA.
    void destination(uint32_t argb) {
        stage.addChild(rect(0, 0, 64, 64, argb | 0xFF000000u));
        if ((argb >> 24) != 0xFF) {
            auto cut = rect(0, 0, 64, 64, (argb & 0xFF000000u) | 0xFFFFFF);
            cut->blendMode = BlendMode::ALPHA;
            stage.addChild(cut);
        }
    }

    // A 48x48 square of the source colour at (8, 8), drawn along one of the renderer's paths.
    void source(Path path, uint32_t argb, BlendMode mode) {
        if (path == Path::SolidFill) {
            auto s = rect(8, 8, 48, 48, argb);
            s->blendMode = mode;
            stage.addChild(s);
            return;
        }
        if (path == Path::Gradient) {
            // Both ends the source colour.
            auto s = std::make_shared<Shape>();
            const double alpha = ((argb >> 24) & 0xFF) / 255.0;
            s->graphics.beginGradientFill(GradientType::LINEAR, {argb & 0xFFFFFF, argb & 0xFFFFFF},
                                          {alpha, alpha}, {0, 255});
            s->graphics.drawRect(8, 8, 48, 48);
            s->graphics.endFill();
            s->blendMode = mode;
            stage.addChild(s);
            return;
        }
        auto pixels = std::make_shared<BitmapData>(1, 1, true, argb);
        if (path == Path::Bitmap) {
            auto b = std::make_shared<Bitmap>(pixels);
            b->x = b->y = 8;
            b->scaleX = b->scaleY = 48;
            b->blendMode = mode;
            stage.addChild(b);
            return;
        }
        // As a camera draws a batch: the mode given to the command list, two quads in one fill.
        auto canvas = std::make_shared<Sprite>();
        shader->bitmap.input = pixels;
        shader->parameter<double>("alpha").value.assign(8, 1.0);
        shader->parameter<bool>("hasTransform").value = {true};
        shader->parameter<bool>("hasColorTransform").value = {false};
        canvas->graphics.overrideBlendMode(mode);
        canvas->graphics.beginShaderFill(shader);
        canvas->graphics.drawQuads({0, 0, 1, 1}, {0, 0},
                                   std::vector<double>{48, 0, 0, 24, 8, 8, 48, 0, 0, 24, 8, 32});
        stage.addChild(canvas);
    }
};

TEST_F(DestinationBlend, EachModeMixesWithTheColourBelowAsBitmapDrawingDoes) {
    struct Case {
        BlendMode mode;
        uint32_t source, destination, expected;
    };
    const Case cases[] = {
        {BlendMode::DIFFERENCE, 0xFFFF4000, 0xFF808080, 0xFF7F4080},
        {BlendMode::DIFFERENCE, 0x80FFFFFF, 0xFF404040, 0xFF808080},  // half covered
        {BlendMode::DIFFERENCE, 0xFF00FF00, 0x80FF0000, 0xFF80FF00},  // over a half-transparent destination
        {BlendMode::OVERLAY, 0xFF3366CC, 0xFF33CC66, 0xFF14C2A3},     // the destination decides per channel
        {BlendMode::OVERLAY, 0x80FFFFFF, 0xFF2080E0, 0xFF30C0F0},
        {BlendMode::OVERLAY, 0xFF3366CC, 0x8033CC66, 0xFF2494B8},
        {BlendMode::HARDLIGHT, 0xFF3366CC, 0xFF33CC66, 0xFF14A3C2},  // the source decides per channel
        {BlendMode::HARDLIGHT, 0x80000000, 0xFF2080E0, 0xFF104070},
        {BlendMode::HARDLIGHT, 0xFFCC9933, 0x80C04020, 0xFFD98020},
        {BlendMode::INVERT, 0xFF4000FF, 0xFF336699, 0xFFCC9966},  // whatever the source's colour
        {BlendMode::INVERT, 0x80FF0000, 0xFF000000, 0xFF808080},  // half way to the inverse
        {BlendMode::INVERT, 0xFF4000FF, 0x80336699, 0x80CC9966},  // the destination keeps its alpha
    };
    for (Path path : {Path::SolidFill, Path::Gradient, Path::Bitmap, Path::QuadShader}) {
        for (const Case& c : cases) {
            char what[120];
            std::snprintf(what, sizeof what, "%s, %s of 0x%08X over 0x%08X", pathName(path),
                          blendModeToString(c.mode), c.source, c.destination);
            SCOPED_TRACE(what);
            stage.removeChildren();
            destination(c.destination);
            source(path, c.source, c.mode);
            auto px = headless.render();
            // Bitmap drawing (and the software rasteriser, which composites through it) agrees.
            EXPECT_TRUE(pixelNear(BitmapData::blend(c.source, c.destination, c.mode), c.expected));
            EXPECT_TRUE(pixelNear(headless.pixel(px, 30, 20), c.expected, 3));
            EXPECT_TRUE(pixelNear(headless.pixel(px, 30, 44), c.expected, 3));
            EXPECT_TRUE(pixelNear(headless.pixel(px, 3, 3), c.destination, 3)) << "outside the source";
        }
    }
}

TEST_F(DestinationBlend, ABatchIsStillOneDrawCallAndSeesWhatWasDrawnBeforeIt) {
    // Black stage; white DIFFERENCE squares drawn one after another: where two overlap, the second
    // sees the first and turns the pixel back to black.
    auto first = rect(0, 0, 40, 64, 0xFFFFFFFF);
    auto second = rect(24, 0, 40, 64, 0xFFFFFFFF);
    first->blendMode = second->blendMode = BlendMode::DIFFERENCE;
    stage.addChild(first);
    stage.addChild(second);
    auto px = headless.render();
    EXPECT_TRUE(pixelNear(headless.pixel(px, 10, 10), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 30, 10), 0xFF000000));
    EXPECT_TRUE(pixelNear(headless.pixel(px, 50, 10), 0xFFFFFFFF));

    stage.removeChildren();
    destination(0xFF808080);
    source(Path::QuadShader, 0xFFFF4000, BlendMode::DIFFERENCE);
    px = headless.render();
    EXPECT_EQ(stage.lastDrawCalls(), 2);  // the grey, then the two quads in one call
    EXPECT_TRUE(pixelNear(headless.pixel(px, 30, 30), 0xFF7F4080, 3));
}

TEST_F(DestinationBlend, ClippedDrawsReadAndWriteOnlyInsideTheClip) {
    const std::pair<const char*, double> clips[] = {{"axis-aligned", 0}, {"rotated", 5}};
    for (const auto& [name, degrees] : clips) {
        SCOPED_TRACE(name);
        stage.removeChildren();
        stage.addChild(rect(0, 0, 32, 64, 0xFF000000));
        stage.addChild(rect(32, 0, 32, 64, 0xFFFFFFFF));
        auto clip = std::make_shared<Sprite>();
        clip->scrollRect = Rectangle(0, 0, 40, 40);
        clip->x = clip->y = 12;
        clip->rotation = degrees;
        auto top = rect(-12, -12, 64, 64, 0xFFFFFFFF);
        top->blendMode = BlendMode::INVERT;
        clip->addChild(top);
        stage.addChild(clip);
        auto px = headless.render();
        EXPECT_TRUE(pixelNear(headless.pixel(px, 20, 30), 0xFFFFFFFF));  // inside, black inverted
        EXPECT_TRUE(pixelNear(headless.pixel(px, 40, 30), 0xFF000000));  // inside, white inverted
        EXPECT_TRUE(pixelNear(headless.pixel(px, 4, 30), 0xFF000000));   // outside, left alone
        EXPECT_TRUE(pixelNear(headless.pixel(px, 60, 30), 0xFFFFFFFF));
    }
}

TEST_F(DestinationBlend, AGameShaderMixesItsOwnOutput) {
    // A game's fragment program with its own uniform: the mode applies to what it outputs.
    auto game = std::make_shared<GraphicsShader>(
        "",
        "#pragma header\nuniform float amount;\n"
        "void main(void) { gl_FragColor = texture2D(bitmap, openfl_TextureCoordv) * amount; }\n");
    game->bitmap.input = std::make_shared<BitmapData>(1, 1, true, 0xFFFFFFFF);
    game->parameter<double>("amount").value = {0.5};
    destination(0xFF336699);
    auto canvas = std::make_shared<Sprite>();
    canvas->graphics.overrideBlendMode(BlendMode::DIFFERENCE);
    canvas->graphics.beginShaderFill(game);
    canvas->graphics.drawQuads({0, 0, 1, 1}, {}, std::vector<double>{64, 0, 0, 64, 0, 0});
    stage.addChild(canvas);
    auto px = headless.render();
    // Half-transparent white (premultiplied 0.5) over 0x336699.
    EXPECT_TRUE(pixelNear(headless.pixel(px, 30, 30),
                          BitmapData::blend(0x80FFFFFF, 0xFF336699, BlendMode::DIFFERENCE), 3));
}

}  // namespace
