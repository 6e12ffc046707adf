// The wave shader drawn on a real GL context: a sprite whose texels carry their own column (red)
// and row (green) shows, at every screen pixel, which texel the shader sampled there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "platform/display/BitmapData.h"
#include "play/WiggleEffect.h"
#include "tests/engine/addons/effects/HeadlessScene.h"

namespace {

constexpr int kSide = 64;             // texels per side
constexpr int kLeft = 40, kTop = 20;  // where the sprite is drawn, at scale 1

// Texel (i, j) is (4 i + 2, 4 j + 2, 0): its coordinates survive a few units of rounding.
std::shared_ptr<platform::BitmapData> codedStripes() {
    auto b = std::make_shared<platform::BitmapData>(kSide, kSide, true, 0);
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
            b->setPixel32(i, j, 0xFF000000u | uint32_t(4 * i + 2) << 16 | uint32_t(4 * j + 2) << 8);
    return b;
}

struct Wave {
    int32_t type;  // the index written to the shader
    double frequency, speed, time, amplitude;
};

// Where the pattern moves a texture coordinate to.
void displace(const Wave& w, double& x, double& y) {
    const double phase = w.time * w.speed, a = w.amplitude, f = w.frequency;
    const double x0 = x, y0 = y;
    switch (w.type) {
        case 0:
            x += std::sin(y0 * f + phase) * a;
            break;
        case 1:
            y += std::sin(x0 * f + phase) * a;
            break;
        case 2:
            x += std::sin(x0 * f + phase) * a;
            break;
        case 3:
            y += std::sin(y0 * f + phase) * a;
            break;
        case 4:
            x += std::sin(x0 * f + 5 * y0 + phase) * a;
            y += std::sin(y0 * f + 10 * x0 + phase) * a;
            break;
        default:
            break;
    }
}

class WiggleRender : public HeadlessScene {
protected:
    std::shared_ptr<WiggleEffect> effect = std::make_shared<WiggleEffect>();

    // With a blend mode, over a white camera.
    void drawWith(const Wave& w, std::optional<platform::BlendMode> blend = std::nullopt) {
        effect->set_effectType(static_cast<WiggleEffectType>(std::clamp(w.type, 0, 4)));
        if (w.type > 4) effect->shader->effectType.value = {w.type};
        effect->set_waveFrequency(w.frequency);
        effect->set_waveSpeed(w.speed);
        effect->set_waveAmplitude(w.amplitude);
        // The clock as the song drives it: a step at a time.
        effect->update(w.time / 2);
        effect->update(w.time / 2);
        start([this, blend](flixel::FlxState& s) {
            auto sprite = std::make_shared<flixel::FlxSprite>(kLeft, kTop);
            sprite->loadGraphic(codedStripes());
            sprite->shader = effect->shader;
            if (blend) {
                sprite->set_blend(blend);
                flixel::FlxG::camera->bgColor = 0xFFFFFFFF;
            }
            s.add(sprite);
        });
    }

    // Pixels whose sampled texel differs from the model's; those whose moved coordinate lies
    // within a twentieth of a texel of a texel edge are left out (either side is right).
    int mismatches(const Wave& w, int* moved = nullptr) {
        int wrong = 0;
        for (int py = 0; py < kSide; ++py)
            for (int px = 0; px < kSide; ++px) {
                double x = (px + 0.5) / kSide, y = (py + 0.5) / kSide;
                displace(w, x, y);
                const double tx = x * kSide, ty = y * kSide;
                auto nearEdge = [](double t) { return std::abs(t - std::round(t)) < 0.05; };
                if (nearEdge(tx) || nearEdge(ty)) continue;
                const int ex = std::clamp(int(std::floor(tx)), 0, kSide - 1);
                const int ey = std::clamp(int(std::floor(ty)), 0, kSide - 1);
                const uint32_t got = pixel(kLeft + px, kTop + py);
                const int gx = int((got >> 16) & 0xFF) / 4, gy = int((got >> 8) & 0xFF) / 4;
                if (gx != ex || gy != ey) {
                    if (wrong++ < 3)
                        ADD_FAILURE() << "pixel (" << px << ", " << py << ") sampled (" << gx << ", " << gy
                                      << "), expected (" << ex << ", " << ey << ")";
                }
                if (moved && (gx != px || gy != py)) ++*moved;
            }
        return wrong;
    }
};

}  // namespace

TEST(WiggleEffect, ConstructorWritesOnlyTheClockAndSettersWriteOneElementLists) {
    WiggleEffect effect;
    EXPECT_EQ(effect.shader->uTime.value, std::vector<double>{0.0});
    EXPECT_TRUE(effect.shader->effectType.value.empty());
    EXPECT_TRUE(effect.shader->uSpeed.value.empty());
    EXPECT_TRUE(effect.shader->uFrequency.value.empty());
    EXPECT_TRUE(effect.shader->uWaveAmplitude.value.empty());
    EXPECT_EQ(effect.get_effectType(), WiggleEffectType::DREAMY);
    // The engine's sampling helper stays available to the program, as in every sprite shader.
    EXPECT_NE(effect.shader->get_glFragmentSource().find("flixel_texture2D"), std::string::npos);

    EXPECT_EQ(effect.set_effectType(WiggleEffectType::FLAG), WiggleEffectType::FLAG);
    EXPECT_EQ(effect.set_waveSpeed(2), 2);
    EXPECT_EQ(effect.set_waveFrequency(3), 3);
    EXPECT_EQ(effect.set_waveAmplitude(0.25), 0.25);
    EXPECT_EQ(effect.shader->effectType.value, std::vector<int32_t>{4});
    EXPECT_EQ(effect.shader->uSpeed.value, std::vector<double>{2});
    EXPECT_EQ(effect.shader->uFrequency.value, std::vector<double>{3});
    EXPECT_EQ(effect.shader->uWaveAmplitude.value, std::vector<double>{0.25});
    EXPECT_EQ(effect.get_waveAmplitude(), 0.25);

    // Only the clock moves, and only forward by what it is given, even from an emptied list.
    effect.update(250);
    effect.update(0.5);
    EXPECT_EQ(effect.shader->uTime.value, std::vector<double>{250.5});
    effect.shader->uTime.value.clear();
    effect.update(3);
    EXPECT_EQ(effect.shader->uTime.value, std::vector<double>{3});
    EXPECT_EQ(effect.shader->uSpeed.value, std::vector<double>{2});
}

TEST_F(WiggleRender, EachPatternSamplesWhereItsWaveMovesTheCoordinate) {
    const Wave waves[] = {
        {0, 10, 0.002, 500, 0.05},  // DREAMY: columns shift by row
        {1, 10, 0.002, 500, 0.05},  // WAVY: rows shift by column
        {2, 12, 1, 0.7, 0.04},      // HEAT_WAVE_HORIZONTAL: columns stretch and squeeze
        {3, 12, 1, 0.7, 0.04},      // HEAT_WAVE_VERTICAL
        {4, 6, 1, 0.3, 0.03},       // FLAG
        {4, 0, 1, 0.3, 0.03},       // FLAG without frequency still waves along the other axis
    };
    for (const Wave& w : waves) {
        SCOPED_TRACE("pattern " + std::to_string(w.type) + ", frequency " + std::to_string(w.frequency));
        effect = std::make_shared<WiggleEffect>();
        drawWith(w);
        int moved = 0;
        EXPECT_EQ(mismatches(w, &moved), 0);
        EXPECT_GT(moved, kSide * kSide / 4) << "the wave should move most pixels";
        TearDown();
    }
}

TEST_F(WiggleRender, NoAmplitudeOrAnUnknownPatternLeavesTheSpriteAsItIs) {
    const Wave waves[] = {
        {0, 10, 1, 2, 0}, {1, 10, 1, 2, 0}, {2, 10, 1, 2, 0},
        {3, 10, 1, 2, 0}, {4, 10, 1, 2, 0}, {7, 10, 1, 2, 0.05},  // an index beyond the five patterns
    };
    for (const Wave& w : waves) {
        SCOPED_TRACE("pattern " + std::to_string(w.type));
        effect = std::make_shared<WiggleEffect>();
        drawWith(w);
        Wave still = w;
        still.amplitude = 0;
        int moved = 0;
        EXPECT_EQ(mismatches(still, &moved), 0);
        EXPECT_EQ(moved, 0);
        TearDown();
    }
}

TEST_F(WiggleRender, ABlendModeMixesTheWavedPictureWithTheBackground) {
    // DIFFERENCE over white shows every waved texel inverted; the camera around it stays white.
    const Wave w{0, 10, 0.002, 500, 0.05};
    drawWith(w, platform::BlendMode::DIFFERENCE);
    EXPECT_EQ(pixel(kLeft - 5, kTop + 5), 0xFFFFFFFFu);
    for (uint32_t& p : picture) p = 0xFF000000u | (~p & 0xFFFFFFu);
    int moved = 0;
    EXPECT_EQ(mismatches(w, &moved), 0);
    EXPECT_GT(moved, kSide * kSide / 4);
    EXPECT_EQ(pixel(kLeft + 10, kTop + 10) & 0xFFu, 0u) << "blue: white minus no blue, inverted back";
}
