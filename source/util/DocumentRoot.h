#pragma once

#include <cstdint>
#include <functional>

namespace platform {
class DisplayObject;
}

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
        std::function<double()> framesPerSecond;
        std::function<bool(const platform::DisplayObject* object)> isRoot;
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

    // What the counter shows, in frames per second (0 without a root).
    static double framesPerSecond() {
        return present() && services.framesPerSecond ? services.framesPerSecond() : 0;
    }
    // Whether the object is the document root (the song screen asks the stage's first child).
    static bool isRoot(const platform::DisplayObject* object) {
        return object && services.isRoot && services.isRoot(object);
    }

    // Whether version watermarks are shown (Main::watermarks names the same flag).
    static bool watermarks;
};
