#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "scoring/Judgement.h"
#include "scoring/SongState.h"

// What judging a song changes, and the judging itself: the song screen tells it of each hit and
// miss and draws what it answers (pop-ups, the score line, the health bar). The judgement
// counters and the highest combo are kept outside it, as they outlive a song (the counters a
// story week, the highest combo the program); the core adds to the ones it is given.
class SongScore {
public:
    SongScore(JudgementCounters& counters, int32_t& highestCombo)
        : _counters(&counters), _highestCombo(&highestCombo) {}

    // 0..2; the song is lost at 0.
    double health = 1;
    // The current chain of hit heads.
    int32_t combo = 0;
    // The score shown, and the score by the fixed 166 ms windows.
    int32_t songScore = 0;
    int32_t songScoreDef = 0;
    // Accuracy points of the chosen model and of the simple one, over the judged events.
    double totalNotesHit = 0;
    double totalNotesHitDefault = 0;
    int32_t totalPlayed = 0;
    // Both accuracies in percent, set by updateAccuracy.
    double accuracy = 0;
    double accuracyDefault = 0;
    // Cleared by any judgement but "sick".
    bool ss = false;

    JudgementCounters& counters() const { return *_counters; }
    int32_t& highestCombo() const { return *_highestCombo; }

    // One judged event, as the song hands it over: a head (by its rating's name and its offset in
    // ms), a held sustain piece or a miss.
    struct Judgement {
        enum class Kind { head, piece, miss };
        Kind kind = Kind::head;
        std::string_view rating;
        double offset = 0;
    };
    struct Outcome {
        // A head's judgement (none for a name outside the table).
        std::optional<Rating> rating;
        // A head: the chain the pop-up shows (hit below). A miss: the chain it broke.
        int32_t combo = 0;
    };
    // The song's one call per judged event: the event's changes (hit, holdPiece or miss below),
    // then the count and both accuracies (updateAccuracy).
    Outcome judge(const Judgement& judgement, const SongState& song);

    // A judged head, by its rating's name (a replay may record any text: a name outside the table
    // scores 350 and changes nothing else) and its offset in ms. The highest combo is raised to the
    // chain before this hit, which then grows by one.
    struct Hit {
        std::optional<Rating> rating;
        // The chain the pop-up shows: the one before this hit (0 after a "shit").
        int32_t comboShown = 0;
    };
    Hit hit(std::string_view rating, double offset, const SongState& song);
    // A held sustain piece: one accuracy point in either model, no judgement, no combo.
    void holdPiece() { totalNotesHit += 1; }
    // A miss: health, combo, the combo-break counter, the score and, in the timing-curve model,
    // one accuracy point. The combo it broke is returned (the girlfriend is sad past 5).
    int32_t miss(const SongState& song);
    // Counts the judged event and sets both accuracies.
    void updateAccuracy();

private:
    JudgementCounters* _counters;
    int32_t* _highestCombo;
};
