#include "scoring/Ratings.h"

#include <array>
#include <utility>

#include "platform/Number.h"
#include "play/PlayState.h"
#include "play/PlayStateChangeables.h"
#include "song/Conductor.h"
#include "util/HelperFunctions.h"
#include "util/RecordField.h"

namespace {

bool savedOn(const char* key) {
    return RecordField::truthy(RecordField::saved(key));
}

// The saved bot-play setting counts only while no replay is playing back.
bool savedBotPlay() {
    return savedOn("botplay") && !PlayState::loadRep;
}

}  // namespace

std::string Ratings::checkRating(double o, double t) {
    // Each window that holds the offset replaces the result, in this order, so every shared edge
    // goes to the worse judgement; offsets outside every window stay "sick".
    const char* rating = "sick";
    if (o >= 135 * t && o <= 166 * t) rating = "shit";
    if (o >= 90 * t && o < 135 * t) rating = "bad";
    if (o >= 45 * t && o < 90 * t) rating = "good";
    if (o >= -45 * t && o < 45 * t) rating = "sick";
    if (o > -90 * t && o <= -45 * t) rating = "good";
    if (o > -135 * t && o <= -90 * t) rating = "bad";
    if (o > -166 * t && o <= -135 * t) rating = "shit";
    return rating;
}

std::string Ratings::CalculateRating(double offset, std::optional<double> safeZone) {
    const double timeScale = safeZone ? *safeZone / 166 : Conductor::timeScale;
    if (savedBotPlay()) return "sick";
    return checkRating(offset, timeScale);
}

std::string Ratings::GenerateLetterRank(double a) {
    std::string ranking;
    GenerateLetterRank(a, ranking);
    return ranking;
}

void Ratings::GenerateLetterRank(double a, std::string& ranking) {
    ranking.clear();
    const int32_t misses = PlayState::misses;
    const bool clean = PlayState::bads == 0 && PlayState::shits == 0;
    if (misses == 0 && clean && PlayState::goods == 0)
        ranking = "(MFC)";
    else if (misses == 0 && clean && PlayState::goods >= 1)
        ranking = "(GFC)";
    else if (misses == 0)
        ranking = "(FC)";
    else if (misses < 10)
        ranking = "(SDCB)";
    else
        ranking = "(Clear)";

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

    if (a == 0)
        ranking = "N/A";
    else if (savedBotPlay())
        ranking = "BotPlay";
}

std::string Ratings::CalculateRanking(int32_t score, int32_t scoreDef, int32_t nps, int32_t maxNPS,
                                      double accuracy) {
    std::string line;
    CalculateRanking(score, scoreDef, nps, maxNPS, accuracy, line);
    return line;
}

void Ratings::CalculateRanking(int32_t score, int32_t scoreDef, int32_t nps, int32_t maxNPS, double accuracy,
                               std::string& line) {
    using platform::formatInt;
    const bool botPlay = PlayStateChangeables::botPlay && !PlayState::loadRep;
    line.clear();
    if (savedOn("npsDisplay")) {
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
    if (Conductor::safeFrames != 10) {
        line += " (";
        line += formatInt(scoreDef);
        line += ")";
    }
    if (savedOn("accuracyDisplay")) {
        line += " | Combo Breaks:";
        line += formatInt(PlayState::misses);
        line += " | Accuracy:";
        line += platform::formatFloat(HelperFunctions::truncateFloat(accuracy, 2));
        line += " % | ";
        // Kept between calls (main thread only), so the line allocates nothing once warm.
        static std::string rank;
        GenerateLetterRank(accuracy, rank);
        line += rank;
    }
}
