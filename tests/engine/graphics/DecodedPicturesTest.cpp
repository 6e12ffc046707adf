#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Error.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "support/Patience.h"

using flixel::FlxG;
using flixel::graphics::DecodedPictures;

namespace {

// Pictures by id, each load a fresh decode that is counted.
struct CountingAssets {
    std::map<std::string, uint32_t> fills;
    std::atomic<int> decodes{0};

    CountingAssets() {
        FlxG::renderTile = true;
        FlxG::renderBlit = false;
        flixel::system::FlxAssets::setProvider({
            [this](const std::string& id) { return fills.count(id) > 0; },
            [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
            [this](const std::string& id) -> std::shared_ptr<platform::BitmapData> {
                auto it = fills.find(id);
                if (it == fills.end()) return nullptr;
                ++decodes;
                return std::make_shared<platform::BitmapData>(8, 4, true, it->second);
            },
        });
    }
    ~CountingAssets() {
        FlxG::bitmap->reset();
        flixel::system::FlxAssets::clearProvider();
        DecodedPictures::setBudget(DecodedPictures::kDefaultBudgetBytes);
    }
};

// A screen's use of a picture: loaded, used by one sprite, let go at the switch.
flixel::graphics::FlxGraphicPtr useAndRelease(const std::string& id) {
    auto g = FlxG::bitmap->add(id);
    if (!g) return nullptr;
    g->set_useCount(g->get_useCount() + 1);
    g->set_useCount(g->get_useCount() - 1);
    FlxG::bitmap->releaseUnused();
    return g;
}

}  // namespace

// A picture let go at a switch is not decoded again by the next load; the graphic itself goes as
// before (destroyed, out of the cache), and the next one has the same pixels.
TEST(DecodedPictures, AReleasedPictureLoadsAgainWithoutADecode) {
    CountingAssets assets;
    assets.fills["a.png"] = 0xFF102030u;
    auto first = useAndRelease("a.png");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->destroyed());
    EXPECT_FALSE(FlxG::bitmap->checkCache("a.png"));
    auto again = FlxG::bitmap->add("a.png");
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_EQ(assets.decodes.load(), 1);
    EXPECT_EQ(again->bitmap->getPixel32(3, 2), 0xFF102030u);
}

// Each case makes the kept picture unfit, so the next load decodes the file again.
TEST(DecodedPictures, ThePictureIsDecodedAgainWhenTheKeptOneIsNotTheFileAnyMore) {
    struct Case {
        const char* name;
        void (*spoil)(const flixel::graphics::FlxGraphicPtr& graphic);
    };
    const Case cases[] = {
        {"cleared by its key", [](const auto&) { FlxG::bitmap->removeByKey("a.png"); }},
        {"cache cleared", [](const auto&) { FlxG::bitmap->clearCache(); }},
        {"cache reset", [](const auto&) { FlxG::bitmap->reset(); }},
        {"content changed", [](const auto&) { platform::ContentPaths::contentChanged(); }},
        {"budget too small", [](const auto&) { DecodedPictures::setBudget(16); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingAssets assets;
        assets.fills["a.png"] = 0xFF102030u;
        auto g = useAndRelease("a.png");
        c.spoil(g);
        EXPECT_TRUE(FlxG::bitmap->add("a.png"));
        EXPECT_EQ(assets.decodes.load(), 2);
    }

    // Pixels changed by their holder are not the file's: the next load decodes it.
    CountingAssets assets;
    assets.fills["a.png"] = 0xFF102030u;
    auto g = FlxG::bitmap->add("a.png");
    auto pixels = g->bitmap;
    pixels->setPixel32(0, 0, 0xFFFFFFFFu);
    g->set_useCount(1);
    g->set_useCount(0);
    auto again = FlxG::bitmap->add("a.png");
    EXPECT_EQ(assets.decodes.load(), 2);
    EXPECT_EQ(again->bitmap->getPixel32(0, 0), 0xFF102030u);
}

// Every caller gets a picture of its own: one still held elsewhere is copied, not shared, and
// the explicit removal of a graphic frees its pixels as it always did.
TEST(DecodedPictures, APictureStillHeldIsNotSharedAndAnExplicitRemoveDisposesIt) {
    CountingAssets assets;
    assets.fills["a.png"] = 0xFF102030u;
    auto held = flixel::system::FlxAssets::getBitmapData("a.png");
    auto other = flixel::system::FlxAssets::getBitmapData("a.png");
    EXPECT_NE(held, other);
    EXPECT_EQ(assets.decodes.load(), 1);
    EXPECT_EQ(other->getPixel32(7, 3), 0xFF102030u);
    other->setPixel32(0, 0, 0);
    EXPECT_EQ(held->getPixel32(0, 0), 0xFF102030u) << "the copy is its own";

    auto g = FlxG::bitmap->add("a.png");
    auto pixels = g->bitmap;
    FlxG::bitmap->remove(g);
    EXPECT_TRUE(pixels->disposed());
}

// The least recently used picture goes first when the budget is full.
TEST(DecodedPictures, TheBudgetDropsTheLeastRecentlyUsed) {
    CountingAssets assets;
    for (const char* id : {"a.png", "b.png", "c.png"}) assets.fills[id] = 0xFF000001u;
    DecodedPictures::setBudget(2 * 8 * 4 * 4);  // two pictures
    useAndRelease("a.png");
    useAndRelease("b.png");
    useAndRelease("a.png");  // a is now the most recently used
    useAndRelease("c.png");  // b goes
    EXPECT_EQ(assets.decodes.load(), 3);
    useAndRelease("a.png");
    EXPECT_EQ(assets.decodes.load(), 3);
    useAndRelease("b.png");
    EXPECT_EQ(assets.decodes.load(), 4);
    EXPECT_LE(DecodedPictures::bytes(), DecodedPictures::budget());
}

// Prefetching decodes on worker threads what is not kept yet; the loads then decode nothing, and
// ids that name no picture are skipped.
TEST(DecodedPictures, PrefetchDecodesAheadOnWorkers) {
    CountingAssets assets;
    for (int i = 0; i < 12; ++i) assets.fills["p" + std::to_string(i) + ".png"] = 0xFF000000u + i;
    std::vector<std::string> ids = {"missing.png"};
    for (int i = 0; i < 12; ++i) ids.push_back("p" + std::to_string(i) + ".png");
    DecodedPictures::prefetch(ids, 4);
    EXPECT_EQ(assets.decodes.load(), 12);
    DecodedPictures::prefetch(ids, 4);
    EXPECT_EQ(assets.decodes.load(), 12) << "kept pictures are not decoded twice";
    for (int i = 0; i < 12; ++i) {
        auto g = FlxG::bitmap->add("p" + std::to_string(i) + ".png");
        ASSERT_TRUE(g);
        EXPECT_EQ(g->bitmap->getPixel32(0, 0), 0xFF000000u + i);
    }
    EXPECT_EQ(assets.decodes.load(), 12);
}

// Decoded on a worker while the caller goes on: the loads after it decode nothing, pictures kept
// already are not decoded again, and pictures of content that changed meanwhile are dropped.
TEST(DecodedPictures, PrefetchInBackgroundKeepsWhatTheWorkerDecoded) {
    CountingAssets assets;
    assets.fills["a.png"] = 0xFF0000AAu;
    assets.fills["b.png"] = 0xFF0000BBu;
    std::atomic<int> workerDecodes{0};
    const auto decode = [&](const std::string& id) -> std::shared_ptr<platform::BitmapData> {
        if (id == "broken.png") throw platform::Error("not a picture");
        ++workerDecodes;
        return std::make_shared<platform::BitmapData>(8, 4, true, assets.fills.at(id));
    };
    DecodedPictures::prefetchInBackground({"a.png", "broken.png", "b.png", "a.png"}, decode);
    DecodedPictures::waitForBackground();
    EXPECT_EQ(workerDecodes.load(), 2);
    for (const auto& [id, fill] : assets.fills) {
        auto g = FlxG::bitmap->add(id);
        ASSERT_TRUE(g) << id;
        EXPECT_EQ(g->bitmap->getPixel32(0, 0), fill);
    }
    EXPECT_EQ(assets.decodes.load(), 0) << "the loads took the worker's pictures";
    DecodedPictures::prefetchInBackground({"a.png", "b.png"}, decode);
    DecodedPictures::waitForBackground();
    EXPECT_EQ(workerDecodes.load(), 2) << "kept pictures are not decoded again";

    // The content changes while the worker decodes (it waits on a gate until then).
    FlxG::bitmap->reset();
    DecodedPictures::clear();
    std::atomic<bool> open{false};
    DecodedPictures::prefetchInBackground({"a.png"}, [&](const std::string& id) {
        while (!open) std::this_thread::yield();
        return decode(id);
    });
    platform::ContentPaths::contentChanged();
    EXPECT_FALSE(DecodedPictures::take("a.png"));  // the store learns of the change
    open = true;
    DecodedPictures::waitForBackground();
    EXPECT_EQ(DecodedPictures::count(), 0u);
    ASSERT_TRUE(FlxG::bitmap->add("a.png"));
    EXPECT_EQ(assets.decodes.load(), 1) << "decoded afresh";
}

// The background decoder of these tests: pictures of one fill per id, and a gate the test opens,
// so a decode can be held half way while the choice changes.
struct GatedDecoder {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = true;
    std::vector<std::string> started;

    DecodedPictures::Decoder decoder() {
        return [this](const std::string& id) {
            std::unique_lock lock(mutex);
            started.push_back(id);
            opened.notify_all();
            opened.wait(lock, [&] { return open; });
            return std::make_shared<platform::BitmapData>(8, 4, true,
                                                          0xFF000000u + static_cast<uint32_t>(id[1]));
        };
    }
    void setOpen(bool value) {
        std::lock_guard lock(mutex);
        open = value;
        opened.notify_all();
    }
    bool waitStarted(const std::string& id) {
        std::unique_lock lock(mutex);
        return opened.wait_for(lock, testsupport::kPatience, [&] {
            return std::find(started.begin(), started.end(), id) != started.end();
        });
    }
    ~GatedDecoder() {
        setOpen(true);
        DecodedPictures::waitForBackground();
        DecodedPictures::clear();
    }
};

// A background request decodes while the caller goes on; the loads then take its pictures, and a
// synchronous prefetch of the same ids decodes nothing again.
TEST(DecodedPictures, BackgroundPrefetchKeepsWhatTheLoadsTake) {
    CountingAssets assets;
    GatedDecoder gate;
    const std::vector<std::string> ids = {"b1.png", "b2.png", "b3.png"};
    for (const auto& id : ids) assets.fills[id] = 0xFF0000FFu;  // what a decode on the main thread would give
    gate.setOpen(false);
    DecodedPictures::prefetchInBackground(ids, gate.decoder(), 2);
    EXPECT_TRUE(DecodedPictures::backgroundBusy());
    gate.setOpen(true);
    DecodedPictures::waitForBackground();
    EXPECT_FALSE(DecodedPictures::backgroundBusy());
    EXPECT_EQ(DecodedPictures::count(), 3u);
    DecodedPictures::prefetch(ids, 2);
    for (const auto& id : ids) {
        auto g = FlxG::bitmap->add(id);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->bitmap->getPixel32(0, 0), 0xFF000000u + static_cast<uint32_t>(id[1])) << id;
    }
    EXPECT_EQ(assets.decodes.load(), 0) << "nothing decoded on the main thread";
}

// The choice changes while a picture of the old one is being decoded: the old one's remaining ids
// are not decoded and the one that finishes late is not kept; the new choice's are.
TEST(DecodedPictures, AChangedChoiceKeepsNoStaleDecode) {
    CountingAssets assets;
    GatedDecoder gate;
    gate.setOpen(false);
    DecodedPictures::prefetchInBackground({"o1.png", "o2.png", "o3.png"}, gate.decoder(), 1);
    ASSERT_TRUE(gate.waitStarted("o1.png"));
    DecodedPictures::prefetchInBackground({"n1.png", "n2.png"}, gate.decoder(), 1);
    gate.setOpen(true);
    DecodedPictures::waitForBackground();
    EXPECT_EQ(gate.started, (std::vector<std::string>{"o1.png", "n1.png", "n2.png"}));
    EXPECT_EQ(DecodedPictures::count(), 2u);
    for (const char* id : {"n1.png", "n2.png"}) EXPECT_TRUE(DecodedPictures::take(id)) << id;
    EXPECT_FALSE(DecodedPictures::take("o1.png"));

    // Given up outright: nothing of it is decoded once the worker is free.
    gate.setOpen(false);
    DecodedPictures::prefetchInBackground({"c1.png", "c2.png"}, gate.decoder(), 1);
    ASSERT_TRUE(gate.waitStarted("c1.png"));
    DecodedPictures::cancelBackground();
    EXPECT_FALSE(DecodedPictures::backgroundBusy());
    gate.setOpen(true);
    DecodedPictures::waitForBackground();
    EXPECT_FALSE(DecodedPictures::take("c1.png"));
    EXPECT_FALSE(DecodedPictures::take("c2.png"));
}

// However much the choices ask for, what is kept stays within the budget.
TEST(DecodedPictures, BackgroundPrefetchStaysWithinTheBudget) {
    CountingAssets assets;
    GatedDecoder gate;
    DecodedPictures::setBudget(3 * 8 * 4 * 4);  // three pictures
    std::vector<std::string> ids;
    for (char c = 'a'; c <= 'z'; ++c) ids.push_back(std::string("x") + c + ".png");
    DecodedPictures::prefetchInBackground(ids, gate.decoder(), 3);
    DecodedPictures::waitForBackground();
    EXPECT_EQ(gate.started.size(), ids.size());
    EXPECT_LE(DecodedPictures::bytes(), DecodedPictures::budget());
    EXPECT_EQ(DecodedPictures::count(), 3u);
}

// A sprite dropped without destroy() gives back its use of its picture, so the cache lets the
// picture go once no sprite uses it; one still held keeps it.
TEST(DecodedPictures, ASpriteDroppedWithoutDestroyGivesItsUseBack) {
    CountingAssets assets;
    assets.fills["dropped"] = 0xFF00FF00u;
    auto first = std::make_shared<flixel::FlxSprite>(0, 0, std::string("dropped"));
    auto second = std::make_shared<flixel::FlxSprite>(0, 0, std::string("dropped"));
    const auto graphic = first->graphic;
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->get_useCount(), 2);

    first = nullptr;
    EXPECT_EQ(graphic->get_useCount(), 1);
    FlxG::bitmap->releaseUnused();
    EXPECT_TRUE(FlxG::bitmap->checkCache("dropped"));

    second = nullptr;
    FlxG::bitmap->releaseUnused();
    EXPECT_FALSE(FlxG::bitmap->checkCache("dropped"));
}
