// Until the game's start-up exists, this opens the window and draws a few shaded quads through
// drawQuads, the path every sprite will take, so the renderer can be seen working.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Trace.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Window.h"
#include "platform/display/BitmapData.h"
#include "platform/display/GraphicsShader.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

namespace {

const char* kVertex = R"(
#pragma header
attribute float alpha;
attribute vec4 colorMultiplier;
attribute vec4 colorOffset;
uniform bool hasColorTransform;
void main(void) {
#pragma body
    openfl_Alphav = openfl_Alpha * alpha;
    if (hasColorTransform) {
        openfl_ColorOffsetv = colorOffset / 255.0;
        openfl_ColorMultiplierv = colorMultiplier;
    }
}
)";

const char* kFragment = R"(
#pragma header
uniform bool hasTransform;
uniform bool hasColorTransform;
void main(void) {
    vec4 color = texture2D(bitmap, openfl_TextureCoordv);
    if (color.a == 0.0 || !hasColorTransform) {
        gl_FragColor = color * openfl_Alphav;
        return;
    }
    color = vec4(color.rgb / color.a, color.a);
    color = clamp(openfl_ColorOffsetv + color * openfl_ColorMultiplierv, 0.0, 1.0);
    gl_FragColor = vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);
}
)";

std::shared_ptr<platform::BitmapData> makeTile() {
    auto bitmap = std::make_shared<platform::BitmapData>(64, 64, true, 0);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            double dx = x - 31.5, dy = y - 31.5;
            double d = std::sqrt(dx * dx + dy * dy) / 32.0;
            if (d > 1) continue;
            auto a = static_cast<uint32_t>(255 * (1 - d * d));
            bool check = ((x / 8) + (y / 8)) % 2 == 0;
            uint32_t rgb = check ? 0xFFFFFF : 0x9FD7FF;
            bitmap->setPixel32(x, y, (a << 24) | rgb);
        }
    }
    return bitmap;
}

int run() {
    platform::Application app;
    platform::WindowAttributes attributes;
    attributes.title = "Quillon Vs Groovix";
    platform::Window* window = app.createWindow(attributes);
    platform::Stage& stage = *window->get_stage();
    stage.set_frameRate(120);
    stage.color = 0x101020;
    if (window->headless()) TRACE("No display found: drawing offscreen (headless)");

    auto canvas = std::make_shared<platform::Sprite>();
    platform::Lib::current()->addChild(canvas);
    auto shader = std::make_shared<platform::GraphicsShader>(kVertex, kFragment);
    shader->bitmap.input = makeTile();
    shader->bitmap.filter = platform::Context3DTextureFilter::LINEAR;

    const int count = 24;
    std::vector<double> rects, transforms;
    auto& alpha = shader->parameter<double>("alpha").value;
    auto& multipliers = shader->parameter<double>("colorMultiplier").value;
    auto& offsets = shader->parameter<double>("colorOffset").value;
    canvas->addEventListener(platform::Event::ENTER_FRAME, [&](platform::Event&) {
        const double t = platform::Lib::getTimer() / 1000.0;
        const double w = stage.get_stageWidth(), h = stage.get_stageHeight();
        rects.clear();
        transforms.clear();
        alpha.clear();
        multipliers.clear();
        offsets.clear();
        for (int i = 0; i < count; ++i) {
            const double phase = t * 0.8 + i * 2 * M_PI / count;
            const double scale = 1.5 + 0.75 * std::sin(t * 2 + i);
            const double angle = t + i;
            const double cx = w / 2 + std::cos(phase) * w * 0.33, cy = h / 2 + std::sin(phase * 1.3) * h * 0.33;
            const double cs = std::cos(angle) * scale, sn = std::sin(angle) * scale;
            rects.insert(rects.end(), {0, 0, 64, 64});
            // Rotate and scale about the tile's centre.
            transforms.insert(transforms.end(), {cs, sn, -sn, cs, cx - 32 * cs + 32 * sn, cy - 32 * sn - 32 * cs});
            const double a = 0.55 + 0.45 * std::sin(t * 3 + i * 0.7);
            const double r = 0.5 + 0.5 * std::sin(i * 0.9), g = 0.5 + 0.5 * std::sin(i * 1.7 + 2);
            for (int corner = 0; corner < 4; ++corner) {
                alpha.push_back(a);
                multipliers.insert(multipliers.end(), {r, g, 1, 1});
                offsets.insert(offsets.end(), {0, 0, 40.0 * corner, 0});
            }
        }
        shader->parameter<bool>("hasTransform").value = {true};
        shader->parameter<bool>("hasColorTransform").value = {true};
        canvas->graphics.clear();
        canvas->graphics.beginFill(0x203050, 1);
        canvas->graphics.drawRect(0, h - 40, w, 40);
        canvas->graphics.endFill();
        canvas->graphics.beginShaderFill(shader);
        canvas->graphics.drawQuads(rects, {}, transforms);
    });
    return app.exec();
}

}  // namespace

int main(int, char**) { return platform::Application::runGuarded(run); }
