/*
 * Judges the timing difference first, then reads that judgement's score.
 */
#include "scoring/ConvertScore.h"

#include "scoring/Ratings.h"

int32_t ConvertScore::convertScore(double noteDiff, const SongState& song) {
    return rowOf(Ratings::judgeHit(noteDiff, song, kSafeZoneMs)).score;
}
