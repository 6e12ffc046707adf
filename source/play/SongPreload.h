#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/Song.h"
#include "platform/Dynamic.h"

// The pictures of the song the player is about to choose (its stage, characters, note skin and
// HUD), decoded on worker threads while the menu goes on, into the decoded pictures the song
// screen's build takes them from. One choice at a time: a new one gives up what the last one has
// not decoded yet, and what is kept stays within the decoded pictures' budget.
class SongPreload {
public:
    // How long a menu entry stays highlighted before its song's pictures are decoded, in seconds.
    static constexpr double kSettleSeconds = 0.25;

    // The level the song screen loads the song's pictures at: the stage's library (the week's
    // when the stage has none or is not built).
    static std::string levelOf(const platform::Dynamic& song, int32_t week);
    // The pictures the song screen's build loads for the chart record, played as a song of `week`,
    // as found at its level (levelOf), whatever the current level is.
    static std::vector<std::string> pictureIds(const platform::Dynamic& song, int32_t week);
    // Decodes pictures on up to `threads` workers while the caller goes on (DecodedPictures'
    // background request): each id's file is found here, on the main thread, which owns the
    // libraries and the content resolver; the workers only read and decode.
    static void decodeInBackground(const std::vector<std::string>& ids, unsigned threads = 2);

    // Decodes the chart's pictures in the background (the files are found here, on the caller's
    // thread; only the reading and decoding run on the workers, up to `threads` of them).
    static void choose(const platform::Dynamic& song, int32_t week, unsigned threads = 2);
    // The same for a chart read by name (Song::load), which is kept for chart() to hand over; one
    // that does not load is skipped.
    static void chooseChart(const std::string& chartName, const std::string& folder, int32_t week);
    // The chart of that name: the one chooseChart read for it (handed over once; the song plays
    // what the highlight read), else read now. Raises ChartError.
    static LoadedChart chart(const std::string& chartName, const std::string& folder);
    // The choice changed before it settled: nothing more of the last one is decoded, and its
    // chart is dropped.
    static void cancel();
    // Nothing chosen is still being decoded.
    static bool ready();
};
