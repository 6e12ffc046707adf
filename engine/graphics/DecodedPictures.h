#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class BitmapData;
}

namespace flixel::graphics {

// The pictures decoded from content, kept across screens so entering a screen again decodes
// nothing (and keeps their textures). The asset look-up (FlxAssets::getBitmapData) hands out a
// kept picture only when nobody holds it any more and its pixels are still those decoded, and a
// copy of its pixels while it is held, so every caller still gets a picture of its own, as a fresh
// decode would give; a picture changed by its holder is decoded again. Bounded by the pixel bytes kept (the
// least recently used go first); everything kept goes when the content changes (ContentPaths::generation) and
// with the bitmap cache's explicit clears.
class DecodedPictures {
public:
    using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;

    static constexpr std::size_t kDefaultBudgetBytes = std::size_t(256) << 20;
    static void setBudget(std::size_t bytes);
    static std::size_t budget();

    // A kept picture of the id that is free and unchanged; a copy of one that is held; or null.
    static BitmapDataPtr take(const std::string& id);
    // Keeps a picture just decoded for the id (as the look-up hands it out).
    static void keep(const std::string& id, const BitmapDataPtr& bitmap);
    // Whether the picture is one kept here: a graphic that lets go of it then leaves its pixels
    // for the next screen instead of disposing them.
    static bool holds(const platform::BitmapData* bitmap);
    // Stops keeping the picture (a clear by name or key disposes it after).
    static void forget(const platform::BitmapData* bitmap);
    static void forgetId(const std::string& id);
    static void clear();

    // Decodes the ids not kept yet (free or held) on worker threads (up to `threads`; 0: the machine's cores,
    // at most four) and keeps them, so the screen being built takes them as it loads them; the words of each
    // one's first upload are made ready there too (held with the picture until that upload). Ids that do not
    // name a picture are skipped (the load itself reports them).
    static void prefetch(const std::vector<std::string>& ids, unsigned threads = 0);
    // The same with a decoder of the caller's (for pictures read from files directly); it runs on
    // the worker threads and may throw (the id is then skipped).
    using Decoder = std::function<BitmapDataPtr(const std::string& id)>;
    static void prefetch(const std::vector<std::string>& ids, const Decoder& decode, unsigned threads = 0);
    // Decodes the ids not kept yet on worker threads of their own (up to `threads`) while the
    // caller goes on, and keeps them as prefetch does. A request replaces the one before it: ids
    // of the older one not started yet are not decoded, and one that finishes after the change is
    // kept only when the new request asks for it too. `decode` runs on the workers, so it must read
    // nothing the main thread changes (give it the files, resolved beforehand).
    static void prefetchInBackground(const std::vector<std::string>& ids, const Decoder& decode,
                                     unsigned threads = 2);
    // Drops what the background request has not started (what is being decoded is not kept).
    static void cancelBackground();
    // Whether an id of the background request is still waiting or being decoded.
    static bool backgroundBusy();
    // Waits for the background workers to finish and end (tests, clear(), the exit pass).
    static void waitForBackground();

    static std::size_t count();
    static std::size_t bytes();

    // Pictures decoded while the screen being built waited for them (prefetch's, and the asset
    // look-up's own when nothing was kept), since the start: a build that finds its pictures
    // decoded ahead adds none.
    static std::size_t decodedWhileWaiting();
    static void noteDecodedWhileWaiting();
};

}  // namespace flixel::graphics
