#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The scores and medals the game reports to the game portal. The start-up code connects them to
// the portal client (app/PVio); unconnected (tests, tools) nothing is sent and nobody is logged in.
struct GamePortal {
    enum class Medal { title, friday, week };

    static std::function<void(int32_t score, const std::string& song)> postScore;
    static std::function<void(Medal medal)> unlockMedal;
    static std::function<bool()> loggedIn;

    static void post(int32_t score, const std::string& song) {
        if (postScore) postScore(score, song);
    }
    static void unlock(Medal medal) {
        if (unlockMedal) unlockMedal(medal);
    }
    static bool isLoggedIn() { return loggedIn && loggedIn(); }
};
