#pragma once

#include <cstdint>
#include <functional>

// What the screens and the settings ask of the document root (app/Main, the root clip's first
// child): the stage frame rate and the frame-rate counter. The start-up code connects the services
// (app/GameHooks.cpp); while there is no root (tests, tools) each call does nothing and the cap
// reads 0.
struct DocumentRoot {
    struct Services {
        std::function<bool()> present;
        std::function<void(double cap)> capFrameRate;
        std::function<double()> frameRateCap;
        std::function<void(bool visible)> showCounter;
        std::function<void(uint32_t rgb)> colorCounter;
    };
    static Services services;

    static bool present() { return services.present && services.present(); }
    // Sets the stage frame rate only; the game keeps its update and draw rates.
    static void capFrameRate(double cap) {
        if (present() && services.capFrameRate) services.capFrameRate(cap);
    }
    static double frameRateCap() { return present() && services.frameRateCap ? services.frameRateCap() : 0; }
    static void showCounter(bool visible) {
        if (present() && services.showCounter) services.showCounter(visible);
    }
    static void colorCounter(uint32_t rgb) {
        if (present() && services.colorCounter) services.colorCounter(rgb);
    }

    // Whether version watermarks are shown (Main::watermarks names the same flag).
    static bool watermarks;
};
