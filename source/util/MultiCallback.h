#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Joins several completions into one: each add() hands out a sub-callback; when every one handed
// out so far has fired, the final callback runs. With a log id, progress is logged under it.
class MultiCallback : public std::enable_shared_from_this<MultiCallback> {
public:
    using Callback = std::function<void()>;

    explicit MultiCallback(Callback callback, std::optional<std::string> logId = std::nullopt);

    Callback callback;
    std::optional<std::string> logId;
    int32_t length = 0;
    int32_t numRemaining = 0;

    // A sub-callback named "<n>:<id>"; it keeps this object alive. The object must be owned by a
    // shared_ptr.
    Callback add(const std::optional<std::string>& id = std::string("untitled"));
    std::vector<std::string> getFired() const { return fired_; }
    std::vector<std::string> getUnfired() const;
    void log(const std::string& message) const;

private:
    void fire(const std::string& name);

    std::map<std::string, bool> unfired_;
    std::vector<std::string> fired_;
};
