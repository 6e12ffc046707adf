#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A list of callbacks raised together (window focus, resize ...). add() returns a token for remove().
template <typename... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    uint64_t add(Callback callback) {
        uint64_t id = nextId_++;
        callbacks_.emplace_back(id, std::move(callback));
        return id;
    }
    void remove(uint64_t id) {
        for (auto it = callbacks_.begin(); it != callbacks_.end(); ++it) {
            if (it->first == id) {
                callbacks_.erase(it);
                return;
            }
        }
    }
    void dispatch(Args... args) {
        // Copy, so callbacks may add or remove callbacks.
        auto snapshot = callbacks_;
        for (auto& [id, cb] : snapshot) cb(args...);
    }
    bool empty() const { return callbacks_.empty(); }

private:
    std::vector<std::pair<uint64_t, Callback>> callbacks_;
    uint64_t nextId_ = 1;
};

}  // namespace platform
