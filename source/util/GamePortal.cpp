/*
 * Defines the three portal hooks, empty until they are assigned.
 */
#include "util/GamePortal.h"

std::function<void(int32_t, const std::string&)> GamePortal::postScore;
std::function<void(GamePortal::Medal)> GamePortal::unlockMedal;
std::function<bool()> GamePortal::loggedIn;
