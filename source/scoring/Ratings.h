#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Judgement of a hit's timing, the combo label and letter rank, and the score line under the
// health bar. Offsets are song position minus note time in ms (positive when late).
class Ratings {
public:
    Ratings() = delete;

    // "sick", "good", "bad" or "shit" for the offset, with every window scaled by timeScale.
    static std::string checkRating(double offset, double timeScale);
    // As checkRating, scaled by safeZone / 166 when given, else by Conductor::timeScale; always
    // "sick" while the saved "botplay" is on and no replay is playing.
    static std::string CalculateRating(double offset, std::optional<double> safeZone = std::nullopt);
    // "(MFC)", "(GFC)", "(FC)", "(SDCB)" or "(Clear)" from the counters, then the rank suffix;
    // "N/A" at accuracy 0 and "BotPlay" in bot play.
    static std::string GenerateLetterRank(double accuracy);
    static std::string CalculateRanking(int32_t score, int32_t scoreDef, int32_t nps, int32_t maxNPS,
                                        double accuracy);

    // The same texts written into a kept buffer, for callers that build them every frame.
    static void GenerateLetterRank(double accuracy, std::string& out);
    static void CalculateRanking(int32_t score, int32_t scoreDef, int32_t nps, int32_t maxNPS,
                                 double accuracy, std::string& out);
};
