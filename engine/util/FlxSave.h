#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/util/FlxSaveStatus.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/Dynamic.h"

namespace platform {
class SharedObject;
}

namespace flixel::util {

// A slot bound to a named store on the local machine; whatever is written into data survives a
// restart once flushed (or at normal exit).
class FlxSave : public IFlxDestroyable {
public:
    // The store's record; null while unbound.
    platform::Dynamic data;
    std::optional<std::string> name;
    std::optional<std::string> path;

    FlxSave() = default;

    // False when the platform refuses the name or path; the slot is then unbound.
    bool bind(const std::string& name, const std::optional<std::string>& path = std::nullopt);
    // True only when the write completed.
    bool flush(int32_t minFileSize = 0, std::function<void(bool)> onComplete = nullptr);
    // Flushes, then releases the slot whatever the outcome.
    bool close(int32_t minFileSize = 0, std::function<void(bool)> onComplete = nullptr);
    // Encodes the slot now and writes it on a worker thread (platform::SharedObject::flushLater);
    // false when the slot is not bound. A later flush waits for that write.
    bool flushLater();
    // Empties the bound store and deletes its file; data becomes a new record of the slot's own.
    bool erase();
    void destroy() override;

    bool isBound() const { return checkBinding(); }
    // The file the bound store is kept in; empty while unbound. Files the game keeps beside its
    // settings go in the same folder.
    std::string filePath() const;

private:
    bool onDone(FlxSaveStatus result);
    bool checkBinding() const { return _sharedObject != nullptr; }

    std::shared_ptr<platform::SharedObject> _sharedObject;
    std::function<void(bool)> _onComplete;
    bool _closeRequested = false;
};

}  // namespace flixel::util
