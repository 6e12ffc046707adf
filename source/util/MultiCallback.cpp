/*
 * Counts sub-callbacks down and runs the final callback at zero. add registers a name as unfired,
 * and fire moves it to the fired list once.
 */
#include "util/MultiCallback.h"

#include "platform/Trace.h"

MultiCallback::MultiCallback(Callback callback_, std::optional<std::string> logId_)
    : callback(std::move(callback_)), logId(std::move(logId_)) {}

MultiCallback::Callback MultiCallback::add(const std::optional<std::string>& id) {
    // The running number keeps names unique when ids repeat: "0:song", "1:song".
    const std::string name = std::to_string(length) + ":" + id.value_or("untitled");
    ++length;
    ++numRemaining;
    unfired_[name] = true;
    auto self = shared_from_this();
    return [self, name] { self->fire(name); };
}

void MultiCallback::fire(const std::string& name) {
    auto it = unfired_.find(name);
    if (it == unfired_.end()) {
        log("already fired " + name);
        return;
    }
    unfired_.erase(it);
    fired_.push_back(name);
    --numRemaining;
    log("fired " + name + ", " + std::to_string(numRemaining) + " remaining");
    // Add the whole group before firing: if a lone first callback fires, the count is already 0
    // and the final one runs then, and again when a later one completes.
    if (numRemaining == 0) {
        log("all callbacks fired");
        if (callback) callback();
    }
}

std::vector<std::string> MultiCallback::getUnfired() const {
    std::vector<std::string> names;
    // Names come in text order, so "10:a" precedes "2:a".
    for (const auto& [name, _] : unfired_) names.push_back(name);
    return names;
}

void MultiCallback::log(const std::string& message) const {
    if (logId) TRACE(*logId + ": " + message);
}
