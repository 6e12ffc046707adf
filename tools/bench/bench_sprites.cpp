// The usual sprite benchmark of 2-D engines, through the whole frame: one 1024 x 1024 atlas of 256
// frames of 64 x 64, N sprites each moving, turning, scaled about the frame centre, tinted and
// translucent, playing a 256-frame animation at 60 fps that moves one frame per update. Each frame:
// update, a bounce off the window edges, draw, the camera's batches into its canvas and the
// stage's GL render. "frame" is the sum of those steps; "finish" is the wait for the rasteriser
// afterwards (what a buffer swap would wait for), reported apart: it is fill rate, not
// per-sprite work.
//
//   bench_sprites [--gl] [--blit] [--frames F] [N ...]      (default N: 1000 10000 100000)
//
// --frames sets the number of measured frames (else 3,000,000 / N, within 11 .. 2001): two runs
// under a cache simulator that differ only in it give the memory traffic of a frame.
//
// With --blit each N runs twice, in tile mode and then in blit mode (every draw painted at once
// into the camera's buffer on the CPU; "camera" is then the flash and fade pass, and no stage is
// rendered), one row each.
//
// Without --gl no GL context is made and the stage is not rendered. With --gl the stage renders
// on an offscreen context: GALLIUM_NOOP=1 for the no-op driver, or llvmpipe (the default
// software driver) for real rasterising. Prints, per N: ns per sprite per frame for each step,
// the heap bytes and blocks each sprite holds, page faults and resident growth per warm frame,
// the camera's batches and the GL draw calls per frame, and the allocations per warm frame.

#include <dlfcn.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "CountingNew.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/group/FlxGroup.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/HeadlessStage.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

using namespace flixel;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The GL library is the display kit's own; its finish call is looked up where it is loaded.
void glFinish() {
    static auto finish = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "glFinish"));
    if (finish) finish();
}

std::string atlasXml() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"bench.png\">\n";
    for (int i = 0; i < 256; ++i) {
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "  <SubTexture name=\"spin%04d\" x=\"%d\" y=\"%d\" width=\"64\" height=\"64\"/>\n", i,
                      (i % 16) * 64, (i / 16) * 64);
        xml += buf;
    }
    return xml + "</TextureAtlas>\n";
}

long pageFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

// Resident memory in KiB.
long residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

double since(Clock::time_point& t) {
    auto now = Clock::now();
    double ns = std::chrono::duration<double, std::nano>(now - t).count();
    t = now;
    return ns;
}

// A sprite that turns back at the window edges, as a game's own sprite class would.
class Bouncer : public FlxSprite {
public:
    using FlxSprite::FlxSprite;
    void update(double elapsed) override {
        FlxSprite::update(elapsed);
        math::FlxPoint& v = *velocity;
        if ((x < 0 && v.get_x() < 0) || (x > kWidth - 64 && v.get_x() > 0)) v.set_x(-v.get_x());
        if ((y < 0 && v.get_y() < 0) || (y > kHeight - 64 && v.get_y() > 0)) v.set_y(-v.get_y());
    }
};

struct Row {
    int n;
    double update, draw, camera, gl, finish;
    double bytes, blocks, faults, growth, allocations;
    double fillMs;   // the sprites added to their group one by one
    double emptyMs;  // the group destroyed and its sprites freed
    int batches, glCalls;
};

Row run(int n, platform::HeadlessStage* headless, bool blit, int fixedFrames) {
    FlxG::renderTile = !blit;
    FlxG::renderBlit = blit;
    FlxG::renderMethod = blit ? FlxRenderMethod::BLITTING : FlxRenderMethod::DRAW_TILES;
    FlxObject::defaultPixelPerfectPosition = blit;
    if (blit) headless = nullptr;
    FlxG::width = FlxG::initialWidth = kWidth;
    FlxG::height = FlxG::initialHeight = kHeight;
    FlxG::initialZoom = 1;
    FlxG::updateFramerate = 60;

    auto pixels = std::make_shared<platform::BitmapData>(1024, 1024, true, 0xFFFFFFFF);
    auto graphic = graphics::FlxGraphic::fromBitmapData(pixels, false, "bench");
    auto atlas = graphics::frames::FlxAtlasFrames::fromSparrow(graphic, atlasXml());
    auto camera = std::make_shared<FlxCamera>();
    FlxG::camera = camera;
    FlxCamera::defaultCameras = std::make_shared<FlxCameraList>(FlxCameraList{camera});
    if (headless) headless->stage().addChild(camera->flashSprite);

    std::mt19937 rng(7);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto group = std::make_shared<group::FlxTypedGroup<Bouncer>>();
    std::vector<std::shared_ptr<Bouncer>> sprites;
    sprites.reserve(static_cast<size_t>(n));
    // The first sprite makes what all of them share (the atlas's animation data, pools); the
    // memory per sprite is taken over the others.
    const long blocks0 = gLiveBlocks.load(), bytes0 = gLiveBytes.load();
    long blocks1 = 0, bytes1 = 0;
    for (int i = 0; i < n; ++i) {
        if (i == 1) {
            blocks1 = gLiveBlocks.load();
            bytes1 = gLiveBytes.load();
        }
        auto s = std::make_shared<Bouncer>(uniform(0, kWidth - 64), uniform(0, kHeight - 64));
        s->set_frames(atlas);
        s->animation->addByPrefix("spin", "spin", 60, true);
        s->animation->play("spin", false, false, i % 256);
        s->velocity->set(uniform(-200, 200), uniform(-200, 200));
        s->set_angle(uniform(0, 360));
        s->angularVelocity = uniform(-180, 180);
        const double k = uniform(0.45, 0.55);
        s->scale->set(k, k);
        s->set_color(util::FlxColor(0xFF000000u | static_cast<uint32_t>(rng() & 0xFFFFFF)));
        s->set_alpha(uniform(0.5, 1));
        sprites.push_back(s);
    }
    (void)blocks0;
    (void)bytes0;
    Row row{};
    row.n = n;
    if (n > 1) {
        row.blocks = static_cast<double>(gLiveBlocks.load() - blocks1) / (n - 1);
        row.bytes = static_cast<double>(gLiveBytes.load() - bytes1) / (n - 1);
    }
    {
        auto clock = Clock::now();
        for (auto& s : sprites) group->add(s);
        row.fillMs = since(clock) / 1e6;
        if (group->length != n) {
            std::fprintf(stderr, "bench_sprites: the group holds %d of %d sprites\n", group->length, n);
            std::exit(1);
        }
    }

    const double dt = 1.0 / 60;
    auto frame = [&](double* t) {
        auto clock = Clock::now();
        group->update(dt);
        t[0] += since(clock);
        if (blit) {
            // The camera front end's lock, draw and unlock of one camera.
            camera->checkResize();
            camera->fill(camera->bgColor, camera->useBgAlphaBlending);
            group->draw();
            t[1] += since(clock);
            camera->drawFX();
            t[2] += since(clock);
            return;
        }
        graphics::tile::FlxDrawBaseItem::drawCalls = 0;
        camera->clearDrawStack();
        camera->canvas->graphics.clear();
        camera->fill(camera->bgColor & 0x00FFFFFFu, camera->useBgAlphaBlending, 1.0);
        group->draw();
        t[1] += since(clock);
        camera->render();
        t[2] += since(clock);
        if (headless) {
            headless->stage().render();
            t[3] += since(clock);
            glFinish();
            t[4] += since(clock);
        }
    };
    double warm[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 20; ++i) frame(warm);
    // Each step's median over the frames: the machine is shared, and a mean takes in every
    // stall of a neighbour.
    const int frames = fixedFrames > 0 ? fixedFrames : std::clamp(3000000 / n, 11, 2001);
    std::vector<double> steps[5];
    for (auto& step : steps) step.reserve(static_cast<size_t>(frames));
    const long faults0 = pageFaults();
    const long resident0 = residentKiB();
    const long news0 = gAllocations.load();
    for (int i = 0; i < frames; ++i) {
        double t[5] = {0, 0, 0, 0, 0};
        frame(t);
        for (int k = 0; k < 5; ++k) steps[k].push_back(t[k]);
    }
    row.faults = static_cast<double>(pageFaults() - faults0) / frames;
    row.growth = static_cast<double>(residentKiB() - resident0) / frames;
    row.allocations = static_cast<double>(gAllocations.load() - news0) / frames;
    auto median = [&](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2] / n;
    };
    row.update = median(steps[0]);
    row.draw = median(steps[1]);
    row.camera = median(steps[2]);
    row.gl = median(steps[3]);
    row.finish = median(steps[4]);
    row.batches = blit ? 0 : graphics::tile::FlxDrawBaseItem::drawCalls;
    row.glCalls = headless ? headless->stage().lastDrawCalls() : 0;

    if (headless) headless->stage().removeChild(camera->flashSprite);
    {
        auto clock = Clock::now();
        group->destroy();
        sprites.clear();
        group.reset();
        row.emptyMs = since(clock) / 1e6;
    }
    camera->destroy();
    FlxG::camera = nullptr;
    FlxCamera::defaultCameras = nullptr;
    FlxG::bitmap->reset();
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    bool gl = false, blit = false;
    int fixedFrames = 0;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gl") == 0)
            gl = true;
        else if (std::strcmp(argv[i], "--blit") == 0)
            blit = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            fixedFrames = std::atoi(argv[++i]);
        else if (const int n = std::atoi(argv[i]); n > 0)
            sizes.push_back(n);
        else {
            std::fprintf(stderr, "bench_sprites: not a sprite count: %s\n", argv[i]);
            return 2;
        }
    }
    if (sizes.empty()) sizes = {1000, 10000, 100000};
    std::unique_ptr<platform::HeadlessStage> headless;
    if (gl) headless = std::make_unique<platform::HeadlessStage>(kWidth, kHeight);
    const char* noop = std::getenv("GALLIUM_NOOP");
    std::printf("mode: %s\n", !gl ? "no GL" : (noop && *noop == '1') ? "GL, no-op driver" : "GL, offscreen");
    std::printf("%5s %7s %7s %7s %7s %7s %7s %7s | %8s %6s %7s %7s %7s %7s %9s %8s %8s\n", "mode", "N",
                "update", "draw", "camera", "GL", "frame", "finish", "B/sprite", "blocks", "faults", "KiB/fr",
                "batches", "GLcalls", "allocs/fr", "fill ms", "empty ms");
    // allocs/fr: operator new calls per warm frame (the engine's and the display kit's; the GL
    // driver allocates with malloc).
    for (int n : sizes) {
        double tileFrame = 0;
        for (bool blitRow : {false, true}) {
            if (blitRow && !blit) continue;
            Row r = run(n, headless.get(), blitRow, fixedFrames);
            const double frame = r.update + r.draw + r.camera + r.gl;
            if (!blitRow) tileFrame = frame;
            std::printf(
                "%5s %7d %7.0f %7.0f %7.0f %7.0f %7.0f %7.0f | %8.0f %6.2f %7.1f %7.1f %7d %7d %9.2f %8.2f "
                "%8.2f\n",
                blitRow ? "blit" : "tile", r.n, r.update, r.draw, r.camera, r.gl,
                r.update + r.draw + r.camera + r.gl, r.finish, r.bytes, r.blocks, r.faults, r.growth,
                r.batches, r.glCalls, r.allocations, r.fillMs, r.emptyMs);
            if (blitRow && tileFrame > 0)
                std::printf("      blit frame %.1f times the tile frame (target <= 8 at 1000)\n",
                            frame / tileFrame);
            std::fflush(stdout);
        }
    }
    std::printf(
        "targets: <= 1024 B per sprite; filling the group of 100000 <= 50 ms, emptying it in linear time; "
        "the frame <= 1.0 times a "
        "general engine's twin of this scene at "
        "10000 and 100000 (GL, no-op driver, same run)\n");
    return 0;
}
