#include "scoring/ConvertScore.h"

#include "scoring/Ratings.h"

int32_t ConvertScore::convertScore(double noteDiff) {
    const std::string rating = Ratings::CalculateRating(noteDiff, 166);
    if (rating == "good") return 200;
    if (rating == "shit") return -300;
    if (rating == "sick") return 350;
    return 0;
}
