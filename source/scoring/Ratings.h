#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scoring/Judgement.h"
#include "scoring/SongState.h"

// Judgement of a hit's timing, the combo label and letter rank, and the score line under the
// health bar. Offsets are song position minus note time in ms (positive when late). The windows
// and the values per judgement are the rows of kRatings (scoring/Judgement.h).
class Ratings {
public:
    Ratings() = delete;

    // The rating of the offset, with every window scaled by timeScale: each window that holds the
    // offset replaces the result, so a shared edge goes to the worse judgement, and an offset
    // outside every window (or NaN) stays "sick".
    static Rating judge(double offset, double timeScale);
    // As judge, scaled by safeZone / 166 when given, else by the song's time scale; always "sick"
    // while the saved "botplay" is on and no replay is playing.
    static Rating judgeHit(double offset, const SongState& song,
                           std::optional<double> safeZone = std::nullopt);
    // The two above by name: "sick", "good", "bad" or "shit".
    static std::string checkRating(double offset, double timeScale);
    static std::string CalculateRating(double offset, const SongState& song,
                                       std::optional<double> safeZone = std::nullopt);

    // The simple accuracy: the hits' points over the judged notes, in percent, never below 0.
    static double accuracy(double notesHit, int32_t played);

    // "(MFC)", "(GFC)", "(FC)", "(SDCB)" or "(Clear)" from the counters, then the rank suffix;
    // "N/A" at accuracy 0 and "BotPlay" in bot play.
    static std::string GenerateLetterRank(double accuracy, const SongState& song);
    // The same text written into a kept buffer, for callers that build it every frame.
    static void GenerateLetterRank(double accuracy, const SongState& song, std::string& out);

    // The score line under the health bar: "NPS: n (Max m)" when the saved "npsDisplay" is on,
    // then, outside bot play, the score (with the score by the default windows in brackets when
    // the safe frames are not 10) and, when the saved "accuracyDisplay" is on, the combo breaks,
    // the accuracy to two decimals and the rank. In bot play (no replay) the line ends after the
    // NPS part, or is empty.
    static std::string CalculateRanking(int32_t score, int32_t scoreDef, int32_t nps, int32_t maxNPS,
                                        double accuracy, const SongState& song);
    // The same line written into a kept buffer: a frame allocates nothing once it is warm.
    static void CalculateRanking(int32_t score, int32_t scoreDef, int32_t nps, int32_t maxNPS,
                                 double accuracy, const SongState& song, std::string& out);
};
