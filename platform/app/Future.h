#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The result of work that finishes later: complete with a value or failed with a message. Handlers
// run on the thread that completes or fails it, which is always the main thread here (loaders post
// their results through MainThread). A handler added after the outcome runs at once.
template <class T>
class Future {
public:
    using CompleteHandler = std::function<void(const T&)>;
    using ErrorHandler = std::function<void(const std::string&)>;

    Future() : state_(std::make_shared<State>()) {}

    static Future withValue(T value) {
        Future f;
        f.complete(std::move(value));
        return f;
    }
    static Future withError(std::string message) {
        Future f;
        f.fail(std::move(message));
        return f;
    }

    bool isComplete() const { return state_->value.has_value(); }
    bool isError() const { return state_->error.has_value(); }
    const std::optional<T>& value() const { return state_->value; }
    const std::optional<std::string>& error() const { return state_->error; }

    const Future& onComplete(CompleteHandler handler) const {
        if (!handler) return *this;
        if (state_->value)
            handler(*state_->value);
        else if (!state_->error)
            state_->onComplete.push_back(std::move(handler));
        return *this;
    }
    const Future& onError(ErrorHandler handler) const {
        if (!handler) return *this;
        if (state_->error)
            handler(*state_->error);
        else if (!state_->value)
            state_->onError.push_back(std::move(handler));
        return *this;
    }

    // The producer's side; only the first outcome counts.
    void complete(T value) const {
        if (isComplete() || isError()) return;
        state_->value = std::move(value);
        auto handlers = std::move(state_->onComplete);
        state_->onComplete.clear();
        state_->onError.clear();
        for (auto& h : handlers) h(*state_->value);
    }
    void fail(std::string message) const {
        if (isComplete() || isError()) return;
        state_->error = std::move(message);
        auto handlers = std::move(state_->onError);
        state_->onComplete.clear();
        state_->onError.clear();
        for (auto& h : handlers) h(*state_->error);
    }

private:
    struct State {
        std::optional<T> value;
        std::optional<std::string> error;
        std::vector<CompleteHandler> onComplete;
        std::vector<ErrorHandler> onError;
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform
