/*
 * Turns each judged event into changes of health, combo, score and accuracy. The judge method
 * sends a head to hit, a sustain piece to holdPiece and a miss to miss, then calls updateAccuracy,
 * which counts the event; calling hit or miss alone leaves the count and both percentages as they
 * were. The judgement counters and the highest combo are written through pointers, so their owners
 * must outlive this object. The accuracyMod setting decides whether a head earns its table weight
 * or a timing-curve value.
 */
#include "scoring/SongScore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "scoring/ConvertScore.h"
#include "scoring/EtternaFunctions.h"
#include "scoring/Ratings.h"
#include "util/RecordField.h"

namespace {

// Halves up, as scores are rounded.
int32_t roundHalfUp(double v) {
    // Adding a half before the floor sends 2.5 to 3 and -2.5 to -2.
    return RecordField::floatToInt(std::floor(v + 0.5));
}

// The counters can be written by name with any Int: a step past either end stays at that end.
void add(int32_t& counter, int64_t by) {
    // The sum is made in 64 bits, so 2147483647 plus 1 is clamped back to 2147483647 instead of
    // overflowing.
    counter = static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{counter} + by, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

SongScore::Hit SongScore::hit(std::string_view name, double offset, const SongState& song) {
    Hit out;
    if (song.accuracyMod == 1) totalNotesHit += EtternaFunctions::wife3(-offset, song.timeScale);
    out.rating = ratingNamed(name);
    if (out.rating) {
        const RatingRow& row = rowOf(*out.rating);
        if (row.breaksCombo) {
            combo = 0;
            add(_counters->misses, 1);
        }
        // Losses always count; gains only below full health.
        if (row.health < 0 || health < 2) health += row.health;
        if (!row.keepsPerfect) ss = false;
        add((*_counters).*row.counter, 1);
        if (song.accuracyMod == 0) totalNotesHit += row.accuracyWeight;
    }
    add(songScore, roundHalfUp(out.rating ? rowOf(*out.rating).score : 350));
    add(songScoreDef, roundHalfUp(ConvertScore::convertScore(offset, song)));
    // Read before the increment below: a head that breaks the combo shows 0 and leaves the chain
    // at 1.
    out.comboShown = combo;
    *_highestCombo = std::max(*_highestCombo, combo);
    add(combo, 1);
    return out;
}

int32_t SongScore::miss(const SongState& song) {
    const int32_t broken = combo;
    health -= 0.04;
    combo = 0;
    add(_counters->misses, 1);
    if (song.accuracyMod == 1) totalNotesHit -= 1;
    add(songScore, -10);
    return broken;
}

SongScore::Outcome SongScore::judge(const Judgement& judgement, const SongState& song) {
    Outcome out;
    switch (judgement.kind) {
        case Judgement::Kind::head: {
            const Hit h = hit(judgement.rating, judgement.offset, song);
            out.rating = h.rating;
            out.combo = h.comboShown;
            break;
        }
        case Judgement::Kind::piece:
            holdPiece();
            break;
        case Judgement::Kind::miss:
            out.combo = miss(song);
            break;
    }
    updateAccuracy();
    return out;
}

void SongScore::updateAccuracy() {
    add(totalPlayed, 1);
    accuracy = Ratings::accuracy(totalNotesHit, totalPlayed);
    accuracyDefault = Ratings::accuracy(totalNotesHitDefault, totalPlayed);
}
