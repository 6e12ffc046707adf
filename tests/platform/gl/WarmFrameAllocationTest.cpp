#include <dlfcn.h>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "platform/app/HeadlessStage.h"
#include "platform/display/BitmapData.h"
#include "platform/display/GraphicsShader.h"
#include "platform/display/Sprite.h"

// Counts heap allocations on the test's thread through the sanitizer's allocator hooks (the
// tests are built with the sanitizers; without them the test is skipped). Allocations made inside
// the GL driver are its own business and are not counted.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*))
    __attribute__((weak));

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
pthread_t countedThread;

bool calledFromDriver() {
    void* frames[24];
    int n = backtrace(frames, 24);
    for (int i = 0; i < n; ++i) {
        Dl_info info;
        if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr) continue;
        const char* f = info.dli_fname;
        if (std::strstr(f, "_dri.so") || std::strstr(f, "libGL") || std::strstr(f, "libgallium") ||
            std::strstr(f, "libLLVM") || std::strstr(f, "libglapi") || std::strstr(f, "libEGL")) {
            return true;
        }
    }
    return false;
}

void onMalloc(const volatile void*, size_t) {
    if (!counting.load(std::memory_order_relaxed) || !pthread_equal(pthread_self(), countedThread)) return;
    counting = false;
    bool ours = !calledFromDriver();
    counting = true;
    if (ours) allocations.fetch_add(1, std::memory_order_relaxed);
}
void onFree(const volatile void*) {}
}  // namespace

using namespace platform;

namespace {

// What a camera does every frame: clear its canvas, fill the background, draw a quad batch
// through a shared shader with fresh per-vertex values. Once warm, none of it allocates.
TEST(WarmFrame, RedrawingTheSameSceneAllocatesNothing) {
    if (__sanitizer_install_malloc_and_free_hooks == nullptr) GTEST_SKIP() << "needs the sanitizer runtime";
    countedThread = pthread_self();
    static bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    ASSERT_TRUE(installed);
    HeadlessStage headless(64, 64);
    auto canvas = std::make_shared<Sprite>();
    auto clip = std::make_shared<Sprite>();
    clip->scrollRect = Rectangle(0, 0, 60, 60);
    clip->addChild(canvas);
    headless.stage().addChild(clip);
    auto shader =
        std::make_shared<GraphicsShader>(flixel::graphics::tile::FlxGraphicsShader::defaultVertexSource(),
                                         flixel::graphics::tile::FlxGraphicsShader::defaultFragmentSource());
    shader->bitmap.input = std::make_shared<BitmapData>(8, 8, true, 0xFFFFFFFF);
    std::vector<double> rects, transforms;
    QuadVertexList vertices;
    auto& alpha = shader->parameter<double>("alpha").value;
    BlendMode mode = BlendMode::NORMAL;
    QuadVertexLayout layout;
    layout.floats = 5;
    for (size_t i = 0; i < shader->parameters().size(); ++i)
        if (shader->parameters()[i]->name == "alpha") layout.feeds[0] = {static_cast<int32_t>(i), 4, 1};
    // The quads as lists of rectangles and transforms, or in vertex form, handed over by swapping.
    auto drawFrame = [&](bool vertexForm) {
        canvas->graphics.clear();
        canvas->graphics.beginFill(0x202020, 1);
        canvas->graphics.drawRect(-1, -1, 66, 66);
        canvas->graphics.endFill();
        rects.clear();
        transforms.clear();
        alpha.clear();
        for (int i = 0; i < 100; ++i) {
            const double x = double(i % 8) * 8, y = double(i / 8) * 4;
            if (vertexForm) {
                const float quad[20] = {
                    float(x),     float(y),     0, 0, 0.5f, float(x + 8), float(y),     1, 0, 0.5f,
                    float(x + 8), float(y + 8), 1, 1, 0.5f, float(x),     float(y + 8), 0, 1, 0.5f};
                vertices.insert(vertices.end(), quad, quad + 20);
                continue;
            }
            rects.insert(rects.end(), {0, 0, 8, 8});
            transforms.insert(transforms.end(), {1, 0, 0, 1, x, y});
            alpha.insert(alpha.end(), 4, 0.5);
        }
        shader->parameter<bool>("hasTransform").value = {true};
        canvas->graphics.overrideBlendMode(mode);
        canvas->graphics.beginShaderFill(shader);
        if (vertexForm)
            canvas->graphics.drawQuadVertices(vertices, layout);
        else
            canvas->graphics.drawQuads(rects, {}, transforms);
        headless.stage().render();
    };
    void* warm[4];
    backtrace(warm, 4);  // loads the unwinder before counting starts
    // DIFFERENCE: a batch that copies the framebuffer and draws through the mixing variant.
    for (BlendMode m : {BlendMode::NORMAL, BlendMode::DIFFERENCE}) {
        for (bool vertexForm : {false, true}) {
            SCOPED_TRACE(std::string(blendModeToString(m)) + (vertexForm ? " in vertex form" : ""));
            mode = m;
            for (int i = 0; i < 3; ++i) drawFrame(vertexForm);
            allocations = 0;
            counting = true;
            drawFrame(vertexForm);
            counting = false;
            EXPECT_EQ(allocations.load(), 0);
        }
    }
}

}  // namespace
