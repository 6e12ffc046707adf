/*
 * Ties a slot to a local shared object and reports how writing it went. bind fetches the store and
 * exposes its record as data; flush and close write it and pass the outcome through onDone, which
 * runs the callback and then carries out a requested close. destroy brings the slot back to the
 * unbound state, where flush, flushLater and erase just return false.
 */
#include "engine/util/FlxSave.h"

#include "platform/Error.h"
#include "platform/net/SharedObject.h"

namespace flixel::util {

bool FlxSave::bind(const std::string& newName, const std::optional<std::string>& newPath) {
    // Drops the old store along with any leftover callback or close request, so neither acts on
    // the new binding.
    destroy();
    name = newName;
    path = newPath;
    try {
        _sharedObject = platform::SharedObject::getLocal(newName, newPath);
    } catch (const platform::Error&) {
        destroy();
        return false;
    }
    data = _sharedObject->data;
    return true;
}

bool FlxSave::flush(int32_t, std::function<void(bool)> onComplete) {
    if (!checkBinding()) return false;
    _onComplete = std::move(onComplete);
    platform::SharedObjectFlushStatus status;
    try {
        // The slot's data is the store's record unless erase gave the slot a record of its own.
        status = _sharedObject->flush();
    } catch (const platform::Error&) {
        return onDone(FlxSaveStatus::ERROR);
    }
    return onDone(status == platform::SharedObjectFlushStatus::FLUSHED ? FlxSaveStatus::SUCCESS
                                                                       : FlxSaveStatus::PENDING);
}

bool FlxSave::flushLater() {
    if (!checkBinding()) return false;
    try {
        _sharedObject->flushLater();
    } catch (const platform::Error&) {
        return false;
    }
    return true;
}

bool FlxSave::close(int32_t minFileSize, std::function<void(bool)> onComplete) {
    // Only onDone acts on this flag. On an unbound slot flush returns before that, and the flag
    // stays set until the next destroy, which bind also runs.
    _closeRequested = true;
    return flush(minFileSize, std::move(onComplete));
}

bool FlxSave::erase() {
    if (!checkBinding()) return false;
    _sharedObject->clear();
    data = platform::Dynamic::record();
    return true;
}

std::string FlxSave::filePath() const {
    return _sharedObject ? _sharedObject->get_filePath() : std::string();
}

bool FlxSave::onDone(FlxSaveStatus result) {
    if (_onComplete) {
        // The callback may rebind or destroy the slot; call a copy.
        auto callback = _onComplete;
        callback(result == FlxSaveStatus::SUCCESS);
    }
    // Read after the callback on purpose: if the callback rebinds the slot, bind has cleared the
    // flag and the new binding survives.
    if (_closeRequested) destroy();
    return result == FlxSaveStatus::SUCCESS;
}

void FlxSave::destroy() {
    _sharedObject = nullptr;
    name.reset();
    path.reset();
    data = platform::Dynamic();
    _onComplete = nullptr;
    _closeRequested = false;
}

}  // namespace flixel::util
