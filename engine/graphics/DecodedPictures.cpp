#include "engine/graphics/DecodedPictures.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/system/FlxAssets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/TextureCache.h"

namespace flixel::graphics {

namespace {

struct Kept {
    std::string id;
    DecodedPictures::BitmapDataPtr bitmap;
    uint64_t version;  // the pixels' version as decoded
    std::size_t bytes;
};

// Most recently used first. One entry per picture; an id may have several (two holders at once).
struct Store {
    std::mutex mutex;
    std::list<Kept> entries;
    std::unordered_map<const platform::BitmapData*, std::list<Kept>::iterator> byBitmap;
    std::size_t bytes = 0;
    std::size_t budget = DecodedPictures::kDefaultBudgetBytes;
    uint64_t generation = 0;

    // The background request: ids still to decode, the ids it asked for (a decode that ends after
    // a newer request is kept only when that one asks for the id too), the ids being decoded now.
    std::deque<std::string> queue;
    std::vector<std::string> asked;
    DecodedPictures::Decoder decode;
    uint64_t request = 0;
    uint64_t requestGeneration = 0;
    std::vector<std::string> inFlight;
    unsigned running = 0;
    std::vector<std::thread> workers;
    std::condition_variable changed;
    // Pictures the workers stopped keeping: let go of on the main thread, which owns their textures.
    std::vector<DecodedPictures::BitmapDataPtr> releaseLater;
    bool onWorker = false;  // set while a worker keeps a picture
};

std::atomic<std::size_t> waitedDecodes{0};

Store& store() {
    static Store* s = new Store();  // outlives every graphic released at exit
    return *s;
}

void eraseLocked(Store& s, std::list<Kept>::iterator it) {
    if (s.onWorker) s.releaseLater.push_back(it->bitmap);
    s.bytes -= it->bytes;
    s.byBitmap.erase(it->bitmap.get());
    s.entries.erase(it);
}

void clearLocked(Store& s) {
    if (s.onWorker)
        for (const Kept& k : s.entries) s.releaseLater.push_back(k.bitmap);
    s.entries.clear();
    s.byBitmap.clear();
    s.bytes = 0;
}

// Drops everything once the content changed since the pictures were decoded.
void checkGenerationLocked(Store& s) {
    const uint64_t now = platform::ContentPaths::generation();
    if (s.generation != now) {
        clearLocked(s);
        s.generation = now;
    }
}

// The least recently used go first; a picture someone still holds is only no longer kept here.
void trimLocked(Store& s) {
    while (s.bytes > s.budget && !s.entries.empty()) eraseLocked(s, std::prev(s.entries.end()));
}

bool keptLocked(const Store& s, const std::string& id) {
    return std::any_of(s.entries.begin(), s.entries.end(),
                       [&](const Kept& k) { return k.id == id && !k.bitmap->disposed(); });
}

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// On the main thread: what the workers stopped keeping goes now, outside the lock.
void releaseEvicted(Store& s, std::unique_lock<std::mutex>& lock) {
    if (s.releaseLater.empty()) return;
    auto evicted = std::move(s.releaseLater);
    s.releaseLater.clear();
    lock.unlock();
    evicted.clear();
    lock.lock();
}

void keepLocked(Store& s, const std::string& id, const DecodedPictures::BitmapDataPtr& bitmap) {
    // Only a picture nobody else holds yet: one a provider keeps for itself is not ours to hand out.
    if (!bitmap || bitmap.use_count() != 1 || bitmap->disposed() || s.byBitmap.count(bitmap.get())) return;
    const std::size_t bytes = static_cast<std::size_t>(bitmap->width()) * bitmap->height() * 4;
    if (bytes > s.budget) return;
    s.entries.push_front(Kept{id, bitmap, bitmap->version(), bytes});
    s.byBitmap[bitmap.get()] = s.entries.begin();
    s.bytes += bytes;
    trimLocked(s);
}

}  // namespace

void DecodedPictures::setBudget(std::size_t bytes) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.budget = bytes;
    trimLocked(s);
}

std::size_t DecodedPictures::budget() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.budget;
}

DecodedPictures::BitmapDataPtr DecodedPictures::take(const std::string& id) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    checkGenerationLocked(s);
    std::list<Kept>::iterator held = s.entries.end();
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        if (it->id != id) {
            ++it;
            continue;
        }
        if (it->bitmap->disposed() || it->bitmap->version() != it->version) {
            // Changed by its holder: not the decoded picture any more.
            auto next = std::next(it);
            eraseLocked(s, it);
            it = next;
            continue;
        }
        if (it->bitmap.use_count() != 1) {
            if (held == s.entries.end()) held = it;
            ++it;
            continue;
        }
        s.entries.splice(s.entries.begin(), s.entries, it);
        return it->bitmap;
    }
    // Only held ones: a copy of its pixels is what a decode would give, for far less.
    if (held == s.entries.end()) return nullptr;
    BitmapDataPtr copy = held->bitmap->clone();
    keepLocked(s, id, copy);
    return copy;
}

void DecodedPictures::keep(const std::string& id, const BitmapDataPtr& bitmap) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    checkGenerationLocked(s);
    keepLocked(s, id, bitmap);
}

bool DecodedPictures::holds(const platform::BitmapData* bitmap) {
    if (!bitmap) return false;
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.byBitmap.find(bitmap);
    return it != s.byBitmap.end() && it->second->version == bitmap->version() && !bitmap->disposed();
}

void DecodedPictures::forget(const platform::BitmapData* bitmap) {
    if (!bitmap) return;
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.byBitmap.find(bitmap);
    if (it != s.byBitmap.end()) eraseLocked(s, it->second);
}

void DecodedPictures::forgetId(const std::string& id) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        auto next = std::next(it);
        if (it->id == id) eraseLocked(s, it);
        it = next;
    }
}

void DecodedPictures::clear() {
    // Nothing decoded for the old content may come back after the clear.
    cancelBackground();
    waitForBackground();
    Store& s = store();
    std::lock_guard lock(s.mutex);
    clearLocked(s);
}

void DecodedPictures::prefetch(const std::vector<std::string>& ids, unsigned threads) {
    prefetch(
        ids, [](const std::string& id) { return system::detail::decodeAsset(id); }, threads);
}

void DecodedPictures::prefetch(const std::vector<std::string>& ids, const Decoder& decode, unsigned threads) {
    std::vector<std::string> wanted;
    {
        Store& s = store();
        std::unique_lock lock(s.mutex);
        checkGenerationLocked(s);
        for (const auto& id : ids) {
            if (id.empty() || contains(wanted, id)) continue;
            // One the background workers decode now is kept when they are done with it.
            s.changed.wait(lock, [&] { return !contains(s.inFlight, id); });
            // A picture kept but held is most likely the cached graphic's, which the load takes.
            if (!keptLocked(s, id)) wanted.push_back(id);
        }
        // Decoded here now: the workers need not.
        std::erase_if(s.queue, [&](const std::string& id) { return contains(wanted, id); });
        releaseEvicted(s, lock);
    }
    if (wanted.empty()) return;
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    threads = std::min<unsigned>(threads, static_cast<unsigned>(wanted.size()));
    std::vector<BitmapDataPtr> decoded(wanted.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < wanted.size(); i = next++) {
            try {
                decoded[i] = decode(wanted[i]);
                if (decoded[i]) platform::gl::TextureCache::prepare(*decoded[i]);
            } catch (...) {
                decoded[i] = nullptr;  // the load on the main thread reports it
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    Store& s = store();
    std::lock_guard lock(s.mutex);
    checkGenerationLocked(s);
    // The first asked ends up most recently used.
    for (size_t i = wanted.size(); i-- > 0;)
        if (decoded[i]) {
            keepLocked(s, wanted[i], decoded[i]);
            ++waitedDecodes;
        }
}

namespace {

void backgroundWork() {
    Store& s = store();
    std::unique_lock lock(s.mutex);
    for (;;) {
        while (!s.queue.empty() && keptLocked(s, s.queue.front())) s.queue.pop_front();
        if (s.queue.empty()) break;
        const std::string id = std::move(s.queue.front());
        s.queue.pop_front();
        s.inFlight.push_back(id);
        const DecodedPictures::Decoder decode = s.decode;
        const uint64_t generation = s.requestGeneration;
        lock.unlock();
        DecodedPictures::BitmapDataPtr bitmap;
        try {
            bitmap = decode(id);
            // Its first upload's premultiply done here too, off the frame that first draws it.
            if (bitmap) platform::gl::TextureCache::prepare(*bitmap);
        } catch (...) {
            bitmap = nullptr;  // the load on the main thread reports it
        }
        lock.lock();
        s.inFlight.erase(std::find(s.inFlight.begin(), s.inFlight.end(), id));
        // Not for a choice given up since, nor for content that changed while it was read.
        if (bitmap && contains(s.asked, id) && generation == platform::ContentPaths::generation()) {
            s.onWorker = true;
            checkGenerationLocked(s);
            keepLocked(s, id, bitmap);
            s.onWorker = false;
        }
        // Not kept: it never reached a texture, so it may go here.
        bitmap.reset();
        s.changed.notify_all();
    }
    --s.running;
    s.changed.notify_all();
}

// Joins the workers that have ended; with `all`, waits for every one first.
void joinWorkers(Store& s, std::unique_lock<std::mutex>& lock, bool all) {
    if (all) s.changed.wait(lock, [&] { return s.running == 0; });
    if (s.running != 0) return;
    auto ended = std::move(s.workers);
    s.workers.clear();
    lock.unlock();
    for (auto& t : ended) t.join();
    lock.lock();
}

}  // namespace

void DecodedPictures::prefetchInBackground(const std::vector<std::string>& ids, const Decoder& decode,
                                           unsigned threads) {
    Store& s = store();
    std::unique_lock lock(s.mutex);
    releaseEvicted(s, lock);
    checkGenerationLocked(s);
    joinWorkers(s, lock, false);
    ++s.request;
    s.asked.clear();
    s.queue.clear();
    for (const auto& id : ids) {
        if (id.empty() || contains(s.asked, id)) continue;
        s.asked.push_back(id);
        if (!keptLocked(s, id) && !contains(s.inFlight, id)) s.queue.push_back(id);
    }
    s.decode = decode;
    s.requestGeneration = platform::ContentPaths::generation();
    const unsigned wanted = std::min<unsigned>(std::max(threads, 1u), static_cast<unsigned>(s.queue.size()));
    // Workers still running when the process ends would end it badly: the exit pass waits for them.
    static const bool joinedAtExit = std::atexit([] {
                                         Store& atExit = store();
                                         std::unique_lock exitLock(atExit.mutex);
                                         atExit.queue.clear();
                                         joinWorkers(atExit, exitLock, true);
                                     }) == 0;
    (void)joinedAtExit;
    while (s.running < wanted) {
        ++s.running;
        s.workers.emplace_back(backgroundWork);
    }
}

void DecodedPictures::cancelBackground() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.queue.clear();
    s.asked.clear();
}

bool DecodedPictures::backgroundBusy() {
    Store& s = store();
    std::unique_lock lock(s.mutex);
    releaseEvicted(s, lock);
    return !s.queue.empty() || std::any_of(s.inFlight.begin(), s.inFlight.end(),
                                           [&](const std::string& id) { return contains(s.asked, id); });
}

void DecodedPictures::waitForBackground() {
    Store& s = store();
    std::unique_lock lock(s.mutex);
    joinWorkers(s, lock, true);
    releaseEvicted(s, lock);
}

std::size_t DecodedPictures::count() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.entries.size();
}

std::size_t DecodedPictures::decodedWhileWaiting() {
    return waitedDecodes.load();
}

void DecodedPictures::noteDecodedWhileWaiting() {
    ++waitedDecodes;
}

std::size_t DecodedPictures::bytes() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.bytes;
}

}  // namespace flixel::graphics
