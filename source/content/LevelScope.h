#pragma once

#include <optional>
#include <string>

#include "content/Paths.h"

// Looks up at `level` until the scope ends, then at the level before: ids worked out ahead for a
// screen not shown yet, without changing the level of the one that is.
class LevelScope {
public:
    explicit LevelScope(const std::string& level) : _before(Paths::currentLevel) {
        Paths::setCurrentLevel(level);
    }
    ~LevelScope() { Paths::currentLevel = _before; }
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;

private:
    std::optional<std::string> _before;
};
