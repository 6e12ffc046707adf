#pragma once

namespace platform {

// The application's load as display objects see it: the bytes its asset libraries have loaded
// and the bytes they load in all. The start-up preloader keeps the one record up to date.
struct LoaderInfo {
    double bytesLoaded = 0;
    double bytesTotal = 0;

    static LoaderInfo& application();
    static void reset() { application() = LoaderInfo(); }
};

inline LoaderInfo& LoaderInfo::application() {
    static LoaderInfo info;
    return info;
}

}  // namespace platform
