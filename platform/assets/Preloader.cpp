#include "platform/assets/Preloader.h"

#include "platform/assets/Assets.h"

namespace platform {

void Preloader::addLibrary(std::shared_ptr<AssetLibrary> library) {
    if (library && !started_) ++queuedLibraries_;
}

void Preloader::addLibraryName(const std::string& name) {
    if (!started_) names_.push_back(name);
}

void Preloader::load() {
    if (started_) return;
    started_ = true;
    total_ = queuedLibraries_ + static_cast<int32_t>(names_.size());
    for (int32_t i = 0; i < queuedLibraries_; ++i) finishOne();
    const std::weak_ptr<bool> alive = alive_;
    for (const auto& name : names_) {
        Assets::loadLibrary(name)
            .onComplete([this, alive](const Assets::LibraryPtr&) {
                if (!alive.expired()) finishOne();
            })
            .onError([this, alive](const std::string&) {
                if (!alive.expired()) finishOne();
            });
    }
    if (total_ == 0) finishOne();
}

void Preloader::finishOne() {
    if (complete_) return;
    if (loaded_ < total_) {
        ++loaded_;
        onProgress.dispatch(loaded_, total_);
    }
    if (loaded_ >= total_) {
        complete_ = true;
        onComplete.dispatch();
    }
}

}  // namespace platform
