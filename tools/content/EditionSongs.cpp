// The edition's songs: the three of its story and the bonus song. Each runs past the last step
// its scripted sequence names (the story songs to steps 676, 704 and 1102, the bonus song to
// 1904), so the whole sequence plays before the song ends.

#include <iterator>

#include "Songs.h"
#include "content/ContentTable.h"

namespace content_tool {

const std::vector<SongPlan>& editionSongPlans() {
    struct Row {
        double bpm;
        int sections, keyRoot;
        bool minor;
        std::vector<int> progression;
        double speed;
        uint64_t seed;
    };
    // Sections of 16 steps, including two intro and two outro sections.
    static const Row rows[] = {
        {140, 48, 55, false, {0, 4, 5, 3}, 2.0, 127},
        {150, 48, 53, true, {0, 5, 3, 4}, 2.2, 131},
        {160, 72, 52, true, {0, 6, 5, 4}, 2.4, 137},
        {170, 124, 54, true, {0, 3, 6, 4}, 2.6, 139},
    };
    static_assert(std::size(rows) == content::kEditionSongs.size());
    static const std::vector<SongPlan> plans = [] {
        std::vector<SongPlan> out;
        for (size_t i = 0; i < std::size(rows); ++i) {
            const Row& r = rows[i];
            const auto& s = content::kEditionSongs[i];
            out.push_back({std::string(s.title),
                           r.bpm,
                           {},
                           r.sections,
                           r.keyRoot,
                           r.minor,
                           r.progression,
                           r.speed,
                           std::string(s.player2),
                           r.seed});
        }
        return out;
    }();
    return plans;
}

}  // namespace content_tool
