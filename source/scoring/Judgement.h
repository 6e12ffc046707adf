#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "scoring/SongState.h"

// The judgements of a hit, best first. Everything the game keeps per judgement is one row of
// kRatings below; code that needs a per-judgement value reads the row rather than comparing names.
enum class Rating : uint8_t { Sick, Good, Bad, Shit };

struct RatingRow {
    Rating rating;
    // The name stored and read by name (replays, saved judgements, the note's rating, scripts),
    // also the key of the pop-up picture.
    std::string_view name;
    // Its abbreviation in the options' safe-frames text.
    std::string_view shortName;
    // The outer edge of its window at time scale 1, in ms either side of the note.
    double windowMs;
    // Added to the song score.
    int32_t score;
    // Added to the health; a gain applies only while the health is below 2.
    double health;
    // The simple accuracy model's points for the hit (the saved "accuracyMod" 0).
    double accuracyWeight;
    // A "shit" ends the combo and counts as a combo break.
    bool breaksCombo;
    // Only a "sick" keeps the song's perfect flag.
    bool keepsPerfect;
    // The counter of the song state it adds to.
    int32_t JudgementCounters::*counter;
    // The hit graph's dot (RGB) and the timing text under the combo (ARGB).
    uint32_t graphColor;
    uint32_t timingColor;
};

inline constexpr std::array<RatingRow, 4> kRatings{{
    {Rating::Sick, "sick", "SIK", 45, 350, 0.1, 1, false, true, &JudgementCounters::sicks, 0x00FFFF,
     0xFF00FFFF},
    {Rating::Good, "good", "GD", 90, 200, 0.04, 0.75, false, false, &JudgementCounters::goods, 0x00FF00,
     0xFF008000},
    {Rating::Bad, "bad", "BD", 135, 0, -0.06, 0.5, false, false, &JudgementCounters::bads, 0xFF0000,
     0xFFFF0000},
    {Rating::Shit, "shit", "SHT", 166, -300, -0.2, -1, true, false, &JudgementCounters::shits, 0x8B0000,
     0xFFFF0000},
}};

// The hit graph's colour of a recorded "miss" (and of the band beyond the last window).
inline constexpr uint32_t kMissGraphColor = 0x580000;

constexpr const RatingRow& rowOf(Rating r) {
    return kRatings[static_cast<size_t>(r)];
}

// The outermost window: the safe zone at time scale 1 (166 ms, ten safe frames).
inline constexpr double kSafeZoneMs = kRatings.back().windowMs;

// The rating with this name; none for "miss" or any other text (a replay may hold anything).
constexpr std::optional<Rating> ratingNamed(std::string_view name) {
    for (const RatingRow& row : kRatings)
        if (row.name == name) return row.rating;
    return std::nullopt;
}

// The graph colour of a recorded judgement: its row's, the miss colour, or white for other text.
constexpr uint32_t graphColorOf(std::string_view name) {
    if (const auto r = ratingNamed(name)) return rowOf(*r).graphColor;
    return name == "miss" ? kMissGraphColor : 0xFFFFFF;
}

// The colour of what lies beyond a window's edge: the next rating's dot, the miss colour past the
// last window (the hit graph draws each edge so).
constexpr uint32_t beyondColorOf(Rating r) {
    const size_t next = static_cast<size_t>(r) + 1;
    return next < kRatings.size() ? kRatings[next].graphColor : kMissGraphColor;
}

static_assert(kRatings[0].rating == Rating::Sick && kRatings[3].rating == Rating::Shit,
              "rows are in the enum's order");
static_assert(kSafeZoneMs == 166);
