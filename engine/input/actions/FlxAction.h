#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/actions/FlxActionInput.h"
#include "engine/input/actions/FlxInputType.h"
#include "engine/util/IFlxDestroyable.h"

namespace flixel::input::actions {

// A named question asked of the input (is "up" pressed? how far did the stick move?), answered by
// its inputs at most once per game tick: the first check in a tick evaluates every input, later
// checks in the same tick answer from the cache.
class FlxAction : public util::IFlxDestroyable {
public:
    using InputPtr = std::shared_ptr<FlxActionInput>;

    FlxAction(FlxInputType type_, std::string name_) : type(type_), name(std::move(name_)) {}
    ~FlxAction() override = default;

    FlxInputType type;
    std::string name;
    int32_t steamHandle = -1;
    bool triggered = false;
    // The inputs in the order added; none after destroy.
    std::optional<std::vector<InputPtr>> inputs = std::vector<InputPtr>();
    std::optional<double> _x;
    std::optional<double> _y;
    int32_t _timestamp = 0;
    bool _checked = false;
    bool steamOriginsChanged = false;

    virtual bool check();
    virtual void update() { check(); }
    void destroy() override;

    FlxAction& addGenericInput(const InputPtr& input);
    bool checkExists(const InputPtr& input) const;
    void remove(const InputPtr& input, bool destroy = false);
    void removeAll(bool destroy = true);
    bool match(const FlxAction& other) const;
    std::vector<int32_t>& getSteamOrigins(std::vector<int32_t>& origins) const { return origins; }
    int32_t getFirstSteamOrigin() const { return 0; }
    virtual std::string toString() const;

    // The game tick the cache follows: FlxG.game.ticks (0 without a game).
    static int32_t currentTick();
};

}  // namespace flixel::input::actions
