/*
 * Maps a hit's offset to a row of kRatings, and a song's counters and accuracy to the rank and
 * score texts. judgeHit puts the bot-play and time-scale rules in front of judge, and the by-name
 * forms look up the name of the row those two pick. The text builders come in pairs: the form that
 * returns a string calls the one that fills a caller's buffer, which clears it first. The
 * SongState is only read here.
 */
#include "scoring/Ratings.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/Dynamic.h"
#include "platform/Number.h"
#include "util/HelperFunctions.h"

namespace {

// The saved bot-play setting counts only while no replay is playing back.
bool savedBotPlay(const SongState& song) {
    return song.savedBotPlay && !song.replaying;
}

}  // namespace

const platform::Dynamic& SongState::song() const {
    // The accessor hands out a reference, so a song without a chart needs an object that outlives
    // the call.
    static const platform::Dynamic none;
    return chart ? *chart : none;
}

Rating Ratings::judge(double o, double t) {
    // Late windows are [inner, outer) (the outermost [inner, outer]), the sick window [-45, 45),
    // early windows (-outer, -inner]. They are tried late side worst first, then sick, then the
    // early side best first, each match replacing the result: with a scale of 0 or below the
    // windows overlap and this order decides.
    Rating rating = Rating::Sick;
    constexpr size_t last = kRatings.size() - 1;
    // Stops at 1 because kRatings[i - 1] gives the inner edge. At scale 1 an offset of 90 passes
    // the bad window (90 >= 90) and fails the good one (90 < 90), so it is bad.
    for (size_t i = last; i >= 1; --i) {
        const double inner = kRatings[i - 1].windowMs * t, outer = kRatings[i].windowMs * t;
        if (o >= inner && (i == last ? o <= outer : o < outer)) rating = kRatings[i].rating;
    }
    const double sick = kRatings[0].windowMs;
    if (o >= -sick * t && o < sick * t) rating = Rating::Sick;
    // Runs after the sick test so that the shared early edge goes to the worse rating: at scale 1,
    // -45 first passes as sick and is then replaced by good.
    for (size_t i = 1; i <= last; ++i) {
        const double inner = kRatings[i - 1].windowMs, outer = kRatings[i].windowMs;
        if (o > -outer * t && o <= -inner * t) rating = kRatings[i].rating;
    }
    return rating;
}

Rating Ratings::judgeHit(double offset, const SongState& song, std::optional<double> safeZone) {
    // A safe zone of 83 gives 83 / 166 = 0.5, which halves each window: sick then ends at 22.5 ms.
    const double timeScale = safeZone ? *safeZone / kSafeZoneMs : song.timeScale;
    if (savedBotPlay(song)) return Rating::Sick;
    return judge(offset, timeScale);
}

std::string Ratings::checkRating(double o, double t) {
    return std::string(rowOf(judge(o, t)).name);
}

std::string Ratings::CalculateRating(double offset, const SongState& song, std::optional<double> safeZone) {
    return std::string(rowOf(judgeHit(offset, song, safeZone)).name);
}

double Ratings::accuracy(double notesHit, int32_t played) {
    // The order of the arguments matters: 0 points over 0 notes is NaN, and std::max returns its
    // first argument when the comparison fails, so the result is 0. One sick and one good give
    // 1.75 / 2 * 100 = 87.5.
    return std::max(0.0, notesHit / played * 100);
}

std::string Ratings::GenerateLetterRank(double a, const SongState& song) {
    std::string ranking;
    GenerateLetterRank(a, song, ranking);
    return ranking;
}

void Ratings::GenerateLetterRank(double a, const SongState& song, std::string& ranking) {
    ranking.clear();
    const JudgementCounters& c = song.counters;
    const int32_t misses = c.misses;
    const bool clean = c.bads == 0 && c.shits == 0;
    // With no misses, two goods give (GFC), and a single bad or shit makes it (FC). Nine misses
    // are still (SDCB), ten are (Clear).
    if (misses == 0 && clean && c.goods == 0)
        ranking = "(MFC)";
    else if (misses == 0 && clean && c.goods >= 1)
        ranking = "(GFC)";
    else if (misses == 0)
        ranking = "(FC)";
    else if (misses < 10)
        ranking = "(SDCB)";
    else
        ranking = "(Clear)";

    // Must stay in descending order, since the first threshold reached wins: 87.5 meets 85 before
    // 80 and gets " A+.".
    static const std::array<std::pair<double, const char*>, 15> ranks{{
        {99.9935, " GOD"},
        {99.98, " UNHUMAN:"},
        {99.97, " SSR++."},
        {99.955, " SSR+"},
        {99.9, " SSR:"},
        {99.8, " SS++."},
        {99.7, " SS+"},
        {99, " SS"},
        {96.5, " S+."},
        {93, " S"},
        {90, " A++:"},
        {85, " A+."},
        {80, " A"},
        {70, " B"},
        {60, " C"},
    }};
    bool ranked = false;
    for (const auto& [threshold, suffix] : ranks) {
        if (a >= threshold) {
            ranking += suffix;
            ranked = true;
            break;
        }
    }
    if (!ranked && a < 60) ranking += " D";  // NaN gets no suffix

    // Replaces the label and suffix built so far. Accuracy 0 is tested first, so it shows N/A even
    // in bot play.
    if (a == 0)
        ranking = "N/A";
    else if (savedBotPlay(song))
        ranking = "BotPlay";
}

std::string Ratings::CalculateRanking(int32_t score, int32_t scoreDef, int32_t nps, int32_t maxNPS,
                                      double accuracy, const SongState& song) {
    std::string line;
    CalculateRanking(score, scoreDef, nps, maxNPS, accuracy, song, line);
    return line;
}

void Ratings::CalculateRanking(int32_t score, int32_t scoreDef, int32_t nps, int32_t maxNPS, double accuracy,
                               const SongState& song, std::string& line) {
    using platform::formatInt;
    // Reads the song's botPlay, whereas the judgement and the rank go by savedBotPlay.
    const bool botPlay = song.botPlay && !song.replaying;
    line.clear();
    if (song.npsDisplay) {
        line += "NPS: ";
        line += formatInt(nps);
        line += " (Max ";
        line += formatInt(maxNPS);
        line += ")";
        if (!botPlay) line += " | ";
    }
    if (botPlay) return;
    line += "Score:";
    line += formatInt(score);
    if (song.safeFrames != 10) {
        line += " (";
        line += formatInt(scoreDef);
        line += ")";
    }
    if (song.accuracyDisplay) {
        line += " | Combo Breaks:";
        line += formatInt(song.counters.misses);
        line += " | Accuracy:";
        line += platform::formatFloat(HelperFunctions::truncateFloat(accuracy, 2));
        line += " % | ";
        // Kept between calls (main thread only), so the line allocates nothing once warm.
        static std::string rank;
        GenerateLetterRank(accuracy, song, rank);
        line += rank;
    }
}
