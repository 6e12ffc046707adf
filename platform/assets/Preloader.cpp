/*
 * Counts a batch of libraries to completion, in libraries and in bytes. load() first adds up every
 * share, then finishes the registered libraries on the spot and starts the named ones, whose
 * success and failure callbacks both end in finishOne. Libraries and names must be added before
 * load(); later additions are ignored, and so is a second load().
 */
#include "platform/assets/Preloader.h"

#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/LoaderInfo.h"

namespace platform {

namespace {
// The bytes a named library will list, from its manifest as the loader will read it; 0 when it
// has no readable manifest (its load then fails and adds nothing either).
double namedLibraryBytes(const std::string& name) {
    if (auto lib = Assets::getLibrary(name)) return static_cast<double>(lib->get_byteSize());
    const auto path = Assets::getLibraryPath(name);
    if (!path) return 0;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) return 0;
    std::string error;
    const auto text = ContentPaths::readFile(*path, AssetManifest::MAX_BYTES, &error);
    if (!text) return 0;
    auto manifest = AssetManifest::parse(*text, name, *path);
    if (!manifest) return 0;
    manifest->name = name;
    return static_cast<double>(AssetLibrary::fromManifest(*manifest)->get_byteSize());
}
}  // namespace

void Preloader::addLibrary(std::shared_ptr<AssetLibrary> library) {
    if (library && !started_) libraries_.push_back(std::move(library));
}

void Preloader::addLibraryName(const std::string& name) {
    if (!started_) names_.push_back(name);
}

void Preloader::load() {
    if (started_) return;
    started_ = true;
    // Fixed before the first finish, so completion cannot come early. With two registered
    // libraries and one name, onProgress gives (1, 3) and (2, 3) within load(), and (3, 3) when
    // the name settles.
    total_ = static_cast<int32_t>(libraries_.size() + names_.size());
    std::vector<double> shares;
    shares.reserve(names_.size());
    for (const auto& library : libraries_) bytesTotal_ += static_cast<double>(library->get_byteSize());
    for (const auto& name : names_) {
        shares.push_back(namedLibraryBytes(name));
        bytesTotal_ += shares.back();
    }
    publishBytes();
    for (const auto& library : libraries_) finishOne(static_cast<double>(library->get_byteSize()));
    libraries_.clear();
    const std::weak_ptr<bool> alive = alive_;
    for (size_t i = 0; i < names_.size(); ++i) {
        // The share measured for the total is the one credited later, whatever the load brings, so
        // loaded and total bytes agree.
        const double share = shares[i];
        Assets::loadLibrary(names_[i])
            .onComplete([this, alive, share](const Assets::LibraryPtr&) {
                if (!alive.expired()) finishOne(share);
            })
            .onError([this, alive, share](const std::string&) {
                if (!alive.expired()) finishOne(share);
            });
    }
    // An empty batch has no finish to wait for: this call skips the progress step and only fires
    // onComplete.
    if (total_ == 0) finishOne(0);
}

void Preloader::publishBytes() const {
    LoaderInfo& info = LoaderInfo::application();
    info.bytesLoaded = bytesLoaded_;
    info.bytesTotal = bytesTotal_;
}

// Bytes are published before onProgress and complete_ is set before onComplete, so listeners read
// current values.
void Preloader::finishOne(double bytes) {
    if (complete_) return;
    if (loaded_ < total_) {
        ++loaded_;
        bytesLoaded_ += bytes;
        publishBytes();
        onProgress.dispatch(loaded_, total_);
    }
    if (loaded_ >= total_) {
        complete_ = true;
        onComplete.dispatch();
    }
}

}  // namespace platform
