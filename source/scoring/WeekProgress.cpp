/*
 * Starts with one open flag for each entry of content::kWeeks.
 */
#include "scoring/WeekProgress.h"

#include "content/ContentTable.h"

std::vector<bool> WeekProgress::unlocked(content::kWeeks.size(), true);
