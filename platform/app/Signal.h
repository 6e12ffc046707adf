#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// A list of callbacks raised together (window focus, resize ...). add() returns a token for
// remove(). Callbacks may add or remove callbacks while the signal is raised: a removed one is not
// called again, an added one is called from the next dispatch on. Dispatching allocates nothing.
template <typename... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    uint64_t add(Callback callback) {
        uint64_t id = nextId_++;
        callbacks_.push_back(Entry{id, std::make_shared<Callback>(std::move(callback))});
        return id;
    }
    void remove(uint64_t id) {
        for (size_t i = 0; i < callbacks_.size(); ++i) {
            if (callbacks_[i].id != id) continue;
            if (depth_ > 0) {
                callbacks_[i].id = 0;
                holes_ = true;
            } else {
                callbacks_.erase(callbacks_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }
    void dispatch(Args... args) {
        ++depth_;
        const size_t count = callbacks_.size();
        for (size_t i = 0; i < count; ++i) {
            if (callbacks_[i].id == 0) continue;
            // Copy out: the callback may add callbacks and so move the list.
            std::shared_ptr<Callback> cb = callbacks_[i].callback;
            (*cb)(args...);
        }
        if (--depth_ == 0 && holes_) {
            std::erase_if(callbacks_, [](const Entry& e) { return e.id == 0; });
            holes_ = false;
        }
    }
    bool empty() const { return callbacks_.empty(); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Callback> callback;
    };
    std::vector<Entry> callbacks_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
    bool holes_ = false;
};

}  // namespace platform
