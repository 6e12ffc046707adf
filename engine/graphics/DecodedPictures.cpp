#include "engine/graphics/DecodedPictures.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/system/FlxAssets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"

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
    // The worker of prefetchInBackground.
    std::mutex workerMutex;
    std::thread worker;
};

Store& store() {
    static Store* s = new Store();  // outlives every graphic released at exit
    return *s;
}

void eraseLocked(Store& s, std::list<Kept>::iterator it) {
    s.bytes -= it->bytes;
    s.byBitmap.erase(it->bitmap.get());
    s.entries.erase(it);
}

void clearLocked(Store& s) {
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
    waitForPrefetch();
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
        std::lock_guard lock(s.mutex);
        checkGenerationLocked(s);
        for (const auto& id : ids) {
            if (id.empty() || std::find(wanted.begin(), wanted.end(), id) != wanted.end()) continue;
            // A picture kept but held is most likely the cached graphic's, which the load takes.
            const bool kept = std::any_of(s.entries.begin(), s.entries.end(),
                                          [&](const Kept& k) { return k.id == id && !k.bitmap->disposed(); });
            if (!kept) wanted.push_back(id);
        }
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
        if (decoded[i]) keepLocked(s, wanted[i], decoded[i]);
}

void DecodedPictures::prefetchInBackground(const std::vector<std::string>& ids, Decoder decode) {
    waitForPrefetch();
    Store& s = store();
    std::vector<std::string> wanted;
    uint64_t generation = 0;
    {
        std::lock_guard lock(s.mutex);
        checkGenerationLocked(s);
        generation = s.generation;
        for (const auto& id : ids) {
            if (id.empty() || std::find(wanted.begin(), wanted.end(), id) != wanted.end()) continue;
            if (std::none_of(s.entries.begin(), s.entries.end(),
                             [&](const Kept& k) { return k.id == id && !k.bitmap->disposed(); }))
                wanted.push_back(id);
        }
    }
    if (wanted.empty()) return;
    static const bool joinedAtExit = std::atexit(waitForPrefetch) == 0;
    (void)joinedAtExit;
    std::lock_guard workerLock(s.workerMutex);
    s.worker = std::thread([wanted = std::move(wanted), decode = std::move(decode), generation] {
        Store& s = store();
        for (const auto& id : wanted) {
            BitmapDataPtr bitmap;
            try {
                bitmap = decode(id);
            } catch (...) {
                continue;  // the load on the main thread reports it
            }
            std::lock_guard lock(s.mutex);
            // The content changed since the call: these pictures are of the files before.
            if (s.generation != generation) return;
            const bool kept = std::any_of(s.entries.begin(), s.entries.end(),
                                          [&](const Kept& k) { return k.id == id && !k.bitmap->disposed(); });
            if (!kept) keepLocked(s, id, bitmap);
        }
    });
}

void DecodedPictures::waitForPrefetch() {
    Store& s = store();
    std::lock_guard lock(s.workerMutex);
    if (s.worker.joinable()) s.worker.join();
}

std::size_t DecodedPictures::count() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.entries.size();
}

std::size_t DecodedPictures::bytes() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.bytes;
}

}  // namespace flixel::graphics
