#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Signal.h"
#include "platform/assets/AssetLibrary.h"

namespace platform {

// Loads a batch of libraries before the game starts: libraries already registered count as loaded
// at once, names are loaded with Assets::loadLibrary. onProgress reports (loaded, total) libraries
// as each finishes; onComplete fires once, when all have finished. A library that fails to load
// counts as finished (its failure is logged by the loader), so start-up goes on without it.
//
// The bytes of the files the libraries list are counted too, and kept in the application's
// LoaderInfo: the total once load() starts (a named library's manifest is read for it then), the
// loaded bytes as each library finishes (a failed one adds its share, so the two meet at the end).
class Preloader {
public:
    Signal<int32_t, int32_t> onProgress;
    Signal<> onComplete;

    void addLibrary(std::shared_ptr<AssetLibrary> library);
    void addLibraryName(const std::string& name);
    void load();
    bool get_complete() const { return complete_; }
    double get_bytesLoaded() const { return bytesLoaded_; }
    double get_bytesTotal() const { return bytesTotal_; }

private:
    void finishOne(double bytes);
    void publishBytes() const;

    // Loads that finish after the preloader is gone find this expired and do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    std::vector<std::string> names_;
    int32_t loaded_ = 0;
    int32_t total_ = 0;
    double bytesLoaded_ = 0;
    double bytesTotal_ = 0;
    std::vector<std::shared_ptr<AssetLibrary>> libraries_;
    bool started_ = false;
    bool complete_ = false;
};

}  // namespace platform
